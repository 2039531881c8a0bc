#pragma once
// A book made of many data assets of one element type, keyed by asset name (an enumeration member
// name such as "Revolver", or a decimal mission number such as "1"). Filled once while the books
// load, then read-only; elements live as long as the book (the static Books holder: the process).
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/books/BookError.h"
#include "engine/meta/EnumNames.h"

namespace core {

template <class T>
class BookFromManyAssets {
 public:
  using Element = T;

  // The book's folder (for messages), set by the loader.
  void SetSource(std::string source) { _source = std::move(source); }
  const std::string& Source() const { return _source; }

  // The element with that name; throws BookError when there is none.
  const T& operator[](std::string_view key) const {
    auto it = _sourceDic.find(key);
    if (it == _sourceDic.end()) {
      throw BookError("Book \"" + _source + "\" has no entry \"" + std::string(key) + "\"");
    }
    return it->second;
  }
  // By enumeration member name, or by decimal number (mission books).
  template <class K>
  requires std::is_enum_v<K>
  const T& operator[](K key) const { return (*this)[engine::meta::EnumName(key)]; }
  const T& operator[](int number) const { return (*this)[std::to_string(number)]; }

  // The element, or null when there is none.
  const T* Find(std::string_view key) const {
    auto it = _sourceDic.find(key);
    return it == _sourceDic.end() ? nullptr : &it->second;
  }
  bool Contains(std::string_view key) const { return _sourceDic.find(key) != _sourceDic.end(); }

  // Adds one element while the book loads; throws BookError when the name is already present.
  void AddElementOnInit(std::string key, T element) {
    auto [it, added] = _sourceDic.emplace(std::move(key), std::move(element));
    if (!added) throw BookError("Book \"" + _source + "\" has two assets named \"" + it->first + "\"");
  }

  // The whole map, for iteration (every weapon, every mission).
  const std::map<std::string, T, std::less<>>& GetDictionary() const { return _sourceDic; }
  std::size_t Count() const { return _sourceDic.size(); }

 private:
  std::string _source;
  std::map<std::string, T, std::less<>> _sourceDic;
};

}  // namespace core
