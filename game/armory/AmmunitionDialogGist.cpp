/*
 * Passes buy, select and upgrade presses on to the shown model, and ignores them while none is
 * set.
 */
#include "game/armory/AmmunitionDialogGist.h"

namespace game {

void AmmunitionDialogGist::HandleAwake() {
  OnButton("ButtonBuy", [this] { HandleBuy(); });
  OnButton("ButtonSelect", [this] { HandleSelect(); });
  OnButton("ButtonUpgrade", [this] { HandleUpgrade(); });
  OnButton("ButtonClose", [this] { HandleClose(); });
}

void AmmunitionDialogGist::Show(std::shared_ptr<AmmunitionModel> model) {
  Activate();
  Model.Set(std::move(model));
  // Invoked after the model is stored, so a listener that calls GetModel gets the new one.
  _modelReplaced.Invoke();
}

void AmmunitionDialogGist::HandleUpgrade() {
  if (auto m = Model.Get()) m->Upgrade();
}
void AmmunitionDialogGist::HandleSelect() {
  if (auto m = Model.Get()) m->Select();
}
void AmmunitionDialogGist::HandleBuy() {
  // The local pointer keeps the model alive while its callback rebuilds the list.
  if (auto m = Model.Get()) m->Buy();
}
void AmmunitionDialogGist::UpdateModelRequest() {
  if (auto m = Model.Get()) m->UpdateImmediate();
}

}  // namespace game
