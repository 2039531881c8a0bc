/*
 * Answers whether a menu screen can be opened and opens it by type name, falling back to a message
 * box when it can't. SwitchOrComing ties the helpers together: it asks IsBuilt before touching the
 * parent.
 */
#include "game/menus/MenuScreens.h"

#include "core/gist/BaseGist.h"
#include "core/gist/GistTree.h"
#include "engine/base/Log.h"
#include "engine/scene/Templates.h"
#include "game/lang/LangKeys.h"
#include "game/screens/MsgGist.h"

namespace game::MenuScreens {

bool IsBuilt(const std::string& gistType) {
  if (!engine::Templates::HasComponent(gistType)) return false;
  core::GistTree* tree = core::GistTree::Current();
  if (!tree) return false;
  // A registered type still counts as not built when the current tree has no path for it.
  auto it = tree->GistToPath.find(gistType);
  return it != tree->GistToPath.end() && engine::Templates::Exists(it->second);
}

void ShowComing(const std::string& gistType) {
  engine::Log::Info("The screen " + gistType + " is coming in a later version");
  if (MsgGist* box = MsgGist::I()) box->ShowInfo(LangKeys::ComingSoon.ToString());
}

bool SwitchOrComing(core::BaseGist& parent, const std::string& gistType) {
  if (!IsBuilt(gistType)) {
    ShowComing(gistType);
    return false;
  }
  core::BaseGist* gist = parent.Gist(gistType);
  auto* state = dynamic_cast<core::StateGist*>(gist);
  // A gist that is not a state can't be switched to; this returns false without the coming box.
  if (!state) return false;
  parent.SwitchSubState(state);
  return true;
}

core::BaseGist* ShownGist(const std::string& gistType) {
  core::BaseGist* g = core::BaseGist::GetInstancedGist(gistType);
  return g && g->IsActivated() ? g : nullptr;
}

}  // namespace game::MenuScreens
