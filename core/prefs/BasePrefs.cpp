#include "core/prefs/BasePrefs.h"

#include <exception>
#include <nlohmann/json.hpp>

#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "engine/meta/Json.h"

namespace core {

bool BasePrefs::IsAutoSave() const { return dynamic_cast<const AutosaveToPrefsAttribute*>(this) != nullptr; }

std::string BasePrefs::ToJson(bool format) const {
  engine::meta::Json json;
  engine::meta::ToJson(Type(), Self(), json);
  // Text members that are not valid UTF-8 are written with replacement characters instead of failing.
  return json.dump(format ? 2 : -1, ' ', false, engine::meta::Json::error_handler_t::replace);
}

bool BasePrefs::FromJson(std::string_view text, std::string& error) {
  error.clear();
  engine::meta::Json json = engine::meta::Json::parse(text.begin(), text.end(), nullptr, false);
  if (json.is_discarded()) {
    error = "the text is not valid JSON";
    return false;
  }
  try {
    engine::meta::FromJson(Type(), Self(), json);
    return true;
  } catch (const engine::meta::JsonError& e) {
    error = e.Path().empty() ? e.Detail() : "member " + e.Path() + ": " + e.Detail();
  } catch (const std::exception& e) {
    error = e.what();
  }
  return false;
}

}  // namespace core
