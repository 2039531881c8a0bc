/*
 * Routes a click on the holder's own button to HandleTap and raises the error for a wrongly typed
 * model.
 */
#include "core/listview/AbstractItemHolder.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace core {

void AbstractItemHolderNonGeneric::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) {
    // The listener keeps a handle instead of this, so a click after the holder is destroyed does
    // nothing.
    engine::Handle<AbstractItemHolderNonGeneric> self(this);
    button->onClick.AddListener([self] {
      if (self) self->HandleTap();
    });
  }
}

void ThrowWrongItemModel(const std::string& holderType) {
  throw std::invalid_argument("An item of another model type was given to the item view " + holderType);
}

}  // namespace core
