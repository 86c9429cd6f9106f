#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObject.h"
#include "platform/display/PixelData.h"
#include "platform/display/TextField.h"

class Text;

// How the item panel names a wanted object in each play mode: the words (plain, mirrored,
// self-erasing, scrambled) and the pictures (plain, silhouette, spinning, behind blinds,
// vanishing), built from the object's label and its panel picture.
class PanelEntries {
public:
    static inline const std::string kWordFont = "_Call421";
    static constexpr unsigned kWordSize = 24;
    static constexpr unsigned kWordWidth = 140;
    // A word too wide for its line is shrunk, never below this size, rather than broken.
    static constexpr unsigned kMinWordSize = 12;
    // The words' lines together are no taller than this, inside their card (164 x 80).
    static constexpr double kWordHeight = 76;
    static constexpr uint32_t kWordColour = 0x392D22;
    static constexpr uint32_t kSilhouette = 0x191900;
    // A picture is shrunk to fit this square, inside its card (164 x 80) with a margin; a spinning
    // one so that its diagonal fits.
    static constexpr double kPictureBox = 72;

    // The entry of one object, or nullptr for a mode whose panel shows no entries (frenzy,
    // memory, and the never-offered special frenzy). `label` is the object's lower-case panel
    // text, also its localisation identifier.
    static std::shared_ptr<platform::DisplayObject> forMode(unsigned hoType, const std::string& label,
                                                           std::shared_ptr<const platform::PixelData> picture);

    // Lower case by the game language's rules; German keeps the text's own case (its nouns keep
    // their capitals) and starts with a capital.
    static std::string wordCase(const std::string& text);
    // Each blank-separated word keeps its first and last characters, with the ones between drawn
    // into a random order; all in lower case.
    static std::string scramble(const std::string& text);
    // The label's text in the game language, else the label.
    static std::string anagramSource(const std::string& label);
    // Shrinks the text a size at a time until no word of it is broken between two lines and its
    // lines stand no taller than kWordHeight, down to kMinWordSize.
    static void fitWords(platform::TextField& text);

    static std::shared_ptr<Text> word(const std::string& label);
    static std::shared_ptr<Text> anagram(const std::string& label);
    static std::shared_ptr<platform::DisplayObject> mirroredLeftToRight(const std::string& label);
    static std::shared_ptr<platform::DisplayObject> upsideDown(const std::string& label);
    static std::shared_ptr<platform::DisplayObject> prompt(const std::string& label);
    // Scaled down (never up) to fit a `box` x `box` square.
    static std::shared_ptr<platform::DisplayObject> picture(std::shared_ptr<const platform::PixelData> pixels,
                                                            double box = kPictureBox);
    static std::shared_ptr<platform::DisplayObject> silhouette(std::shared_ptr<const platform::PixelData> pixels);

    // Lets go of the frame and clock handling of an entry that is gone for good.
    static void release(const std::shared_ptr<platform::DisplayObject>& entry);
};
