/*
 * Makes tweens, steps them once per frame and removes the ended ones. The public calls build a
 * tween through makeTween() and queue it in _joining with add(); update() moves the queue into
 * _running, steps the list, sweeps out what has ended and then reports finished groups. Callbacks
 * may call back into the manager at almost any point, so ending a tween only marks its state, and
 * the list being stepped is neither grown nor compacted until the loop is over. Display
 * properties, plain setters, circle paths and delayed calls all go through the same step.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/display/DisplayObject.h"
#include "platform/time/Clock.h"

namespace platform {

namespace {
constexpr double kPi = 3.14159265358979323846;

// "scale" writes both scales and "glowBlur" both blurs, so they share a property with those.
bool propertiesOverlap(const std::string& a, const std::string& b) {
    // Value tweens have tracks with an empty name; they overlap nothing, so two of them on one key
    // run side by side.
    if (a.empty() || b.empty()) return false;
    if (a == b) return true;
    auto covers = [](const std::string& both, const std::string& one) {
        return (both == "scale" && (one == "scaleX" || one == "scaleY")) ||
               (both == "glowBlur" && (one == "glowBlurX" || one == "glowBlurY"));
    };
    return covers(a, b) || covers(b, a);
}

std::string describe(const DisplayObject& target) {
    return target.name.empty() ? std::string("an unnamed object") : "\"" + target.name + "\"";
}

// The first entry wins when a property is listed twice. A null list counts as empty, which lets
// displayTween() serve to(), from() and fromTo() alike.
const TweenValue* findValue(const TweenValues* values, const std::string& property) {
    if (!values) return nullptr;
    for (const TweenValue& v : *values) {
        if (v.property == property) return &v;
    }
    return nullptr;
}
}  // namespace

// The runtime owns the manager and it unsubscribes itself on the way out.
TweenManager::TweenManager(Clock& clock) : _clock(clock) {
    _phaseListener =
        _clock.frames(Clock::Phase::Tweens).listen(Clock::kEnterFrame, [this](Event&) { update(); });
}

TweenManager::~TweenManager() {
    _clock.frames(Clock::Phase::Tweens).unlisten(Clock::kEnterFrame, _phaseListener);
    // Targets may call back into the manager as they go: let them find it empty.
    TweenList running = std::move(_running), joining = std::move(_joining);
    _running.clear();
    _joining.clear();
    // A callback may hold its own tween's handle: break such loops.
    for (TweenList* list : {&running, &joining}) {
        for (const auto& tween : *list) tween->release();
    }
}

// ---- making tweens

std::shared_ptr<Tween> TweenManager::makeTween(int64_t durationMs, TweenOptions options) {
    auto tween = std::make_shared<Tween>();
    options._delayMs = std::max<int64_t>(0, options._delayMs);
    tween->_durationMs = std::max<int64_t>(0, durationMs);
    // The owner has to be read before the options are moved away on the next line.
    tween->_owner = CallbackOwner(options._owner);
    tween->_options = std::move(options);
    // Time counts from the making of the tween, not from its first update: step() adds the time
    // since this stamp.
    tween->_lastUpdateMs = _clock.now();
    tween->_serial = _nextSerial++;
    return tween;
}

std::shared_ptr<Tween> TweenManager::add(std::shared_ptr<Tween> tween) {
    // Remembered because overwriteOlder() must tell a tween that lost all its tracks from one that
    // never had any, such as a delayed call, which is not to be killed for having none left.
    tween->_hadTracks = !tween->_tracks.empty();
    _joining.push_back(tween);
    return tween;
}

// Builds the tracks for a display object from either list or both. A property in both lists goes
// from one value to the other; one only in `to` reads its start when the delay is over; one only
// in `from` ends at the value the target has now. Unknown properties are logged and left out, but
// the tween still runs for its time and calls back.
std::shared_ptr<Tween> TweenManager::displayTween(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                                                  const TweenValues* from, const TweenValues* to,
                                                  TweenOptions options) {
    auto tween = makeTween(durationMs, std::move(options));
    if (!target) {
        // Still keeps time and calls back, so the game's flow goes on.
        log("TweenManager: a tween of no object");
        return add(tween);
    }
    auto known = [&](const std::string& property) {
        if (target->getProperty(property)) return true;
        log("TweenManager: ", describe(*target), " has no property \"", property, "\" to tween");
        return false;
    };
    if (to) {
        for (const TweenValue& end : *to) {
            if (!known(end.property)) continue;
            Tween::Track track(end.property, 0, end.value);
            if (const TweenValue* start = findValue(from, end.property))
                track.from = start->value;
            else
                track.readFromAtStart = true;
            tween->_tracks.push_back(std::move(track));
        }
    }
    if (from) {
        for (const TweenValue& start : *from) {
            if (findValue(to, start.property) || !known(start.property)) continue;
            // The current value becomes the end, so it must be read before the loop below writes
            // the start values. With alpha at 0.8 and a given start of 0, the track goes from 0 to
            // 0.8.
            tween->_tracks.emplace_back(start.property, start.value, *target->getProperty(start.property));
        }
    }
    // Given start values show at once, also while the delay runs.
    for (const Tween::Track& track : tween->_tracks) {
        if (!track.readFromAtStart) target->setProperty(track.property, track.from);
    }
    // Taken before the pointer is moved away on the next line.
    tween->_key = identityOf(target.get());
    tween->_display = std::move(target);
    return add(tween);
}

std::shared_ptr<Tween> TweenManager::to(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                                        const TweenValues& to, TweenOptions options) {
    return displayTween(std::move(target), durationMs, nullptr, &to, std::move(options));
}

std::shared_ptr<Tween> TweenManager::from(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                                          const TweenValues& from, TweenOptions options) {
    return displayTween(std::move(target), durationMs, &from, nullptr, std::move(options));
}

std::shared_ptr<Tween> TweenManager::fromTo(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                                            const TweenValues& from, const TweenValues& to,
                                            TweenOptions options) {
    return displayTween(std::move(target), durationMs, &from, &to, std::move(options));
}

// The common path of both tweenValue() forms. With a null key killTweensOf() cannot reach the
// tween, so it is stopped through its handle, its owner or killAll(). Without a setter it still
// keeps time and calls back.
std::shared_ptr<Tween> TweenManager::valueTween(std::function<void(double)> setter, int64_t durationMs,
                                                double from, double to, TweenOptions options, const void* key,
                                                std::shared_ptr<const void> target) {
    auto tween = makeTween(durationMs, std::move(options));
    if (setter)
        tween->_tracks.emplace_back("", from, to, std::move(setter));
    else
        log("TweenManager: a value tween with no setter");
    tween->_key = key;
    tween->_keepAlive = std::move(target);
    return add(tween);
}

std::shared_ptr<Tween> TweenManager::alongCircle(std::shared_ptr<DisplayObject> target, int64_t durationMs,
                                                 const CirclePath& path, TweenOptions options) {
    if (!target) return displayTween(nullptr, durationMs, nullptr, nullptr, std::move(options));
    auto tween = makeTween(durationMs, std::move(options));
    DisplayObject* object = target.get();  // the tween keeps it alive
    // The tracks carry the angle, not a coordinate, and each setter turns it into its own axis.
    // With the centre at (0, 0) and radius 100, 90 degrees gives x = 0 (but for rounding) and y =
    // 100, which is below the centre. Nothing is written before the first update after the delay.
    auto xAt = [object, path](double degrees) {
        object->setX(path.centre.x + path.radius * std::cos(degrees * kPi / 180));
    };
    auto yAt = [object, path](double degrees) {
        object->setY(path.centre.y + path.radius * std::sin(degrees * kPi / 180));
    };
    // Named x and y, so an overwriting tween of either takes it over.
    tween->_tracks.emplace_back("x", path.startDegrees, path.endDegrees, xAt);
    tween->_tracks.emplace_back("y", path.startDegrees, path.endDegrees, yAt);
    tween->_key = identityOf(object);
    tween->_display = std::move(target);
    return add(tween);
}

// The wait is the tween's duration, not its delay, so the function runs as onComplete when that
// time is up. Made on a frame with 250 ms to wait and frames 100 ms apart, it runs at 300 ms. A
// wait of 0 or less ends at the next update.
std::shared_ptr<Tween> TweenManager::call(int64_t ms, std::function<void()> fn, const void* key,
                                          std::weak_ptr<const void> owner) {
    TweenOptions options;
    options._owner = std::move(owner);
    options._onComplete = std::move(fn);
    auto tween = makeTween(ms, std::move(options));
    tween->_key = key;
    return add(tween);
}

// Makes one tween per target through makeOne, shifting only the delay. Options are copied for each
// member, so the callbacks in them run once per member, while onAllComplete belongs to the shared
// group.
template <class MakeOne>
std::vector<std::shared_ptr<Tween>> TweenManager::stagger(const Targets& targets, int64_t staggerMs,
                                                          TweenOptions options,
                                                          std::function<void()> onAllComplete,
                                                          MakeOne makeOne) {
    std::shared_ptr<Tween::Group> group;
    if (onAllComplete) {
        // Members may end in any order, and early: counted as they leave the update (see sweep()).
        group = std::make_shared<Tween::Group>();
        // The count holds for null targets too, because the display tween made for one still runs
        // and ends like the others.
        group->left = targets.size();
        group->onEnd = std::move(onAllComplete);
        group->owner = CallbackOwner(options._owner);
        // With no members, sweep() would never bring the count down to zero, so the group is
        // queued for its report here.
        if (targets.empty()) _groupsEnded.push_back(group);
    }
    std::vector<std::shared_ptr<Tween>> tweens;
    tweens.reserve(targets.size());
    const int64_t step = std::max<int64_t>(0, staggerMs);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        TweenOptions each = options;
        // With a delay of 100 and a step of 50, three targets wait 100, 150 and 200 ms. A negative
        // stagger counts as 0, so they start together.
        each._delayMs = options._delayMs + int64_t(i) * step;
        tweens.push_back(makeOne(targets[i], std::move(each)));
        tweens.back()->_group = group;
    }
    return tweens;
}

std::vector<std::shared_ptr<Tween>> TweenManager::staggerTo(const Targets& targets, int64_t durationMs,
                                                            const TweenValues& to, int64_t staggerMs,
                                                            TweenOptions options,
                                                            std::function<void()> onAllComplete) {
    return stagger(targets, staggerMs, std::move(options), std::move(onAllComplete),
                   [&](const auto& target, TweenOptions each) {
                       // The parameter `to` hides the method of that name, hence `this->`.
                       // Capturing by reference is fine because stagger() calls the lambda before
                       // it returns and does not keep it.
                       return this->to(target, durationMs, to, std::move(each));
                   });
}

std::vector<std::shared_ptr<Tween>> TweenManager::staggerFrom(const Targets& targets, int64_t durationMs,
                                                              const TweenValues& from, int64_t staggerMs,
                                                              TweenOptions options,
                                                              std::function<void()> onAllComplete) {
    return stagger(targets, staggerMs, std::move(options), std::move(onAllComplete),
                   [&](const auto& target, TweenOptions each) {
                       return this->from(target, durationMs, from, std::move(each));
                   });
}

std::vector<std::shared_ptr<Tween>> TweenManager::staggerFromTo(const Targets& targets, int64_t durationMs,
                                                                const TweenValues& from,
                                                                const TweenValues& to, int64_t staggerMs,
                                                                TweenOptions options,
                                                                std::function<void()> onAllComplete) {
    return stagger(targets, staggerMs, std::move(options), std::move(onAllComplete),
                   [&](const auto& target, TweenOptions each) {
                       return fromTo(target, durationMs, from, to, std::move(each));
                   });
}

// ---- killing and counting

void TweenManager::killKey(const void* target, bool complete) {
    // Tweens without a target have a null key, so a null here would otherwise match all of them.
    if (!target) return;
    if (!complete) {
        for (TweenList* list : {&_running, &_joining}) {
            for (const auto& tween : *list) {
                // Only the state changes, so the list keeps its shape and this may be called from
                // a callback in the middle of an update.
                if (tween->_key == target) tween->kill();
            }
        }
        return;
    }
    // onComplete may make or kill tweens: work on a copy of the list.
    TweenList matching;
    for (TweenList* list : {&_running, &_joining}) {
        for (const auto& tween : *list) {
            if (tween->_key == target && tween->live()) matching.push_back(tween);
        }
    }
    // An earlier onComplete may have ended a later tween of the copy; complete() checks the state
    // again and skips it.
    for (const auto& tween : matching) this->complete(*tween);
}

void TweenManager::killAll() {
    for (TweenList* list : {&_running, &_joining}) {
        for (const auto& tween : *list) tween->kill();
    }
    // During an update the loop still walks _running by index, so the removal is left to the sweep
    // that follows it.
    if (!_updating) sweep();
}

std::size_t TweenManager::countKey(const void* target) const {
    std::size_t count = 0;
    for (const TweenList* list : {&_running, &_joining}) {
        count += std::count_if(list->begin(), list->end(), [target](const auto& tween) {
            // active() also asks for the owner, so a tween whose owner is gone stops counting
            // before the next update marks it killed.
            return tween->_key == target && tween->active();
        });
    }
    return count;
}

std::size_t TweenManager::tweenCount() const {
    std::size_t count = 0;
    for (const TweenList* list : {&_running, &_joining}) {
        count += std::count_if(list->begin(), list->end(), [](const auto& tween) { return tween->active(); });
    }
    return count;
}

// ---- the update

void TweenManager::update() {
    // A callback that makes the clock run another frame would come back in here; the inner call
    // does nothing, and the outer loop goes on with the `now` it read.
    if (_updating) return;
    _updating = true;
    const int64_t now = _clock.now();
    // Joining happens before the loop, so a tween made inside a callback gets its first step in
    // the next update, with the time since it was made counted in.
    _running.insert(_running.end(), std::make_move_iterator(_joining.begin()),
                    std::make_move_iterator(_joining.end()));
    _joining.clear();
    // Tweens made by callbacks join _joining, never this list, so indices stay valid.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) step(*_running[i], now);
    _updating = false;
    // The sweep comes before the reports because it is what finds the groups whose last member has
    // just ended; they are then reported in this same update.
    sweep();
    reportGroupEnds();
}

void TweenManager::reportGroupEnds() {
    // A report may end more groups: those wait for the next update.
    const auto ended = std::move(_groupsEnded);
    _groupsEnded.clear();
    for (const auto& group : ended) {
        // If the group's owner is gone, its report is dropped and not tried again. Otherwise
        // `held` stays in scope until onEnd has returned.
        if (auto held = group->owner.hold()) group->onEnd();
    }
}

// Moves one tween on by the time since its last step: wait out the delay, start once, render, then
// call back. Setters and callbacks can kill the tween, so its state is checked again after them.
void TweenManager::step(Tween& tween, int64_t now) {
    const int64_t passed = now - tween._lastUpdateMs;
    // Stamped before the pause check, so paused time is passed over. A tween paused at 300 ms for
    // a second goes on from 300 ms, not 1300.
    tween._lastUpdateMs = now;
    if (!tween.live()) return;
    if (tween.ownerGone()) {
        tween._state = Tween::State::Killed;
        return;
    }
    if (tween._paused) return;
    tween._elapsedMs += passed;
    if (tween._elapsedMs < tween._options._delayMs) return;
    if (tween._state == Tween::State::Waiting && !start(tween)) return;

    bool ended = false;
    // Time beyond the delay counts as running time: with a delay of 100 ms and 130 ms elapsed, the
    // first position shown is the one at 30 ms.
    tween.render(tween.positionAt(tween._elapsedMs - tween._options._delayMs, ended));
    if (!tween.live() || !tween.callBack(tween._options._onUpdate) || !tween.live()) return;
    if (ended) {
        // Set before onComplete runs, so that a callback which kills or completes this target's
        // tweens finds this one already ended and does not run onComplete twice.
        tween._state = Tween::State::Finished;
        tween.callBack(tween._options._onComplete);
    }
}

bool TweenManager::start(Tween& tween) {
    // Leaving Waiting first makes this a one-time step, even if onStart asks to complete the same
    // tween.
    tween._state = Tween::State::Running;
    if (tween._options._overwrite) overwriteOlder(tween);
    for (Tween::Track& track : tween._tracks) {
        // A track can be dropped before its tween starts, when a newer overwriting tween began
        // during the delay.
        if (track.dropped || !track.readFromAtStart) continue;
        // Read now and not when the tween was made: if x moved from 0 to 40 during the delay, the
        // way begins at 40.
        const auto value = tween._display ? tween._display->getProperty(track.property) : std::nullopt;
        if (!value) {
            log("TweenManager: ", tween._display ? describe(*tween._display) : "no object",
                " lost property \"", track.property, "\"");
            track.dropped = true;
            continue;
        }
        track.from = *value;
    }
    return tween.callBack(tween._options._onStart) && tween.live();
}

// Jumps a tween to its end outside the normal step. A waiting tween is started first, so onStart
// runs and the missing start values are read. A paused tween is completed too, and onUpdate is not
// called.
void TweenManager::complete(Tween& tween) {
    if (!tween.live()) return;
    if (tween.ownerGone()) {
        tween._state = Tween::State::Killed;
        return;
    }
    if (tween._state == Tween::State::Waiting && !start(tween)) return;
    // The end is not always the `to` value: a yoyo with one repeat ends back at `from`.
    tween.render(tween.endPosition());
    if (!tween.live()) return;
    tween._state = Tween::State::Finished;
    tween.callBack(tween._options._onComplete);
}

// Takes properties away from older tweens with the same key, waiting or running. If the older
// moves x and alpha and this one moves x, the older goes on with alpha alone. If nothing is left
// to it, it is killed without its onComplete.
void TweenManager::overwriteOlder(const Tween& tween) {
    if (!tween._key) return;
    for (TweenList* list : {&_running, &_joining}) {
        for (const auto& older : *list) {
            if (older.get() == &tween || older->_key != tween._key || older->_serial > tween._serial ||
                !older->live())
                continue;
            bool anyLeft = false;
            for (Tween::Track& track : older->_tracks) {
                for (const Tween::Track& mine : tween._tracks) {
                    // Tracks are flagged and not erased, because this can be reached from a setter
                    // while render() is walking the older tween's tracks. A track is dropped
                    // whole: a new "scaleX" tween also stops the scaleY part of an older "scale"
                    // one.
                    if (!mine.dropped && propertiesOverlap(track.property, mine.property))
                        track.dropped = true;
                }
                anyLeft = anyLeft || !track.dropped;
            }
            if (older->_hadTracks && !anyLeft) older->kill();
        }
    }
}

// Takes the ended tweens out of _running in one pass and keeps the order of the rest, then
// releases them.
void TweenManager::sweep() {
    auto ended = [](const std::shared_ptr<Tween>& tween) { return !tween->live(); };
    if (std::none_of(_running.begin(), _running.end(), ended)) return;
    TweenList gone;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _running.size(); ++i) {
        if (ended(_running[i])) {
            // A tween passes here once, when it leaves the list, so a member counts down its group
            // once however it ended.
            if (auto& group = _running[i]->_group; group && --group->left == 0) _groupsEnded.push_back(group);
            gone.push_back(std::move(_running[i]));
            continue;
        }
        // Closes the gaps as it goes: from [A, ended, C], C moves to index 1 and `kept` ends at 2,
        // so the resize cuts off the emptied last slot.
        if (i != kept) _running[kept] = std::move(_running[i]);
        ++kept;
    }
    _running.resize(kept);
    // Letting go of a target may run its destructor, which may call back in: the lists are whole now.
    for (const auto& tween : gone) tween->release();
}

}  // namespace platform
