/*
 * Decides on each pass which spots need a card and creates it under the spot. Update starts a pass
 * once the scroll has moved far enough from _lastX, and Spawn records the new scroll there. _map
 * holds the spots already handled, and buttons holds their cards as handles.
 */
#include "game/map/MissionsButtonsSpawner.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/RectTransform.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/map/MapRules.h"
#include "game/map/MissionCardContext.h"

namespace game {

void MissionsButtonsSpawner::Update() {
  engine::RectTransform* content = _content.Get();
  if (!content) return;
  if (std::abs(content->anchoredPosition.x - _lastX) < MapRules::kCardRescanDistance) return;
  Spawn();
}

void MissionsButtonsSpawner::Spawn() {
  engine::RectTransform* content = _content.Get();
  const float scrollX = content ? content->anchoredPosition.x : 0.0f;
  _lastX = scrollX;
  engine::RectTransform* view = _viewport.Get();
  const float viewWidth = view && view->size().x > 0 ? view->size().x : 1080.0f;
  const int done = Prefs::Mission ? Prefs::Mission->LastMissionIndexDone.Value() : 0;
  const auto& spots = transform().children();
  for (int i = 0; i < static_cast<int>(spots.size()); ++i) {
    if (_map.count(i)) continue;
    engine::Transform* spot = spots[static_cast<size_t>(i)];
    auto* rect = spot->gameObject().GetComponent<engine::RectTransform>();
    const float x = rect ? rect->anchoredPosition.x : 0.0f;
    if (!MapRules::WantsCard(i, x, scrollX, viewWidth, done)) continue;
    // Marked before the card is made, so a template that fails is reported once for this spot and
    // not on every pass.
    _map.insert(i);
    engine::GameObject* go = engine::Templates::Instantiate(cardTemplate, spot);
    MissionCardContext* card = go ? go->GetComponent<MissionCardContext>() : nullptr;
    if (!card) {
      engine::Log::Error("The mission card template " + cardTemplate + " has no MissionCardContext");
      continue;
    }
    buttons.emplace_back(card);
    card->Init(i + 1);
  }
}

void MissionsButtonsSpawner::Clear() {
  for (const auto& h : buttons)
    if (MissionCardContext* c = h.Get()) engine::Destroy(&c->gameObject());
  // Both collections are emptied together, since Spawn would pass over a spot left in _map and its
  // card would not come back.
  buttons.clear();
  _map.clear();
  Rescan();
}

MissionCardContext* MissionsButtonsSpawner::CardOf(int index) const {
  // A card can be gone while its handle remains, so each is tested before its Index is read.
  for (const auto& h : buttons)
    if (MissionCardContext* c = h.Get(); c && c->Index.Get() == index) return c;
  return nullptr;
}

}  // namespace game
