#pragma once
// DictionaryJet<K,V>: a reactive map, enumerated over its keys in key order. Every mutating operation
// notifies (removing an absent key, clearing an empty map): the untyped listeners (OnChanged), then
// OnValueChanged with the whole map. Reading never notifies. Reading a missing key throws std::out_of_range
// and adding a key that is present throws std::invalid_argument; nothing is notified then.
#include <cstddef>
#include <iterator>
#include <map>
#include <stdexcept>
#include <utility>

#include "core/jet/JetProperty.h"

namespace core {

template <class K, class V>
class DictionaryJet : public JetProperty {
 public:
  using Map = std::map<K, V>;

  // Iterates the keys of the map.
  class KeyIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = K;
    using difference_type = std::ptrdiff_t;
    using pointer = const K*;
    using reference = const K&;
    KeyIterator() = default;
    explicit KeyIterator(typename Map::const_iterator it) : _it(it) {}
    const K& operator*() const { return _it->first; }
    const K* operator->() const { return &_it->first; }
    KeyIterator& operator++() {
      ++_it;
      return *this;
    }
    KeyIterator operator++(int) {
      KeyIterator old = *this;
      ++_it;
      return old;
    }
    bool operator==(const KeyIterator& o) const { return _it == o._it; }

   private:
    typename Map::const_iterator _it;
  };

  DictionaryJet() = default;

  // Called with the whole map after every mutation (after OnChanged).
  Action<const Map&> OnValueChanged;

  const Map& Items() const { return _dic; }
  std::size_t Count() const { return _dic.size(); }
  bool ContainsKey(const K& key) const { return _dic.find(key) != _dic.end(); }
  // The value of a present key; throws std::out_of_range for a missing one.
  const V& operator[](const K& key) const { return _dic.at(key); }
  // The value of `key`, or nullptr when it is missing.
  const V* Find(const K& key) const {
    auto it = _dic.find(key);
    return it == _dic.end() ? nullptr : &it->second;
  }

  // Adds or replaces the value of `key`, then notifies.
  void Set(const K& key, V value) {
    _dic.insert_or_assign(key, std::move(value));
    NotifyValueChanged();
  }
  // Adds a new key; throws std::invalid_argument (and notifies nothing) when the key is present.
  void Add(const K& key, V value) {
    if (!_dic.emplace(key, std::move(value)).second)
      throw std::invalid_argument("DictionaryJet::Add: key exists");
    NotifyValueChanged();
  }
  // Removes `key` if present; notifies either way. True when it was present.
  bool Remove(const K& key) {
    bool found = _dic.erase(key) > 0;
    NotifyValueChanged();
    return found;
  }
  void Clear() {
    _dic.clear();
    NotifyValueChanged();
  }

  // Untyped listeners first, then OnValueChanged with the whole map.
  void NotifyValueChanged() {
    NotifyChanged();
    OnValueChanged.Invoke(_dic);
  }

  KeyIterator begin() const { return KeyIterator(_dic.begin()); }
  KeyIterator end() const { return KeyIterator(_dic.end()); }

 private:
  Map _dic;
};

}  // namespace core
