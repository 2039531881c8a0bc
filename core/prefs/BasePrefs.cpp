/*
 * Converts a record to and from JSON through the descriptor and pointer its concrete class
 * supplies, turning parse exceptions into a returned reason.
 */
#include "core/prefs/BasePrefs.h"

#include <exception>

#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/serialization/Parser.h"

namespace core {

// The marker is unrelated to BasePrefs, so only a run-time cast can find it.
bool BasePrefs::IsAutoSave() const { return dynamic_cast<const AutosaveToPrefsAttribute*>(this) != nullptr; }

std::string BasePrefs::ToJson(bool format) const { return Parser::Serialize(Type(), Self(), format); }

bool BasePrefs::FromJson(std::string_view text, std::string& error) {
  error.clear();
  try {
    if (Parser::DeserializeInto(text, Type(), Self())) return true;
    error = "the text is empty";
  } catch (const std::exception& e) {
    error = e.what();
  }
  return false;
}

}  // namespace core
