#pragma once
// The menu's bottom panel: up to three buttons (left, middle, right) that each screen configures in
// its activation. A button given a text is shown with that text upper-cased and runs the stored
// action when pressed; a button given no text is hidden and keeps whatever action it had.
#include <functional>
#include <optional>
#include <string>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/StringJet.h"

namespace game {

class BottomPanelGist final : public core::AddonGist {
 public:
  using Action = std::function<void()>;

  core::BoolJet _buttonLEnabled, _buttonMEnabled, _buttonREnabled;
  core::StringJet _btnLText, _btnMText, _btnRText;

  // Each returns the panel, so calls chain: panel.Clear().Left(...).Right(...).
  BottomPanelGist& Left(const std::optional<std::string>& btnText, Action action);
  BottomPanelGist& Middle(const std::optional<std::string>& btnText, Action action);
  BottomPanelGist& Right(const std::optional<std::string>& btnText, Action action);
  // The left button reads "Back" and steps the parent one state back in its history.
  BottomPanelGist& LeftAsBack();
  BottomPanelGist& Clear();
  void DisableButtonsVisibility();
  void ClearActions();
  void HandlerL();
  void HandlerM();
  void HandlerR();

  static void Describe(engine::meta::Members<BottomPanelGist>& m);

 protected:
  void HandleAwake() override;

 private:
  static void Configure(core::BoolJet& enabled, core::StringJet& text, Action& slot,
                        const std::optional<std::string>& btnText, Action action);
  Action _actionL, _actionM, _actionR;
};

}  // namespace game
