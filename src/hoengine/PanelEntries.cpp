/*
 * Turns a wanted object's label or pixels into what the panel shows for it, with forMode()
 * choosing the form. Text forms are cased or scrambled and then shrunk by fitWords(); picture
 * forms are scaled by picture() and may be wrapped in an object of their own. release() is the
 * counterpart that shuts down the forms with a destroy() of their own.
 */
#include "hoengine/PanelEntries.h"

#include <algorithm>
#include <cmath>

#include "core/Constants.h"
#include "core/HoType.h"
#include "display/Text.h"
#include "hoengine/DisappearingImage.h"
#include "hoengine/ItemHudRotation.h"
#include "hoengine/MaskAndItem.h"
#include "hoengine/PromptLetter.h"
#include "platform/core/Unicode.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace unicode = platform::unicode;

std::string PanelEntries::wordCase(const std::string& text) {
    // German nouns keep their capitals, so only the first letter is raised there: "roter Apfel"
    // becomes "Roter Apfel". Other languages go to lower case throughout.
    if (Constants::LANGUAGE != "de-DE") return unicode::toLower(text, Constants::LANGUAGE);
    if (text.empty()) return text;
    std::size_t pos = 0;
    // Moves `pos` past one whole code point, so a first letter of several bytes isn't split.
    const char32_t first = unicode::nextCodePoint(text, pos);
    std::string out = unicode::toUpper(unicode::encodeUtf8(std::u32string(1, first)), Constants::LANGUAGE);
    return out + text.substr(pos);
}

// Mixes each word's inner letters and leaves its first and last in place: "lamp" can come out as
// "lamp" or "lmap". Words of up to three letters can't change. Blanks in a row give empty words
// and so are all kept.
std::string PanelEntries::scramble(const std::string& text) {
    std::string out;
    const std::u32string all = unicode::decodeUtf8(text);
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = all.find(U' ', start);
        const std::u32string word = all.substr(start, blank == std::u32string::npos ? blank : blank - start);
        std::u32string mixed;
        if (!word.empty()) {
            mixed.push_back(word.front());
            std::u32string left = word;
            // `left` keeps its two end letters throughout; the draw takes from index 1 to size - 2
            // until only they remain.
            while (left.size() > 2) {
                const auto at = static_cast<std::size_t>(Constants::getRandom(1, static_cast<double>(left.size()) - 2));
                mixed.push_back(left[at]);
                left.erase(at, 1);
            }
            // A one-letter word has already been written by its front.
            if (word.size() > 1) mixed.push_back(word.back());
        }
        for (char32_t c : mixed) out += unicode::toLower(unicode::encodeUtf8(std::u32string(1, c)), Constants::LANGUAGE);
        if (blank == std::u32string::npos) break;
        out += ' ';
        start = blank + 1;
    }
    return out;
}

std::string PanelEntries::anagramSource(const std::string& label) {
    return Text::lookUp(label);
}

namespace {

// Whether a wrap cut a word: a line that goes straight on from the one before, after a letter.
bool breaksInsideAWord(const platform::TextField& text) {
    const std::u32string chars = unicode::decodeUtf8(text.text());
    const auto& lines = text.lines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int end = lines[i - 1].firstChar + lines[i - 1].length;
        // Lines that don't meet exactly were parted by a character belonging to neither, so no
        // word was cut. "candlestick" broken after 6 letters meets at 6, and the letter before is
        // "e": a cut word.
        if (end <= 0 || end != lines[i].firstChar || end > static_cast<int>(chars.size())) continue;
        const char32_t last = chars[static_cast<std::size_t>(end) - 1];
        if (last != U' ' && last != U'\u00A0' && last != U'\t') return true;
    }
    return false;
}

std::shared_ptr<Text> plainWord(const std::string& text, bool languageText) {
    return platform::make<Text>(text, PanelEntries::kWordFont, PanelEntries::kWordSize, PanelEntries::kWordWidth,
                                PanelEntries::kWordColour, "center", false, false, platform::FilterList{},
                                languageText);
}

// The outer sprite starts with a plain transform, so placing or scaling it leaves the flip inside
// alone.
std::shared_ptr<platform::Sprite> holding(const std::shared_ptr<platform::DisplayObject>& inner) {
    auto holder = platform::make<platform::Sprite>();
    holder->addChild(inner);
    return holder;
}

}  // namespace

void PanelEntries::fitWords(platform::TextField& text) {
    auto format = text.defaultFormat();
    // Goes down one size at a time and stops at kMinWordSize, even if the text still doesn't fit.
    while (format.size > kMinWordSize && (breaksInsideAWord(text) || text.textHeight() > kWordHeight)) {
        format.size -= 1;
        text.setDefaultFormat(format);
    }
}

std::shared_ptr<Text> PanelEntries::word(const std::string& label) {
    auto shown = plainWord(label, true);
    // The constructor may have replaced the label by its language text, so the case is set on what
    // is shown, and before fitting, as it changes the width.
    shown->setText(wordCase(shown->text()));
    fitWords(*shown);
    return shown;
}

std::shared_ptr<Text> PanelEntries::anagram(const std::string& label) {
    // The label is looked up before scrambling, and the lookup is off for the result, which is no
    // longer a key.
    auto shown = plainWord(scramble(anagramSource(label)), false);
    fitWords(*shown);
    return shown;
}

std::shared_ptr<platform::DisplayObject> PanelEntries::mirroredLeftToRight(const std::string& label) {
    auto shown = word(label);
    shown->setScaleX(-1);
    // The flip draws to the left of the origin; moving by the width brings an 80 px word back to 0
    // to 80.
    shown->setX(shown->width());
    return holding(shown);
}

std::shared_ptr<platform::DisplayObject> PanelEntries::upsideDown(const std::string& label) {
    auto shown = word(label);
    shown->setScaleY(-1);
    shown->setY(shown->height());
    shown->setX(-1);
    return holding(shown);
}

std::shared_ptr<platform::DisplayObject> PanelEntries::prompt(const std::string& label) {
    auto shown = platform::make<PromptLetter>(label, kWordFont, kWordSize, kWordWidth, kWordColour);
    shown->setText(wordCase(shown->text()));
    fitWords(*shown);
    return shown;
}

std::shared_ptr<platform::DisplayObject> PanelEntries::picture(std::shared_ptr<const platform::PixelData> pixels,
                                                               double box) {
    auto bitmap = platform::make<platform::Bitmap>(std::move(pixels));
    bitmap->smoothing = true;
    const double w = bitmap->width(), h = bitmap->height();
    // Only shrinks, by the longer side: 120 by 60 in a box of 60 becomes 60 by 30.
    if (w > box || h > box) bitmap->setScale(box / std::max(w, h));
    return bitmap;
}

std::shared_ptr<platform::DisplayObject> PanelEntries::silhouette(std::shared_ptr<const platform::PixelData> pixels) {
    auto shape = picture(std::move(pixels));
    shape->setTint(kSilhouette, 1);
    return shape;
}

std::shared_ptr<platform::DisplayObject> PanelEntries::forMode(unsigned hoType, const std::string& label,
                                                               std::shared_ptr<const platform::PixelData> pixels) {
    // The unchecked cast holds only because picture() and silhouette() both return a Bitmap.
    auto bitmapOf = [](std::shared_ptr<platform::DisplayObject> object) {
        return std::static_pointer_cast<platform::Bitmap>(std::move(object));
    };
    switch (hoType) {
    case HoType::IMAGES:
    case HoType::NEGATIVE:
        return picture(std::move(pixels));
    case HoType::SHAPES:
        return silhouette(std::move(pixels));
    case HoType::WORDS:
    case HoType::DISAPPEARING:
        return word(label);
    case HoType::ANAGRAM:
        return anagram(label);
    case HoType::PINWHEEL:
        // A box smaller by the root of 2 keeps the diagonal inside the full box at every angle:
        // for 100, sides up to 70.7.
        return platform::make<ItemHudRotation>(bitmapOf(picture(pixels, kPictureBox / std::sqrt(2.0))));
    case HoType::BLINDS:
        return platform::make<MaskAndItem>(bitmapOf(picture(std::move(pixels))));
    case HoType::MIRROR_A:
        return mirroredLeftToRight(label);
    case HoType::MIRROR_B:
        return upsideDown(label);
    case HoType::PROMPT:
        return prompt(label);
    case HoType::DISAPPEARING_IMAGE:
        return platform::make<DisappearingImage>(bitmapOf(picture(std::move(pixels))));
    case HoType::DISAPPEARING_SHAPE:
        return platform::make<DisappearingImage>(bitmapOf(silhouette(std::move(pixels))));
    default:
        // An unlisted mode has no entry, so callers must expect null.
        return nullptr;
    }
}

// A null entry or one of another kind fails all three casts and is left alone.
void PanelEntries::release(const std::shared_ptr<platform::DisplayObject>& entry) {
    if (auto* spin = dynamic_cast<ItemHudRotation*>(entry.get())) spin->destroy();
    if (auto* vanishing = dynamic_cast<DisappearingImage*>(entry.get())) vanishing->destroy();
    if (auto* erasing = dynamic_cast<PromptLetter*>(entry.get())) erasing->destroy();
}
