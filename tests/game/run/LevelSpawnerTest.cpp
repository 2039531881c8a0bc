/*
 * Drives a LevelSpawner in a headless world by moving a bare player along z and checking which
 * blocks appear, where they stand and when they leave. The blocks come from small templates
 * registered by the tests, whose entry and exit widths decide what may follow what. Build makes a
 * fresh world with a spawner, and MoveTo advances the player and runs the frame in which the
 * spawner reacts. Other tests call the planning and the designer checks directly, or run an
 * EnviromentSwitcher that moves the fog and picks the spawner of the mission's environment.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/timing/Rnd.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/scene/Templates.h"
#include "game/app/Registration.h"
#include "game/run/Block.h"
#include "game/run/EnviromentSwitcher.h"
#include "game/run/LevelSpawner.h"
#include "tests/game/run/RunTestSupport.h"

using namespace game;

namespace {

// A block template "T/<name>" with the given widths and roles.
std::string BlockTemplate(const std::string& name, float entry, float exit, bool start, bool middle,
                          bool end) {
  nlohmann::json j = {{"name", name},
                      {"components",
                       {{{"type", "Block"},
                         {"entryWidth", entry},
                         {"exitWidth", exit},
                         {"width", std::min(entry, exit)},
                         {"isStartBlock", start},
                         {"isMiddleBlock", middle},
                         {"isEndBlock", end}}}}};
  engine::Templates::RegisterTemplate("T/" + name, j);
  return "T/" + name;
}

// Five blocks that always leave a way on: a block fits when its entry is at least as wide as the
// exit before it. Start leaves 8 and every middle block takes 8 or more; End enters at 10 and so
// takes the middle exits 8, 6 and 10. MidC (exit 10) does not fit MidA (entry 8), which gives the
// planner a real choice to make. The prefix begins each block name, so tests can tell the sector
// of a placed block by its first letter.
Sector MakeSector(const std::string& name, const std::string& prefix) {
  Sector s;
  s.name = name;
  s.blocks = {BlockTemplate(prefix + "Start", 10, 8, true, false, false),
              BlockTemplate(prefix + "MidA", 8, 8, false, true, false),
              BlockTemplate(prefix + "MidB", 10, 6, false, true, false),
              BlockTemplate(prefix + "MidC", 10, 10, false, true, false),
              BlockTemplate(prefix + "End", 10, 6, false, false, true)};
  return s;
}

class LevelSpawnerTest : public ::testing::Test {
 protected:
  // The statics are reset before and after, so neither an earlier test nor this one can pass state
  // on.
  void SetUp() override {
    gametest::ResetRunStatics();
    RegisterAll();
  }
  void TearDown() override { gametest::ResetRunStatics(); }

  // A world with a bare player (no body: the test moves it) and a level spawner of `sectors`.
  void Build(std::vector<Sector> sectors, float fog, int seed = 0) {
    // The old world has to go first: assigning the new one alone would keep both alive while the
    // new scene is built.
    world.reset();
    // Seed 0 leaves the current mission alone. A seeded mission must be current before the spawner
    // is initialised.
    if (seed > 0) {
      auto holder = std::make_shared<MissionParamsHolder>();
      holder->Mission.RandomSeed = seed;
      Global::SetCurrentMission(holder);
    }
    world = std::make_unique<enginetest::HeadlessWorld>([&](engine::Scene& s) {
      player = engine::GameObject::Create("Player", &s);
      A::Player = player->AddComponent<Player>();
      auto* go = engine::GameObject::Create("LevelSpawner", &s);
      spawner = go->AddComponent<LevelSpawner>();
      // The sectors must be in place before Init, since block 0 already stands when Build returns.
      spawner->sectors = std::move(sectors);
      spawner->Init(fog);
    });
  }
  // The player jumps to `z`; the single frame afterwards is what lets the spawner notice.
  void MoveTo(float z) {
    player->transform().SetPosition({0, 0, z});
    world->Frames(1);
  }

  std::unique_ptr<enginetest::HeadlessWorld> world;
  engine::GameObject* player = nullptr;
  LevelSpawner* spawner = nullptr;
};

TEST_F(LevelSpawnerTest, TheFogSetsWhenBlocksArePlaced) {
  struct Case {
    float fog, c, block1Z;
  } cases[] = {{100, -0.9f, 3.8f}, {20, -0.5763158f, 16.1f}, {1, -0.4f, 22.8f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(LevelSpawner::TriggerFactor(c.fog), c.c, 1e-5f) << c.fog;
    Build({MakeSector("A", "a")}, c.fog);
    EXPECT_EQ(spawner->NextBlockIndex(), 1) << "block 0 at once";
    ASSERT_EQ(spawner->BlocksWidths().count(0), 1u);
    // Stops 0.05 short of the trigger and then 0.05 past it, to pin the position from both sides.
    MoveTo(c.block1Z - 0.05f);
    EXPECT_EQ(spawner->NextBlockIndex(), 1) << c.fog;
    MoveTo(c.block1Z + 0.05f);
    EXPECT_EQ(spawner->NextBlockIndex(), 2) << c.fog;
    // With block 1 placed the trigger moves on to block 2: for fog 100 that is 1.1 * 38 = 41.8.
    EXPECT_NEAR(spawner->NextBlockSpawnTriggerPos(), (c.c + 2) * 38, 1e-3f);
  }
}

TEST_F(LevelSpawnerTest, BlocksStandAtTheirIndexAndGoBackOnceLeft) {
  Build({MakeSector("A", "a")}, 100);
  // Block 5 is triggered at (5 - 0.9) * 38 = 155.8, so a walk to 199 has placed it and has not yet
  // passed it.
  for (float z = 0; z < 200; z += 1) MoveTo(z);
  ASSERT_GE(spawner->NextBlockIndex(), 6);
  Block* five = nullptr;
  for (auto* b : engine::SceneManager::FindObjectsOfType<Block>())
    if (b->index == 5) five = b;
  ASSERT_NE(five, nullptr);
  // Block n stands at (n + 2) * 38, so block 5 is at 7 * 38 = 266 and ends at 304.
  EXPECT_FLOAT_EQ(five->transform().position().z, 266);
  // The range is one half of the block without its first 2 units: 266 + 2 to 266 + 19, and for the
  // far half 266 + 21 to 266 + 38.
  EXPECT_EQ(spawner->GetBlockZRange(5, true), glm::vec2(268, 285));
  EXPECT_EQ(spawner->GetBlockZRange(5, false), glm::vec2(287, 304));
  // The end itself still belongs to the block; only a position beyond 304 releases it.
  MoveTo(304);
  EXPECT_TRUE(five->gameObject().activeInHierarchy());
  MoveTo(304.1f);
  EXPECT_FALSE(five->gameObject().activeInHierarchy()) << "past 304 it leaves the street";
  EXPECT_EQ(spawner->BlocksWidths().count(5), 0u);
  engine::LogCapture log;
  // The width entry left together with the block, so the range falls back to -1..1 and the miss is
  // logged.
  EXPECT_EQ(spawner->GetBlockXRange(5), glm::vec2(-1, 1));
  EXPECT_TRUE(log.Contains("Not found Width for Block index: 5"));
  EXPECT_TRUE(Block::IsPassed(304.01f, 266));
  EXPECT_FALSE(Block::IsPassed(304.0f, 266));
}

TEST_F(LevelSpawnerTest, ASingleSectorPlaysAgainAndAgainAndPlansConnect) {
  Build({MakeSector("Only", "o")}, 100);
  // Steps of 2 are far below the block length of 38, so no trigger is jumped over by more than a
  // step. The walk ends at 598 and places blocks 0 to 16.
  for (float z = 0; z < 600; z += 2) MoveTo(z);
  EXPECT_EQ(spawner->CurrentSector()->name, "Only");
  const auto& placed = spawner->PlacedNames();
  ASSERT_GT(placed.size(), 12u);
  EXPECT_EQ(placed.front(), "oStart");
  for (const auto& n : placed) EXPECT_EQ(n[0], 'o');
  for (size_t i = 1; i < placed.size(); ++i) {
    if (placed[i] == "oStart") {
      EXPECT_EQ(placed[i - 1], "oEnd") << "sectors follow each other whole";
    }
  }
}

TEST_F(LevelSpawnerTest, TheSameSeedGivesTheSameStreet) {
  // Returns a copy of the names, which must outlive the spawner because the next call destroys its
  // world. Both sources of chance are fixed here: the shared generator by its own seed and the
  // mission by `seed`, so a difference between two streets can only come from `seed`.
  auto street = [&](int seed) {
    core::Rnd::Seed(77);  // the middle-block counts come from the shared generator
    Build({MakeSector("A", "a"), MakeSector("B", "b"), MakeSector("C", "c")}, 100, seed);
    for (float z = 0; z < 900; z += 2) MoveTo(z);
    return spawner->PlacedNames();
  };
  const auto first = street(42);
  EXPECT_EQ(street(42), first);
  EXPECT_NE(street(43), first);
  for (size_t i = 1; i < first.size(); ++i) {
    // A Start block marks the change of sector, so its first letter is compared with that of the
    // End block before it.
    if (first[i].find("Start") != std::string::npos) {
      EXPECT_NE(first[i][0], first[i - 1][0]) << "two or more sectors: never the same one twice in a row";
    }
  }
}

// MidA enters at 8 and MidC at 10. For an exit of 9 only MidC fits, so it may repeat; for an exit
// of 8 both fit and the repeat is avoided. With MidA alone and an exit of 9 the result is null and
// an error is logged.
TEST_F(LevelSpawnerTest, OnlyThePreviousBlockFitsSoItIsTakenAgainAndNoFitIsReported) {
  Build({MakeSector("A", "a")}, 100);
  SectorInstance plan;
  engine::RandomGenerator rnd(5);
  Sector s = MakeSector("A", "a");
  plan.Init(s, 1, rnd, spawner->Resolver());
  const BlockInfo& midA = spawner->Info("T/aMidA");
  const BlockInfo& midC = spawner->Info("T/aMidC");
  plan.prevBlock = &midC;
  EXPECT_EQ(plan.GetAttachedBlock({&midA, &midC}, 9), &midC) << "only the previous one is wide enough";
  // Set again so that the second pick starts from the same previous block, whatever the first pick
  // left there.
  plan.prevBlock = &midC;
  EXPECT_EQ(plan.GetAttachedBlock({&midA, &midC}, 8), &midA) << "another fits: not the previous one";
  engine::LogCapture log;
  EXPECT_EQ(plan.GetAttachedBlock({&midA}, 9), nullptr);
  EXPECT_TRUE(log.Contains("Not found valid Block to attach exitWidth: 9", engine::LogLevel::Error));
}

// Bad breaks the width rule in both of its joints: its start leaves 10 but its middle enters at 6,
// and the middle leaves 6 but the end enters at 4. That makes the 2 errors. Its end leaves 12, too
// wide for Good's start at 10, which is the fault between sectors.
TEST_F(LevelSpawnerTest, DesignerChecksReportWithTheirMessages) {
  Sector good = MakeSector("Good", "g");
  Sector bad;
  bad.name = "Bad";
  bad.blocks = {BlockTemplate("xStart", 10, 10, true, false, false),
                BlockTemplate("xMid", 6, 6, false, true, false),
                BlockTemplate("xEnd", 4, 12, false, false, true)};
  Build({good, bad}, 100);
  engine::LogCapture log;
  EXPECT_EQ(spawner->CheckOneSector(good), 0);
  EXPECT_TRUE(log.Contains("Checking Sector: Good"));
  EXPECT_TRUE(log.Contains("Sector: Good Ok."));
  EXPECT_EQ(spawner->CheckOneSector(bad), 2);
  EXPECT_TRUE(
      log.Contains("Block xStart cannot connect to next blocks. Context:start blocks to middle blocks",
                   engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Block xMid cannot connect to next blocks. Context:middle blocks to end blocks"));
  EXPECT_TRUE(log.Contains("Sector: Bad have 2 errors", engine::LogLevel::Warning));
  log.Clear();
  EXPECT_GT(spawner->CheckSectors(), 0);
  EXPECT_TRUE(log.Contains("Checking Sectors..."));
  EXPECT_TRUE(log.Contains("Cannot connect Sector: Bad to Sector Good", engine::LogLevel::Warning));
  EXPECT_TRUE(log.Contains("errors. Please, fix!", engine::LogLevel::Error));
  // With Good alone the check passes: its End leaves 6 and its Start enters at 10.
  spawner->sectors = {good};
  log.Clear();
  EXPECT_EQ(spawner->CheckSectors(), 0);
  EXPECT_TRUE(log.Contains("Spawn sectors Ok."));
}

// The street of every environment, as authored, passes the designer checks.
TEST_F(LevelSpawnerTest, EveryEnvironmentsStreetPassesTheDesignerChecks) {
  for (const auto& [value, name] : engine::meta::EnumTableOf<EEnviroment>().entries) {
    // Drops the previous environment's world, and with it the spawner `ls` pointed to, before the
    // next template is instantiated.
    world.reset();
    LevelSpawner* ls = nullptr;
    world = std::make_unique<enginetest::HeadlessWorld>([&](engine::Scene& s) {
      auto* go = engine::Templates::Instantiate("LevelSpawners/" + std::string(name));
      ls = go ? go->GetComponent<LevelSpawner>() : nullptr;
    });
    ASSERT_NE(ls, nullptr) << name;
    // The Test environment may do with one sector; the others need at least three.
    EXPECT_GE(ls->sectors.size(), std::string(name) == "Test" ? 1u : 3u) << name;
    EXPECT_EQ(ls->CheckSectors(), 0) << name;
    bool carRoot = false;
    for (const auto& sector : ls->sectors) {
      EXPECT_EQ(ls->CheckOneSector(sector), 0) << name << " " << sector.name;
      std::vector<const BlockInfo*> start, middle, end;
      sector.GetSortedBlocks(ls->Resolver(), &start, &middle, &end);
      // Each sector needs a block of every role, as a plan runs from start through middle to end.
      EXPECT_FALSE(start.empty() || middle.empty() || end.empty()) << sector.name;
      for (const auto& path : sector.blocks) carRoot = carRoot || ls->Info(path).carSpot;
    }
    EXPECT_TRUE(carRoot) << name << ": some block can hold the car";
  }
}

// Uses the same fixture under a suite name of its own; these tests build their worlds themselves.
class EnviromentTest : public LevelSpawnerTest {};

// Over a mission of 300 the fog end goes from 100 to 25. Halfway, at 150, it is (100 + 25) / 2 =
// 62.5. The target distance at night starts at 1.2 * 100 = 120, but once the fog has moved it
// equals the fog end; with the factor it would be 75.
TEST_F(EnviromentTest, TheFogClosesInForSurvivalAndTheNightRangeFollowsIt) {
  auto mission = std::make_shared<MissionParamsHolder>();
  mission->Mission.Enviroment = EEnviroment::CityNight;
  mission->Mission.Tasks.emplace_back(EMissionType::SurviveInFog, 300, "", 0);
  Global::SetCurrentMission(mission);
  Sector sector = MakeSector("A", "e");
  // Registered before the world is made, because the switcher looks up its spawner by the
  // environment's name when it starts.
  engine::Templates::RegisterTemplate(
      "LevelSpawners/CityNight",
      {{"name", "TestSpawner"},
       {"components",
        {{{"type", "LevelSpawner"}, {"sectors", {{{"name", "A"}, {"blocks", sector.blocks}}}}}}}});
  EnviromentSwitcher* env = nullptr;
  world = std::make_unique<enginetest::HeadlessWorld>([&](engine::Scene& s) {
    player = engine::GameObject::Create("Player", &s);
    A::Player = player->AddComponent<Player>();
    auto* go = engine::GameObject::Create("Env", &s);
    // The object stays inactive until its settings are filled in, so that start-up code does not
    // run on an empty list.
    go->SetActive(false);
    env = go->AddComponent<EnviromentSwitcher>();
    EnviromentSetting setting;
    setting.Enviroment = EEnviroment::CityNight;
    setting.FogStart = 20;
    setting.FogEnd = 100;
    env->EnviromentSettings = {setting};
    go->SetActive(true);
  });
  ASSERT_NE(env->ActiveLevelSpawner(), nullptr);
  EXPECT_FLOAT_EQ(env->distanceFrom, 0);
  EXPECT_FLOAT_EQ(env->distanceTo, 300);
  EXPECT_FLOAT_EQ(env->GetMaxTargetDistance(), 120) << "night: 1.2 x fog end before the fog moves";
  env->ApplyFogAt(150);
  EXPECT_FLOAT_EQ(env->FogEnd(), 62.5f);
  EXPECT_FLOAT_EQ(env->GetMaxTargetDistance(), 62.5f) << "then it follows the fog without the factor";
  EXPECT_FLOAT_EQ(env->FogStart(), 12.5f);
  env->ApplyFogAt(300);
  EXPECT_FLOAT_EQ(env->FogEnd(), 25);
  env->ApplyFogAt(400);
  EXPECT_FLOAT_EQ(env->FogEnd(), 25) << "past the range the last values stay";
}

TEST_F(EnviromentTest, AMissingSettingFallsBackToTestOnceReported) {
  auto mission = std::make_shared<MissionParamsHolder>();
  mission->Mission.Enviroment = EEnviroment::SubwayA;
  Global::SetCurrentMission(mission);
  // Capturing starts before the world is built, since the error is logged during Awake inside the
  // builder.
  engine::LogCapture log;
  EnviromentSwitcher* env = nullptr;
  world = std::make_unique<enginetest::HeadlessWorld>([&](engine::Scene& s) {
    auto* go = engine::GameObject::Create("Env", &s);
    go->SetActive(false);
    env = go->AddComponent<EnviromentSwitcher>();
    EnviromentSetting test;
    // The value 77 marks this setting, so reading it back proves that the fallback was taken. No
    // setting in the list is for SubwayA.
    test.FogEnd = 77;
    env->EnviromentSettings = {test};
    // Called by hand because the object is never activated in this test.
    env->Awake();
  });
  EXPECT_TRUE(log.Contains("No environment setting for SubwayA", engine::LogLevel::Error));
  EXPECT_FLOAT_EQ(env->FogEnd(), 77);
}

}  // namespace
