#include "game/app/Startup.h"

#include <memory>

#include "core/gist/GistTree.h"
#include "core/lang/LangConvertFunc.h"
#include "core/prefs/PrefsCore.h"
#include "core/root/BaseA.h"
#include "core/timing/Rnd.h"
#include "core/timing/TimeScaleManager.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/input/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/Services.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/PrefStore.h"
#include "game/app/A.h"
#include "game/app/Global.h"
#include "game/books/Books.h"
#include "game/data/ExplosionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/missions/EnergyLogic.h"
#include "game/screens/DreadlaneGistTree.h"
#include "game/screens/GistTemplateMap.h"

namespace game::Startup {

std::string OpenDataFolder() {
  if (std::string problem = engine::Paths::EnsureDataDir(); !problem.empty()) return problem;
  // Held until the process ends; the kernel lets it go when the process dies in any way.
  static std::unique_ptr<engine::FolderLock> lock;
  std::string error;
  if (!lock) lock = engine::FolderLock::TryAcquire(engine::Paths::DataDir(), error);
  if (!lock) return "The game cannot start: " + error;
  auto& store = core::PrefsCore::Store();
  if (!store.IsOpen()) return "The saves cannot be opened: " + store.Error();
  if (std::string problem = core::PrefsCore::CheckPassword(); !problem.empty())
    return "The game did not start: " + problem;
  return {};
}

int ExitStatus(int engineCode) {
  const std::size_t refused = core::PrefsCore::RefusedSaves();
  if (refused == 0) return engineCode;
  engine::Log::Error(std::to_string(refused) + " save(s) were refused by " +
                     core::PrefsCore::Store().File().string() + "; the progress of this run was not kept");
  return engineCode != 0 ? engineCode : 1;
}

void InitGame() {
  // 1. The localisation function, on the localisation book of the design-data books (all books load
  // now, so bad design data is reported at start).
  Books::Load();
  core::LangConvertFunc::SetBook(Books::Lang());
  core::LangConvertFunc::Init();
  // 2. The cloud-save logic is registered here, before the records load, when cloud save arrives.
  // The time-scale reset also clears the run's pause flag.
  core::TimeScaleManager::OnReset = [] { Global::Pause = false; };
  // 3. Every save record, then saving allowed.
  Prefs::Init();
  core::PrefsCore::SavingAllow(true);
  ApplyLanguage();
  // 4. The display's size into the settings record (in memory only).
  const glm::ivec2 display = engine::Screen::currentResolution();
  Prefs::Settings->TargetW = static_cast<float>(display.x);
  Prefs::Settings->TargetH = static_cast<float>(display.y);
  // 5. The screen tree, once for the process.
  if (!core::GistTree::Current())
    core::GistTree::SetCurrent(
        std::make_shared<core::GistTree>(GistTemplateMap::Map(), DreadlaneGistTree::Tree()));
  // 6. The energy logic (the rewarded-video and daily-retention logics join it as they arrive).
  if (!core::BaseA::HasLogic<EnergyLogic>()) core::BaseA::RegisterLogic(std::make_unique<EnergyLogic>());
}

void QuitGame() {
  if (Prefs::IsInited()) core::PrefsCore::SavePrefsMarkedAutoSave();
}

void ApplyQualitySetting() {
  if (!Prefs::IsInited()) return;
  const auto& s = *Prefs::Settings;
  auto r = ResolutionForQuality(s.QualityLevel, static_cast<int>(s.TargetW), static_cast<int>(s.TargetH));
  engine::QualitySettings::SetQualityLevel(r.engineQualityLevel);
  // A desktop window keeps its size: the engine draws the 3D scene at this resolution instead.
  engine::Screen::SetResolution(r.width, r.height, true);
}

void ApplyLanguage() {
  core::LangConvertFunc::SetLanguage(RequestedLanguage ? *RequestedLanguage : Prefs::Settings->Language);
}

void ReloadRecords() {
  Prefs::Reload();
  ApplyLanguage();
  // The currency manager re-reads the balances here when transactions arrive.
}

bool IsFirstLaunch() { return Prefs::IsInited() && Prefs::UserFlags->FirstLaunch; }

void PrepareFirstLaunch() {
  auto& settings = *Prefs::Settings;
  settings.Language = engine::Services::GetSystemLanguage() == engine::SystemLanguage::Russian
                          ? core::ELanguage::Russian
                          : core::ELanguage::English;
  Prefs::Save(settings);
  ApplyLanguage();

  Prefs::UserFlags->FirstLaunch = false;
  Prefs::Save(*Prefs::UserFlags);

  auto& retention = *Prefs::DailyRetention;
  retention.LastDayEnterReward = DailyRetentionPrefs_v1::GetCurrentDay();
  retention.NumberOfTwiceReward = 0;
  Prefs::Save(retention);

  auto& analytics = *Prefs::AnalyticsPrefs;
  analytics.GameCreateWithAnalyticsKey = "b25";
  analytics.ABTestImproveArmor = core::Rnd::Bool();
  Prefs::Save(analytics);
  engine::Log::Info(std::string("First launch: language ") +
                    (settings.Language == core::ELanguage::Russian ? "Russian" : "English"));
}

void SelectScreenScope(const char* scope) {
  if (core::GistTree* tree = core::GistTree::Current()) tree->SetGameState(scope);
}

namespace {
std::optional<std::pair<EExplosive, int>>& RequestedExplosive() {
  static std::optional<std::pair<EExplosive, int>> requested;
  return requested;
}
}  // namespace

bool RequestExplosive(const std::string& kindAndCount) {
  const auto colon = kindAndCount.find(':');
  if (colon == std::string::npos) return false;
  const auto kind = engine::meta::EnumParse<EExplosive>(kindAndCount.substr(0, colon));
  const std::string count = kindAndCount.substr(colon + 1);
  if (!kind || count.empty() || count.size() > 4 ||
      count.find_first_not_of("0123456789") != std::string::npos)
    return false;
  RequestedExplosive() = std::make_pair(*kind, std::stoi(count));
  return true;
}

void ApplyRequestedExplosive() {
  auto& requested = RequestedExplosive();
  if (!requested || !Prefs::Explosion) return;
  Prefs::Explosion->ActiveExplosion = requested->first;
  Prefs::Explosion->ExplosionToCount[requested->first] = requested->second;
  Prefs::Save(*Prefs::Explosion);
  requested.reset();
}

}  // namespace game::Startup
