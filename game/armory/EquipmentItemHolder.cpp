/*
 * Connects an item row's touches to its AmmunitionModel. Both handlers fetch the model at the time
 * of the touch and do nothing when the row has none.
 */
#include "game/armory/EquipmentItemHolder.h"

#include "core/utils/Extensions.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace game {

void EquipmentItemHolder::Awake() {
  AbstractItemHolderNonGeneric::Awake();
  engine::GameObject* markObject = core::FindChildWithName(gameObject(), "Mark");
  // A template without a "Mark" child, or whose child has no Button, still works as a row that can
  // be tapped.
  if (auto* mark = markObject ? markObject->GetComponent<engine::Button>() : nullptr) {
    engine::Handle<EquipmentItemHolder> self(this);
    mark->onClick.AddListener([self] {
      if (self) self->HandlerMark();
    });
  }
}

void EquipmentItemHolder::HandlerTap() {
  Select();  // the list marks the tapped item
  if (auto model = Model.Get()) model->ShowDialog();
}

void EquipmentItemHolder::HandlerMark() {
  if (auto model = Model.Get()) model->Select();
}

}  // namespace game
