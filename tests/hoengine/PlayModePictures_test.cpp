/*
 * Checks the special entries that the play modes put in the panel: pictures behind blinds, prompts
 * that erase themselves, vanishing pictures, pinwheels, mirrored words and silhouettes. The prompt
 * and the vanishing picture follow the level clock but do nothing until they sit in a slot, which
 * show() provides. The pinwheel turns by frames instead and starts as soon as it is made. The last
 * test goes through PanelEntries::forMode, which picks the entry for a mode from a label and a
 * picture.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/HoType.h"
#include "hoengine/DisappearingImage.h"
#include "hoengine/HudFixture.h"
#include "hoengine/ItemHudRotation.h"
#include "hoengine/MaskAndItem.h"
#include "hoengine/PanelEntries.h"
#include "hoengine/PromptLetter.h"
#include "hoengine/SlotItem.h"

namespace {

using platform::Bitmap;
using platform::PixelData;

class PlayModePictures : public testing_support::HudFixture {
protected:
    static std::shared_ptr<Bitmap> picture(int w, int h = 50) { return platform::make<Bitmap>(PixelData::create(w, h)); }
    // Shown in a slot, as the panel shows its entries; the clock runs from then on.
    std::shared_ptr<SlotItem> show(const std::shared_ptr<platform::DisplayObject>& entry) {
        auto slot = platform::make<SlotItem>();
        h.stage().addChild(slot);
        slot->addItem(entry);
        return slot;
    }
};

TEST_F(PlayModePictures, BlindsShowTenPixelStripsEveryTwentyPixels) {
    struct Case {
        int width;
        std::vector<double> stripsAt;
    };
    // Each case has one strip for every whole 20 pixels of width: 95 gives 4, 15 gives none and 40
    // gives 2. What is left over on the right gets no strip, so at width 95 nothing past x 70
    // shows.
    for (const Case& c : {Case{95, {0, 20, 40, 60}}, Case{15, {}}, Case{40, {0, 20}}}) {
        auto blinds = platform::make<MaskAndItem>(picture(c.width));
        ASSERT_EQ(blinds->bm()->mask(), blinds->maska());
        const auto& figures = blinds->maska()->canvas()->graphics.figures();
        ASSERT_EQ(figures.size(), c.stripsAt.size()) << c.width;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            EXPECT_EQ(figures[i].box.x, c.stripsAt[i]);
            EXPECT_EQ(figures[i].box.width, 10);
            EXPECT_EQ(figures[i].box.height, 50);
            EXPECT_TRUE(figures[i].filled);
        }
    }
}

TEST_F(PlayModePictures, APromptErasesAndRetypesOneCharacterATickOnceShown) {
    auto prompt = platform::make<PromptLetter>("Lampe", "_Call421", 24, 140);
    // The first tick below gives "Lamp" with its capital, so the prompt types from the text it was
    // made with and not from the one set here.
    prompt->setText("lampe");  // as the panel first shows it
    // The clock runs before the prompt is in a slot, which shows that ticks alone do not start the
    // erasing.
    clock()->startTime();
    ticks(3);
    EXPECT_EQ(prompt->text(), "lampe");  // still waiting in the queue
    auto slot = show(prompt);
    // Erasing stops at one letter, which stands for a second tick; the full word does too. Five
    // letters therefore repeat every 4 + 1 + 4 + 1 = 10 ticks.
    const char* cycle[] = {"Lamp", "Lam", "La", "L", "L", "La", "Lam", "Lamp", "Lampe", "Lampe", "Lamp", "Lam"};
    for (const char* expected : cycle) {
        ticks(1);
        ASSERT_EQ(prompt->text(), expected);
    }

    // One character never changes; several scripts count characters, not bytes.
    auto one = platform::make<PromptLetter>("ж", "_Call421");
    auto russian = platform::make<PromptLetter>("ёж", "_Call421");
    show(one);
    show(russian);
    // Two characters repeat every four ticks. Each takes two bytes in UTF-8, so cutting by bytes
    // would leave half a character.
    const char* hedgehog[] = {"ё", "ё", "ёж", "ёж", "ё"};
    for (const char* expected : hedgehog) {
        ticks(1);
        ASSERT_EQ(one->text(), "ж");
        ASSERT_EQ(russian->text(), expected);
    }
    prompt->destroy();
    EXPECT_FALSE(prompt->following());
}

TEST_F(PlayModePictures, AVanishingPictureHidesFourPixelsATickUpToSeventyPercent) {
    auto vanishing = platform::make<DisappearingImage>(picture(100));
    clock()->startTime();
    ticks(2);
    EXPECT_EQ(vanishing->maska()->x(), 0);  // waits until shown
    show(vanishing);
    // 17 ticks of 4 pixels give 68, still under 70 percent of the 100 pixel width. One more step
    // is taken and ends at 72, past the limit, and then the mask rests.
    ticks(17);
    EXPECT_EQ(vanishing->maska()->x(), 68);
    ticks(1);
    EXPECT_EQ(vanishing->maska()->x(), 72);
    ticks(10);
    EXPECT_EQ(vanishing->maska()->x(), 72);
    EXPECT_EQ(vanishing->bm()->mask(), vanishing->maska());
}

TEST_F(PlayModePictures, APinwheelTurnsFiftyDegreesAFrameAndComesBackAfterThirtySix) {
    for (double draw : {0.2, 0.8}) {
        // Scripted before the pinwheel is made, because its direction is drawn at construction:
        // below 0.5 it turns backwards, otherwise forwards.
        h.runtime().random().script({draw});
        auto spin = platform::make<ItemHudRotation>(picture(60, 40));
        const platform::Matrix start = spin->bm()->matrix();
        const int direction = draw < 0.5 ? -1 : 1;
        EXPECT_EQ(spin->direction(), direction);
        h.advanceFrames(1);
        EXPECT_DOUBLE_EQ(spin->curAngle(), 50.0 * direction);
        // Turned about its centre: the centre stays where it was.
        const platform::Point centre = spin->bm()->matrix().transform({30, 20});
        // Turning about the corner of the picture would give the same angle but carry this point
        // away.
        EXPECT_NEAR(centre.x, 30, 1e-9);
        EXPECT_NEAR(centre.y, 20, 1e-9);
        h.advanceFrames(7);
        EXPECT_DOUBLE_EQ(spin->curAngle(), 40.0 * direction);  // 400 wraps to 40
        // 1 + 7 + 28 = 36 frames of 50 degrees make 1800, which is five full turns, so the matrix
        // must match the start apart from rounding.
        h.advanceFrames(28);
        const platform::Matrix back = spin->bm()->matrix();
        EXPECT_NEAR(back.a, start.a, 1e-9);
        EXPECT_NEAR(back.b, start.b, 1e-9);
        EXPECT_NEAR(back.tx, start.tx, 1e-9);
        spin->destroy();
        // Read after the teardown, so any further frame that still reached the pinwheel would
        // change it.
        const double stopped = spin->curAngle();
        h.advanceFrames(3);
        EXPECT_EQ(spin->curAngle(), stopped);
    }
}

TEST_F(PlayModePictures, MirroredWordsAndSilhouettesAreBuiltAsTheirModesAsk) {
    Constants::LANGUAGE = "en-US";
    auto mirrored = std::dynamic_pointer_cast<platform::Sprite>(
        PanelEntries::forMode(HoType::MIRROR_A, "Lamp", nullptr));
    ASSERT_TRUE(mirrored);
    auto word = std::dynamic_pointer_cast<Text>(mirrored->childAt(0));
    ASSERT_TRUE(word);
    EXPECT_EQ(word->text(), "lamp");
    EXPECT_EQ(word->scaleX(), -1);
    // A scale of -1 flips the word to the left of its origin; moving it right by its own width
    // brings it back into place.
    EXPECT_EQ(word->x(), word->width());

    auto turned = std::dynamic_pointer_cast<platform::Sprite>(PanelEntries::forMode(HoType::MIRROR_B, "Lamp", nullptr));
    auto upside = std::dynamic_pointer_cast<Text>(turned->childAt(0));
    EXPECT_EQ(upside->scaleY(), -1);
    // The same correction downwards, for a word flipped over its top edge.
    EXPECT_EQ(upside->y(), upside->height());
    EXPECT_EQ(upside->x(), -1);

    auto shape = PanelEntries::forMode(HoType::SHAPES, "lamp", PixelData::create(40, 40));
    EXPECT_EQ(shape->tintColor(), 0x191900u);
    EXPECT_EQ(shape->tintAmount(), 1);
    auto vanishingShape = std::dynamic_pointer_cast<DisappearingImage>(
        PanelEntries::forMode(HoType::DISAPPEARING_SHAPE, "lamp", PixelData::create(40, 40)));
    ASSERT_TRUE(vanishingShape);
    // The tint sits on the picture inside, not on the entry that wraps it.
    EXPECT_EQ(vanishingShape->bm()->tintAmount(), 1);
    // Frenzy modes have no slot entries, so none is made, with or without a picture.
    EXPECT_FALSE(PanelEntries::forMode(HoType::FRENZY, "lamp", nullptr));
    EXPECT_FALSE(PanelEntries::forMode(HoType::FRENZY_SPECIAL, "lamp", PixelData::create(40, 40)));
}

}  // namespace
