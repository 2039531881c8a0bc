// The equipment and explosive lists: slot and conflict rules, counts running out, locked items,
// purchases, explosive selection and its buy limit, the item dialog following its model.
#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/game/armory/ArmoryFixture.h"

namespace {

using game::AmmunitionModel;
using game::EEquip;
using game::EExplosive;
using game::EUsedType;
using E = EEquip;

// Opens the armory with everything unlocked and keeps the message box at hand, since marking an
// item can ask a question. Tests that need locked items lower the mission count again before
// opening a list.
struct EquipmentTest : armorytest::ArmoryFixture {
  game::AmmunitionSelectGist* armory = nullptr;
  game::MsgGist* box = nullptr;
  void SetUp() override {
    ArmoryFixture::SetUp();
    SetMissionDone(10);  // everything unlocked
    armory = OpenArmory();
    box = game::MsgGist::I();
    ASSERT_NE(box, nullptr);
  }
  // Looks the record up on every call, so an expectation written after Prefs::Reload reads the
  // reloaded record and not an old reference.
  static game::EquipPrefs_v1& Equip() { return *game::Prefs::Equip; }
  static game::ExplosionPrefs_v1& Explo() { return *game::Prefs::Explosion; }
  game::EquipSelectGist* OpenEquipment() {
    armory->HandleSelectScreen(static_cast<int>(game::EScreen::Consumables));
    return Gist<game::EquipSelectGist>();
  }
  game::ExploSelectGist* OpenExplosives() {
    armory->HandleSelectScreen(static_cast<int>(game::EScreen::Explo));
    return Gist<game::ExploSelectGist>();
  }
  // The model the list shows for `item` (a fresh one after every rebuild).
  template <class Screen, class Item>
  std::shared_ptr<AmmunitionModel> ModelOf(Screen* screen, Item item) {
    // The list's models stand in the same order as Items, so the position in one is the index into
    // the other. The item must be in Items; for a missing one the index would be Items.size(),
    // past the last entry.
    const auto& items = screen->Items;
    const auto index = std::find(items.begin(), items.end(), item) - items.begin();
    return std::dynamic_pointer_cast<AmmunitionModel>((*screen->Scroll()->Models())[index]);
  }
  // Changes the counts of the listed items and leaves the others alone. A list that is already
  // built does not show this until it is reloaded.
  void Own(std::initializer_list<std::pair<EEquip, int>> counts) {
    for (auto [item, n] : counts) Equip().EquipToCount[item] = n;
  }
  // Writes the slots directly, past all the rules, so a test can also start from a state the
  // screen would not produce, such as wearing an item of which none is left.
  void Wear(std::optional<EEquip> slot1, std::optional<EEquip> slot2) {
    Equip().Slot1 = slot1;
    Equip().Slot2 = slot2;
  }
};

// One table covers the whole decision made when an item is marked. The first rule that applies
// wins: take off what is worn, ignore what is not owned, ask about a conflict, ask which slot to
// replace, and finally fill a free slot, the first before the second.
TEST_F(EquipmentTest, MarkingFollowsTheSlotRulesInOrder) {
  // The two buttons mean different things in the two questions. For a conflict, Left keeps the old
  // item and Right takes the new one; for a replacement, Left and Right name the slot that gives
  // way.
  enum class Answer { None, Left, Right };
  struct Case {
    const char* what;
    std::optional<EEquip> slot1, slot2;
    EEquip marked;
    const char* dialog;  // the message shown, or null
    Answer answer;
    std::optional<EEquip> after1, after2;
  };
  const std::optional<EEquip> none;
  // The order of the rules shows where two of them could apply. With Pills in slot 1 and
  // PremiumArmor in slot 2, marking Armor finds both slots filled, but it asks EquipConflicted and
  // not ReplaceEquip, and Armor goes into slot 2, where the conflicting item was.
  for (const Case& c : {
           Case{"worn in slot 1 comes off", E::Armor, E::Pills, E::Armor, nullptr, Answer::None, none,
                E::Pills},
           Case{"worn in slot 2 comes off", E::Armor, E::Pills, E::Pills, nullptr, Answer::None, E::Armor,
                none},
           Case{"none owned", none, none, E::GasMask, nullptr, Answer::None, none, none},
           Case{"conflict in slot 1, keep", E::Armor, none, E::PremiumArmor, "EquipConflicted", Answer::Left,
                E::Armor, none},
           Case{"conflict in slot 1, take", E::Armor, none, E::PremiumArmor, "EquipConflicted", Answer::Right,
                E::PremiumArmor, none},
           Case{"conflict in slot 2, take", E::Pills, E::PremiumArmor, E::Armor, "EquipConflicted",
                Answer::Right, E::Pills, E::Armor},
           Case{"both filled: replace 1", E::Armor, E::Pills, E::Cloak, "ReplaceEquip", Answer::Left,
                E::Cloak, E::Pills},
           Case{"both filled: replace 2", E::Armor, E::Pills, E::Cloak, "ReplaceEquip", Answer::Right,
                E::Armor, E::Cloak},
           Case{"slot 1 filled: into 2", E::Armor, none, E::Cloak, nullptr, Answer::None, E::Armor, E::Cloak},
           Case{"empty: into 1", none, none, E::Cloak, nullptr, Answer::None, E::Cloak, none},
           Case{"slot 2 only: into 1", none, E::Pills, E::Cloak, nullptr, Answer::None, E::Cloak, E::Pills},
       }) {
    // Restores the counts and slots for every case, because the previous one has changed and saved
    // them. GasMask stays at 0 for the case where none is owned.
    Own({{E::Armor, 2}, {E::Pills, 1}, {E::PremiumArmor, 1}, {E::Cloak, 3}, {E::GasMask, 0}});
    Wear(c.slot1, c.slot2);
    auto* screen = OpenEquipment();
    // From the second case on, the equipment list is already open and was built from the previous
    // slots, so it is rebuilt before a model is taken from it.
    screen->ReloadData();
    ModelOf(screen, c.marked)->Select();
    EXPECT_EQ(box->IsActivated(), c.dialog != nullptr) << c.what;
    if (c.dialog) {
      EXPECT_EQ(box->Msg.Get(), c.dialog) << c.what;
      // The answer also closes the box. Left open, it would make the next case without a dialog
      // fail its first check.
      c.answer == Answer::Left ? box->ButtonLeft() : box->ButtonRight();
    }
    EXPECT_EQ(Equip().Slot1, c.after1) << c.what;
    EXPECT_EQ(Equip().Slot2, c.after2) << c.what;
    // Whatever was marked and answered, two items that conflict must not end up worn together.
    EXPECT_FALSE(Equip().Slot1 && Equip().Slot2 &&
                 game::EquipSelectGist::Conflicts(*Equip().Slot1, *Equip().Slot2))
        << c.what;
    // The list was rebuilt from the saved record.
    game::Prefs::Reload();
    // Finding the same slots after the reload proves that the choice was written to the saved
    // record and not only held in memory.
    EXPECT_EQ(Equip().Slot1, c.after1) << c.what;
    EXPECT_EQ(Equip().Slot2, c.after2) << c.what;
  }
}

TEST_F(EquipmentTest, ConflictsCountBothWaysAndWearingClearsEveryConflictingItem) {
  for (auto [a, b] : {std::pair{E::Armor, E::PremiumArmor}, std::pair{E::PremiumArmor, E::Armor}})
    EXPECT_TRUE(game::EquipSelectGist::Conflicts(a, b));
  EXPECT_FALSE(game::EquipSelectGist::Conflicts(E::Armor, E::Pills));
  // An item does not conflict with itself, so keeping it out of both slots at once takes a rule of
  // its own, which PutInSlot shows further down.
  EXPECT_FALSE(game::EquipSelectGist::Conflicts(E::Armor, E::Armor));
  Own({{E::Armor, 1}, {E::PremiumArmor, 1}});
  Wear(E::Armor, E::Pills);
  auto* screen = OpenEquipment();
  // Two things happen in this call: the new vest replaces the Pills in slot 2, and the Armor in
  // slot 1 is cleared because it conflicts.
  screen->PutInSlot(2, E::PremiumArmor);  // slot 1's vest cannot stay with it
  EXPECT_EQ(Equip().Slot1, std::nullopt);
  EXPECT_EQ(Equip().Slot2, E::PremiumArmor);
  // Putting an item into slot 1 while slot 2 holds it moves it, so slot 2 ends up empty.
  screen->PutInSlot(1, E::PremiumArmor);  // the same item never in both slots
  EXPECT_EQ(Equip().Slot1, E::PremiumArmor);
  EXPECT_EQ(Equip().Slot2, std::nullopt);
}

// A slot may still name an item whose last piece is gone. Building the list repairs this, so the
// check on Slot1 below passes without anything having been marked.
TEST_F(EquipmentTest, ItemsShowTheirStateAndAnEmptyOneLeavesItsSlot) {
  Own({{E::Armor, 0}, {E::Pills, 2}});
  Wear(E::Armor, E::Pills);
  auto* screen = OpenEquipment();
  // Both models are taken from the same built list, so their states describe the slots after the
  // empty Armor was removed.
  auto armor = ModelOf(screen, E::Armor);
  auto pills = ModelOf(screen, E::Pills);
  EXPECT_EQ(Equip().Slot1, std::nullopt);  // none left: taken off when the list is built
  EXPECT_EQ(armor->UsedType.Get(), static_cast<int>(EUsedType::Impossible));
  EXPECT_EQ(pills->UsedType.Get(), static_cast<int>(EUsedType::UsedInSlot2));
  EXPECT_EQ(pills->UsedStatus.Get(), "USEDINSLOT2");
  EXPECT_EQ(pills->CountStr.Get(), "2");
  EXPECT_EQ(pills->Name.Get(), "PILLSNAME");
  EXPECT_EQ(pills->BuyCost.Get(), game::Books::Equip()[E::Pills].CommonInfo.Cost);
  EXPECT_TRUE(pills->AllowBuy.Get());
  EXPECT_EQ(pills->UpgradedLevel.Get(), 5);
  EXPECT_EQ(pills->UpgradeCost.Get(), 500);
  EXPECT_EQ(pills->UsedExpireType.Get(), static_cast<int>(game::EUsedExpireType::OneByN));
  // The conversion to text accepts only the known states. 5 is none of them and throws instead of
  // giving an empty label.
  EXPECT_THROW(AmmunitionModel::GetLocalizedUsedStatus(static_cast<EUsedType>(5)), std::invalid_argument);
}

// Goes one step further than the model tests: it reads the texts and marks from the card objects
// themselves, so a broken binding in the template shows up here.
TEST_F(EquipmentTest, TheCardShowsItsModelAndItsMarkOnlyWhenUnlocked) {
  SetMissionDone(3);  // the vest (2) is open, the heavy armour (4) not
  Own({{E::Armor, 1}});
  Wear(E::Armor, std::nullopt);
  auto* screen = OpenEquipment();
  auto card = [&](int slot) -> engine::Transform& {
    return screen->Scroll()->GetHolderBySlot(slot)->transform();
  };
  // The template hides a part by scaling it to 0 and does not deactivate it, so the scale is what
  // tells whether it can be seen. A missing child counts as not shown.
  auto shown = [](engine::Transform* t) { return t && t->localScale().x != 0; };
  auto text = [](engine::Transform* t) { return t->gameObject().GetComponent<engine::Text>()->text; };
  // The cards' texts are read only after a frame has passed since the list was opened.
  world->Frames(1);
  EXPECT_EQ(text(card(0).Find("Name")), "ARMORNAME");
  EXPECT_EQ(text(card(0).Find("Status")), "USEDINSLOT1");
  EXPECT_EQ(text(card(0).Find("Count")), "\u00D7 1");
  EXPECT_TRUE(shown(card(0).Find("Unlocked")));
  EXPECT_FALSE(shown(card(0).Find("Locked")));
  EXPECT_FALSE(shown(card(1).Find("Unlocked")));
  EXPECT_TRUE(shown(card(1).Find("Locked")));
  // The locked card joins the text key with the mission that unlocks the item, 4 for the heavy
  // armour, while only 3 are done.
  EXPECT_EQ(text(card(1).Find("Locked/Text")), "NeededLevel 4");
  // The mark button takes the vest off.
  card(0).Find("Unlocked/Mark")->gameObject().GetComponent<engine::Button>()->Press();
  EXPECT_EQ(Equip().Slot1, std::nullopt);
}

// Select, Buy and ShowDialog must each check the lock on their own, because they can be called
// whether or not the card shows its buttons.
TEST_F(EquipmentTest, LockedItemsCanBeNeitherBoughtNorWornNorOpened) {
  SetMissionDone(2);
  // Plenty of coins and gems and one GasMask owned rule out the other reasons for a refusal, so
  // only the lock can explain that nothing changes.
  SetCoins(100000, 1000);
  Own({{E::GasMask, 1}});
  auto* screen = OpenEquipment();
  auto mask = ModelOf(screen, E::GasMask);  // unlocks after mission 6
  EXPECT_FALSE(mask->Unlocked.Get());
  EXPECT_EQ(mask->LevelUnlock.Get(), 6);
  mask->Select();
  mask->Buy();
  mask->ShowDialog();
  EXPECT_EQ(Equip().Slot1, std::nullopt);
  EXPECT_EQ(Equip().EquipToCount[E::GasMask].Value(), 1);
  EXPECT_EQ(game::TransactionManager::GetCoins(), 100000);
  EXPECT_FALSE(Gist<game::AmmunitionDialogGist>()->IsActivated());
}

TEST_F(EquipmentTest, BuyingPaysInTheItemsCurrencyAndTheDialogFollowsItsModel) {
  const auto& vest = game::Books::Equip()[E::PremiumArmor].CommonInfo;  // priced in gems
  ASSERT_TRUE(vest.IsPremium);
  // One gem short but rich in coins: the refusal shows that a price in gems cannot be paid in
  // coins.
  SetCoins(100000, vest.Cost - 1);
  auto* screen = OpenEquipment();
  auto model = ModelOf(screen, E::PremiumArmor);
  model->ShowDialog();
  auto* dialog = Gist<game::AmmunitionDialogGist>();
  ASSERT_TRUE(dialog->IsActivated());
  // The dialog holds the very model of the card, not a copy, which is why buying and selecting in
  // it can be checked on model below.
  EXPECT_EQ(dialog->GetModel(), model);
  dialog->HandleBuy();  // too few gems
  EXPECT_EQ(Equip().EquipToCount[E::PremiumArmor].Value(), 0);
  EXPECT_EQ(shopOffers, 1);
  // Only the gems are set here. The fixture's SetCoins would also reset the coins, which must
  // still be 100000 after the purchase.
  game::TransactionManager::SetGems(vest.Cost);
  dialog->HandleBuy();
  EXPECT_EQ(Equip().EquipToCount[E::PremiumArmor].Value(), 1);
  EXPECT_EQ(game::TransactionManager::GetGems(), 0);
  EXPECT_EQ(game::TransactionManager::GetCoins(), 100000);
  // The variable still points to the model fetched before the purchase. Its new count shows that
  // it was updated in place, as the open dialog needs.
  EXPECT_EQ(model->CountStr.Get(), "1");  // the dialog's model refilled itself
  EXPECT_EQ(model->UsedType.Get(), static_cast<int>(EUsedType::AllowUsed));
  dialog->HandleSelect();
  EXPECT_EQ(Equip().Slot1, E::PremiumArmor);
  EXPECT_EQ(model->UsedType.Get(), static_cast<int>(EUsedType::UsedInSlot1));
  dialog->HandleUpgrade();  // items have no upgrades
  EXPECT_EQ(Equip().EquipToCount[E::PremiumArmor].Value(), 1);
  armory->Deactivate();  // leaving the armory closes the dialog
  EXPECT_FALSE(dialog->IsActivated());
}

// Explosives have one active choice instead of two slots, so the rules differ from those for
// equipment: choosing another replaces the choice, and choosing the same one again does not clear
// it.
TEST_F(EquipmentTest, OneExplosiveIsChosenAndUpToFiveAreOffered) {
  Explo().ExplosionToCount[EExplosive::Explo3] = 0;
  Explo().ExplosionToCount[EExplosive::LightNoiseRK] = 2;
  Explo().ActiveExplosion.reset();
  auto* screen = OpenExplosives();
  // With a count of 0 the call has no effect, so the choice that was reset above stays empty.
  ModelOf(screen, EExplosive::Explo3)->Select();  // none owned
  EXPECT_EQ(Explo().ActiveExplosion, std::nullopt);
  ModelOf(screen, EExplosive::LightNoiseRK)->Select();
  EXPECT_EQ(Explo().ActiveExplosion, EExplosive::LightNoiseRK);
  ModelOf(screen, EExplosive::LightNoiseRK)->Select();  // cannot be unchosen
  EXPECT_EQ(Explo().ActiveExplosion, EExplosive::LightNoiseRK);
  EXPECT_EQ(ModelOf(screen, EExplosive::LightNoiseRK)->UsedType.Get(), static_cast<int>(EUsedType::Used));
  EXPECT_EQ(ModelOf(screen, EExplosive::Explo3)->UsedType.Get(), static_cast<int>(EUsedType::Impossible));

  struct Limit {
    int count;
    bool allowBuy;
  };
  // The limit stops buying at 5, not owning: 4 still allows one more, 5 does not, and a count
  // already above it, such as 7, is kept and just cannot grow.
  for (const Limit& l : {Limit{0, true}, Limit{4, true}, Limit{5, false}, Limit{7, false}}) {
    Explo().ExplosionToCount[EExplosive::Explo9] = l.count;
    screen->ReloadData();
    EXPECT_EQ(ModelOf(screen, EExplosive::Explo9)->AllowBuy.Get(), l.allowBuy) << l.count;
  }

  const auto& grenade = game::Books::Explosive()[EExplosive::Explo3].CommonInfo;
  // Enough for one grenade but one coin short of two. At a cost of 100 this would be 199: the
  // first purchase leaves 99 and the second is refused, which leaves cost - 1.
  SetCoins(grenade.Cost * 2 - 1);
  ModelOf(screen, EExplosive::Explo3)->Buy();
  EXPECT_EQ(Explo().ExplosionToCount[EExplosive::Explo3].Value(), 1);
  // The model is fetched again because the list may have been rebuilt by the purchase before it.
  ModelOf(screen, EExplosive::Explo3)->Buy();  // one short
  EXPECT_EQ(Explo().ExplosionToCount[EExplosive::Explo3].Value(), 1);
  EXPECT_EQ(game::TransactionManager::GetCoins(), grenade.Cost - 1);

  Explo().ExplosionToCount[EExplosive::LightNoiseRK] = 0;  // all thrown: the choice goes
  // The active explosive is dropped while the list is built, just like an equipment item that has
  // run out, so the reload is what clears it.
  screen->ReloadData();
  EXPECT_EQ(Explo().ActiveExplosion, std::nullopt);
}

// The gift depends on the mission being prepared and on a saved flag, so a restart of mission 2
// does not hand out more grenades.
TEST_F(EquipmentTest, MissionTwosFirstStartGivesTwoGrenadesOnce) {
  Explo().ExplosionToCount.clear();
  Explo().TakeTutorial2Grenade = false;
  struct Start {
    int mission;
    int grenades;
  };
  // Mission 3 gives nothing and must not use up the gift. The first start of mission 2 raises the
  // count from 0 to 2, and the second leaves it at 2 because TakeTutorial2Grenade is set by then.
  for (const Start& s : {Start{3, 0}, Start{2, 2}, Start{2, 2}}) {
    armory->PrepareForStartMission(s.mission);
    armory->TakeGrenadeOnTutorWithGrenades();
    game::Prefs::Reload();  // saved
    EXPECT_EQ(Explo().ExplosionToCount[EExplosive::Explo3].Value(), s.grenades) << s.mission;
  }
  // The gift also makes the grenade the active explosive; the player does not have to choose it.
  EXPECT_EQ(Explo().ActiveExplosion, EExplosive::Explo3);
  EXPECT_TRUE(Explo().TakeTutorial2Grenade);
}

TEST_F(EquipmentTest, EveryItemsTextsAreLanguageKeys) {
  const auto& book = game::Books::Lang();
  ASSERT_NE(book, nullptr);
  // Walks the enums and not a list of names, so a value added later is checked as well. Find gives
  // null for a key the language book lacks.
  for (EEquip e : engine::meta::EnumValues<EEquip>()) {
    const auto& info = game::Books::Equip()[e].CommonInfo;
    EXPECT_NE(book->Find(info.NameKey), nullptr) << info.NameKey;
    EXPECT_NE(book->Find(info.DescKey), nullptr) << info.DescKey;
  }
  for (EExplosive e : engine::meta::EnumValues<EExplosive>()) {
    const auto& info = game::Books::Explosive()[e].CommonInfo;
    EXPECT_NE(book->Find(info.NameKey), nullptr) << info.NameKey;
    EXPECT_NE(book->Find(info.DescKey), nullptr) << info.DescKey;
  }
}

}  // namespace
