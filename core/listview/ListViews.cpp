/*
 * Registers the list components under the names given as text here; the view and holder go through
 * RegisterGist, the progress bars through engine::RegisterDescribedComponent.
 */
#include "core/listview/ListViews.h"

#include "core/listview/LoadingProgressBar.h"
#include "core/listview/ScrollContainerGist.h"

namespace core {

void RegisterListViewComponents() {
  RegisterGist<ScrollContainerGist>("ScrollContainerGist");
  RegisterGist<SimpleItemHolder>("SimpleItemHolder");
  engine::RegisterDescribedComponent<LoadingProgressBar>("LoadingProgressBar");
  engine::RegisterDescribedComponent<CoolLoadProgress>("CoolLoadProgress");
}

}  // namespace core
