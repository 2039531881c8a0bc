/*
 * Drives one reusable message box with up to two buttons, an optional price and a close action.
 * The Show methods differ only in the texts and callbacks they hand to ConfigureDialog, which
 * activates the box and stores the callbacks last. The buttons and the close button all end in
 * Deactivate, and HandleDeactivate then resets the state and runs the close action.
 */
#include "game/screens/MsgGist.h"

#include "core/gist/GistTree.h"
#include "core/utils/Extensions.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "game/lang/LangKeys.h"
#include "game/missions/TransactionManager.h"

namespace game {

namespace {
// Remembers the box that I() found last, so the gist tree is searched only when this handle is
// empty.
engine::Handle<MsgGist>& Instance() {
  static engine::Handle<MsgGist> instance;
  return instance;
}
std::string Upper(const core::KeyHolder& key) { return key.ToUpper(); }
}  // namespace

void MsgGist::Describe(engine::meta::Members<MsgGist>& m) {
  m.Field("Msg", &MsgGist::Msg);
  m.Field("BtnLText", &MsgGist::BtnLText);
  m.Field("BtnRText", &MsgGist::BtnRText);
  m.Field("Reward", &MsgGist::Reward);
  m.Field("ButtonRCoinMode", &MsgGist::ButtonRCoinMode);
  m.Field("UpgradeCharacteristic", &MsgGist::UpgradeCharacteristic);
  m.Field("UpgradeOld", &MsgGist::UpgradeOld);
  m.Field("UpgradeNew", &MsgGist::UpgradeNew);
  m.Field("BackgroundMode", &MsgGist::BackgroundMode);
  m.Field("Persone", &MsgGist::Persone);
}

// On a cache miss, goes from the current tree to its active scope, to that scope's instanced gist,
// and asks it for the box. Callers must check for null, since each of these steps can come up
// empty.
MsgGist* MsgGist::I() {
  if (MsgGist* cached = Instance().Get()) return cached;
  core::GistTree* tree = core::GistTree::Current();
  const core::GistBranch* scope = tree ? tree->ActiveScope() : nullptr;
  core::BaseGist* root = scope ? tree->GetInstancedGist(scope->GetGistType()) : nullptr;
  if (!root) return nullptr;
  Instance() = root->Gist<MsgGist>();
  return Instance().Get();
}

void MsgGist::HandleAwake() {
  ClearState();
  OnButton("ButtonL", [this] { ButtonLeft(); });
  OnButton("ButtonR", [this] { ButtonRight(); });
  OnButton("ButtonClose", [this] { CloseMsg(); });
  engine::GameObject* root = UIRoot();
  engine::GameObject* right = root ? core::FindChildWithName(*root, "ButtonR") : nullptr;
  if (auto* rect = right ? right->GetComponent<engine::RectTransform>() : nullptr) {
    _buttonR = rect;
    // Read before ConfigureDialog can move the button to 0; read later, the template's position
    // could already be lost.
    _buttonRBesideX = rect->anchoredPosition.x;
  }
}

void MsgGist::HandleDestroy() {
  // Only the cached box clears the cache, so destroying an older box does not drop the handle to a
  // newer one.
  if (Instance().Get() == this) Instance().Reset();
}

void MsgGist::ConfigureDialog(const std::string& msg, const std::string& btnL, const std::string& btnR,
                              Callback actionL, Callback actionR, Callback actionClose,
                              std::optional<int> cost) {
  // A box already open is replaced: its actions are dropped without running.
  _buttonLAction = nullptr;
  _buttonRAction = nullptr;
  _closeAction = nullptr;
  Activate();
  // The presence of a price decides, not its size: a cost of 0 still selects coin mode and the
  // buying path in ButtonRight.
  ButtonRCoinMode.Set(cost.has_value());
  _cost = cost;
  Msg.Set(msg);
  BtnLText.Set(btnL);
  BtnRText.Set(btnR);
  if (engine::RectTransform* right = _buttonR.Get())
    right->anchoredPosition.x = btnL.empty() ? 0 : _buttonRBesideX;
  _buttonLAction = std::move(actionL);
  _buttonRAction = std::move(actionR);
  _closeAction = std::move(actionClose);
  OnVisibilityChanged.Invoke(true);
}

void MsgGist::ShowInfo(const std::string& msg, Callback onClose) {
  ConfigureDialog(msg, "", Upper(LangKeys::Ok), nullptr, nullptr, std::move(onClose));
}

void MsgGist::ShowPaidInfo(const std::string& msg, std::int64_t coins, std::int64_t gems, Callback onClose) {
  if (coins) TransactionManager::ShiftCoins(coins);
  if (gems) TransactionManager::ShiftGems(gems);
  ShowInfo(msg, std::move(onClose));
}

void MsgGist::ShowOkCancel(const std::string& msg, Callback success) {
  // Cancel has no callback; CallAndClose accepts an empty one and just closes the box.
  ConfigureDialog(msg, Upper(LangKeys::Cancel), Upper(LangKeys::Ok), nullptr, std::move(success), nullptr);
}

void MsgGist::ShowYesNo(const std::string& msg, Callback yesAction, Callback noAction, Callback closeAction) {
  ConfigureDialog(msg, Upper(LangKeys::No), Upper(LangKeys::Yes), std::move(noAction), std::move(yesAction),
                  std::move(closeAction));
}

void MsgGist::ShowDialog(const std::string& msg, const std::string& btnL, const std::string& btnR,
                         Callback btnLA, Callback btnRA) {
  ConfigureDialog(msg, btnL, btnR, std::move(btnLA), std::move(btnRA), nullptr);
}

void MsgGist::ShowBuyDialog(const std::string& msg, Callback cancelA, Callback success, int cost) {
  // The price is passed twice: as the right button's text and as the cost that makes ButtonRight
  // go through TryBuy.
  ConfigureDialog(msg, LangKeys::Cancel.ToString(), std::to_string(cost), nullptr, std::move(success),
                  std::move(cancelA), cost);
}

void MsgGist::ShowUpgradeDialog(const std::string& msg, Callback cancelA, Callback success, int cost,
                                const std::string& characteristic, int oldValue, int newValue) {
  ShowBuyDialog(msg, std::move(cancelA), std::move(success), cost);
  // Comes after the buy dialog is configured and adds the comparison on top. The weapon background
  // lasts until ClearState puts Normal back.
  ConfigureDialogAsUpgrade(characteristic, oldValue, newValue);
}

void MsgGist::ConfigureDialogAsUpgrade(const std::string& characteristic, int oldValue, int newValue) {
  SetBackgroundMode(EBackgroundMode::WeaponUpgrade);
  UpgradeCharacteristic.Set(characteristic);
  UpgradeOld.Set(oldValue);
  UpgradeNew.Set(newValue);
}

void MsgGist::SetPersone(EBriefPersone persone) { Persone.Set(static_cast<int>(persone)); }
void MsgGist::SetReward(int reward) { Reward.Set(reward); }
void MsgGist::SetBackgroundMode(EBackgroundMode mode) { BackgroundMode.Set(static_cast<int>(mode)); }

void MsgGist::ButtonLeft() { CallAndClose(_buttonLAction); }

void MsgGist::ButtonRight() {
  if (_cost) {
    TryBuy(*_cost, _buttonRAction);
    return;
  }
  CallAndClose(_buttonRAction);
}

void MsgGist::CloseMsg() { Deactivate(); }

// The callback is taken by value because closing clears the stored button actions; a reference to
// the member would be empty by the time it is called. Closing comes first, so a callback that
// opens another message does not have it closed straight away.
void MsgGist::CallAndClose(Callback callback) {
  Deactivate();
  if (callback) callback();
}

void MsgGist::TryBuy(int cost, Callback success) {
  // A balance equal to the price is enough: 50 coins pay for a cost of 50 and leave 0.
  if (TransactionManager::GetCoins() < cost) return;  // too few coins: the box stays open
  TransactionManager::ShiftCoins(-cost);
  if (success) success();
  CloseMsg();
}

void MsgGist::HandleDeactivate() {
  // Listeners told of the closing may try to close the box again; the flag makes such a nested
  // call return at once.
  if (_closing) return;
  _closing = true;
  OnVisibilityChanged.Invoke(false);
  // Moved to a local because ClearState empties the member. It runs last, after the flag is down,
  // so a close action can open a new message without ClearState wiping that message's callbacks.
  Callback close = std::move(_closeAction);
  _closeAction = nullptr;
  ClearState();
  _closing = false;
  if (close) close();
}

// The texts and the coin mode are left alone because ConfigureDialog sets them for each message.
// Resetting the cost returns the right button to the plain, unpaid path.
void MsgGist::ClearState() {
  SetPersone(EBriefPersone::None);
  SetReward(0);
  SetBackgroundMode(EBackgroundMode::Normal);
  _buttonLAction = nullptr;
  _buttonRAction = nullptr;
  _closeAction = nullptr;
  _cost.reset();
}

}  // namespace game
