#pragma once
// core::Action<Args...>: a multicast action, the list of handlers behind every notification of the reactive
// values (and usable on its own). Main thread only.
//
// Handlers run in the order they were added. Each handler can be removed by the id Add returns, or by the
// RAII Subscription that Subscribe returns (it removes the handler when destroyed; hold it as a member of the
// object that owns the handler).
//
// Changes of the list while it is being invoked (a handler adding or removing itself or another handler):
// - a handler added during an invocation is not called by that invocation, nor by nested invocations started
//   from it; it takes part from the first invocation that starts after the outermost one has finished;
// - a handler removed during an invocation is not called afterwards, also not by that invocation if it has
// not
//   been reached yet; a handler that removes itself finishes its own call normally (it is destroyed later);
// - a handler may invoke the same action again (a nested invocation): it walks the handlers present when the
//   outermost invocation began that are still registered.
// - destroying the Action from one of its handlers is allowed: the invocation in progress goes on with the
//   handlers still registered (arguments that referred into the destroyed owner are then the caller's
//   problem).
// An exception thrown by a handler stops that invocation (later handlers are not called) and propagates.
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "core/jet/Subscription.h"

namespace core {

namespace detail {

template <class... Args>
class ActionList final : public HandlerOwner {
 public:
  using Handler = std::function<void(Args...)>;

  HandlerId Add(Handler handler) {
    HandlerId id = ++_lastId;
    (_depth > 0 ? _pending : _entries).push_back(Entry{id, std::move(handler)});
    ++_live;
    return id;
  }

  bool RemoveHandler(HandlerId id) override {
    if (id == 0) return false;
    for (auto it = _pending.begin(); it != _pending.end(); ++it) {
      if (it->id == id) {
        _pending.erase(it);
        --_live;
        return true;
      }
    }
    for (auto it = _entries.begin(); it != _entries.end(); ++it) {
      if (it->id != id) continue;
      if (_depth > 0) {
        it->id = 0;  // dead: skipped now, erased when the outermost invocation ends
        _dirty = true;
      } else {
        _entries.erase(it);
      }
      --_live;
      return true;
    }
    return false;
  }

  bool HasHandler(HandlerId id) const override {
    if (id == 0) return false;
    for (auto& e : _entries)
      if (e.id == id) return true;
    for (auto& e : _pending)
      if (e.id == id) return true;
    return false;
  }

  void Clear() {
    _pending.clear();
    if (_depth > 0) {
      for (auto& e : _entries) e.id = 0;
      _dirty = true;
    } else {
      _entries.clear();
    }
    _live = 0;
  }

  std::size_t Count() const { return _live; }

  void Invoke(Args... args) {
    Depth guard{this};
    // _entries does not grow or shrink while _depth > 0, so indexing it stays valid.
    const std::size_t n = _entries.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (_entries[i].id != 0 && _entries[i].fn) _entries[i].fn(args...);
    }
  }

 private:
  struct Entry {
    HandlerId id;  // 0 once removed during an invocation
    Handler fn;
  };
  struct Depth {
    ActionList* list;
    explicit Depth(ActionList* l) : list(l) { ++list->_depth; }
    ~Depth() {
      if (--list->_depth == 0) list->Settle();
    }
  };

  // Erases the dead entries and appends the ones added during the invocation.
  void Settle() {
    if (_dirty) {
      std::erase_if(_entries, [](const Entry& e) { return e.id == 0; });
      _dirty = false;
    }
    if (!_pending.empty()) {
      for (auto& e : _pending) _entries.push_back(std::move(e));
      _pending.clear();
    }
  }

  std::vector<Entry> _entries;
  std::vector<Entry> _pending;  // added during an invocation
  HandlerId _lastId = 0;
  std::size_t _live = 0;
  int _depth = 0;
  bool _dirty = false;
};

}  // namespace detail

template <class... Args>
class Action {
 public:
  using Handler = std::function<void(Args...)>;

  Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;
  // Moving keeps the handlers and the subscriptions issued so far.
  Action(Action&&) noexcept = default;
  Action& operator=(Action&&) noexcept = default;

  // Adds a handler; returns the id that Remove takes. An empty handler is kept but never called.
  HandlerId Add(Handler handler) { return List().Add(std::move(handler)); }
  // Removes the handler with this id; false when it is not (or no longer) registered.
  bool Remove(HandlerId id) { return _list && _list->RemoveHandler(id); }
  // Adds a handler that stays registered while the returned Subscription lives.
  [[nodiscard]] Subscription Subscribe(Handler handler) {
    HandlerId id = List().Add(std::move(handler));
    return Subscription(_list, id);
  }
  void Clear() {
    if (_list) _list->Clear();
  }
  bool HasHandlers() const { return _list && _list->Count() > 0; }
  std::size_t Count() const { return _list ? _list->Count() : 0; }

  // Calls every registered handler with the arguments, in the order they were added.
  void Invoke(Args... args) const {
    if (!_list || _list->Count() == 0) return;
    auto keep = _list;  // the list outlives this call even if a handler destroys the action
    keep->Invoke(args...);
  }
  void operator()(Args... args) const { Invoke(args...); }

 private:
  detail::ActionList<Args...>& List() {
    if (!_list) _list = std::make_shared<detail::ActionList<Args...>>();  // created with the first handler
    return *_list;
  }

  std::shared_ptr<detail::ActionList<Args...>> _list;
};

}  // namespace core
