/*
 * Gives the player's options their default values and describes each by name, so that the record
 * can be saved and loaded like the others that Prefs holds.
 */
#pragma once
// The player's settings: language, quality, control scheme, volumes, and the display size
// (overwritten at every start, in memory).
#include "core/lang/ELanguage.h"
#include "core/prefs/AutosaveToPrefsAttribute.h"
#include "core/prefs/BasePrefs.h"
#include "game/data/EControlType.h"
#include "game/data/EQualityLevel.h"

namespace game {

struct SettingsPrefs_v1 : core::PrefsRecord<SettingsPrefs_v1>, core::AutosaveToPrefsAttribute {
  int FpsLimit = 32;
  core::ELanguage Language = core::ELanguage::English;
  EQualityLevel QualityLevel = EQualityLevel::Best;
  EControlType ControlType = EControlType::Buttons;
  float SoundLevel = 1.0f;
  float MusicLevel = 0.7f;
  float TargetW = 1920;
  float TargetH = 1080;

  std::string PrefsKey() const override { return "SettingsPrefs_v1"; }
  // Not synchronised: the save tool's export skips this record, though its show command still
  // lists it.
  bool IsSync() const override { return false; }

  // These names double as the stored ones, as no separate name is given. A new setting needs a
  // line here besides its default above.
  static void Describe(engine::meta::Members<SettingsPrefs_v1>& m) {
    using T = SettingsPrefs_v1;
    m.Field("FpsLimit", &T::FpsLimit);
    m.Field("Language", &T::Language);
    m.Field("QualityLevel", &T::QualityLevel);
    m.Field("ControlType", &T::ControlType);
    m.Field("SoundLevel", &T::SoundLevel);
    m.Field("MusicLevel", &T::MusicLevel);
    m.Field("TargetW", &T::TargetW);
    m.Field("TargetH", &T::TargetH);
  }
};

}  // namespace game
