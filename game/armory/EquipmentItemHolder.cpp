#include "game/armory/EquipmentItemHolder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

namespace game {

void EquipmentItemHolder::Awake() {
  AbstractItemHolderNonGeneric::Awake();
  for (engine::Transform* child : transform().children())
    if (child->gameObject().name() == "Mark")
      if (auto* mark = child->gameObject().GetComponent<engine::Button>()) {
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
