/*
 * Steps through one page by moving _counter over _subpages and rebuilding the whole picture each
 * time. Each move ends in ShowCurrentSubpage, which hides all children and then shows those the
 * step names, so going back works like going forward.
 */
#include "game/menus/ComicsPageSubgist.h"

#include "core/lang/LangConverter.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace game {

void ComicsPageSubgist::DisableAllPageElements() {
  for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
}

void ComicsPageSubgist::ShowCurrentSubpage() {
  DisableAllPageElements();
  if (_subpages.empty()) {
    engine::Log::Error("The comic page " + gameObject().name() + " has no steps");
    _comicText.clear();
    return;
  }
  const game::Subpage& step = _subpages[static_cast<size_t>(_counter)];
  _comicText = core::LangConverter::Localized(step.LangKey);
  for (const std::string& name : step.EnableGo) {
    if (engine::Transform* t = transform().Find(name))
      t->gameObject().SetActive(true);
    else
      engine::Log::Error("The comic page " + gameObject().name() + " has no element " + name);
  }
}

void ComicsPageSubgist::First() {
  _counter = 0;
  ShowCurrentSubpage();
}

void ComicsPageSubgist::Last() {
  // An empty page would give -1 here, so the counter is held at 0.
  _counter = std::max(0, Count() - 1);
  ShowCurrentSubpage();
}

bool ComicsPageSubgist::TryNextSubpage() {
  // With three steps the last move is from 1 to 2; an empty page compares 0 with -1 and refuses.
  if (_counter >= Count() - 1) return false;
  ++_counter;
  ShowCurrentSubpage();
  return true;
}

bool ComicsPageSubgist::TryPrevSubpage() {
  if (_counter <= 0) return false;
  --_counter;
  ShowCurrentSubpage();
  return true;
}

}  // namespace game
