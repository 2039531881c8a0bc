/*
 * Keeps entries sorted by creation order, so insertion and removal find their slot by binary
 * search. Removal leaves a hole, which keeps positions stable under a running Walk.
 */
#include "engine/scene/FrameHookList.h"

#include <algorithm>

namespace engine {

namespace {
template <class V>
auto LowerBound(V& entries, uint64_t order) {
  return std::lower_bound(entries.begin(), entries.end(), order,
                          [](const auto& e, uint64_t o) { return e.order < o; });
}
}  // namespace

void FrameHookList::Insert(Component* c, uint64_t order) {
  auto it = LowerBound(_entries, order);
  if (it != _entries.end() && it->order == order) {
    if (!it->c) --_holes;  // its own slot from before, not compacted yet
    it->c = c;
    return;
  }
  // The index is taken before insert invalidates the iterator. Inserting at 2 while the cursor is
  // at 5 moves the current entry to 6, so the cursor follows; otherwise that component would be
  // called twice.
  const std::size_t at = static_cast<std::size_t>(it - _entries.begin());
  _entries.insert(it, Entry{c, order});
  if (_walking && at <= _cursor) ++_cursor;  // behind the walk: it waits for the next pass
}

void FrameHookList::Remove(uint64_t order) {
  auto it = LowerBound(_entries, order);
  if (it == _entries.end() || it->order != order || !it->c) return;
  it->c = nullptr;
  ++_holes;
  // Never compacts during a walk, since that would shift entries under the cursor.
  if (!_walking && _holes > 32 && _holes * 4 > _entries.size()) Compact();
}

void FrameHookList::Compact() {
  std::erase_if(_entries, [](const Entry& e) { return e.c == nullptr; });
  _holes = 0;
}

}  // namespace engine
