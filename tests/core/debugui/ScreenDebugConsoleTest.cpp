/*
 * Drives the on-screen debug console through a running engine, with logging, layout and pointer
 * input. The fixture registers the console, the first log call creates it, a frame refreshes its
 * visible lines, and a canvas update provides the rectangles that the tests measure and press. Log
 * lines and the overlay switch are static, so they are set before each test and the overlay is
 * turned off afterwards.
 */
#include "core/debugui/ScreenDebugConsole.h"

#include <gtest/gtest.h>

#include "core/timing/ScreenDebug.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterUiComponents();
    // The expected sizes and the pointer positions below are worked out from this 1280 by 720
    // screen.
    engine::Screen::SetSize(1280, 720);
    engine::SceneManager::RegisterBuilder("ConsoleTest", [](engine::Scene&) {});
    engine::EngineConfig cfg;
    cfg.firstScene = "ConsoleTest";
    eng = std::make_unique<engine::Engine>(cfg);
    eng->Frame();
    // Lines logged by earlier tests would shift the expected line positions.
    core::ScreenDebug::Clear();
    core::ScreenDebugConsole::Register();
    core::ScreenDebugConsole::SetOverlayOn(true);
  }
  void TearDown() override {
    core::ScreenDebugConsole::SetOverlayOn(false);
    core::ScreenDebug::EnsureConsole = nullptr;
    eng.reset();
  }
  // Finds the part by its path below the console object. The console must exist already, so log
  // something first.
  engine::RectTransform& Rect(const char* path) {
    auto* c = engine::SceneManager::FindObjectOfType<core::ScreenDebugConsole>();
    return engine::RectOf(c->transform().Find(path)->gameObject());
  }
  std::unique_ptr<engine::Engine> eng;
};

TEST_F(ConsoleTest, FirstLogCreatesAConsoleThatFollowsTheNewestLines) {
  EXPECT_EQ(engine::SceneManager::FindObjectOfType<core::ScreenDebugConsole>(), nullptr);
  for (int i = 1; i <= 6; ++i) core::ScreenDebug::Log("message " + std::to_string(i));
  auto* c = engine::SceneManager::FindObjectOfType<core::ScreenDebugConsole>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->gameObject().name(), "ScreenDebug");
  EXPECT_EQ(c->gameObject().scene(), &engine::SceneManager::PersistentScene());
  eng->Frame();
  auto lines = c->VisibleLines();
  ASSERT_EQ(lines.size(), 4u);
  // Four of the six messages are visible, so the first line is message 3 with number n - 3.
  int n = core::ScreenDebug::Counter();  // messages are numbered for the whole process
  EXPECT_EQ(lines[0], std::to_string(n - 3) + ":message 3");
  EXPECT_EQ(lines[3], std::to_string(n) + ":message 6");
  // The box: half the screen wide, 0.3 high, above the 0.08-high button row.
  engine::Canvas::ForceUpdateCanvases();
  auto& box = Rect("ScreenDebugCanvas/Box");
  // In worldRect, x and y are the corner, z the width and w the height: 1280 / 2 = 640 wide, 0.3 *
  // 720 = 216 high, starting at 0.08 * 720 = 57.6.
  EXPECT_NEAR(box.worldRect.z, 640, 0.01);
  EXPECT_NEAR(box.worldRect.w, 0.3f * 720, 0.01);
  EXPECT_NEAR(box.worldRect.y, 0.08f * 720, 0.01);
  auto* text = Rect("ScreenDebugCanvas/Box/Line0").gameObject().GetComponent<engine::Text>();
  // 0.03888889 * 720 gives a font size of 28.
  EXPECT_NEAR(text->fontSize, 0.03888889f * 720, 1e-3);
  EXPECT_FLOAT_EQ(text->color.r, 1.0f);
}

TEST_F(ConsoleTest, ButtonsScrollFollowAndClear) {
  for (int i = 1; i <= 10; ++i) core::ScreenDebug::Log("m" + std::to_string(i));
  eng->Frame();
  auto* c = engine::SceneManager::FindObjectOfType<core::ScreenDebugConsole>();
  engine::Canvas::ForceUpdateCanvases();
  auto center = [&](const char* name) {
    auto& r = Rect((std::string("ScreenDebugCanvas/Buttons/") + name).c_str());
    return glm::vec2(r.worldRect.x + r.worldRect.z / 2, r.worldRect.y + r.worldRect.w / 2);
  };
  // Holding "up" for three frames scrolls three lines up and stops following.
  engine::Input::FeedPointer(1, center("up"), engine::Input::PointerAction::Down);
  // Each turn handles the held pointer, runs the frame and then closes the input frame, so one
  // turn scrolls one line.
  for (int i = 0; i < 3; ++i) {
    engine::EventSystem::Process();
    eng->Frame();
    engine::Input::NextFrame();
  }
  engine::Input::FeedPointer(1, center("up"), engine::Input::PointerAction::Up);
  engine::EventSystem::Process();
  engine::Input::NextFrame();
  // Ten lines with four visible put the first line at 6 while following; three steps up leave 3,
  // which is "m4" counting from zero.
  EXPECT_EQ(c->firstLine(), 6 - 3);
  EXPECT_FALSE(c->following());
  eng->Frame();
  EXPECT_TRUE(c->VisibleLines()[0].ends_with(":m4")) << c->VisibleLines()[0];
  c->ScrollBy(-100);
  EXPECT_EQ(c->firstLine(), 0);
  c->JumpToEnd();
  EXPECT_TRUE(c->following());
  core::ScreenDebug::Log("m11");
  eng->Frame();
  // Following again, so the new message is in the last of the four rows after one frame.
  EXPECT_EQ(c->VisibleLines()[3], std::to_string(core::ScreenDebug::Counter()) + ":m11");
  c->ToggleFollow();
  EXPECT_FALSE(c->following());
  // "clr" empties the list and removes the console.
  engine::Input::FeedPointer(1, center("clr"), engine::Input::PointerAction::Down);
  engine::EventSystem::Process();
  engine::Input::NextFrame();
  engine::Input::FeedPointer(1, center("clr"), engine::Input::PointerAction::Up);
  engine::EventSystem::Process();
  engine::Input::NextFrame();
  EXPECT_TRUE(core::ScreenDebug::Lines().empty());
  // The lines are gone right after the click; the console object is looked for only after another
  // frame.
  eng->Frame();
  EXPECT_EQ(engine::SceneManager::FindObjectOfType<core::ScreenDebugConsole>(true), nullptr);
}

TEST_F(ConsoleTest, HiddenWhileTheOverlayIsOff) {
  core::ScreenDebugConsole::SetOverlayOn(false);
  core::ScreenDebug::Log("quiet");
  eng->Frame();
  // Height 20 lies within the 57.6-high button row, so this point hits the console when it is
  // shown.
  EXPECT_EQ(engine::Canvas::RaycastAll({640, 20}).size(), 0u);
  core::ScreenDebugConsole::SetOverlayOn(true);
  // No frame runs in between: switching the overlay on takes effect at once.
  EXPECT_GT(engine::Canvas::RaycastAll({640, 20}).size(), 0u);
}

}  // namespace
