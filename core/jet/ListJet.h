#pragma once
// ListJet<T>: a reactive list. Every mutating operation notifies, even when it changed nothing (removing an
// absent item, clearing an empty list): first OnValueAdded for each added item where there is one, then the
// untyped listeners (OnChanged), then OnValueChanged with the whole list. Reading never notifies.
// A bad index throws std::out_of_range, like the underlying vector, and then nothing is notified.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/jet/JetProperty.h"

namespace core {

template <class T>
class ListJet : public JetProperty {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;

  ListJet() = default;

  // Called with the whole list after every mutation (after OnChanged).
  Action<const std::vector<T>&> OnValueChanged;
  // Called once per added item (Add, AddRange), before the change notification.
  Action<const T&> OnValueAdded;

  const std::vector<T>& Items() const { return _list; }
  std::size_t Count() const { return _list.size(); }
  const T& operator[](std::size_t index) const { return _list.at(index); }
  // Replaces the item at `index` and notifies.
  void SetAt(std::size_t index, T item) {
    _list.at(index) = std::move(item);
    NotifyValueChanged();
  }

  void Add(T item) {
    _list.push_back(item);
    OnValueAdded.Invoke(item);
    NotifyValueChanged();
  }
  // Appends all items at once, then calls OnValueAdded for each of them in order, then notifies once.
  template <std::ranges::input_range R>
  void AddRange(R&& items) {
    std::vector<T> added(std::ranges::begin(items), std::ranges::end(items));  // safe when items is this list
    _list.insert(_list.end(), added.begin(), added.end());
    for (const T& item : added) OnValueAdded.Invoke(item);
    NotifyValueChanged();
  }
  void AddRange(std::initializer_list<T> items) { AddRange(std::vector<T>(items)); }
  // Inserts before `index` (0..Count()).
  void Insert(std::size_t index, T item) {
    if (index > _list.size()) throw std::out_of_range("ListJet::Insert: index out of range");
    _list.insert(_list.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    NotifyValueChanged();
  }
  void RemoveAt(std::size_t index) {
    if (index >= _list.size()) throw std::out_of_range("ListJet::RemoveAt: index out of range");
    _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(index));
    NotifyValueChanged();
  }
  // Removes the first item equal to `item`; notifies whether or not one was found. True when one was removed.
  bool Remove(const T& item) {
    auto it = std::find(_list.begin(), _list.end(), item);
    bool found = it != _list.end();
    if (found) _list.erase(it);
    NotifyValueChanged();
    return found;
  }
  // Sorts by T's operator< (equal items in no defined order).
  void Sort() {
    std::sort(_list.begin(), _list.end());
    NotifyValueChanged();
  }
  void Clear() {
    _list.clear();
    NotifyValueChanged();
  }

  // Untyped listeners first, then OnValueChanged with the whole list.
  void NotifyValueChanged() {
    NotifyChanged();
    OnValueChanged.Invoke(_list);
  }

  const_iterator begin() const { return _list.begin(); }
  const_iterator end() const { return _list.end(); }

 private:
  std::vector<T> _list;
};

}  // namespace core
