#pragma once
// The weapon carousel of the armory: two weapon slots, the weapons in the template's order (the
// other slot's weapon is skipped), a turning 3D preview, the characteristics of the shown weapon
// with its upgrades, and buying, selecting and upgrading it.
#include <string>
#include <vector>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/FloatJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/LongJet.h"
#include "core/jet/StringJet.h"
#include "core/jet/Subscription.h"
#include "engine/scene/Handle.h"
#include "game/books/WeaponParams.h"
#include "game/data/EWeapon.h"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Transform;
struct PointerEventData;
}  // namespace engine

namespace game {

// The shown characteristics of a weapon, rounded as the carousel shows them.
struct WeaponCharacteristics {
  int Rate = 0, Damage = 0, CriticalDamage = 0, Distance = 0, Accuracy = 0, Angle = 0, Ammo = 0;
  friend bool operator==(const WeaponCharacteristics&, const WeaponCharacteristics&) = default;
};

class WeaponSelectGist final : public core::StateGist {
 public:
  // Template fields.
  std::vector<EWeapon> _sortingWeapons;
  bool _reverseWeaponRotation = false;

  bool SecondSlotSelected = false;
  core::StringJet ActiveWeaponName, FirstWeaponName, SecondWeaponName;
  core::StringJet ActiveWeaponNameLocalized, FirstWeaponNameLocalized, SecondWeaponNameLocalized;
  core::LongJet Cost, UpgradeCost;
  core::BoolJet IsPremium;
  core::IntJet UpgradedLevel;
  core::BoolJet BuyAvailable, SelectAvailable, CurrentSelected, UpgradeAvailable, IsUnlocked;
  core::IntJet NeededLevel;
  core::BoolJet EditingFirst, EditingSecond;  // the slot highlights
  core::IntJet Angle, Ammo, Damage, CriticalDamage, Rate, Distance, Accuracy;
  // Bar fills 0..100 against the best of all weapons fully upgraded.
  core::FloatJet AngleFill, AmmoFill, DamageFill, CriticalDamageFill, RateFill, DistanceFill, AccuracyFill;

  EWeapon SelectedWeapon() const { return _selectedWeapon; }
  void SelectSlot(bool isSecond);
  void Prev();
  void Next();
  void UpdateScreen();
  // Buys the shown weapon (unlocked and not yet bought) and puts it into the edited slot.
  void Buy();
  // Puts the shown weapon into the edited slot; refused unless it is unlocked and bought and the
  // other slot does not hold it.
  void HandlerSelect();
  // Offers the shown weapon's next upgrade in the message box (the shop offer when coins are short).
  void Upgrade();
  // The upgrade dialog for the shown weapon's next step (paid when confirmed, if the coins cover it).
  void ShowUpgradeOffer();
  // Raises the upgrade level by one (at most 5) and shows it.
  void UpgradeImmediate();
  void OnDragWeapon(const engine::PointerEventData& data);
  // The weapon after (or before) `current` in the carousel, wrapping; the second entry when
  // `current` is not listed.
  EWeapon GetNear(EWeapon current, bool forward) const;
  void HideWeapon();
  // The shown weapon's design record with its upgrades loaded.
  const WeaponParams& GetWeaponParams() const { return _params; }
  engine::GameObject* PreviewObject() const { return weaponGo.Get(); }
  engine::Transform* Stage() const;
  // The camera that draws the stage (null without a stage of the armory's own).
  engine::Camera* PreviewCamera() const;
  void PlaySound(EWeapon weapon);

  // The characteristics of `p` (upgrades loaded) for a weapon whose shot takes `fireDuration` s.
  static WeaponCharacteristics Characteristics(const WeaponParams& p, float fireDuration);
  // The fire duration of a weapon, read once from its template "Weapons/<name>".
  static float FireDuration(EWeapon weapon);

  void Update() override;
  static void Describe(engine::meta::Members<WeaponSelectGist>& m);

 protected:
  void HandleAwake() override;
  void HandleActivate() override;
  void HandleFirstTimeActivate() override;
  void HandleDeactivate() override;

 private:
  void ShowPreview();
  void FitCamera();
  void PlaySelectAnimation(const std::string& slot);
  // Hides the menu's flat background picture while the preview shows (false), and restores it.
  void ShowFlatBackground(bool show);
  EWeapon EditedSlotWeapon() const;
  EWeapon OtherSlotWeapon() const;
  void RefreshSlotNames();
  void Step(bool forward);

  EWeapon _selectedWeapon = EWeapon::Thumper;
  WeaponParams _params;
  engine::Handle<engine::GameObject> weaponGo;
  engine::Handle<engine::Transform> _weaponParent;
  engine::Handle<engine::RectTransform> _stageArea;
  engine::Handle<engine::GameObject> _hiddenBackground;
  float _rotationDirection = 1;
  core::Subscription _dialogShown;
};

}  // namespace game
