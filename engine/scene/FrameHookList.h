#pragma once
// Engine internals: the components of one scene that take part in one per-frame hook (Update,
// LateUpdate or FixedUpdate): only those whose type overrides it, and only while they are started,
// enabled and active. Kept in creation order in one contiguous array, so a pass walks it front to
// back without asking any component or object about its state.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class FrameHookList {
 public:
  // `order` is the component's creation order in its scene (unique, growing).
  void Insert(Component* c, uint64_t order);
  void Remove(uint64_t order);
  std::size_t size() const { return _entries.size() - _holes; }

  // Calls f(c) for every listed component created before `limit`, in creation order. Components
  // listed during the walk are called in it when their place is still ahead; components removed
  // during the walk are not called any more.
  template <class F>
  void Walk(uint64_t limit, F&& f) {
    if (_walking) return;  // a pass never runs inside itself
    _walking = true;
    for (_cursor = 0; _cursor < _entries.size(); ++_cursor) {
      const Entry e = _entries[_cursor];
      if (e.order >= limit) break;
      if (_cursor + kPrefetch < _entries.size()) __builtin_prefetch(_entries[_cursor + kPrefetch].c);
      if (e.c) f(e.c);
    }
    _walking = false;
    if (_holes > 0) Compact();
  }

 private:
  struct Entry {
    Component* c;  // null: removed, its slot kept until the next compaction
    uint64_t order;
  };
  static constexpr std::size_t kPrefetch = 8;
  void Compact();
  std::vector<Entry> _entries;
  std::size_t _holes = 0;
  std::size_t _cursor = 0;
  bool _walking = false;
};

}  // namespace engine
