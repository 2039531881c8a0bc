#pragma once
// A screen state that shows one scrolling list: on every activation it gives its list view (the
// ScrollContainerGist found in its template) a fresh model list from GetItemModels().
#include <memory>

#include "core/gist/BaseGist.h"
#include "core/listview/ScrollContainerGist.h"

namespace core {

class BaseGistWith1StaticList : public StateGist {
 public:
  // Rebuilds the list's models (the list view keeps its holders).
  void ReloadData();
  ScrollContainerGist* Scroll() const { return _scroll.Get(); }

 protected:
  virtual std::shared_ptr<ItemModelList> GetItemModels() = 0;
  // Subclasses that hook activation call this first.
  void HandleActivate() override { ReloadData(); }
  void HandleAwake() override;

  engine::Handle<ScrollContainerGist> _scroll;
};

}  // namespace core
