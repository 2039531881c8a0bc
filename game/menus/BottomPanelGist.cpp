/*
 * Keeps three button slots, each made of a visibility flag, a text and an action. A screen sets
 * the slots through the chained calls, which go through Configure, and a press runs the slot's
 * current action. Slots a screen does not mention keep their previous setup, so a chain should
 * start with Clear.
 */
#include "game/menus/BottomPanelGist.h"

#include "core/lang/TextCase.h"
#include "game/lang/LangKeys.h"

namespace game {

void BottomPanelGist::Describe(engine::meta::Members<BottomPanelGist>& m) {
  m.Field("_buttonLEnabled", &BottomPanelGist::_buttonLEnabled);
  m.Field("_buttonMEnabled", &BottomPanelGist::_buttonMEnabled);
  m.Field("_buttonREnabled", &BottomPanelGist::_buttonREnabled);
  m.Field("_btnLText", &BottomPanelGist::_btnLText);
  m.Field("_btnMText", &BottomPanelGist::_btnMText);
  m.Field("_btnRText", &BottomPanelGist::_btnRText);
}

void BottomPanelGist::HandleAwake() {
  OnButton("ButtonL", [this] { HandlerL(); });
  OnButton("ButtonM", [this] { HandlerM(); });
  OnButton("ButtonR", [this] { HandlerR(); });
}

void BottomPanelGist::Configure(core::BoolJet& enabled, core::StringJet& text, Action& slot,
                                const std::optional<std::string>& btnText, Action action) {
  // An action passed without a text is dropped; an empty but present text still shows the button.
  if (!btnText) {
    enabled.Set(false);
    return;
  }
  enabled.Set(true);
  text.Set(core::TextCase::ToUpper(*btnText));
  slot = std::move(action);
}

BottomPanelGist& BottomPanelGist::Left(const std::optional<std::string>& btnText, Action action) {
  Configure(_buttonLEnabled, _btnLText, _actionL, btnText, std::move(action));
  return *this;
}

BottomPanelGist& BottomPanelGist::Middle(const std::optional<std::string>& btnText, Action action) {
  Configure(_buttonMEnabled, _btnMText, _actionM, btnText, std::move(action));
  return *this;
}

BottomPanelGist& BottomPanelGist::Right(const std::optional<std::string>& btnText, Action action) {
  Configure(_buttonREnabled, _btnRText, _actionR, btnText, std::move(action));
  return *this;
}

BottomPanelGist& BottomPanelGist::LeftAsBack() {
  // The parent is looked up at the press, not when the button is set up, and without one the press
  // does nothing.
  return Left(LangKeys::Back.ToString(), [this] {
    if (core::BaseGist* parent = Parent()) parent->BackState(1);
  });
}

BottomPanelGist& BottomPanelGist::Clear() {
  // Hiding alone would leave the previous screen's actions stored, so an empty panel needs both
  // steps.
  DisableButtonsVisibility();
  ClearActions();
  return *this;
}

void BottomPanelGist::DisableButtonsVisibility() {
  _buttonLEnabled.Set(false);
  _buttonMEnabled.Set(false);
  _buttonREnabled.Set(false);
}

void BottomPanelGist::ClearActions() {
  _actionL = nullptr;
  _actionM = nullptr;
  _actionR = nullptr;
}

// The action may reconfigure the panel (a screen switch), so it runs from a copy.
void BottomPanelGist::HandlerL() {
  // An empty slot tests false, so a press without an action does nothing.
  if (Action a = _actionL) a();
}
void BottomPanelGist::HandlerM() {
  if (Action a = _actionM) a();
}
void BottomPanelGist::HandlerR() {
  if (Action a = _actionR) a();
}

}  // namespace game
