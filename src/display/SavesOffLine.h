#pragma once
#include "core/CustomEvents.h"
#include "display/Text.h"

// One quiet line that says the player's progress is not being saved, and why; empty and hidden
// while saves work. It follows the saves as they go off or come back on. It never takes taps.
class SavesOffLine : public Text {
public:
    static constexpr unsigned kSize = 16;
    static constexpr uint32_t kColour = 0xFFFFCC;

    // Centred in `width` points.
    explicit SavesOffLine(unsigned width);
    void init() override;
    void destroy() override;

private:
    void refresh();
    void onChange(CustomEvents& e);
};
