/*
 * Turns a list of item ids into list models and carries out what those models ask for. Each model
 * gets callbacks that lead back to the screen, so a purchase or selection travels from model to
 * screen, which changes the record behind Pref() and Counts(), saves it and calls ReloadData.
 * Derived screens supply the record, the selection rule and InitModel.
 */
#include "game/armory/AbstractEquipScreen.h"

#include "engine/base/Log.h"
#include "game/armory/AmmunitionDialogGist.h"
#include "game/books/Books.h"
#include "game/data/EquipPrefs_v1.h"
#include "game/data/ExplosionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/missions/TransactionManager.h"
#include "game/player/Progress.h"

namespace game {

template <class TItem, class TParam, class TPrefs>
const TParam& AbstractEquipScreen<TItem, TParam, TPrefs>::Param(TItem item) {
  // Chosen at compile time because the two books hold different record types; with a plain if,
  // both branches would have to compile for each item type.
  if constexpr (std::is_same_v<TParam, EquipParams>)
    return Books::Equip()[item];
  else
    return Books::Explosive()[item];
}

template <class TItem, class TParam, class TPrefs>
int AbstractEquipScreen<TItem, TParam, TPrefs>::CountOf(TItem item) {
  return Counts()[item].Value();  // a missing entry is made with 0
}

template <class TItem, class TParam, class TPrefs>
bool AbstractEquipScreen<TItem, TParam, TPrefs>::IsUnlocked(const TParam& param) {
  // The bound is inclusive: an item with UnlockLevel 3 is locked at 2 missions done and opens at
  // 3.
  return Progress::GetMissionDone() >= param.CommonInfo.UnlockLevel;
}

template <class TItem, class TParam, class TPrefs>
std::shared_ptr<core::ItemModelList> AbstractEquipScreen<TItem, TParam, TPrefs>::GetItemModels() {
  auto list = std::make_shared<core::ItemModelList>();
  engine::Handle<AbstractEquipScreen> self(this);
  for (TItem item : Items) {
    auto model = std::make_shared<AmmunitionModel>();
    // The model stores the dialog callback itself, so a shared pointer captured there would keep
    // the model alive for ever.
    std::weak_ptr<AmmunitionModel> weak = model;
    model->_onBuy = [self, item] {
      if (self) self->Buy(Param(item), item);
    };
    model->_onSelect = [self, item] {
      if (self) self->SelectDeselect(Param(item), item);
    };
    model->_onUpgrade = [self, item] {
      if (self) self->Upgrade(item);
    };
    model->_showDialog = [self, item, weak](AmmunitionModel&) {
      if (auto m = weak.lock(); m && self) self->ShowDialog(m, item);
    };
    model->_updateModel = [self, item](AmmunitionModel& m) {
      if (self) self->InitModel(m, item);
    };
    InitModel(*model, item);
    list->Add(model);
  }
  return list;
}

template <class TItem, class TParam, class TPrefs>
void AbstractEquipScreen<TItem, TParam, TPrefs>::Upgrade(TItem) {
  engine::Log::Info("item is upgrade");
}

template <class TItem, class TParam, class TPrefs>
void AbstractEquipScreen<TItem, TParam, TPrefs>::Buy(const TParam& param, TItem item) {
  if (!IsUnlocked(param)) {
    engine::Log::Error("The armory refused to sell a locked item");
    return;
  }
  // Payment comes first: a refused transaction leaves the count and the record as they were.
  if (!TransactionManager::TryTransaction(param.CommonInfo.Cost, param.CommonInfo.IsPremium)) return;
  Counts()[item] += 1;
  Prefs::Save(Pref());
  ReloadData();
}

template <class TItem, class TParam, class TPrefs>
void AbstractEquipScreen<TItem, TParam, TPrefs>::ShowDialog(const std::shared_ptr<AmmunitionModel>& model,
                                                            TItem) {
  if (auto* dialog = Gist<AmmunitionDialogGist>()) dialog->Show(model);
}

template <class TItem, class TParam, class TPrefs>
void AbstractEquipScreen<TItem, TParam, TPrefs>::AfterChange() {
  Prefs::Save(Pref());
  ReloadData();
  // An open dialog keeps the model it was given, not one from the rebuilt list, so it has to be
  // asked to refill.
  if (auto* dialog = dynamic_cast<AmmunitionDialogGist*>(GetInstancedGist("AmmunitionDialogGist"));
      dialog && dialog->IsActivated())
    dialog->UpdateModelRequest();
}

// The member bodies live in this .cpp, so a further combination of types needs its own line here
// to link.
template class AbstractEquipScreen<EEquip, EquipParams, EquipPrefs_v1>;
template class AbstractEquipScreen<EExplosive, ExplosiveParams, ExplosionPrefs_v1>;

}  // namespace game
