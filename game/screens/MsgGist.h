#pragma once
// The one message box of a scene (an addon of the menu and the run): information, confirmations,
// two-way choices and coin purchases, with a portrait, a reward and an upgrade comparison.
// A new message replaces an open one, whose actions are dropped without running. A box that grants
// a payment pays when it is shown (ShowPaidInfo): closing it in any way, or replacing it, only ends
// the information.
#include <functional>
#include <optional>
#include <string>

#include "core/gist/BaseGist.h"
#include "core/jet/Action.h"
#include "core/jet/BoolJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/StringJet.h"
#include "engine/ui/RectTransform.h"
#include "game/data/EBriefPersone.h"

namespace game {

enum class EBackgroundMode { Normal = 0, WeaponUpgrade = 1, DailyReward = 2 };

class MsgGist final : public core::AddonGist {
 public:
  using Callback = std::function<void()>;

  core::StringJet Msg;
  core::StringJet BtnLText;
  core::StringJet BtnRText;
  core::IntJet Reward;
  core::BoolJet ButtonRCoinMode;
  core::StringJet UpgradeCharacteristic;
  core::IntJet UpgradeOld;
  core::IntJet UpgradeNew;
  core::IntJet BackgroundMode;
  // The portrait shown (an EBriefPersone); each portrait object is bound to its index.
  core::IntJet Persone;
  // Told true when the box is configured and false when it closes.
  core::Action<bool> OnVisibilityChanged;

  // The box of the current scene (created by the scene's screen root if needed); null outside a
  // scene with screens.
  static MsgGist* I();

  void ShowInfo(const std::string& msg, Callback onClose = {});
  // Pays `coins` and `gems` now (once), then informs; `onClose` runs when it closes.
  void ShowPaidInfo(const std::string& msg, std::int64_t coins, std::int64_t gems, Callback onClose = {});
  void ShowOkCancel(const std::string& msg, Callback success);
  void ShowYesNo(const std::string& msg, Callback yesAction, Callback noAction, Callback closeAction = {});
  void ShowDialog(const std::string& msg, const std::string& btnL, const std::string& btnR, Callback btnLA,
                  Callback btnRA);
  void ShowBuyDialog(const std::string& msg, Callback cancelA, Callback success, int cost);
  void ShowUpgradeDialog(const std::string& msg, Callback cancelA, Callback success, int cost,
                         const std::string& characteristic, int oldValue, int newValue);

  void ConfigureDialog(const std::string& msg, const std::string& btnL, const std::string& btnR,
                       Callback actionL, Callback actionR, Callback actionClose,
                       std::optional<int> cost = std::nullopt);
  void ConfigureDialogAsUpgrade(const std::string& characteristic, int oldValue, int newValue);
  void SetPersone(EBriefPersone persone);
  void SetReward(int reward);
  void SetBackgroundMode(EBackgroundMode mode);

  void ButtonLeft();
  void ButtonRight();
  void CloseMsg();
  void CallAndClose(Callback callback);
  // Takes `cost` coins and runs `success`, then closes; with too few coins nothing happens.
  void TryBuy(int cost, Callback success);
  void ClearState();

  static void Describe(engine::meta::Members<MsgGist>& m);

 protected:
  void HandleAwake() override;
  void HandleDeactivate() override;
  void HandleDestroy() override;

 private:
  Callback _buttonLAction, _buttonRAction, _closeAction;
  std::optional<int> _cost;
  bool _closing = false;
  // The right button's place beside the left one (from the template); a box without a left
  // button shows it in the middle instead.
  engine::Handle<engine::RectTransform> _buttonR;
  float _buttonRBesideX = 0;
};

}  // namespace game
