/*
 * Reads a script of timed steps into a list and plays them against the runtime as the clock
 * reaches them. Parsing checks times, order and the arguments of taps, and the first bad line
 * rejects the whole script. Names and actions are looked up only at play time, because objects
 * come and go and actions are added after parsing. A cursor moves through the list once, so a
 * script plays a single time.
 */
#include "platform/app/TapScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

namespace {

// The whole word must be a number: "1.5" reads, "1.5s" does not. from_chars also accepts "inf" and
// "nan", which the last test turns away.
std::optional<double> number(const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Press and release fall in the same moment, with no frame between them.
void tapAt(Runtime& runtime, Point at) {
    runtime.input().press(at, PointerInput::Kind::Touch);
    runtime.input().release(at, PointerInput::Kind::Touch);
}

// Depth first in drawing order, so the last match is the one drawn on top.
void findTopmost(const DisplayObject& object, const std::string& name, const DisplayObject*& found) {
    // A hidden container hides its children, so the whole branch is left out.
    if (!object.visible()) return;
    if (object.name == name) found = &object;
    if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object))
        for (const auto& child : container->children()) findTopmost(*child, name, found);
}

}  // namespace

std::optional<TapScript> TapScript::parse(std::string_view text, std::string* error) {
    TapScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number_ = 0;
    // Puts the current line number before the reason and returns the empty result, so callers can
    // return it directly.
    auto fail = [&](const std::string& why) -> std::optional<TapScript> {
        if (error) *error = "line " + std::to_string(number_) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++number_;
        std::string label;
        // Cuts the label off before the words are split: "3 tap Play # open menu" leaves "3 tap
        // Play " and the label "open menu". A line that holds only a comment becomes empty and is
        // skipped below, though still counted for error messages.
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            label = line.substr(hash + 1);
            line.erase(hash);
            label.erase(0, label.find_first_not_of(' '));
        }
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) parts.push_back(word);
        if (parts.empty()) continue;
        const auto at = number(parts[0]);
        if (!at || *at < 0) return fail("\"" + parts[0] + "\" is no time in seconds");
        if (parts.size() < 2) return fail("a time with no step");
        Step step;
        // Rounded to the clock's whole milliseconds: 2.5 becomes 2500.
        step.atMs = std::llround(*at * 1000);
        step.verb = parts[1];
        step.args.assign(parts.begin() + 2, parts.end());
        // Decided by both arguments being numbers; playStep() relies on this check when it reads
        // them again without testing.
        const bool point = step.args.size() == 2 && number(step.args[0]) && number(step.args[1]);
        if (step.verb == "tap" && step.args.size() != 1 && !point) return fail("tap takes a name or X Y");
        if (step.verb == "doubletap" && !point) return fail("doubletap takes X Y");
        // play() stops at the first step not yet due, so a step out of order would be held up by
        // the one above it. Equal times are allowed and play in file order.
        if (!script._steps.empty() && step.atMs < script._steps.back().atMs) return fail("a step before the one above");
        // Without a label, the text from the verb on serves: "3 tap Play" is labelled "tap Play".
        step.label = label.empty() ? line.substr(line.find(parts[1])) : label;
        while (!step.label.empty() && step.label.back() == ' ') step.label.pop_back();
        script._steps.push_back(std::move(step));
    }
    return script;
}

std::optional<TapScript> TapScript::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), error);
}

std::optional<Point> TapScript::pointOf(const DisplayObject& stage, const std::string& name) {
    const DisplayObject* found = nullptr;
    findTopmost(stage, name, found);
    if (!found) return std::nullopt;
    // Measured in the stage's coordinates, whatever containers the object sits in. A box at x 100
    // that is 40 wide is tapped at x 120.
    const Rectangle box = found->getBounds(&stage);
    return Point{box.x + box.width / 2, box.y + box.height / 2};
}

std::vector<std::string> TapScript::play(Runtime& runtime, int64_t nowMs) {
    std::vector<std::string> played;
    // Catches up on all steps due, so several can play in one call when a frame passes more than
    // one time.
    while (_next < _steps.size() && _steps[_next].atMs <= nowMs) {
        // The cursor moves on before the step is played: a step that fails is not tried again, and
        // its label is missing from the result.
        const Step& step = _steps[_next++];
        if (playStep(runtime, step)) played.push_back(step.label);
    }
    return played;
}

bool TapScript::playStep(Runtime& runtime, const Step& step) {
    const bool point = step.args.size() == 2;
    // Called only for taps, so an action with two words as arguments never reaches the number
    // reading. The name is looked up now, on the stage as the earlier steps left it.
    const auto at = [&]() -> std::optional<Point> {
        if (point) return Point{*number(step.args[0]), *number(step.args[1])};
        return step.args.empty() ? std::nullopt : pointOf(runtime.stage(), step.args[0]);
    };
    if (step.verb == "tap" || step.verb == "doubletap") {
        const auto where = at();
        if (!where) {
            log("TapScript: nothing named \"", step.args[0], "\" is shown for \"", step.label, "\"");
            return false;
        }
        tapAt(runtime, *where);
        if (step.verb == "doubletap") tapAt(runtime, *where);
    } else if (step.verb == "deactivate") {
        runtime.lifecycle().deactivate();
    } else if (step.verb == "activate") {
        // The built-in verbs are matched before the added actions, so an action under one of their
        // names is not reached.
        runtime.lifecycle().activate();
    } else if (auto action = _actions.find(step.verb); action != _actions.end()) {
        action->second();
    } else {
        // Parsing lets unknown verbs through, as actions may be added later; a misspelt one shows
        // up here.
        log("TapScript: no step \"", step.verb, "\"");
        return false;
    }
    return true;
}

}  // namespace platform
