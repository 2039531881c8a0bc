#pragma once
// The armory's item dialog: one equipment or explosive item with its buy, select and upgrade
// buttons. Bound through "AmmunitionModel.<value>".
#include <memory>

#include "core/bnd/BndTarget.h"
#include "core/gist/BaseGist.h"
#include "core/jet/Action.h"
#include "game/armory/AmmunitionModel.h"

namespace game {

class AmmunitionDialogGist final : public core::AddonGist {
 public:
  core::ModelJet<AmmunitionModel> Model;

  // Opens the dialog on `model` and tells the model-replaced listeners.
  void Show(std::shared_ptr<AmmunitionModel> model);
  void HandleUpgrade();
  void HandleSelect();
  void HandleBuy();
  void HandleClose() { Deactivate(); }
  std::shared_ptr<AmmunitionModel> GetModel() const { return Model.Get(); }
  [[nodiscard]] core::Subscription SubscribeModelReplaced(std::function<void()> action) {
    return _modelReplaced.Subscribe(std::move(action));
  }
  // Asks the shown model to refill itself.
  void UpdateModelRequest();

  static void Describe(engine::meta::Members<AmmunitionDialogGist>& m) {
    m.Field("Model", &AmmunitionDialogGist::Model).Stored("AmmunitionModel");
  }

 protected:
  void HandleAwake() override;

 private:
  core::Action<> _modelReplaced;
};

}  // namespace game
