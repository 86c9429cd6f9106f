#pragma once
#include <memory>
#include <vector>

#include "platform/display/InteractiveObject.h"

namespace platform {

// Ordered children, drawn first to last (the last on top). Owns its children.
class DisplayObjectContainer : public InteractiveObject {
public:
    using Children = std::vector<std::shared_ptr<DisplayObject>>;

    DisplayObjectContainer() { setKind(NodeKind::Container); }
    ~DisplayObjectContainer() override;

    // Pointer input of the children. Off: hits on descendants go to this container.
    bool mouseChildren = true;

    // Adding a child that has another parent moves it. Adding an ancestor, or itself, is refused.
    DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // The removed child, or nullptr when it is not a child of this container. Its listeners hear
    // "removed" (and "removedFromStage") once, even when they remove it again.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(_children.size()); }
    const Children& children() const { return _children; }
    DisplayObject* getChildAt(int index) const;
    std::shared_ptr<DisplayObject> childAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int a, int b);
    // True for itself and every descendant.
    bool contains(const DisplayObject* object) const;

protected:
    void notifyStage(const std::string& type) override;
    void collectBounds(const Matrix& toTarget, Rectangle& out, bool& any) const override;

private:
    void detach(int index);
    // Its children were reordered: the stage's clips play in the new order.
    void clipOrderChanged();

    Children _children;
};

}  // namespace platform
