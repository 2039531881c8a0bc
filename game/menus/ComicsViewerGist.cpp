/*
 * Plays a comic as a list of page templates with one live copy at a time. Next and Prev move
 * within the page's steps and change page only when these run out, and a move that stays in the
 * comic ends in Refresh, which updates the caption and the Prev button. HandleClose ends the
 * comic, runs the finish callback and may destroy the viewer.
 */
#include "game/menus/ComicsViewerGist.h"

#include "core/timing/RoutineHelper.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/menus/ComicsPageSubgist.h"

namespace game {

void ComicsViewerGist::Describe(engine::meta::Members<ComicsViewerGist>& m) {
  m.Field("_prevAvailable", &ComicsViewerGist::_prevAvailable);
  m.Field("_comicText", &ComicsViewerGist::_comicText);
  m.Field("_pagesRoot", &ComicsViewerGist::_pagesRoot);
}

void ComicsViewerGist::HandleAwake() {
  OnButton("ButtonNext", [this] { HandleNext(); });
  OnButton("ButtonPrev", [this] { HandlePrev(); });
  OnButton("ButtonClose", [this] { HandleClose(); });
}

void ComicsViewerGist::HandleDestroy() { _destroyed = true; }

void ComicsViewerGist::ShowComics(std::vector<std::string> pages, std::function<void()> onFinish,
                                  bool destroyOnFinish) {
  if (pages.empty()) {
    engine::Log::Error("A comic without pages was asked for; nothing is shown");
    // The callback still runs, so a caller waiting for the end is not left hanging.
    if (onFinish) onFinish();
    return;
  }
  Activate();
  _prevAvailable.Set(false);
  _pages = std::move(pages);
  _onFinish = std::move(onFinish);
  _destroyOnFinish = destroyOnFinish;
  _finished = false;
  _pageCounter = 0;
  InstantiateComicPage(true);
}

void ComicsViewerGist::InstantiateComicPage(bool toFirstPage) {
  if (auto* old = _instancePage.Get()) {
    old->gameObject().SetActive(false);  // gone from this frame's picture; destroyed at its end
    engine::Destroy(&old->gameObject());
  }
  _instancePage.Reset();
  engine::Transform* root = _pagesRoot.Get() ? _pagesRoot.Get() : &transform();
  const std::string& path = _pages[static_cast<size_t>(_pageCounter)];
  engine::GameObject* copy = engine::Templates::Instantiate(path, root);
  auto* page = copy ? copy->GetComponent<ComicsPageSubgist>() : nullptr;
  if (!page) {
    // _instancePage stays empty, so the caption goes blank and the next press of Next moves on to
    // the following page.
    engine::Log::Error("The comic page template " + path + " has no ComicsPageSubgist");
    if (copy) engine::Destroy(copy);
  } else {
    page->InitIfNeeded();
    _instancePage = engine::Handle<ComicsPageSubgist>(page);
    if (toFirstPage)
      page->First();
    else
      page->Last();
  }
  Refresh();
}

void ComicsViewerGist::Refresh() {
  if (_destroyed) return;
  ComicsPageSubgist* page = _instancePage.Get();
  const int sub = page ? page->Subpage() : 0;
  // Only the first step of the first page has nothing before it.
  _prevAvailable.Set(_pageCounter > 0 || sub > 0);
  _comicText.Set(page ? page->ComicText() : std::string());
}

void ComicsViewerGist::HandleNext() {
  if (_finished || _destroyed) return;
  ComicsPageSubgist* page = _instancePage.Get();
  if (!page || !page->TryNextSubpage()) {
    NextPage();
    if (_finished) return;  // the comic ended (the viewer may be gone)
  }
  Refresh();
}

void ComicsViewerGist::NextPage() {
  // With three pages the last has counter 2, and 2 >= 2 ends the comic.
  if (_pageCounter >= static_cast<int>(_pages.size()) - 1) {
    HandleClose();
    return;
  }
  ++_pageCounter;
  InstantiateComicPage(true);
}

void ComicsViewerGist::HandlePrev() {
  if (_finished || _destroyed) return;
  ComicsPageSubgist* page = _instancePage.Get();
  if (page && page->Subpage() > 0)
    page->TryPrevSubpage();
  else if (_pageCounter > 0)
    PrevPage();
  Refresh();
}

void ComicsViewerGist::PrevPage() {
  --_pageCounter;
  // The page opens at its last step, so Prev retraces the order of Next. The caller must have
  // checked that _pageCounter was above 0.
  InstantiateComicPage(false);
}

void ComicsViewerGist::HandleClose() {
  if (_finished || _destroyed) return;
  // Set before the callback, so a close requested from inside it returns at once.
  _finished = true;
  // Runs from a copy, because the callback may start another comic and ShowComics would replace
  // _onFinish while it runs.
  if (auto finish = _onFinish) finish();
  if (!_destroyOnFinish) return;
  engine::Destroy(&gameObject());
  // Nothing holds the comic's pages any more: release the cached templates a second later.
  core::RoutineHelper::RunActionDelay(1.0f, [] { engine::Templates::ClearCache(); });
}

}  // namespace game
