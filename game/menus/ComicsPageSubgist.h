#pragma once
// One comic page (the root component of a page template): the steps in which its panels and
// balloons appear, each with a caption. Every step names the direct children of the page that are
// visible at that step; the others are hidden.
#include <string>
#include <vector>

#include "core/gist/BaseGist.h"
#include "engine/meta/Members.h"

namespace game {

struct Subpage {
  std::string LangKey;                // the caption's language key
  std::vector<std::string> EnableGo;  // names of the page's children shown at this step

  static void Describe(engine::meta::Members<Subpage>& m) {
    m.Field("LangKey", &Subpage::LangKey);
    m.Field("EnableGo", &Subpage::EnableGo);
  }
};

class ComicsPageSubgist final : public core::BaseSubgist {
 public:
  std::vector<game::Subpage> _subpages;

  // The localized caption of the current step.
  const std::string& ComicText() const { return _comicText; }
  int Subpage() const { return _counter; }
  int Count() const { return static_cast<int>(_subpages.size()); }

  void First();
  void Last();
  bool TryNextSubpage();
  bool TryPrevSubpage();
  void ShowCurrentSubpage();
  void DisableAllPageElements();

  static void Describe(engine::meta::Members<ComicsPageSubgist>& m) {
    m.Field("_subpages", &ComicsPageSubgist::_subpages);
  }

 private:
  int _counter = 0;
  std::string _comicText;
};

}  // namespace game
