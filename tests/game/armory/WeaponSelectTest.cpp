// The weapon carousel: order with wrap and the other slot skipped, characteristics, buying,
// selecting and upgrading with enough and too little money, and the turning preview.
#include <cmath>

#include "engine/scene/Transform.h"
#include "engine/ui/PointerEvents.h"
#include "game/player/Progress.h"
#include "tests/game/armory/ArmoryFixture.h"

namespace {

using game::EWeapon;
using game::Progress;
using game::WeaponSelectGist;
using W = EWeapon;

// Starts with the armory open on the carousel, the sub-screen a new armory shows first. Tests then
// change the weapon record directly and move the carousel with Show.
struct WeaponSelectTest : armorytest::ArmoryFixture {
  WeaponSelectGist* carousel = nullptr;
  void SetUp() override {
    ArmoryFixture::SetUp();
    OpenArmory();
    carousel = Gist<WeaponSelectGist>();
    ASSERT_NE(carousel, nullptr);
    ASSERT_TRUE(carousel->IsActivated());
  }
  static game::WeaponPrefs_v1& Record() { return *game::Prefs::Weapon; }
  // Steps forward until the weapon appears. The weapon must be in the carousel and must not be
  // held by the other slot, which is skipped; otherwise the loop would not end.
  void Show(EWeapon w, bool second = false) {
    carousel->SelectSlot(second);
    while (carousel->SelectedWeapon() != w) carousel->Next();
  }
};

TEST_F(WeaponSelectTest, TheCarouselWrapsAndNeverStopsOnTheOtherSlotsWeapon) {
  // A short fixed order makes the expected steps easy to follow and independent of the weapon
  // book.
  carousel->_sortingWeapons = {W::Thumper, W::Revolver, W::Bat};
  Record().FirstWeapon(W::Thumper);
  Record().SecondWeapon(W::Revolver);
  struct Step {
    bool second, next;
    EWeapon expected;
  };
  carousel->SelectSlot(false);
  // From Thumper, Next passes over Revolver, which slot 2 holds, and stops on Bat; the next step
  // wraps round to Thumper. Prev takes the same way in reverse.
  for (const Step& s : {Step{false, true, W::Bat}, Step{false, true, W::Thumper}, Step{false, false, W::Bat},
                        Step{false, false, W::Thumper}}) {
    s.next ? carousel->Next() : carousel->Prev();
    EXPECT_EQ(carousel->SelectedWeapon(), s.expected);
  }
  carousel->SelectSlot(true);
  EXPECT_EQ(carousel->SelectedWeapon(), W::Revolver);
  // Now Thumper is the one to skip. Next goes from Revolver to Bat and wraps past Thumper back to
  // Revolver; Prev passes Thumper and wraps to Bat.
  for (const Step& s : {Step{true, true, W::Bat}, Step{true, true, W::Revolver}, Step{true, false, W::Bat}}) {
    s.next ? carousel->Next() : carousel->Prev();
    EXPECT_EQ(carousel->SelectedWeapon(), s.expected);
  }

  struct Near {
    EWeapon current;
    bool forward;
    EWeapon expected;
  };
  // GetNear gives the plain neighbour with wrap and does not skip: from Bat forward it is Thumper,
  // although slot 1 holds that. Minigun is not in the list and gives the second entry, Revolver,
  // in both directions.
  for (const Near& n : {Near{W::Bat, true, W::Thumper}, Near{W::Thumper, false, W::Bat},
                        Near{W::Minigun, true, W::Revolver}, Near{W::Minigun, false, W::Revolver}})
    EXPECT_EQ(carousel->GetNear(n.current, n.forward), n.expected);
  // With a single entry that one is the answer for an unknown weapon, so the lookup stays inside
  // the list.
  carousel->_sortingWeapons = {W::Bat};
  EXPECT_EQ(carousel->GetNear(W::Minigun, true), W::Bat);
}

TEST(WeaponCharacteristics, RoundHalvesToEvenAndCountTwoForAFan) {
  struct Case {
    float damage, multiplier, distance, distanceAdded, critical, spread, fire;
    int rays, magazine, ammoAdded;
    game::WeaponCharacteristics expected;
  };
  // In the first row, 60 / 0.5 gives a rate of 120 and 10 / 0.5 a damage of 20, or 30 with the
  // critical factor 1.5. The distance 20.5 rounds to 20, but 20.5 * 1.5 = 30.75 gives 31, so the
  // factor is applied before rounding. Spread 2.5 becomes 2 while 3.5 in the third row becomes 4.
  // In the second row nine rays count as two: 10 * 1.1 * 2 / 0.5 = 44.
  for (const Case& c : {
           Case{10, 1, 20.5f, 0, 1.5f, 2.5f, 0.5f, 1, 10, 5, {120, 20, 30, 20, 31, 2, 15}},
           Case{10, 1.1f, 18, 3, 1, 12, 0.5f, 9, 6, 0, {120, 44, 44, 21, 21, 12, 6}},
           Case{4, 1, 10, 0.5f, 2, 3.5f, 0.16f, 2, 30, 4, {375, 50, 100, 10, 21, 4, 34}},
           Case{10, 1, 5, 0, 1, 0, 0, 1, 8, 0, {0, 0, 0, 5, 5, 0, 8}},  // no fire time: no rate, no damage
       }) {
    game::WeaponParams p;
    p.damage = c.damage;
    p._damageUpgradeMultiplayer = c.multiplier;
    p.Distance = c.distance;
    p._distanceUpgradeAdded = c.distanceAdded;
    p.criticalDamageFactor = c.critical;
    p.spreadAngle = c.spread;
    p.ShootProjectiles = c.rays;
    p.magazineSize = c.magazine;
    p._ammoUpgradeAdded = c.ammoAdded;
    EXPECT_EQ(WeaponSelectGist::Characteristics(p, c.fire), c.expected) << c.damage << " " << c.fire;
  }
}

TEST_F(WeaponSelectTest, TheScreenShowsTheWeaponWithItsUpgradesFromItsTemplateAndBook) {
  EXPECT_FLOAT_EQ(WeaponSelectGist::FireDuration(W::Revolver), 0.35f);
  Record().BoughtWeapons.emplace_back(static_cast<int>(W::Revolver));
  Record().WeaponToUpgradeLevel[W::Revolver] = 2;
  Show(W::Revolver, true);
  // A copy, so that applying the upgrades below leaves the shared book unchanged for the other
  // tests.
  game::WeaponParams p = game::Books::WeaponParams()[W::Revolver];
  p.LoadUpgrades(Progress::GetUnlockedUpgradesList(W::Revolver));
  const auto c = WeaponSelectGist::Characteristics(p, 0.35f);
  EXPECT_EQ(carousel->Damage.Get(), c.Damage);
  EXPECT_EQ(carousel->Distance.Get(), c.Distance);
  // 60 / 0.35 is about 171.4, shown as the whole number 171.
  EXPECT_EQ(carousel->Rate.Get(), 171);  // 60 / 0.35
  EXPECT_EQ(carousel->Ammo.Get(), c.Ammo);
  EXPECT_GT(carousel->DamageFill.Get(), 0.0f);
  EXPECT_LE(carousel->DamageFill.Get(), 100.0f);
  EXPECT_EQ(carousel->UpgradedLevel.Get(), 2);
  EXPECT_EQ(carousel->UpgradeCost.Get(), Progress::GetNextUpgrade(W::Revolver).Cost);
  EXPECT_EQ(carousel->ActiveWeaponName.Get(), "Revolver");
  EXPECT_EQ(carousel->ActiveWeaponNameLocalized.Get(), "REVOLVER");
  EXPECT_EQ(carousel->SecondWeaponName.Get(), "Revolver");
  EXPECT_TRUE(carousel->EditingSecond.Get());
  EXPECT_FALSE(carousel->EditingFirst.Get());
}

// The cases share one record and run in this order: Revolver must fail with 299 coins before it is
// bought with 300, and Bat is refused while locked before four missions open it.
TEST_F(WeaponSelectTest, BuyingNeedsTheWeaponUnlockedAndTheMoneyAndPutsItIntoTheEditedSlot) {
  struct Case {
    EWeapon weapon;
    int missionsDone;
    std::int64_t coins;
    bool bought;
  };
  for (const Case& c :
       {Case{W::Bat, 0, 100000, false},  // locked: refused however rich
        Case{W::Revolver, 0, 299, false}, Case{W::Revolver, 0, 300, true}, Case{W::Bat, 4, 1500, true}}) {
    SetMissionDone(c.missionsDone);
    SetCoins(c.coins);
    Record().FirstWeapon(W::Thumper);
    Record().SecondWeapon(W::SWesson);
    Show(c.weapon, true);
    // The buy button depends on ownership alone. It is available even for the locked Bat, so Buy
    // has to check the lock itself.
    EXPECT_EQ(carousel->BuyAvailable.Get(), !Progress::IsBoughtWeapon(c.weapon));
    EXPECT_FALSE(carousel->SelectAvailable.Get());
    EXPECT_FALSE(carousel->UpgradeAvailable.Get());
    const int offers = shopOffers;
    // Read before Buy, because it decides below whether a refusal should have led to a shop offer.
    const bool unlocked = Progress::IsUnlockedWeapon(c.weapon);
    carousel->Buy();
    EXPECT_EQ(Progress::IsBoughtWeapon(c.weapon), c.bought) << static_cast<int>(c.weapon);
    EXPECT_EQ(game::TransactionManager::GetCoins(),
              c.bought ? c.coins - game::Books::WeaponParams()[c.weapon].Cost : c.coins);
    // A purchase also equips the weapon in the slot being edited, here the second. After a refusal
    // the slot keeps SWesson.
    EXPECT_EQ(Record().SecondWeapon(), c.bought ? c.weapon : W::SWesson);
    EXPECT_EQ(carousel->CurrentSelected.Get(), c.bought);
    if (c.bought) {
      EXPECT_FALSE(carousel->BuyAvailable.Get());
      EXPECT_TRUE(carousel->UpgradeAvailable.Get());
    }
    // Only a lack of money leads to the shop. For the locked Bat no offer is made, since more
    // coins would not help.
    EXPECT_EQ(shopOffers, offers + (unlocked && !c.bought ? 1 : 0));  // short of money: the shop is offered
  }
  // Saved: a reload of the records keeps the purchase and the slot.
  game::Prefs::Reload();
  EXPECT_TRUE(game::Prefs::Weapon->IsBought(W::Bat));
  EXPECT_EQ(game::Prefs::Weapon->SecondWeapon(), W::Bat);
}

TEST_F(WeaponSelectTest, SelectingChecksUnlockedAndBoughtWhateverTheButtonsSay) {
  Record().FirstWeapon(W::Thumper);
  Record().SecondWeapon(W::Revolver);
  Show(W::SWesson, true);  // unlocked, not bought
  // Calls the handler directly, as if the button had been pressed while SelectAvailable was false.
  // The slot has to keep Revolver.
  carousel->HandlerSelect();
  EXPECT_EQ(Record().SecondWeapon(), W::Revolver);
  SetMissionDone(0);
  Record().BoughtWeapons.emplace_back(static_cast<int>(W::Bat));  // bought but, with 0 missions, still usable
  Show(W::Bat, true);
  carousel->HandlerSelect();
  EXPECT_EQ(Record().SecondWeapon(), W::Bat);
  Record().BoughtWeapons.emplace_back(static_cast<int>(W::SWesson));
  Show(W::SWesson, true);
  EXPECT_TRUE(carousel->SelectAvailable.Get());
  EXPECT_FALSE(carousel->CurrentSelected.Get());
  carousel->HandlerSelect();
  EXPECT_EQ(Record().SecondWeapon(), W::SWesson);
  EXPECT_TRUE(carousel->CurrentSelected.Get());
  engine::Transform* slot = carousel->UIRoot()->transform().Find("Safe/Area/Slot2");
  ASSERT_NE(slot, nullptr);
  // Six frames fall inside the swelling and thirty more are enough for it to end, so the slot must
  // be back at exactly its normal size.
  world->Frames(6);
  EXPECT_GT(slot->localScale().x, 1.0f);  // the slot that took the weapon swells once
  world->Frames(30);
  EXPECT_FLOAT_EQ(slot->localScale().x, 1.0f);
  EXPECT_EQ(carousel->SecondWeaponName.Get(), "SWesson");
  // The first slot's weapon can never go into the second slot as well.
  carousel->SelectSlot(false);
  EXPECT_EQ(carousel->SelectedWeapon(), W::Thumper);
  carousel->SelectSlot(true);
  EXPECT_NE(carousel->SelectedWeapon(), W::Thumper);
}

// Money is checked twice, when the dialog is asked for and again when it is confirmed, and the
// level rises only after the second check.
TEST_F(WeaponSelectTest, UpgradeWithEnoughAndTooLittleMoney) {
  Record().BoughtWeapons.emplace_back(static_cast<int>(W::Revolver));
  auto* box = game::MsgGist::I();
  ASSERT_NE(box, nullptr);
  Show(W::Revolver, true);
  const auto step = Progress::GetNextUpgrade(W::Revolver);  // +5 % damage for 100
  ASSERT_EQ(step.UpgradeType, game::EWeaponUpgrade::UpgradeDamagePercent);

  SetCoins(step.Cost - 1);
  carousel->Upgrade();  // too little: the shop is offered, no dialog
  EXPECT_EQ(shopOffers, 1);
  EXPECT_FALSE(box->IsActivated());
  EXPECT_EQ(Progress::GetUpgradesLevel(W::Revolver), 0);

  SetCoins(step.Cost);
  // Taken before the upgrade, as the dialog compares the old value with the new one and the
  // carousel's own value changes on confirmation.
  const int damage = carousel->Damage.Get();
  carousel->Upgrade();
  ASSERT_TRUE(box->IsActivated());
  EXPECT_EQ(box->Msg.Get(), "UpgradeDamagePercent");  // its text, "#1" given the amount
  EXPECT_EQ(box->UpgradeCharacteristic.Get(), "WEAPONPOWER");
  EXPECT_EQ(box->UpgradeOld.Get(), damage);
  // The dialog's new value is the shown damage plus 5 percent, rounded: 40 would become 42.
  EXPECT_EQ(box->UpgradeNew.Get(), static_cast<int>(std::nearbyint(damage * 1.05)));
  EXPECT_EQ(box->Persone.Get(), static_cast<int>(game::EBriefPersone::GirlBlonde));
  EXPECT_EQ(carousel->PreviewObject(), nullptr);  // the preview is hidden under the dialog

  game::TransactionManager::SetCoins(step.Cost - 1);  // money gone while the box is open
  box->ButtonRight();
  // The box stays open after the failed payment, so the player can confirm again once there is
  // enough money, as happens next.
  EXPECT_TRUE(box->IsActivated());
  EXPECT_EQ(Progress::GetUpgradesLevel(W::Revolver), 0);
  game::TransactionManager::SetCoins(step.Cost);
  box->ButtonRight();
  EXPECT_FALSE(box->IsActivated());
  EXPECT_EQ(Progress::GetUpgradesLevel(W::Revolver), 1);
  EXPECT_EQ(game::TransactionManager::GetCoins(), 0);
  EXPECT_EQ(carousel->UpgradedLevel.Get(), 1);
  EXPECT_GT(carousel->Damage.Get(), damage);
  EXPECT_NE(carousel->PreviewObject(), nullptr);

  SetCoins(1'000'000);
  carousel->Upgrade();
  box->ButtonLeft();  // cancelled: nothing paid, nothing raised
  EXPECT_EQ(Progress::GetUpgradesLevel(W::Revolver), 1);
  EXPECT_EQ(game::TransactionManager::GetCoins(), 1'000'000);

  // Level 5 leaves nothing to upgrade. The record is changed behind the screen's back, so
  // UpdateScreen is needed before the button's state can be checked.
  Record().WeaponToUpgradeLevel[W::Revolver] = 5;
  carousel->UpdateScreen();
  EXPECT_FALSE(carousel->UpgradeAvailable.Get());
  // With a million coins, money is no obstacle. Upgrade itself has to notice that the last level
  // is reached and open no dialog.
  carousel->Upgrade();
  EXPECT_FALSE(box->IsActivated());
}

TEST_F(WeaponSelectTest, ThePreviewFollowsTheWeaponAndTurnsWithTheFinger) {
  engine::Transform* stage = carousel->Stage();
  ASSERT_NE(stage, nullptr);
  ASSERT_NE(carousel->PreviewObject(), nullptr);
  EXPECT_EQ(carousel->PreviewObject()->name(), "ThumperPreview");
  carousel->Next();
  world->Frames(1);
  int previews = 0;
  // Counts the preview objects on the stage after one frame. Exactly one means the previous
  // weapon's model was removed when the next one came.
  for (engine::Transform* child : stage->children())
    if (child->gameObject().name().ends_with("Preview")) ++previews;
  EXPECT_EQ(previews, 1);

  const float before = stage->localEulerAngles().y;
  world->Frames(30);  // turns by itself
  EXPECT_NE(stage->localEulerAngles().y, before);
  engine::PointerEventData drag;
  drag.delta = {40, 0};
  // No frame runs between the two readings, so the change of rotation comes from the drag alone
  // and not from the preview's own turning.
  const glm::quat start = stage->localRotation();
  carousel->OnDragWeapon(drag);
  EXPECT_NE(stage->localRotation(), start);

  // Leaving the carousel must also take the preview away, or the model would stay on the stage
  // behind another screen.
  carousel->Deactivate();
  EXPECT_EQ(carousel->PreviewObject(), nullptr);
}

}  // namespace
