#pragma once
// A handle on one registered handler (of an Action or of the event bus) that removes the handler when it is
// reset or destroyed. Hold it as a member of the object whose handler it is, so the handler cannot outlive
// the object. Move-only; an empty Subscription does nothing.
#include <cstdint>
#include <memory>

namespace core {

// Identifies one handler within the list that issued it. 0 is never issued.
using HandlerId = std::uint64_t;

namespace detail {
// Anything that can remove a handler by id: the list behind an Action, the subscriber list of a bus event
// type.
class HandlerOwner {
 public:
  virtual ~HandlerOwner() = default;
  // Removes the handler if it is still registered. Returns false when it is gone already.
  virtual bool RemoveHandler(HandlerId id) = 0;
  // True while the handler is registered (and not removed during a notification in progress).
  virtual bool HasHandler(HandlerId id) const = 0;
};
}  // namespace detail

class Subscription {
 public:
  Subscription() = default;
  // Used by the lists that issue subscriptions; `owner` may die first, the subscription then does nothing.
  Subscription(std::weak_ptr<detail::HandlerOwner> owner, HandlerId id);
  ~Subscription();
  Subscription(Subscription&& other) noexcept;
  Subscription& operator=(Subscription&& other) noexcept;  // removes the handler held before
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Removes the handler now (if its list still lives and still holds it) and empties this subscription.
  void Reset();
  // Forgets the handler without removing it: it then stays registered for as long as its list keeps it.
  void Release();
  // True while this subscription refers to a handler whose list is alive and still holds it.
  bool Active() const;
  HandlerId Id() const { return _id; }

 private:
  std::weak_ptr<detail::HandlerOwner> _owner;
  HandlerId _id = 0;
};

}  // namespace core
