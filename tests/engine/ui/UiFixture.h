/*
 * Gives each interface test a running engine with an empty scene and one canvas, whose transform
 * is the parent for the test's objects. Input, event and screen state is static, so it is reset
 * before every test. A test builds its objects, calls Layout() to bring the world rectangles up to
 * date and then feeds pointer actions at points taken from them.
 */
#pragma once
// A headless canvas with fed pointer input, for the interface tests.
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFactory.h"

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterUiComponents();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::Screen::SetSafeArea({0, 0, 0, 0});
    engine::Screen::SetSize(1280, 720);
    engine::SceneManager::RegisterBuilder("UiTest", [](engine::Scene&) {});
    engine::EngineConfig cfg;
    cfg.firstScene = "UiTest";
    eng = std::make_unique<engine::Engine>(cfg);
    // The first frame builds the empty scene, so the canvas made next has a scene to live in.
    eng->Frame();
    canvas = engine::Ui::CreateCanvas("Canvas");
    root = &canvas->transform();
  }
  void TearDown() override {
    eng.reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
  }
  void Layout() { engine::Canvas::ForceUpdateCanvases(); }
  // Each action is processed and its input frame closed before the next, so a press and its
  // release never share a frame.
  void Feed(glm::vec2 p, engine::Input::PointerAction a, int finger = 1) {
    engine::Input::FeedPointer(finger, p, a);
    engine::EventSystem::Process();
    engine::Input::NextFrame();
  }
  void Down(glm::vec2 p) { Feed(p, engine::Input::PointerAction::Down); }
  void Move(glm::vec2 p) { Feed(p, engine::Input::PointerAction::Move); }
  void Up(glm::vec2 p) { Feed(p, engine::Input::PointerAction::Up); }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }
  // Presses at `from`, moves to `to` in `steps` frames and releases there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 5, bool release = true) {
    Down(from);
    // The last move lands exactly on the target: a drag of 150 in 5 steps moves 30 at a time. The
    // cast avoids integer division, which would give 0 until the last step.
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
    if (release) Up(to);
  }
  static glm::vec2 Center(engine::RectTransform& r) {
    return {r.worldRect.x + r.worldRect.z / 2, r.worldRect.y + r.worldRect.w / 2};
  }

  std::unique_ptr<engine::Engine> eng;
  engine::Canvas* canvas = nullptr;
  engine::Transform* root = nullptr;
};
