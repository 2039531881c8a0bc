/*
 * Runs the weapon sub-screen: browsing, buying, filling the two slots and offering upgrades, with
 * a turning 3D preview. SecondSlotSelected tells which slot is edited and _selectedWeapon which
 * weapon is shown; SelectSlot and Step change them and then call UpdateScreen, which publishes the
 * bound fields from the saved record, the books and Progress. Buy, HandlerSelect and Upgrade act
 * on _selectedWeapon. The preview hangs under a stage kept in _weaponParent, which HandleActivate
 * sets before it looks for the camera; HandleDeactivate removes the weapon and brings the flat
 * background back.
 */
#include "game/armory/WeaponSelectGist.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include <glm/trigonometric.hpp>

#include "core/lang/LangConverter.h"
#include "core/lang/TextCase.h"
#include "core/ui/UISensor.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/books/Books.h"
#include "game/data/EBriefPersone.h"
#include "game/data/Prefs.h"
#include "game/lang/LangKeys.h"
#include "game/menus/MenuBackgroundSwitcher.h"
#include "game/missions/TransactionManager.h"
#include "game/player/Progress.h"
#include "game/player/Weapon.h"
#include "game/screens/MsgGist.h"
#include "game/sound/UISoundsManager.h"

namespace game {

namespace {

// Rounds to the nearest whole number; in the default rounding mode a half goes to the even
// neighbour, so 2.5 becomes 2 and 3.5 becomes 4.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

WeaponPrefs_v1& WeaponRecord() {
  if (!Prefs::Weapon) throw std::logic_error("WeaponSelectGist: the weapon record is not loaded");
  return *Prefs::Weapon;
}

std::string Name(EWeapon w) { return std::string(engine::meta::EnumName(w)); }

// The best value of each characteristic over every weapon fully upgraded (the bars' full length).
const WeaponCharacteristics& BestCharacteristics() {
  // Worked out once, on the first call, and kept. Each maximum is taken on its own, so the best
  // rate and the best damage may come from different weapons. The full upgrade ladder is loaded
  // into a copy of the parameters, so the player's progress does not alter the result.
  static const WeaponCharacteristics best = [] {
    WeaponCharacteristics b;
    for (EWeapon w : engine::meta::EnumValues<EWeapon>()) {
      WeaponParams p = Books::WeaponParams()[w];
      p.LoadUpgrades(Progress::Ladder(w));
      const WeaponCharacteristics c = WeaponSelectGist::Characteristics(p, WeaponSelectGist::FireDuration(w));
      b.Rate = std::max(b.Rate, c.Rate);
      b.Damage = std::max(b.Damage, c.Damage);
      b.CriticalDamage = std::max(b.CriticalDamage, c.CriticalDamage);
      b.Distance = std::max(b.Distance, c.Distance);
      b.Accuracy = std::max(b.Accuracy, c.Accuracy);
      b.Angle = std::max(b.Angle, c.Angle);
      b.Ammo = std::max(b.Ammo, c.Ammo);
    }
    return b;
  }();
  return best;
}

// Gives a percentage: 30 against a best of 120 is 25. A best of 0 gives an empty bar instead of a
// division by zero.
float Fill(int value, int best) { return best > 0 ? std::clamp(100.0f * value / best, 0.0f, 100.0f) : 0.0f; }

}  // namespace

// The strings are the names by which the members are found from outside the code, so renaming one
// means changing its users too. The first two are settings; the others are values this screen
// publishes.
void WeaponSelectGist::Describe(engine::meta::Members<WeaponSelectGist>& m) {
  using T = WeaponSelectGist;
  m.Field("_sortingWeapons", &T::_sortingWeapons);
  m.Field("_reverseWeaponRotation", &T::_reverseWeaponRotation);
  m.Field("ActiveWeaponName", &T::ActiveWeaponName);
  m.Field("FirstWeaponName", &T::FirstWeaponName);
  m.Field("SecondWeaponName", &T::SecondWeaponName);
  m.Field("ActiveWeaponNameLocalized", &T::ActiveWeaponNameLocalized);
  m.Field("FirstWeaponNameLocalized", &T::FirstWeaponNameLocalized);
  m.Field("SecondWeaponNameLocalized", &T::SecondWeaponNameLocalized);
  m.Field("Cost", &T::Cost);
  m.Field("IsPremium", &T::IsPremium);
  m.Field("UpgradeCost", &T::UpgradeCost);
  m.Field("UpgradedLevel", &T::UpgradedLevel);
  m.Field("BuyAvailable", &T::BuyAvailable);
  m.Field("SelectAvailable", &T::SelectAvailable);
  m.Field("CurrentSelected", &T::CurrentSelected);
  m.Field("UpgradeAvailable", &T::UpgradeAvailable);
  m.Field("IsUnlocked", &T::IsUnlocked);
  m.Field("NeededLevel", &T::NeededLevel);
  m.Field("EditingFirst", &T::EditingFirst);
  m.Field("EditingSecond", &T::EditingSecond);
  m.Field("Angle", &T::Angle);
  m.Field("Ammo", &T::Ammo);
  m.Field("Damage", &T::Damage);
  m.Field("CriticalDamage", &T::CriticalDamage);
  m.Field("Rate", &T::Rate);
  m.Field("Distance", &T::Distance);
  m.Field("Accuracy", &T::Accuracy);
  m.Field("AngleFill", &T::AngleFill);
  m.Field("AmmoFill", &T::AmmoFill);
  m.Field("DamageFill", &T::DamageFill);
  m.Field("CriticalDamageFill", &T::CriticalDamageFill);
  m.Field("RateFill", &T::RateFill);
  m.Field("DistanceFill", &T::DistanceFill);
  m.Field("AccuracyFill", &T::AccuracyFill);
}

WeaponCharacteristics WeaponSelectGist::Characteristics(const WeaponParams& p, float fireDuration) {
  WeaponCharacteristics c;
  // A weapon whose fire duration could not be read skips this block, which avoids dividing by
  // zero.
  if (fireDuration > 0) {
    c.Rate = Round(60.0 / fireDuration);
    // A shot of two or more projectiles counts as two rays, however many there are. With damage
    // 10, multiplier 1, two projectiles and a duration of 0.5 s, Damage is 10 * 1 * 2 / 0.5 = 40
    // and Rate is 60 / 0.5 = 120.
    const double rays = p.ShootProjectiles >= 2 ? 2.0 : 1.0;
    c.Damage = Round(static_cast<double>(p.damage) * p._damageUpgradeMultiplayer * rays / fireDuration);
  }
  // Starts from the rounded Damage, so the two numbers shown on the screen agree with each other.
  c.CriticalDamage = Round(static_cast<double>(c.Damage) * p.criticalDamageFactor);
  const double distance = static_cast<double>(p.Distance) + p._distanceUpgradeAdded;
  c.Distance = Round(distance);
  c.Accuracy = Round(distance * p.criticalDamageFactor);
  c.Angle = Round(p.spreadAngle);
  c.Ammo = p.magazineSize + p._ammoUpgradeAdded;
  return c;
}

// Reads the duration from the weapon's template by building it briefly, then keeps it for the rest
// of the run. A failed read is cached as 0 too, so its error is logged once per weapon.
float WeaponSelectGist::FireDuration(EWeapon weapon) {
  static std::map<EWeapon, float> cache;
  if (auto it = cache.find(weapon); it != cache.end()) return it->second;
  float duration = 0;
  // Built under an inactive holder: no hook of the weapon runs.
  engine::GameObject* holder = engine::GameObject::Create("WeaponReader");
  // Must come before Instantiate, or the weapon would be created under an active parent.
  holder->SetActive(false);
  if (engine::GameObject* go =
          engine::Templates::Instantiate("Weapons/" + Name(weapon), &holder->transform()))
    if (auto* w = go->GetComponentInChildren<Weapon>(true)) duration = w->Fire.Duration;
  engine::Destroy(holder);
  if (duration <= 0) engine::Log::Error("Weapons/" + Name(weapon) + ": Fire.Duration is not above 0");
  cache[weapon] = duration;
  return duration;
}

void WeaponSelectGist::HandleAwake() {
  if (engine::GameObject* root = UIRoot())
    if (auto* sensor = root->GetComponentInChildren<core::UISensor>(true)) {
      // FitCamera later uses this rectangle, so the area that takes the drag is also the area the
      // preview is drawn in.
      _stageArea = sensor->gameObject().GetComponent<engine::RectTransform>();
      engine::Handle<WeaponSelectGist> self(this);
      sensor->OnDragEvent.AddListener([self](const engine::PointerEventData& e) {
        if (self) self->OnDragWeapon(e);
      });
    }
  OnButton("ButtonPrev", [this] { Prev(); });
  OnButton("ButtonNext", [this] { Next(); });
  OnButton("ButtonBuy", [this] { Buy(); });
  OnButton("ButtonSelect", [this] { HandlerSelect(); });
  OnButton("ButtonUpgrade", [this] { Upgrade(); });
  OnButton("Slot1", [this] { SelectSlot(false); });
  OnButton("Slot2", [this] { SelectSlot(true); });
  // A template that sets no order gets all weapons in the order of the enum.
  if (_sortingWeapons.empty()) _sortingWeapons = engine::meta::EnumValues<EWeapon>();
}

void WeaponSelectGist::HandleFirstTimeActivate() {
  if (MsgGist* box = MsgGist::I()) {
    engine::Handle<WeaponSelectGist> self(this);
    // The preview is taken away while a message box is open and rebuilt when it closes. The
    // subscription outlives a visit to this screen, so the callback ignores boxes opened while
    // another screen is active.
    _dialogShown = box->OnVisibilityChanged.Subscribe([self](bool shown) {
      if (!self || !self->IsActivated()) return;
      if (shown)
        self->HideWeapon();
      else
        self->ShowPreview();
    });
  }
}

void WeaponSelectGist::HandleActivate() {
  // Has to come first: PreviewCamera searches only under _weaponParent and would return null on
  // the first visit, leaving the camera off.
  _weaponParent = Stage();
  if (engine::Camera* camera = PreviewCamera()) camera->SetEnabled(true);
  ShowFlatBackground(false);
  // Shows the weapon held in the slot edited last and, through UpdateScreen, fills every bound
  // field.
  SelectSlot(SecondSlotSelected);
}

void WeaponSelectGist::HandleDeactivate() {
  HideWeapon();
  if (engine::Camera* camera = PreviewCamera()) camera->SetEnabled(false);
  ShowFlatBackground(true);
}

// Looks for the stage in three steps: the remembered one, one in the scene named "WeaponRoot", and
// last a newly built one. It is const and does not store the result, so callers that need it later
// set _weaponParent themselves.
engine::Transform* WeaponSelectGist::Stage() const {
  if (engine::Transform* t = _weaponParent.Get()) return t;
  if (engine::GameObject* found = engine::GameObject::Find("WeaponRoot")) return &found->transform();
  // A scene without a stage gets one far below the street, seen by its own camera and lit from the
  // front, so nothing else of the scene is in the picture.
  engine::GameObject* stage = engine::GameObject::Create("WeaponRoot");
  stage->transform().SetPosition({0.0f, -1000.0f, 0.0f});
  engine::GameObject* cameraGo = engine::GameObject::Create("PreviewCamera");
  // The camera must be a direct child of the stage, because PreviewCamera does not search deeper.
  cameraGo->transform().SetParent(&stage->transform(), false);
  cameraGo->transform().SetLocalPosition({0.0f, 0.06f, -1.9f});
  auto* camera = cameraGo->AddComponent<engine::Camera>();
  camera->fieldOfView = 38;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 10;
  camera->clearFlags = engine::CameraClear::Depth;
  camera->depth = 50;
  // Stays off until HandleActivate turns it on.
  camera->SetEnabled(false);
  engine::GameObject* lightGo = engine::GameObject::Create("PreviewLight");
  lightGo->transform().SetParent(&stage->transform(), false);
  lightGo->transform().SetLocalPosition({0.5f, 0.7f, -1.0f});
  auto* light = lightGo->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->intensity = 2.5f;
  light->range = 6;
  return &stage->transform();
}

engine::Camera* WeaponSelectGist::PreviewCamera() const {
  engine::Transform* stage = _weaponParent.Get();
  if (!stage) return nullptr;
  for (engine::Transform* child : stage->children())
    if (auto* camera = child->gameObject().GetComponent<engine::Camera>()) return camera;
  return nullptr;
}

// The preview camera draws into the screen rectangle of the template's "Stage" area.
void WeaponSelectGist::FitCamera() {
  engine::Camera* camera = PreviewCamera();
  engine::RectTransform* area = _stageArea.Get();
  const float w = static_cast<float>(engine::Screen::width()),
              h = static_cast<float>(engine::Screen::height());
  if (!camera || !area || w <= 0 || h <= 0) return;
  const glm::vec4 r = area->worldRect;
  if (r.z <= 0 || r.w <= 0) return;
  // Turns pixels into fractions of the screen: an area 960 wide that starts at x 480 on a screen
  // 1920 wide gives x 0.25 and width 0.5.
  camera->rect = {r.x / w, r.y / h, r.z / w, r.w / h};
  // Near enough that the figure (about 0.9 m long, 0.35 m high) fills half the area's width
  // without leaving its height.
  const float halfHeight = std::tan(glm::radians(camera->fieldOfView) / 2);
  // The first distance fits the length, the second the height, and the larger wins, with 0.6 as
  // the least. At a field of view of 38, halfHeight is about 0.344; an area twice as wide as high
  // gives about 1.19 for the length and 0.85 for the height, so the camera stands 1.19 away.
  const float aspect = r.z / r.w;
  const float distance =
      std::max({0.9f / (0.55f * 2 * halfHeight * aspect), 0.35f / (0.6f * 2 * halfHeight), 0.6f});
  camera->transform().SetLocalPosition({0.0f, 0.06f, -distance});
}

void WeaponSelectGist::ShowFlatBackground(bool show) {
  if (show) {
    if (engine::GameObject* bg = _hiddenBackground.Get()) bg->SetActive(true);
    _hiddenBackground = nullptr;
    return;
  }
  auto* switcher = engine::SceneManager::FindObjectOfType<MenuBackgroundSwitcher>();
  engine::GameObject* bg = switcher ? switcher->_bg2D.Get() : nullptr;
  // Remembers the background only if it was showing, so leaving the screen does not switch on a
  // picture that was already off.
  if (bg && bg->activeSelf()) {
    bg->SetActive(false);  // the flat picture lies over the 3D preview
    _hiddenBackground = bg;
  }
}

EWeapon WeaponSelectGist::EditedSlotWeapon() const {
  const WeaponPrefs_v1& r = WeaponRecord();
  return SecondSlotSelected ? r.SecondWeapon() : r.FirstWeapon();
}

EWeapon WeaponSelectGist::OtherSlotWeapon() const {
  const WeaponPrefs_v1& r = WeaponRecord();
  return SecondSlotSelected ? r.FirstWeapon() : r.SecondWeapon();
}

// Drops the weapon being browsed and goes back to the one the slot holds. The slot must be set
// first, since EditedSlotWeapon depends on it.
void WeaponSelectGist::SelectSlot(bool isSecond) {
  SecondSlotSelected = isSecond;
  _selectedWeapon = EditedSlotWeapon();
  UpdateScreen();
}

// Wraps round at the ends: in the order A, B, C, forward from C gives A, and backward from A gives
// C because the copy is reversed. A weapon missing from the list leads to the second entry, or to
// the first if there is just one.
EWeapon WeaponSelectGist::GetNear(EWeapon current, bool forward) const {
  std::vector<EWeapon> order = _sortingWeapons;
  if (order.empty()) return current;
  if (!forward) std::reverse(order.begin(), order.end());
  auto it = std::find(order.begin(), order.end(), current);
  if (it == order.end()) return order.size() > 1 ? order[1] : order[0];
  ++it;
  return it == order.end() ? order.front() : *it;
}

void WeaponSelectGist::Step(bool forward) {
  if (auto* sounds = UISoundsManager::Current()) sounds->Stop();
  const EWeapon other = OtherSlotWeapon();
  EWeapon w = GetNear(_selectedWeapon, forward);
  // Skips the weapon held in the other slot, as it cannot be chosen here. The guard ends the loop
  // when the list has nothing else to offer.
  for (std::size_t guard = 0; w == other && guard < _sortingWeapons.size(); ++guard) w = GetNear(w, forward);
  _selectedWeapon = w;
  UpdateScreen();
}

void WeaponSelectGist::Next() { Step(true); }
void WeaponSelectGist::Prev() { Step(false); }

void WeaponSelectGist::RefreshSlotNames() {
  const WeaponPrefs_v1& r = WeaponRecord();
  FirstWeaponName.Set(Name(r.FirstWeapon()));
  SecondWeaponName.Set(Name(r.SecondWeapon()));
  FirstWeaponNameLocalized.Set(core::LangConverter::Localized(Name(r.FirstWeapon())));
  SecondWeaponNameLocalized.Set(core::LangConverter::Localized(Name(r.SecondWeapon())));
}

void WeaponSelectGist::HideWeapon() {
  if (engine::GameObject* go = weaponGo.Get()) engine::Destroy(go);
  weaponGo = nullptr;
}

// Removes the old model first, so two previews do not stand on the stage together. It can be
// called again at any time to rebuild the picture.
void WeaponSelectGist::ShowPreview() {
  HideWeapon();
  const std::string path = "Weapons/Preview/" + Name(_selectedWeapon);
  if (!engine::Templates::Exists(path)) return;  // no preview: the rest of the screen works
  engine::Transform* stage = Stage();
  _weaponParent = stage;
  engine::GameObject* go = engine::Templates::Instantiate(path, stage);
  if (!go) return;
  // Clears the template's own placement so the weapon sits at the stage's centre. The turning is
  // done on the stage itself, so the angle carries on from one weapon to the next.
  go->transform().SetLocalScale(glm::vec3(1.0f));
  go->transform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  go->transform().SetLocalPosition(glm::vec3(0.0f));
  weaponGo = go;
}

// Rebuilds everything shown for _selectedWeapon, including the preview. Call it after any change
// of weapon, slot, purchase or upgrade; it does not write the saved record.
void WeaponSelectGist::UpdateScreen() {
  RefreshSlotNames();
  EditingFirst.Set(!SecondSlotSelected);
  EditingSecond.Set(SecondSlotSelected);

  const EWeapon w = _selectedWeapon;
  ActiveWeaponName.Set(Name(w));
  ActiveWeaponNameLocalized.Set(core::TextCase::ToUpper(core::LangConverter::Localized(Name(w))));
  ShowPreview();

  IsUnlocked.Set(Progress::IsUnlockedWeapon(w));
  NeededLevel.Set(Progress::GetWeaponUnlockedMission(w));

  // Starts again from the book's entry, so upgrades loaded for the weapon shown before do not
  // carry over. Buy takes its price from _params, which is why they must belong to the weapon on
  // the screen.
  _params = Books::WeaponParams()[w];
  _params.LoadUpgrades(Progress::GetUnlockedUpgradesList(w));
  UpgradedLevel.Set(Progress::GetUpgradesLevel(w));
  UpgradeCost.Set(Progress::GetNextUpgrade(w).Cost);
  Cost.Set(_params.Cost);
  IsPremium.Set(_params.IsPremuim);

  // Uses the upgraded parameters, so the numbers and bars show what the player's weapon does now,
  // measured against fully upgraded ones.
  const WeaponCharacteristics c = Characteristics(_params, FireDuration(w));
  Rate.Set(c.Rate);
  Damage.Set(c.Damage);
  CriticalDamage.Set(c.CriticalDamage);
  Distance.Set(c.Distance);
  Accuracy.Set(c.Accuracy);
  Angle.Set(c.Angle);
  Ammo.Set(c.Ammo);
  const WeaponCharacteristics& best = BestCharacteristics();
  RateFill.Set(Fill(c.Rate, best.Rate));
  DamageFill.Set(Fill(c.Damage, best.Damage));
  CriticalDamageFill.Set(Fill(c.CriticalDamage, best.CriticalDamage));
  DistanceFill.Set(Fill(c.Distance, best.Distance));
  AccuracyFill.Set(Fill(c.Accuracy, best.Accuracy));
  AngleFill.Set(Fill(c.Angle, best.Angle));
  AmmoFill.Set(Fill(c.Ammo, best.Ammo));

  if (!Progress::IsBoughtWeapon(w)) {
    BuyAvailable.Set(true);
    UpgradeAvailable.Set(false);
    SelectAvailable.Set(false);
    CurrentSelected.Set(false);
  } else {
    BuyAvailable.Set(false);
    // Stays true for the weapon already in the edited slot; CurrentSelected is what sets that case
    // apart.
    SelectAvailable.Set(OtherSlotWeapon() != w);
    CurrentSelected.Set(EditedSlotWeapon() == w);
    UpgradeAvailable.Set(Progress::GetUpgradesLevel(w) < Progress::kMaxUpgradeLevel);
  }
}

void WeaponSelectGist::Buy() {
  const EWeapon w = _selectedWeapon;
  if (Progress::IsBoughtWeapon(w)) return;
  if (!Progress::IsUnlockedWeapon(w)) {
    engine::Log::Error("The armory refused to sell " + Name(w) + ": it is not unlocked yet");
    return;
  }
  // The payment is the last test, so a refusal above costs nothing, and a failed payment leaves
  // the record as it was.
  if (!TransactionManager::TryTransaction(_params.Cost, _params.IsPremuim)) return;
  WeaponPrefs_v1& r = WeaponRecord();
  r.BoughtWeapons.emplace_back(static_cast<int>(w));
  Prefs::Save(r);
  UpdateScreen();
  // A bought weapon goes straight into the edited slot. This has to follow the entry in
  // BoughtWeapons, because HandlerSelect refuses a weapon that is not bought.
  HandlerSelect();
}

void WeaponSelectGist::HandlerSelect() {
  const EWeapon w = _selectedWeapon;
  if (!Progress::IsUnlockedWeapon(w) || !Progress::IsBoughtWeapon(w)) {
    engine::Log::Error("The armory refused to select " + Name(w) + ": it is not unlocked and bought");
    return;
  }
  if (OtherSlotWeapon() == w) return;  // the same weapon is never in both slots
  WeaponPrefs_v1& r = WeaponRecord();
  // Choosing the weapon the slot already holds gives no sound and no animation.
  if (EditedSlotWeapon() != w) {
    SecondSlotSelected ? r.SecondWeapon(w) : r.FirstWeapon(w);
    PlaySound(w);
    PlaySelectAnimation(SecondSlotSelected ? "Slot2" : "Slot1");
  }
  Prefs::Save(r);
  // The shown weapon has not changed, so refreshing the slot names and the mark is enough and the
  // preview is not rebuilt.
  RefreshSlotNames();
  CurrentSelected.Set(true);
}

// The slot that took a weapon swells once (real time, so a paused game still shows it).
void WeaponSelectGist::PlaySelectAnimation(const std::string& slot) {
  engine::GameObject* root = UIRoot();
  engine::GameObject* found = root ? core::FindChildWithName(*root, slot) : nullptr;
  engine::Transform* button = found ? &found->transform() : nullptr;
  if (!button) return;
  // Ends a swell still running and resets the scale, so quick repeated choices do not start from a
  // half-grown button. The new one goes up to 1.08 and back in 0.12 s each way.
  engine::Tweens::Kill(button);
  button->SetLocalScale(glm::vec3(1.0f));
  engine::Tweens::Scale(*button, 1.08f, 0.12f).SetLoops(2, engine::LoopType::Yoyo).SetUnscaled();
}

void WeaponSelectGist::PlaySound(EWeapon weapon) {
  auto* sounds = UISoundsManager::Current();
  if (!sounds) return;
  // A weapon may bring its own sound; one without it gets the common select sound.
  std::optional<SoundEffect> effect = Books::WeaponParams()[weapon].SelectedInShopSound;
  if (effect)
    sounds->PlayUIClip(*effect);
  else
    sounds->PlayUISound(EUISound::SelectWeapon);
}

void WeaponSelectGist::Upgrade() {
  const EWeapon w = _selectedWeapon;
  if (!Progress::IsBoughtWeapon(w) || Progress::GetUpgradesLevel(w) >= Progress::kMaxUpgradeLevel) return;
  // Too few coins lead to the shop dialog in place of the offer.
  if (TransactionManager::GetCoins() < Progress::GetNextUpgrade(w).Cost) {
    TransactionManager::ToShopDialog();
    return;
  }
  ShowUpgradeOffer();
}

// Shows the next upgrade with the value before and after it. The old values come from the bound
// fields, so UpdateScreen must have run for this weapon.
void WeaponSelectGist::ShowUpgradeOffer() {
  const EWeapon w = _selectedWeapon;
  if (Progress::GetUpgradesLevel(w) >= Progress::kMaxUpgradeLevel) return;
  const WeaponUpgrade next = Progress::GetNextUpgrade(w);
  // Ammo is the starting case and stays in force for any type that is neither distance nor damage.
  const core::KeyHolder* name = &LangKeys::WeaponAmmo;
  int oldValue = Ammo.Get(), newValue = oldValue + next.Amount;
  if (next.UpgradeType == EWeaponUpgrade::UpgradeDistance) {
    name = &LangKeys::WeaponDistance;
    oldValue = Distance.Get();
    newValue = oldValue + next.Amount;
  } else if (next.UpgradeType == EWeaponUpgrade::UpgradeDamagePercent) {
    name = &LangKeys::WeaponPower;
    oldValue = Damage.Get();
    // Distance and ammo grow by the amount itself, damage by a percentage: 50 with an amount of 20
    // becomes 50 * 1.2 = 60.
    newValue = Round(oldValue * (next.Amount / 100.0 + 1));
  }
  std::string message = core::LangConverter::Localized(std::string(engine::meta::EnumName(next.UpgradeType)));
  // Puts the amount in place of the first "#1" in the translated text; a text without that mark is
  // shown unchanged.
  if (auto at = message.find("#1"); at != std::string::npos)
    message.replace(at, 2, std::to_string(next.Amount));
  MsgGist* box = MsgGist::I();
  if (!box) return;
  engine::Handle<WeaponSelectGist> self(this);
  auto refresh = [self] {
    if (self) self->UpdateScreen();
  };
  box->ShowUpgradeDialog(
      message, refresh,
      [self] {
        if (self) self->UpgradeImmediate();
      },
      next.Cost, core::TextCase::ToUpper(name->ToString()), oldValue, newValue);
  box->SetPersone(EBriefPersone::GirlBlonde);
  // Harmless if the box's visibility event has already removed the preview, since HideWeapon
  // accepts an empty handle.
  HideWeapon();
}

void WeaponSelectGist::UpgradeImmediate() {
  Progress::UnlockNextWeaponUpgrade(_selectedWeapon);
  // Reads the new level back, so the numbers, the next cost and the upgrade button follow at once.
  UpdateScreen();
}

void WeaponSelectGist::OnDragWeapon(const engine::PointerEventData& data) {
  engine::Transform* stage = _weaponParent.Get();
  if (!stage) return;
  const float dx = _reverseWeaponRotation ? -data.delta.x : data.delta.x;
  // The drag is scaled by the frame time: 30 pixels in a frame of 1/60 s turn the stage by -5
  // about the vertical axis.
  stage->Rotate({0.0f, -10.0f * dx * engine::Time::deltaTime, 0.0f});
  // Update goes on turning the way of the last drag. A drag with no sideways movement keeps the
  // earlier direction.
  if (dx != 0) _rotationDirection = dx > 0 ? -1.0f : 1.0f;
}

void WeaponSelectGist::Update() {
  if (!IsActivated()) return;
  // Refitted every frame, so the picture follows the area when the window or the layout changes
  // size.
  FitCamera();
  if (engine::Transform* stage = _weaponParent.Get())
    stage->Rotate({0.0f, 5.0f * _rotationDirection * engine::Time::deltaTime, 0.0f});
}

}  // namespace game
