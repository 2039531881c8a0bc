#pragma once
// A language key named in code. Its text form is the key's localised text in the current language,
// looked up at every conversion (so it follows language changes).
#include <ostream>
#include <string>

namespace core {

class KeyHolder {
 public:
  explicit KeyHolder(std::string key) : Key(std::move(key)) {}

  // The key text, e.g. "Ok".
  std::string Key;

  // LangConverter::Localized(Key).
  std::string ToString() const;
  operator std::string() const { return ToString(); }
  // The localised text in upper or lower case (invariant culture, TextCase).
  std::string ToUpper() const;
  std::string ToLower() const;

  bool operator==(const KeyHolder& other) const { return Key == other.Key; }
};

inline std::ostream& operator<<(std::ostream& out, const KeyHolder& key) { return out << key.ToString(); }

}  // namespace core
