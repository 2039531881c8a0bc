/*
 * Finds the list view once at awake and hands it new models on each reload.
 */
#include "core/listview/BaseGistWith1StaticList.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

namespace core {

void BaseGistWith1StaticList::HandleAwake() {
  if (engine::GameObject* root = UIRoot()) _scroll = root->GetComponentInChildren<ScrollContainerGist>(true);
  // Only logged: without a view, later reloads do nothing.
  if (!_scroll) engine::Log::Error(GistType() + ": no list view in its template");
}

void BaseGistWith1StaticList::ReloadData() {
  if (auto* scroll = _scroll.Get()) {
    // The view is set up before it receives models.
    scroll->InitIfNeeded();
    scroll->Init(GetItemModels());
  }
}

}  // namespace core
