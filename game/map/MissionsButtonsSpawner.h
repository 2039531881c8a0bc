#pragma once
// Creates the map's mission cards as they come into view: on the parent of the spots (one child
// per mission, child 0 = mission 1), every frame it reads the scroll and, when the map has moved,
// gives each spot near the view (and the spots of the last won and the current mission) its card.
// Cards stay until the map goes.
#include <set>
#include <string>
#include <vector>

#include "engine/meta/Members.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class RectTransform;
}

namespace game {

class MissionCardContext;

class MissionsButtonsSpawner final : public engine::Component {
 public:
  static constexpr const char* kCardTemplate = "Gists/MenuScene/MissionCardGist";
  std::string TypeName() const override { return "MissionsButtonsSpawner"; }

  // The scrolled content (its anchored x is the scroll); set by the map.
  engine::Handle<engine::RectTransform> _content;
  // The view's width in canvas units (read from the map's viewport).
  engine::Handle<engine::RectTransform> _viewport;
  std::string cardTemplate = kCardTemplate;

  // One pass now (as a frame does), whether or not the map moved.
  void Spawn();
  // Forgets the last scroll, so the next frame looks again.
  void Rescan() { _lastX = 1000000.0f; }
  // Removes every card (the map's cards are otherwise kept while it lives), and looks again.
  void Clear();
  const std::vector<engine::Handle<MissionCardContext>>& Cards() const { return buttons; }
  MissionCardContext* CardOf(int index) const;  // the card of mission `index` (1-based), or null
  int CardCount() const { return static_cast<int>(_map.size()); }

  void Update() override;

  static void Describe(engine::meta::Members<MissionsButtonsSpawner>& m) {
    m.Field("cardTemplate", &MissionsButtonsSpawner::cardTemplate);
  }

 private:
  float _lastX = 1000000.0f;
  std::vector<engine::Handle<MissionCardContext>> buttons;
  std::set<int> _map;  // spots that have a card
};

}  // namespace game
