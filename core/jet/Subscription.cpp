/*
 * Ties a handler's registration to the lifetime of a move-only handle. The weak owner and the id
 * travel together, and id 0 marks the empty state.
 */
#include "core/jet/Subscription.h"

#include <utility>

namespace core {

Subscription::Subscription(std::weak_ptr<detail::HandlerOwner> owner, HandlerId id)
    : _owner(std::move(owner)), _id(id) {}

Subscription::~Subscription() { Reset(); }

Subscription::Subscription(Subscription&& other) noexcept
    : _owner(std::move(other._owner)), _id(std::exchange(other._id, 0)) {
  other._owner.reset();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    // The handler held so far has to go before its id is overwritten, or this handle could no
    // longer remove it.
    Reset();
    _owner = std::move(other._owner);
    other._owner.reset();
    _id = std::exchange(other._id, 0);
  }
  return *this;
}

void Subscription::Reset() {
  if (_id != 0) {
    // The lock keeps the list alive during the call and gives null once the list is gone.
    if (auto owner = _owner.lock()) owner->RemoveHandler(_id);
  }
  Release();
}

void Subscription::Release() {
  _owner.reset();
  _id = 0;
}

bool Subscription::Active() const {
  if (_id == 0) return false;
  auto owner = _owner.lock();
  return owner && owner->HasHandler(_id);
}

}  // namespace core
