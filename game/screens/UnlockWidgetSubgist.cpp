/*
 * Works out which item the story unlocks next and shows the way to it as text, a picture and a
 * percentage bar. Init gathers all items sorted by level, lets Compute pick the target and the
 * bar's two ends, and fills the bound values. It either sets the final state at once or stores the
 * result for Update to animate. HandleTryButton relies on the item Init remembered when the run
 * unlocked a weapon.
 */
#include "game/screens/UnlockWidgetSubgist.h"

#include <algorithm>

#include "core/lang/LangConverter.h"
#include "engine/base/Time.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/GameObject.h"
#include "game/books/Books.h"
#include "game/books/EquipParams.h"
#include "game/books/ExplosiveParams.h"
#include "game/lang/LangKeys.h"
#include "game/player/Progress.h"

namespace game {

namespace {
// Points into the book's own record, so the caller doesn't own it. Weapons and identifiers missing
// from the books give null, and callers then fall back to the identifier.
const EquipmentCommonInfo* InfoOf(const UnlockItem& item) {
  if (item.Type == UnlockType::Grenade) {
    const auto* p = Books::Explosive().Find(item.BookIdentifier);
    return p ? &p->CommonInfo : nullptr;
  }
  if (item.Type == UnlockType::Equip) {
    const auto* p = Books::Equip().Find(item.BookIdentifier);
    return p ? &p->CommonInfo : nullptr;
  }
  return nullptr;
}
}  // namespace

std::string UnlockItem::GetLocalizedType() const {
  switch (Type) {
    case UnlockType::Weapon:
      return LangKeys::Weapon.ToString();
    case UnlockType::Grenade:
      return LangKeys::Explosive.ToString();
    case UnlockType::Equip:
      return LangKeys::Equipment.ToString();
  }
  return {};
}

std::string UnlockItem::GetLocalizedName() const {
  if (Type == UnlockType::Weapon) return core::LangConverter::Localized(BookIdentifier);
  const EquipmentCommonInfo* info = InfoOf(*this);
  return core::LangConverter::Localized(info ? info->NameKey : BookIdentifier);
}

std::shared_ptr<const engine::Sprite> UnlockItem::GetSprite(const std::string& atlas) const {
  const EquipmentCommonInfo* info = InfoOf(*this);
  const std::string name =
      Type == UnlockType::Weapon ? BookIdentifier : (info ? info->WhiteIco : BookIdentifier);
  return engine::SpriteAtlas::Load(atlas)->GetSprite(name);
}

void UnlockWidgetSubgist::Describe(engine::meta::Members<UnlockWidgetSubgist>& m) {
  using T = UnlockWidgetSubgist;
  m.Field("_unlockAlpha", &T::_unlockAlpha);
  m.Field("_unlockProgress", &T::_unlockProgress);
  m.Field("_info", &T::_info);
  m.Field("_ico", &T::_ico);
  m.Field("_newUnlock", &T::_newUnlock);
  m.Field("WeaponAtlas", &T::WeaponAtlas);
}

void UnlockWidgetSubgist::HandleAwake() {
  OnButton("ButtonTry", [this] { HandleTryButton(); });
}

std::vector<UnlockItem> UnlockWidgetSubgist::AllItems() {
  std::vector<UnlockItem> items;
  for (const auto& [key, weapon] : Books::WeaponParams().GetDictionary())
    if (const auto w = engine::meta::EnumParse<EWeapon>(key))
      items.push_back({key, UnlockType::Weapon, Progress::GetWeaponUnlockedMission(*w)});
  for (const auto& [key, p] : Books::Explosive().GetDictionary())
    items.push_back({key, UnlockType::Grenade, p.CommonInfo.UnlockLevel});
  for (const auto& [key, p] : Books::Equip().GetDictionary())
    items.push_back({key, UnlockType::Equip, p.CommonInfo.UnlockLevel});
  // The stable sort keeps weapons before grenades before equipment on equal levels, so that order
  // decides which one Compute shows. Compute also stops at the first locked item, which is right
  // only for sorted input.
  std::stable_sort(items.begin(), items.end(),
                   [](const UnlockItem& a, const UnlockItem& b) { return a.UnlockLevel < b.UnlockLevel; });
  return items;
}

// With levels -1, 2 and 5 and three missions won, the target is 5 and prev is 2, so the bar ends
// at (3 - 2) * 100 / 3, about 33. With five won and isNew set, it runs from about 67 to 100 and
// unlocked() is true.
UnlockProgress UnlockWidgetSubgist::Compute(const std::vector<UnlockItem>& items, int lastDone, bool isNew) {
  UnlockProgress p;
  p.isNew = isNew;
  int current = lastDone;
  // Always-available items (negative levels) never serve as the lower bound.
  int prev = 0;
  bool found = false;
  for (const UnlockItem& item : items) {
    // After a first win, an item at exactly the current level still counts as locked, so the item
    // this run has just earned becomes the target instead of being passed over.
    const bool unlocked = item.UnlockLevel <= current && !(isNew && item.UnlockLevel == current);
    if (unlocked) {
      prev = std::max(prev, item.UnlockLevel);
      continue;
    }
    if (item.UnlockLevel > 0) {
      p.next = item;
      found = true;
      break;
    }
  }
  if (!found) {
    if (!items.empty()) p.next = items.back();
    // Dropping isNew makes Init show the full bar at once instead of animating it.
    p.isNew = false;
    p.all = true;
    p.nextLevel = p.current = p.next.UnlockLevel;
    p.prev = p.nextLevel;
    p.from = p.to = 100.0f;  // a full bar, no division by zero
    return p;
  }
  p.nextLevel = p.next.UnlockLevel;
  prev = std::min(prev, p.nextLevel);
  p.prev = prev;
  p.current = std::clamp(current, 0, std::max(0, p.nextLevel));
  const float span = static_cast<float>(p.nextLevel - prev);
  if (span <= 0) {
    // Nothing left to unlock: a full bar.
    p.from = p.to = 100.0f;
  } else {
    // The start is one mission behind the end, the state before this win; the clamp keeps it from
    // going below 0 when current equals prev.
    p.from = std::clamp((p.current - prev - 1) * 100.0f / span, 0.0f, 100.0f);
    p.to = std::clamp((p.current - prev) * 100.0f / span, 0.0f, 100.0f);
  }
  return p;
}

void UnlockWidgetSubgist::Init(ERunType runType, bool success) {
  const bool isNew = runType == ERunType::TryNew && success;
  const UnlockProgress p = Compute(AllItems(), Progress::GetMissionDone(), isNew);
  _ico.Set(p.next.GetSprite(WeaponAtlas));
  const std::string first = p.next.GetLocalizedType() + ": " + p.next.GetLocalizedName();
  std::string second;
  if (p.unlocked()) {
    second = LangKeys::UnlockedMsg.ToString();
  } else {
    second = LangKeys::WillBeUnlocked.ToString();
    // The text carries a placeholder for the missions left: target 5 with 3 done puts 2 there. A
    // translation without it is shown unchanged.
    const auto at = second.find("#1");
    if (at != std::string::npos) second.replace(at, 2, std::to_string(p.nextLevel - p.current));
  }
  _info.Set(first + "\n" + second);
  if (!p.isNew) {
    _unlockProgress.Set(p.to);
    _unlockAlpha.Set(p.unlocked() ? 1.0f : 0.0f);
    return;
  }
  if (p.unlocked()) {
    _unlockItem = p.next;
    _hasUnlockItem = true;
    // A weapon this run unlocked can be tried at once in an endless run with it lent.
    _newUnlock.Set(p.next.Type == UnlockType::Weapon);
  }
  _unlockProgress.Set(p.from);
  _unlockAlpha.Set(0);
  _progress = p;
  // A negative start means the clock has not begun; the first Update sets it, so time between Init
  // and that frame is not lost from the animation.
  _animStart = -1;
  _animating = true;
}

void UnlockWidgetSubgist::Update() {
  if (!_animating) return;
  const double now = engine::Time::unscaledTime;
  if (_animStart < 0) _animStart = now;
  const UnlockProgress& p = _progress;
  // Half a second still, two seconds filling the bar, then a second lighting up a new unlock.
  const double t = now - _animStart - 0.5;
  if (t < 0) return;
  if (t < 2.0) {
    // Linear fill: from 67 to 100, the bar stands near 83 one second into the two.
    _unlockProgress.Set(p.from + (p.to - p.from) * static_cast<float>(t / 2.0));
    return;
  }
  if (p.unlocked() && t < 3.0) {
    _unlockProgress.Set(p.to);
    _unlockAlpha.Set(static_cast<float>(t - 2.0));
    return;
  }
  // Sets the exact end values, since a long frame can skip the last steps of the fill or the fade.
  // Without a new unlock the animation ends here right after the fill.
  _unlockProgress.Set(p.to);
  _unlockAlpha.Set(p.unlocked() ? 1.0f : 0.0f);
  _animating = false;
}

void UnlockWidgetSubgist::HandleTryButton() {
  if (!_newUnlock.Get() || !_hasUnlockItem) return;
  Global::LoadEndlessWithTry(_unlockItem.BookIdentifier);
}

}  // namespace game
