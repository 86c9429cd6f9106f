#pragma once
#include <memory>
#include <vector>

#include "platform/core/Object.h"

class BaseItem;
namespace platform {
class DisplayObject;
}

// The hint display of the game, one per run: it asks the first objects of a wanted list to
// highlight themselves (glow, tint and sparkle ring are the objects' own), the magnifier only on
// a hidden one. Each request uses up one shell pearl (PEARLS_COUNT). An entry made of several
// copies highlights the copy the player is to find next.
class HintManager : public platform::Object {
public:
    using List = std::vector<std::shared_ptr<platform::DisplayObject>>;

    static std::shared_ptr<HintManager> getInstance();

    // The objects at the first `count` places of the list, as many as it holds.
    void showMultiple(const List& list, unsigned count = 2);
    // The list's first object. An empty list changes nothing.
    void showBasicHint(const List& list);

    // The object asked last, while it lives.
    std::shared_ptr<BaseItem> lastHint() const { return _hint.lock(); }

private:
    void highlight(const std::shared_ptr<platform::DisplayObject>& entry);

    std::weak_ptr<BaseItem> _hint;
};
