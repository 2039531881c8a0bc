#pragma once
// The menu's background: a 3D street corner at night (created on first need from the template
// "Scenery/MenuBackground3D", as a child of the switcher) or a flat picture. The scene's fog is on
// exactly while the 3D background shows.
#include <string>

#include "engine/meta/Members.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class GameObject;
}

namespace game {

class MenuBackgroundSwitcher final : public engine::Component {
 public:
  static constexpr const char* kTemplate3D = "Scenery/MenuBackground3D";

  engine::ChildRef<engine::GameObject> _bg2D;

  // Uses the 3D background (true) or the flat one; nothing when already in that mode, except on the
  // first call.
  void SetMode(bool use3D);
  // Shows or hides the 3D background; it is created only to be shown.
  void Set3DActive(bool isActive);
  bool IsActive3D() const { return _isActive3D; }
  engine::GameObject* Background3D() const { return _bg3D.Get(); }

  static void Describe(engine::meta::Members<MenuBackgroundSwitcher>& m) {
    m.Field("_bg2D", &MenuBackgroundSwitcher::_bg2D);
  }

 private:
  engine::Handle<engine::GameObject> _bg3D;
  bool _isActive3D = false;
  bool _first = true;
};

}  // namespace game
