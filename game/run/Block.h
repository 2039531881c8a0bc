#pragma once
// A level block: a template 38 m long along Z with its buildings, props, shelters and spawn points.
// Placed by the level spawner from the block pool; goes back to the pool once the player has left it.
#include <memory>
#include <string>

#include "core/pool/TemplateRef.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace game {

// What planning needs of a block template: its widths and roles (read once per template).
struct BlockInfo {
  std::string path;  // template path
  std::string name;  // the name its objects carry
  float entryWidth = 1;
  float exitWidth = 1;
  float width = 1;
  bool isStartBlock = false;
  bool isMiddleBlock = true;
  bool isEndBlock = false;
  bool carSpot = false;  // has the spawn root "SpawnRoot_5", where the car of a car mission may stand
  core::TemplateRef templ;

  bool CanConnectTo(const BlockInfo& next) const { return exitWidth <= next.entryWidth; }
};

class Block final : public engine::Component {
 public:
  float entryWidth = 1;
  float exitWidth = 1;
  int index = -1;  // running index of the placed instance
  bool isEndBlock = false;
  bool isMiddleBlock = true;
  bool isStartBlock = false;
  float width = 1;  // lateral extent of the spawnable street

  bool CanConnectTo(const Block& next) const { return exitWidth <= next.entryWidth; }
  // Whether the player, at `playerZ`, has left a block standing at `blockZ`.
  static bool IsPassed(float playerZ, float blockZ);

  void Update() override;
  void OnDisable() override;

  static void Describe(engine::meta::Members<Block>& m) {
    m.Field("entryWidth", &Block::entryWidth);
    m.Field("exitWidth", &Block::exitWidth);
    m.Field("isEndBlock", &Block::isEndBlock);
    m.Field("isMiddleBlock", &Block::isMiddleBlock);
    m.Field("isStartBlock", &Block::isStartBlock);
    m.Field("width", &Block::width);
  }
};

}  // namespace game
