/*
 * Checks damage, armour, immunity and death of the player together with the equipment that feeds
 * them. Book() supplies fixed item values, Build() puts items into the slots, registers EquipLogic
 * and creates the scene, and the tests then hit the player and read his health, the run screen's
 * values and the saved records. Runs are mostly set to Endless so that the damage reduction of
 * story missions does not alter the numbers. The last two tests drive EquipLogic directly, without
 * a scene.
 */
#include <gtest/gtest.h>

#include "core/bus/BusEventManager.h"
#include "game/events/EventRunFinished.h"
#include "game/player/EquipLogic.h"
#include "game/screens/RunGist.h"
#include "tests/game/data/PrefsFixture.h"
#include "tests/game/run/RunTestSupport.h"

using namespace game;

namespace {

core::BookFromManyAssets<EquipParams> Book() {
  core::BookFromManyAssets<EquipParams> book;
  // The item is filed under its enum name. An infinite item is not used up when a run starts.
  auto item = [&](EEquip type, std::vector<AbstractCharacteristic> ch, bool infinity = false) {
    EquipParams p;
    p.Type = type;
    p.Characteristic._characteristics = std::move(ch);
    p.IsInfinity = infinity;
    book.AddElementOnInit(std::string(engine::meta::EnumName(type)), p);
  };
  // Armour lists a regeneration of 0 because the characteristic must be present; a missing one is
  // an error, as a test below shows.
  item(EEquip::Armor, {{"Armor", "20"}, {"RegenerateInSecond", "0"}});
  // Written with a decimal comma, which must read as 2.5.
  item(EEquip::PremiumArmor, {{"Armor", "100"}, {"RegenerateInSecond", "2,5"}});
  item(EEquip::Cloak, {{"DangerDistance", "14"}});
  item(EEquip::Pills, {}, true);
  item(EEquip::GasMask, {});
  return book;
}

class PlayerHealthTest : public PrefsFixture {
 protected:
  void SetUp() override {
    gametest::ResetRunStatics();
    PrefsFixture::SetUp();
    book = Book();
  }
  // EquipLogic was created from the record and the book, so it is unregistered before the base
  // clears the records.
  void TearDown() override {
    if (core::BaseA::HasLogic<EquipLogic>()) core::BaseA::UnregisterLogic<EquipLogic>();
    PrefsFixture::TearDown();
    gametest::ResetRunStatics();
  }
  // A player with a run screen, the equipment logic over `book`, started as the run screen does.
  void Build(std::optional<EEquip> slot1 = {}, std::optional<EEquip> slot2 = {}) {
    // A test may build several times, so the old scene has to be gone before the records change
    // and a new player appears.
    world.reset();
    auto& pref = *Prefs::Equip;
    pref.Slot1 = slot1;
    pref.Slot2 = slot2;
    // A count above zero makes the item usable, and 3 leaves some over after the run has used one.
    if (slot1) pref.EquipToCount[*slot1] = 3;
    if (slot2) pref.EquipToCount[*slot2] = 3;
    // The logic is registered before the scene exists, so the player can find it from the start. A
    // caller that builds again unregisters the old one first.
    core::BaseA::RegisterLogic(std::make_unique<EquipLogic>(pref, book));
    world = std::make_unique<enginetest::HeadlessWorld>([&](engine::Scene& s) {
      player = gametest::AddPlayer(s, 0);
      gametest::AddLevelController(s);
      A::RunGist = engine::GameObject::Create("RunGist", &s)->AddComponent<RunGist>();
    });
    health = player->GetComponent<PlayerHealth>();
    A::RunGist->Go();
  }

  core::BookFromManyAssets<EquipParams> book;
  std::unique_ptr<enginetest::HeadlessWorld> world;
  engine::GameObject* player = nullptr;
  PlayerHealth* health = nullptr;
};

// Up to index 5 the 30 is halved to 15, with or without `improve`. From 6 to 20 it drops to 20 if
// `improve` is set, and from 21 on it stays whole. Outside story missions nothing is softened.
TEST(PlayerHealthRules, StoryMissionsSoftenDamage) {
  struct Case {
    bool story;
    int index;
    bool improve;
    float expected;
  } cases[] = {{true, 3, false, 15}, {true, 5, true, 15},  {true, 6, false, 30}, {true, 10, true, 20},
               {true, 20, true, 20}, {true, 21, true, 30}, {false, 3, true, 30}, {false, 10, true, 30}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(PlayerHealth::MissionDamage(30, c.story, c.index, c.improve), c.expected) << c.index;
}

// The armour takes 20 of the 30 and the remaining 10 go to health, so 90 is left. A partly
// absorbed hit is still a touch and ends the perfect run.
TEST_F(PlayerHealthTest, ArmourAbsorbsFirstAndTheDisplayShowsBoth) {
  Global::SetRunType(ERunType::Endless);
  Build(EEquip::Armor);
  EXPECT_FLOAT_EQ(health->CurrentArmor(), 20);
  health->TakeDamage(30, false);
  EXPECT_FLOAT_EQ(health->CurrentArmor(), 0);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 90);
  EXPECT_FLOAT_EQ(A::RunGist->Health.Get(), 90);
  EXPECT_FLOAT_EQ(A::RunGist->Armor.Get(), 0);
  EXPECT_EQ(health->Touches(), 1);
  EXPECT_FALSE(health->IsPerfectRun());
}

// The two armours do not add up: with both worn the value is 100, not 120.
TEST_F(PlayerHealthTest, PremiumArmourRegeneratesUpToItsStart) {
  Global::SetRunType(ERunType::Endless);
  Build(EEquip::Armor, EEquip::PremiumArmor);
  EXPECT_FLOAT_EQ(health->CurrentArmor(), 100) << "the premium armour's values only";
  health->TakeDamage(50, false);
  EXPECT_FLOAT_EQ(health->CurrentArmor(), 50);
  world->Frames(60);
  EXPECT_NEAR(health->CurrentArmor(), 52.5f, 0.1f) << "2,5 per second";
  // Thirty more seconds at 2.5 would add 75 and reach about 127, so the 100 shows the cap at the
  // starting value.
  world->Frames(60 * 30);
  EXPECT_FLOAT_EQ(health->CurrentArmor(), 100);
}

// The second argument of TakeDamage marks gas, which the mask stops completely. A hit of 0 is
// different: it does not count as a touch but still flashes the screen.
TEST_F(PlayerHealthTest, GasMaskZeroDamageAndImmunity) {
  Global::SetRunType(ERunType::Endless);
  Build(EEquip::GasMask);
  health->TakeDamage(40, true);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
  EXPECT_EQ(health->Touches(), 0) << "not even a touch";
  EXPECT_EQ(A::RunGist->DamageFlashes(), 0);
  health->TakeDamage(0, false);
  EXPECT_EQ(health->Touches(), 0) << "a zero hit is no touch";
  EXPECT_EQ(A::RunGist->DamageFlashes(), 1) << "but flashes the screen";
  EXPECT_FLOAT_EQ(A::RunGist->Armor.Get(), 0) << "no armour shows 0";
  // From here on hits are ignored altogether, so 40 damage costs no health and the run stays
  // perfect.
  health->MarkAsUntouch();
  health->TakeDamage(40, false);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 100);
  EXPECT_TRUE(health->IsPerfectRun());
}

// A death is counted when the mission played is the one after the last finished, 7 after 6. A
// repeat of 7 with 9 done and an Endless run at the same index leave the counter at 0.
TEST_F(PlayerHealthTest, DeathEndsTheRunAndCountsOnlyForTheNextStoryMission) {
  struct Case {
    ERunType type;
    int index;
    int done;
    int deaths;
  } cases[] = {{ERunType::TryNew, 7, 6, 1}, {ERunType::Repeat, 7, 9, 0}, {ERunType::Endless, 7, 6, 0}};
  for (const auto& c : cases) {
    // The links and the logic of the previous case have to be cleared, as Build() registers a new
    // EquipLogic.
    gametest::ResetRunStatics(true);
    if (core::BaseA::HasLogic<EquipLogic>()) core::BaseA::UnregisterLogic<EquipLogic>();
    Prefs::Mission->LastMissionIndexDone = c.done;
    Prefs::Mission->CurrentMissionDeadCount = 0;
    Global::SetRunType(c.type);
    Global::MissionIndex = c.index;
    Build();
    int finished = 0;
    // The subscription lives for one case, so each one counts its own finish.
    auto sub = core::BusEventManager<EventRunFinished>::SubscribeScoped(
        this, [&](const EventRunFinished&) { ++finished; });
    // Without armour, 150 kills from 100 health even if the story rules cut it to two thirds.
    health->TakeDamage(150, false);
    EXPECT_TRUE(health->IsDead());
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(A::RunGist->PlayerDead.Get());
    EXPECT_FALSE(player->GetComponent<PlayerMovement>()->enabled()) << "movement ends";
    EXPECT_EQ(Prefs::Mission->CurrentMissionDeadCount, c.deaths) << static_cast<int>(c.type);
    EXPECT_FALSE(A::RunGist->Pause.Get()) << "the death is seen before the pause";
    // About 2.2 s, enough for the delayed pause to arrive.
    world->Frames(130);
    EXPECT_TRUE(A::RunGist->Pause.Get());
    health->TakeDamage(10, false);
    EXPECT_EQ(finished, 1) << "dead once";
  }
}

// Starting the logic uses one of each item worn. The last cloak goes, its slot empties and the
// pills move up, while the infinite pills keep their count. Gas still hurts because no mask is
// worn.
TEST_F(PlayerHealthTest, EquipmentIsUsedUpAndTheRecordSaved) {
  book = Book();
  auto& pref = *Prefs::Equip;
  pref.Slot1 = EEquip::Cloak;
  pref.Slot2 = EEquip::Pills;
  pref.EquipToCount[EEquip::Cloak] = 1;
  pref.EquipToCount[EEquip::Pills] = 1;
  EquipLogic logic(pref, book);
  logic.Go();
  EXPECT_FLOAT_EQ(logic.DangerDistance(), 14);
  EXPECT_TRUE(logic.IsStimulants());
  EXPECT_TRUE(logic.GasDamage());
  EXPECT_EQ(static_cast<int>(pref.EquipToCount[EEquip::Cloak]), 0);
  EXPECT_EQ(static_cast<int>(pref.EquipToCount[EEquip::Pills]), 1) << "an infinite item keeps its uses";
  EXPECT_EQ(pref.Slot1, EEquip::Pills) << "the second slot moves up into the empty first";
  EXPECT_FALSE(pref.Slot2.has_value());
  // Reading the records again shows that the logic saved them itself; the test never asks for a
  // save.
  Start();  // the records as a new process reads them
  EXPECT_EQ(Prefs::Equip->Slot1, EEquip::Pills);
  EXPECT_EQ(static_cast<int>(Prefs::Equip->EquipToCount[EEquip::Cloak]), 0);
}

TEST_F(PlayerHealthTest, AMissingCharacteristicIsALoudErrorNamingItemAndCharacteristic) {
  // This book holds armour with no RegenerateInSecond, so Go() must throw instead of quietly
  // assuming a value.
  book = core::BookFromManyAssets<EquipParams>();
  EquipParams armor;
  armor.Type = EEquip::Armor;
  armor.Characteristic._characteristics = {{"Armor", "20"}};
  book.AddElementOnInit("Armor", armor);
  Prefs::Equip->Slot1 = EEquip::Armor;
  EquipLogic logic(*Prefs::Equip, book);
  try {
    logic.Go();
    FAIL() << "expected an error";
  } catch (const std::runtime_error& e) {
    // The message has to name both the item and the characteristic, so that a faulty book entry
    // can be found from the error alone.
    EXPECT_NE(std::string(e.what()).find("Armor"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("RegenerateInSecond"), std::string::npos);
  }
  EXPECT_FLOAT_EQ(Book()[EEquip::PremiumArmor].Characteristic.Float("RegenerateInSecond"), 2.5f);
}

}  // namespace
