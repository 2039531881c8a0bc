/*
 * Swaps the menu between a flat picture and a 3D scene, with the fog following the mode. SetMode
 * drives the change, and Set3DActive makes the 3D object when first shown, then only toggles it.
 */
#include "game/menus/MenuBackgroundSwitcher.h"

#include "engine/base/Log.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace game {

void MenuBackgroundSwitcher::SetMode(bool use3D) {
  // _isActive3D starts false, so without _first an opening request for the flat picture would be
  // ignored.
  if (!_first && use3D == _isActive3D) return;
  _first = false;
  _isActive3D = use3D;
  if (auto* flat = _bg2D.Get()) flat->SetActive(!use3D);
  Set3DActive(use3D);
  engine::RenderSettings::fog = use3D;
}

void MenuBackgroundSwitcher::Set3DActive(bool isActive) {
  engine::GameObject* bg = _bg3D.Get();
  if (!bg) {
    if (!isActive) return;
    bg = engine::Templates::Instantiate(kTemplate3D, &transform());
    if (!bg) {
      engine::Log::Error(std::string("The menu background template ") + kTemplate3D + " is missing");
      return;
    }
    _bg3D = engine::Handle<engine::GameObject>(bg);
  }
  bg->SetActive(isActive);
}

}  // namespace game
