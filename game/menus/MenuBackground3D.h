#pragma once
// The menu's 3D background: a street corner at night built from the renderer's shapes (two streets
// meeting, houses with lit windows, a lamp post, a burning barrel, a crashed car) with the hero
// standing guard and zombies shambling out of the dark side street, seen by its own camera. The
// template "Scenery/MenuBackground3D" is an object with this component; it builds its content
// when it wakes and keeps the figures moving.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class MenuBackground3D final : public engine::Component {
 public:
  int zombies = 7;  // figures in the side street
  unsigned seed = 3;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  static void Describe(engine::meta::Members<MenuBackground3D>& m) {
    m.Field("zombies", &MenuBackground3D::zombies);
    m.Field("seed", &MenuBackground3D::seed);
  }

 private:
  struct Walker {
    engine::Handle<engine::GameObject> body;
    float speed, phase, startX, endX;
  };
  void ApplyLook();
  std::vector<Walker> _walkers;
  engine::Handle<engine::Transform> _camera;
  float _time = 0;
};

void RegisterMenuBackground3D();

}  // namespace game
