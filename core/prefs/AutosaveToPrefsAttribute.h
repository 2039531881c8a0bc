#pragma once
// Marker base of the record types that are saved again when the application quits
// (PrefsCore::SavePrefsMarkedAutoSave):  struct SettingsPrefs_v1 : PrefsRecord<...>,
// AutosaveToPrefsAttribute.

namespace core {

struct AutosaveToPrefsAttribute {
 protected:
  ~AutosaveToPrefsAttribute() = default;
};

}  // namespace core
