#pragma once
// The finish screen's progress towards the next item that story missions unlock: its picture, type
// and name, how many missions are left, and a bar. After a first win it fills the bar up to the new
// progress and lights the item up when this very run unlocked it (in real time, so it runs while the
// game stands still). With everything unlocked it shows the last item, unlocked, and a full bar.
#include <memory>
#include <string>
#include <vector>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/FloatJet.h"
#include "core/jet/SpriteJet.h"
#include "core/jet/StringJet.h"
#include "game/app/Global.h"

namespace game {

enum class UnlockType { Weapon = 0, Grenade = 1, Equip = 2 };

struct UnlockItem {
  std::string BookIdentifier;
  UnlockType Type = UnlockType::Weapon;
  int UnlockLevel = 0;

  std::string GetLocalizedType() const;
  std::string GetLocalizedName() const;
  std::shared_ptr<const engine::Sprite> GetSprite(const std::string& atlas) const;
};

// Where the bar stands: the item it leads to and the bar's start and end in percent.
struct UnlockProgress {
  UnlockItem next;
  int prev = 0;
  int nextLevel = 0;
  int current = 0;
  float from = 0;
  float to = 0;
  bool isNew = false;
  bool all = false;  // everything is unlocked already
  bool unlocked() const { return all || current == nextLevel; }
};

class UnlockWidgetSubgist final : public core::BaseSubgist {
 public:
  core::FloatJet _unlockAlpha;
  core::FloatJet _unlockProgress;
  core::StringJet _info;
  core::SpriteJet _ico;
  core::BoolJet _newUnlock;
  // The folder of item pictures (weapons by name, the others by their books' icon names).
  std::string WeaponAtlas = "Sprites/Items";

  // Every weapon, explosive and equipment item with the mission that unlocks it, by level.
  static std::vector<UnlockItem> AllItems();
  // The bar for `items` (sorted by level) with `lastDone` missions won; `isNew` after a first win.
  // Items available from the start (negative levels) are never the bar's lower bound.
  static UnlockProgress Compute(const std::vector<UnlockItem>& items, int lastDone, bool isNew);

  void Init(ERunType runType, bool success);
  void HandleTryButton();
  const UnlockItem* UnlockedItem() const { return _hasUnlockItem ? &_unlockItem : nullptr; }
  bool Animating() const { return _animating; }

  // Runs the animation (in real time, from the first frame the widget is shown).
  void Update() override;

  static void Describe(engine::meta::Members<UnlockWidgetSubgist>& m);

 protected:
  void HandleAwake() override;

 private:
  UnlockProgress _progress;
  double _animStart = -1;
  UnlockItem _unlockItem;
  bool _hasUnlockItem = false;
  bool _animating = false;
};

}  // namespace game
