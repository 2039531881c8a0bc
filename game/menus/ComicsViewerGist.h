#pragma once
// The comics viewer (an addon of the menu and of the first launch): shows one live copy of the
// current page of a comic, steps through the page's steps and then through the pages, forward and
// back, and reports the end. Once its finish has run it ignores the controls until the next comic;
// a viewer destroyed at its finish never refreshes again.
#include <functional>
#include <string>
#include <vector>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/StringJet.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Handle.h"

namespace game {

class ComicsPageSubgist;

class ComicsViewerGist final : public core::AddonGist {
 public:
  core::BoolJet _prevAvailable;
  core::StringJet _comicText;
  // Where page copies are placed (a child of the template).
  engine::ChildRef<engine::Transform> _pagesRoot;

  // Starts a comic: `pages` are the page templates' paths, in order (at least one).
  void ShowComics(std::vector<std::string> pages, std::function<void()> onFinish, bool destroyOnFinish);
  void HandleNext();
  void HandlePrev();
  void HandleClose();
  void NextPage();
  void PrevPage();
  void InstantiateComicPage(bool toFirstPage);

  ComicsPageSubgist* Page() const { return _instancePage.Get(); }
  int PageCounter() const { return _pageCounter; }
  bool Finished() const { return _finished; }

  static void Describe(engine::meta::Members<ComicsViewerGist>& m);

 protected:
  void HandleAwake() override;
  void HandleDestroy() override;

 private:
  void Refresh();
  std::vector<std::string> _pages;
  std::function<void()> _onFinish;
  engine::Handle<ComicsPageSubgist> _instancePage;
  int _pageCounter = 0;
  bool _destroyOnFinish = false;
  bool _finished = false;
  bool _destroyed = false;
};

}  // namespace game
