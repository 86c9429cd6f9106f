/*
 * Ties a text to one event type on the bus. init() subscribes once the base text is set up, each
 * event replaces the whole text with prefix plus payload, and destroy() unsubscribes before the
 * base is torn down.
 */
#include "display/DynamicText.h"

#include <cmath>
#include <cstdint>
#include <sstream>

#include "core/EventManager.h"

DynamicText::DynamicText(std::string text, std::string font, unsigned size, unsigned width, uint32_t colour,
                         std::string align, bool bold, bool italic, platform::FilterList filters,
                         std::string staticBefore, std::string listener, bool languageText)
    : Text(std::move(text), std::move(font), size, width, colour, std::move(align), bold, italic,
           std::move(filters), languageText),
      _staticBefore(std::move(staticBefore)),
      _listener(std::move(listener)) {}

void DynamicText::init() {
    Text::init();
    EventManager::instance().listen(_listener, this, &DynamicText::onChange);
}

void DynamicText::onChange(CustomEvents& e) {
    updateText(_staticBefore + payloadText(e.data));
}

// any_cast matches the exact type only, hence one test per integer type. A payload of a type not
// tried here, such as float or bool, gives an empty text, leaving just the prefix.
std::string DynamicText::payloadText(const std::any& data) {
    if (auto* s = std::any_cast<std::string>(&data)) return *s;
    if (auto* s = std::any_cast<const char*>(&data)) return *s ? *s : "";
    if (auto* n = std::any_cast<int>(&data)) return std::to_string(*n);
    if (auto* n = std::any_cast<unsigned>(&data)) return std::to_string(*n);
    if (auto* n = std::any_cast<long>(&data)) return std::to_string(*n);
    if (auto* n = std::any_cast<unsigned long>(&data)) return std::to_string(*n);
    if (auto* n = std::any_cast<long long>(&data)) return std::to_string(*n);
    if (auto* n = std::any_cast<unsigned long long>(&data)) return std::to_string(*n);
    if (auto* d = std::any_cast<double>(&data)) {
        // Whole doubles lose their decimal point, so 87.0 gives "87", while 2.5 goes to the stream
        // below. The bound keeps the cast within long long; infinities and NaN fail the first
        // test.
        if (std::isfinite(*d) && std::trunc(*d) == *d && std::fabs(*d) < 1e15) {
            return std::to_string(static_cast<long long>(*d));
        }
        std::ostringstream out;
        out.precision(15);
        out << *d;
        return out.str();
    }
    return {};
}

void DynamicText::destroy() {
    EventManager::instance().unlisten(_listener, this, &DynamicText::onChange);
    Text::destroy();
}
