/*
 * Checks how choosing a mission flows through the game's global state: the run type, the current
 * mission, the state the scene loader will enter and the saved preferences. The chosen mission
 * lives in process-wide state, so the fixture resets it around every test, while preferences come
 * from PrefsFixture. Story missions are compared with the last one won, and endless and daily runs
 * are told apart by their flags.
 */
#include <gtest/gtest.h>

#include "core/books/BookError.h"
#include "game/app/Global.h"
#include "game/app/StatesManager.h"
#include "game/books/Books.h"
#include "tests/game/data/PrefsFixture.h"

using namespace game;

namespace {

class GlobalTest : public PrefsFixture {
 protected:
  void SetUp() override {
    Global::ResetForTests();
    PrefsFixture::SetUp();
  }
  void TearDown() override {
    Global::ResetForTests();
    PrefsFixture::TearDown();
  }
};

TEST_F(GlobalTest, AStoryMissionIsNewUntilWonAndIsRemembered) {
  // With mission 2 the last one done, mission 3 is new. Once 3 or a later one is done, playing 3
  // is a repeat.
  struct Case {
    int done, index;
    ERunType type;
  } cases[] = {{2, 3, ERunType::TryNew}, {3, 3, ERunType::Repeat}, {9, 3, ERunType::Repeat}};
  for (const auto& c : cases) {
    Prefs::Mission->LastMissionIndexDone = c.done;
    Global::LoadMissionByIndex(c.index);
    EXPECT_EQ(Global::RunType(), c.type) << c.done;
    EXPECT_EQ(Global::MissionIndex, c.index);
    EXPECT_TRUE(Global::IsStoryMission());
    // Compares addresses, so the current mission has to be the book's own entry and not an equal
    // copy.
    EXPECT_EQ(&Global::CurrentMission(), &Books::Mission()[c.index]);
    EXPECT_EQ(SceneLoader::StateToLoad(), EGameState::Run);
  }
  Start();  // the record as the next process reads it
  EXPECT_EQ(Prefs::Mission->LastLoadedMission, "3");
  // Drops the mission chosen in memory but not the saved record, so the next line has to find
  // mission 3 through the preferences.
  Global::ResetForTests();
  EXPECT_EQ(&Global::CurrentMission(), &Books::Mission()[3]) << "without a chosen mission: the last loaded";
}

TEST_F(GlobalTest, AMissingMissionFailsBeforeAnythingChanges) {
  Prefs::Mission->LastLoadedMission = "2";
  // A state other than Run is set first, so a load that went ahead in spite of the error would
  // show.
  SceneLoader::SetStateToLoading(EGameState::Menu);
  EXPECT_THROW(Global::LoadMissionByIndex(999), core::BookError);
  EXPECT_EQ(Prefs::Mission->LastLoadedMission, "2");
  EXPECT_EQ(SceneLoader::StateToLoad(), EGameState::Menu) << "nothing loaded";
  EXPECT_EQ(Global::MissionIndex, 6);
}

TEST_F(GlobalTest, EndlessRunsAndTheirTrialAndTrainingExtrasReset) {
  Global::LoadEndlessWithTry("revolver");
  EXPECT_EQ(Global::RunType(), ERunType::Endless);
  EXPECT_TRUE(Global::IsTryMission());
  EXPECT_TRUE(Global::CurrentMission().Mission.IsWeaponOverride);
  EXPECT_EQ(Global::CurrentMission().Mission.Weapon1Override, EWeapon::Revolver);
  Global::LoadEndlessWithExtraSpawn(EFieldObject::Hunter);
  EXPECT_EQ(Global::EnemyTraining, EFieldObject::Hunter);
  // One reset has to clear both extras, the trial flag and the enemy chosen for training, or they
  // would carry over into the next run.
  Global::Reset();
  EXPECT_FALSE(Global::IsTryMission());
  EXPECT_FALSE(Global::EnemyTraining.has_value());
  Global::LoadDaily();
  EXPECT_TRUE(Global::IsDailyMission());
  EXPECT_FALSE(Global::IsStoryMission());
}

}  // namespace
