#pragma once
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "hoengine/BaseItem.h"

class BaseGameScene;
class CustomEvents;
class HoItem;

// One wanted entry made of several copies of an object, each a findable object of its own in the
// room; the entry itself is never shown. Its events are ITEM_CLICKED with the copy found and, once
// the last copy has gone, ITEM_TAKEN with the entry.
class MultiItem : public BaseItem {
public:
    // The copies are built from the asset's `multi` children and added to the scene.
    MultiItem(const pugi::xml_node& asset, BaseGameScene& scene);
    void init() override;

    // Whether the copies take taps.
    void setItemsActive(bool value);
    // The first copy not found yet.
    std::shared_ptr<BaseItem> getItem() override;
    // Every copy found; setting it sets every copy.
    bool taken() const override;
    void setTaken(bool value) override;
    // The label, " x " and the copies left.
    std::string getPanelText() const;
    unsigned count() const { return _count; }
    const std::vector<std::shared_ptr<HoItem>>& copies() const { return _copies; }
    // Stops listening to the copies and tears them down.
    void destroy() override;

private:
    void onCopyClicked(CustomEvents& e);
    void onCopyTaken(CustomEvents& e);
    void stopListening(HoItem& copy);

    std::weak_ptr<BaseGameScene> _scene;
    std::vector<std::shared_ptr<HoItem>> _copies;
    unsigned _count = 0;
};
