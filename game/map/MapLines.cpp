/*
 * Collects the anchored positions of the spots found under this object's parent into the polyline
 * beside it. Children without a RectTransform are skipped, and a missing spots parent or polyline
 * is logged and leaves the old points.
 */
#include "game/map/MapLines.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PagingLayout.h"
#include "engine/ui/RectTransform.h"

namespace game {

void MapLines::Build() {
  engine::Transform* parent = transform().parent();
  engine::Transform* spots = parent ? parent->Find(_locationsPath) : nullptr;
  auto* line = gameObject().GetComponent<engine::Polyline>();
  if (!spots || !line) {
    engine::Log::Error("MapLines on " + gameObject().name() + " has no spots (" + _locationsPath +
                       ") or no Polyline");
    return;
  }
  // Emptied first so that a repeated Build does not double the road.
  line->points.clear();
  for (engine::Transform* spot : spots->children())
    if (auto* r = spot->gameObject().GetComponent<engine::RectTransform>())
      line->points.push_back(r->anchoredPosition + Offset);
}

}  // namespace game
