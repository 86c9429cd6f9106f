#pragma once
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

// A glint that plays over the top panel: over the clock, the combo bar or the gem count. It is a
// look only and takes no tap, so where it hangs below the panel's art a tap reaches the room.
class PanelGlint : public platform::MovieClip {
public:
    // The library clip `symbol` as a glint; nullptr when the library holds no such clip.
    static std::shared_ptr<PanelGlint> fromLibrary(const std::string& symbol);

    using platform::MovieClip::MovieClip;
    bool hitContent(platform::Point) const override { return false; }
};
