#pragma once
// The equipment and explosive lists of the armory: one list of items (Items, from the template),
// each shown through a fresh AmmunitionModel on every activation and after every purchase or
// selection. Tapping an unlocked item opens the item dialog.
#include <map>
#include <memory>
#include <vector>

#include "core/listview/BaseGistWith1StaticList.h"
#include "core/prefs/SafeInt.h"
#include "game/armory/AmmunitionModel.h"

namespace game {

template <class TItem, class TParam, class TPrefs>
class AbstractEquipScreen : public core::BaseGistWith1StaticList {
 public:
  // The items listed, in order.
  std::vector<TItem> Items;

  // The record that holds counts and selection; throws std::logic_error when it is not loaded.
  virtual TPrefs& Pref() = 0;
  virtual void InitModel(AmmunitionModel& model, TItem item) = 0;
  // Items have no upgrades: only logged.
  virtual void Upgrade(TItem item);
  // Pays the price; on success one more piece, saved, and the list rebuilt.
  virtual void Buy(const TParam& param, TItem item);
  virtual void SelectDeselect(const TParam& param, TItem item) = 0;
  void ShowDialog(const std::shared_ptr<AmmunitionModel>& model, TItem item);

  // The design record of an item (core::BookError when the book has none).
  static const TParam& Param(TItem item);
  // The count of an item, creating an entry of 0 when missing.
  int CountOf(TItem item);

 protected:
  std::shared_ptr<core::ItemModelList> GetItemModels() override;
  virtual std::map<TItem, core::SafeInt>& Counts() = 0;
  // Saves the record, rebuilds the list and refills an open item dialog.
  void AfterChange();
  // Whether the player has won enough story missions for the item.
  static bool IsUnlocked(const TParam& param);
};

}  // namespace game
