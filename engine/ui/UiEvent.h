#pragma once
// A list of listeners called in the order they were added (a control's onClick, onValueChanged...).
// Listeners may add or remove listeners while it is being invoked; changes apply from the next call.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  // Returns an id for RemoveListener.
  int AddListener(Listener l) {
    _items.push_back({++_next, std::move(l)});
    return _next;
  }
  void RemoveListener(int id) {
    std::erase_if(_items, [id](const Item& i) { return i.id == id; });
  }
  void RemoveAllListeners() { _items.clear(); }
  std::size_t listenerCount() const { return _items.size(); }
  void Invoke(Args... args) const {
    auto copy = _items;
    for (auto& i : copy) i.fn(args...);
  }

 private:
  struct Item {
    int id;
    Listener fn;
  };
  std::vector<Item> _items;
  int _next = 0;
};

}  // namespace engine
