#pragma once
#include <memory>
#include <optional>
#include <utility>

namespace platform {

// Whom a callback (a subscription, a delayed call, a tween's callbacks) belongs to, seen weakly:
// nobody (whoever made the callback cancels it), or a shared object whose end the callback must
// see. The one rule for every callback the runtime keeps: it runs only while its owner lives, and
// the owner is held for the whole call, so one that a handler releases still finishes it.
class CallbackOwner {
public:
    CallbackOwner() = default;
    // An empty pointer means no owner; an expired one an owner already gone.
    explicit CallbackOwner(std::weak_ptr<const void> life)
        : _life(std::move(life)),
          _tracked(_life.owner_before(std::weak_ptr<const void>{}) ||
                   std::weak_ptr<const void>{}.owner_before(_life)) {}

    bool tracked() const { return _tracked; }
    bool gone() const { return _tracked && _life.expired(); }

    // The owner, held for one call (nullptr for no owner); nothing when it is gone.
    using Hold = std::optional<std::shared_ptr<const void>>;
    Hold hold() const {
        if (!_tracked) return std::shared_ptr<const void>();
        auto strong = _life.lock();
        if (!strong) return std::nullopt;
        return strong;
    }

private:
    std::weak_ptr<const void> _life;
    bool _tracked = false;
};

}  // namespace platform
