/*
 * Keeps the ordered child list and each child's parent pointer in agreement while listeners are
 * free to change the tree. Adding links the child first and then sends its events; removing sends
 * the events first and unlinks afterwards, so both bubble through this container. Since a handler
 * can move or remove the child in between, the code looks at parent and position again after each
 * round of events. Changes of order are passed to the stage's playing clips.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/Stage.h"

namespace platform {

DisplayObjectContainer::~DisplayObjectContainer() {
    // A child held elsewhere outlives its container and must not point back to it.
    for (auto& child : _children) child->_parent = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    if (!child) return nullptr;
    int index = numChildren();
    // A child already here leaves its slot before it is put back, so the last position is one
    // lower: with three children it is 2, not 3.
    if (child->_parent == this) --index;
    return addChildAt(std::move(child), index);
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) return nullptr;
    // A loop in the tree would make every walk up the parents endless.
    if (child.get() == this || child->isAncestorOf(this)) {
        log("DisplayObjectContainer: refused to add '", child->name, "' inside itself");
        return nullptr;
    }
    DisplayObject* raw = child.get();
    if (raw->_parent == this) {
        setChildIndex(raw, index);
        return raw;
    }
    if (raw->_parent) raw->_parent->removeChild(raw);
    // Clamped only after the old parent has let go, because listeners of that removal may have
    // changed the number of children here.
    index = std::clamp(index, 0, numChildren());
    _children.insert(_children.begin() + index, child);
    raw->_parent = this;
    Event added(kAdded, {}, true);
    raw->post(added);
    // A listener of "added" may already have taken the child away, and then it must not be told
    // that it arrived on the stage.
    if (Stage* s = raw->_parent == this ? stage() : nullptr) {
        s->playingClips().orderChanged();  // clips inside it may have moved, told of it or not
        raw->notifyStage(kAddedToStage);
    }
    return raw;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    // For a child of another container or null the index is -1, which removeChildAt() answers with
    // nullptr.
    return removeChildAt(getChildIndex(child));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    // This reference keeps the child alive once detach() erases the list's own.
    std::shared_ptr<DisplayObject> child = _children[index];
    if (child->_leaving == this) {
        // A handler of this very removal removes it again: detach it now, its events are under way.
        detach(index);
        return child;
    }
    // A handler may move the child to a second container that removes it too. Restoring the
    // earlier mark lets the outer removal still recognise a repeated call.
    const DisplayObjectContainer* const wasLeaving = child->_leaving;
    child->_leaving = this;
    Event removed(kRemoved, {}, true);
    child->post(removed);
    // Listeners see the stage while they are told they leave it.
    if (stage()) child->notifyStage(kRemovedFromStage);
    child->_leaving = wasLeaving;
    // A listener may have removed or moved it meanwhile; mostly it is still where it was.
    const bool inPlace = index < numChildren() && _children[index] == child;
    // A negative index means a listener has already taken the child out, so nothing is left to
    // detach.
    if (const int now = inPlace ? index : getChildIndex(child.get()); now >= 0) detach(now);
    return child;
}

void DisplayObjectContainer::detach(int index) {
    _children[index]->_parent = nullptr;
    _children.erase(_children.begin() + index);
}

void DisplayObjectContainer::removeChildren() {
    while (!_children.empty()) {
        const auto before = _children.size();
        // Taking the last child each time spares the others from being shifted.
        removeChildAt(numChildren() - 1);
        if (_children.size() == before) break;  // a listener put it straight back
    }
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const { return childAt(index).get(); }

std::shared_ptr<DisplayObject> DisplayObjectContainer::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return _children[index];
}

// Searches direct children only; with duplicate names the lowest one in the drawing order wins.
DisplayObject* DisplayObjectContainer::getChildByName(const std::string& childName) const {
    for (const auto& child : _children) {
        if (child->name == childName) return child.get();
    }
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (_children[i].get() == child) return i;
    }
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    const int from = getChildIndex(child);
    if (from < 0) return;
    // The index is the child's final place, counted with the child taken out: moving A to 2 in A,
    // B, C gives B, C, A.
    index = std::clamp(index, 0, numChildren() - 1);
    auto keep = _children[from];
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, std::move(keep));
    clipOrderChanged();
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    swapChildrenAt(getChildIndex(a), getChildIndex(b));
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    // Also catches the -1 that swapChildren() passes for an object that is not a child.
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) return;
    std::swap(_children[a], _children[b]);
    clipOrderChanged();
}

void DisplayObjectContainer::clipOrderChanged() {
    if (Stage* s = stage()) s->playingClips().orderChanged();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    return object == this || isAncestorOf(object);
}

void DisplayObjectContainer::notifyStage(const std::string& type) {
    DisplayObject::notifyStage(type);
    // Handlers may add or remove children during the loop; the copy keeps the iteration valid and
    // the children alive.
    const Children snapshot = _children;
    for (const auto& child : snapshot) {
        if (child->_parent == this) child->notifyStage(type);  // not one a handler took away
    }
}

void DisplayObjectContainer::collectBounds(const Matrix& toTarget, Rectangle& out, bool& any) const {
    DisplayObject::collectBounds(toTarget, out, any);
    for (const auto& child : _children) {
        // A mask is not drawn itself, so it must not widen the bounds of its parent.
        if (child->isMask()) continue;
        // The child's matrix comes first, taking its local space into this one, and `toTarget`
        // carries it on from there.
        child->collectBounds(child->matrix().concat(toTarget), out, any);
    }
}

}  // namespace platform
