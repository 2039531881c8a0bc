#pragma once
// The steps of the game's one-time initialisation, quit and per-scene quality setting, in the
// order the game needs them. Kept apart from the roots so that each step reads as one line.
#include <optional>
#include <string>

#include "core/lang/ELanguage.h"

namespace game::Startup {

// Before the engine starts: the data folder made (or found) as a folder, its lock taken for the life
// of the process, the store opened and the storage password checked against it. Empty when the
// game may start; otherwise the one line saying why it must not (nothing was changed).
std::string OpenDataFolder();
// The exit status of a run that ended with `engineCode`: non-zero (and logged) when saves were
// refused, so a run whose progress was not kept never reports success.
int ExitStatus(int engineCode);

// 1. the localisation function; 2. the cloud-save logic; 3. every save record loaded and saving
// allowed; 4. the display resolution stored in the settings record; 5. the screen tree;
// 6. the energy, rewarded-video and daily-retention logics.
void InitGame();
// Saves every record marked for automatic saving.
void QuitGame();
// Applies Settings.QualityLevel: engine quality level and render resolution.
void ApplyQualitySetting();
// The start scene entered again in this process: every record reloaded, the currency manager re-initialised.
void ReloadRecords();
// UserFlags.FirstLaunch.
bool IsFirstLaunch();
// The first launch's set-up: language from the system, the flag cleared, the daily-retention day
// and the analytics marks, each record saved.
void PrepareFirstLaunch();
// The story mission the start scene goes straight into (--mission N); 0: the normal flow.
inline int RequestedMission = 0;
// --kit: that mission is played with the campaign's kit for it (weapons and armour bought so far).
inline bool RequestedKit = false;
// --explosive KIND:N for that mission: false when the text names no explosive or no count.
bool RequestExplosive(const std::string& kindAndCount);
// Chooses the requested explosive and sets the pieces owned in the explosion record (saved).
void ApplyRequestedExplosive();
// --language: the interface language of this session, over the settings' choice (which stays saved).
inline std::optional<core::ELanguage> RequestedLanguage;
// Shows the interface in RequestedLanguage when set, else in the settings' language.
void ApplyLanguage();
// Selects the scope of the screen tree for the scene ("Menu", "Run" or "FirstLaunch").
void SelectScreenScope(const char* scope);

}  // namespace game::Startup
