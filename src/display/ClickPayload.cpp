/*
 * Reads a click's payload by trying one type after another: object pointer, record, then text. A
 * null pointer or an unknown type ends in an empty name.
 */
#include "display/ClickPayload.h"

#include "platform/display/DisplayObject.h"

namespace ClickPayload {

std::shared_ptr<platform::DisplayObject> objectOf(const platform::Event& event) {
    if (auto* object = event.dataAs<std::shared_ptr<platform::DisplayObject>>()) return *object;
    return nullptr;
}

std::string nameOf(const platform::Event& event) {
    if (auto object = objectOf(event)) return object->name;
    if (auto* record = event.dataAs<ClickRecord>()) return record->name;
    if (auto* text = event.dataAs<std::string>()) return *text;
    return {};
}

}  // namespace ClickPayload
