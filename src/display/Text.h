#pragma once
#include <cstdint>
#include <string>

#include "platform/display/Filters.h"
#include "platform/display/TextField.h"

// The game's lettering: a self-sizing, multi-line text field in one of the two embedded faces,
// whose text is first looked up as a localisation identifier and is read as markup. A label of a
// Button that asks for capitals is shown in capitals, from its first placement on the stage on.
class Text : public platform::TextField {
public:
    static inline const std::string kKomix = "_Komix";
    static inline const std::string kTimesBd = "_TimesBd";

    // A width above 1 fixes the width and wraps the text.
    Text(std::string text, std::string font, unsigned size = 12, unsigned width = 1, uint32_t colour = 0,
         std::string align = "center", bool bold = false, bool italic = false,
         platform::FilterList filters = {}, bool languageText = true);
    void init() override;

    // Note the lookup is off by default here, unlike at construction.
    void updateText(const std::string& text, bool languageText = false);
    // Recolours the whole text; the text is set again as plain text, so its markup is lost.
    void setTextColor(uint32_t colour);
    virtual void destroy();

    // "_Komix" is drawn in "_Komix", every other name in "_TimesBd".
    static std::string faceFor(const std::string& font);
    static platform::TextAlign alignFor(const std::string& align);
    // The localisation text of a non-empty entry, else the text itself.
    static std::string lookUp(const std::string& text);
    // Upper-cases the text of markup in the game's language, leaving tags and entities alone.
    static std::string capitalise(const std::string& markup);

private:
    void onAddedToStage(platform::Event& e);
    bool wantsCapitals() const;
    void show(const std::string& markup);

    bool _placed = false;
};
