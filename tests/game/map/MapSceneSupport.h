#pragma once
// The menu's screen root on a full-screen canvas, as the menu scene holds it, for the map's tests
// and benchmark (the map lays out against the canvas).
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace maptest {

template <class Root>
Root* AddScreensOnCanvas(engine::Scene& scene) {
  auto* canvas = engine::GameObject::Create("Canvas", &scene);
  canvas->AddComponent<engine::Canvas>();
  engine::RectOf(*canvas).SetFill();
  auto* screens = engine::GameObject::Create("Screens", &scene);
  screens->transform().SetParent(&canvas->transform(), false);
  engine::RectOf(*screens).SetFill();
  return screens->AddComponent<Root>();
}

}  // namespace maptest
