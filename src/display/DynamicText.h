#pragma once
#include <any>
#include <string>

#include "core/CustomEvents.h"
#include "display/Text.h"

// A counter text: on every bus event of its type it shows its prefix and the event's payload,
// without lookup. The bus does not keep it alive, so a counter dropped with its screen is simply
// skipped.
class DynamicText : public Text {
public:
    DynamicText(std::string text, std::string font, unsigned size = 12, unsigned width = 1,
                uint32_t colour = 0, std::string align = "center", bool bold = false, bool italic = false,
                platform::FilterList filters = {}, std::string staticBefore = "",
                std::string listener = CustomEvents::CHANGE_ENERGY_TEXT, bool languageText = true);
    void init() override;
    void destroy() override;

    const std::string& staticBefore() const { return _staticBefore; }
    const std::string& listener() const { return _listener; }

    // A payload written as text: text as it is, numbers as the game prints them ("87", "2.5").
    static std::string payloadText(const std::any& data);

private:
    void onChange(CustomEvents& e);

    std::string _staticBefore;
    std::string _listener;
};
