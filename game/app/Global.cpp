/*
 * Decides which mission is played and as what kind of run, then asks StatesManager for the next
 * scene. Story missions point into the mission book, while daily and endless ones are made on
 * request and owned here; one shared pointer type covers both, so readers need not tell them
 * apart. The mission and run type are set before the Run state is requested, so that the run scene
 * finds them in place.
 */
#include "game/app/Global.h"

#include <string>

#include "core/timing/TimeScaleManager.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "game/app/StatesManager.h"
#include "game/books/Books.h"
#include "game/data/Prefs.h"
#include "game/missions/MissionGenerator.h"

namespace game {

namespace {

// A book entry lives as long as the books: the holder does not own it.
std::shared_ptr<const MissionParamsHolder> FromBook(const MissionParamsHolder& entry) {
  // The deleter does nothing, so dropping this pointer never touches the book's entry. Reading
  // through it is valid only while the books stay loaded.
  return std::shared_ptr<const MissionParamsHolder>(&entry, [](const MissionParamsHolder*) {});
}

std::shared_ptr<const MissionParamsHolder> Wrap(MissionParams mission) {
  auto holder = std::make_shared<MissionParamsHolder>();
  holder->Mission = std::move(mission);
  return holder;
}

MissionParams DefaultGenerated(bool daily) {
  return daily ? MissionGenerator::GenerateDailyMission() : MissionGenerator::GenerateEndlessMission();
}

}  // namespace

const MissionParamsHolder& Global::CurrentMission() {
  if (!_currentMission) {
    // With no mission record, or no name saved in it, the key is "1". This fallback sets neither
    // the run type nor MissionIndex.
    std::string key = Prefs::Mission && Prefs::Mission->LastLoadedMission ? *Prefs::Mission->LastLoadedMission
                                                                          : std::string("1");
    _currentMission = FromBook(Books::Mission()[key]);
  }
  return *_currentMission;
}

void Global::ToMenu() {
  // A run can be left while paused or slowed; both are undone first so that the menu does not
  // inherit them.
  core::TimeScaleManager::Reset();
  Pause = false;
  StatesManager::Load(EGameState::Menu);
}

void Global::LoadMissionByIndex(int index) {
  const MissionParamsHolder& entry = Books::Mission()[index];  // throws before anything changes
  _currentMission = FromBook(entry);
  MissionIndex = index;
  // With mission 4 as the last one done, 5 is TryNew and 4 or lower is Repeat. Without a record
  // nothing counts as done, so mission 1 is TryNew.
  const int done = Prefs::Mission ? static_cast<int>(Prefs::Mission->LastMissionIndexDone) : 0;
  _runType = done < index ? ERunType::TryNew : ERunType::Repeat;
  if (Prefs::Mission) {
    // Saved as text because CurrentMission uses it as the book key when no mission is set.
    Prefs::Mission->LastLoadedMission = std::to_string(index);
    Prefs::Save(*Prefs::Mission);
  }
  StatesManager::Load(EGameState::Run);
}

void Global::LoadDaily() {
  _currentMission = Wrap(DailyMissionSource ? DailyMissionSource() : DefaultGenerated(true));
  _runType = ERunType::Daily;
  StatesManager::Load(EGameState::Run);
}

void Global::LoadEndless() {
  _currentMission = Wrap(EndlessMissionSource ? EndlessMissionSource() : DefaultGenerated(false));
  _runType = ERunType::Endless;
  StatesManager::Load(EGameState::Run);
}

void Global::LoadEndlessWithTry(const std::string& weaponName) {
  // The change is made to a copy owned by this run. Only the first weapon is replaced;
  // Weapon2Override keeps what the mission brought.
  MissionParams m = EndlessMissionSource ? EndlessMissionSource() : DefaultGenerated(false);
  m.IsWeaponOverride = true;
  m.Weapon1Override = core::Enum<EWeapon>::Parse(weaponName, true);
  _currentMission = Wrap(std::move(m));
  _runType = ERunType::Endless;
  StatesManager::Load(EGameState::Run);
  _isTryMission = true;
}

void Global::LoadEndlessWithExtraSpawn(EFieldObject obj) {
  // Set before the run is requested, and kept until Reset clears it.
  EnemyTraining = obj;
  LoadEndless();
}

void Global::Reset() {
  // The mission, its run type and MissionIndex stay as they are.
  _isTryMission = false;
  EnemyTraining.reset();
}

void Global::ResetForTests() {
  // These values repeat the initialisers in Global.h, so a new static member needs its line here
  // too.
  RunInProgress = false;
  Pause = false;
  ToScreen = EToScreen::Menu;
  MissionIndex = 6;
  EnemyTraining.reset();
  _runType = ERunType::Repeat;
  _isTryMission = false;
  _currentMission.reset();
  DailyMissionSource = nullptr;
  EndlessMissionSource = nullptr;
}

}  // namespace game
