/*
 * Feeds raw key, mouse, pointer, gamepad and sensor events into Input and checks what a reader
 * gets back, then checks the Screen and Display settings. Feed calls act at once, while NextFrame
 * ends one-frame states such as down and up. Input's state is static, so the fixture resets it
 * around each test. The Screen test has no fixture and puts its settings back by hand.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/input/Display.h"
#include "engine/input/Screen.h"

namespace {

using engine::Input;

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, KeysAreDownHeldAndUpForOneFrameEach) {
  Input::FeedKey("space", true);
  // Down and held are both true in the frame of the press; NextFrame clears the first and leaves
  // the second.
  EXPECT_TRUE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("space"));
  Input::NextFrame();
  EXPECT_FALSE(Input::GetKeyDown("space"));
  EXPECT_TRUE(Input::GetKey("space"));
  Input::FeedKey("space", false);
  EXPECT_TRUE(Input::GetKeyUp("space"));
  EXPECT_FALSE(Input::GetKey("space"));
  Input::NextFrame();
  EXPECT_FALSE(Input::GetKeyUp("space"));
  // The back key: Escape on a desktop, the device key on a phone.
  for (const char* key : {"escape", "back"}) {
    Input::FeedKey(key, true);
    EXPECT_TRUE(Input::BackPressed()) << key;
    // The release and the new frame come before the next key, so the second pass cannot succeed on
    // what the first one left.
    Input::FeedKey(key, false);
    Input::NextFrame();
    EXPECT_FALSE(Input::BackPressed()) << key;
  }
}

TEST_F(InputTest, FingersAndTheMouseAreTouchesWithPhases) {
  Input::FeedMouseButton(0, true, {10, 20});
  Input::FeedPointer(3, {100, 100}, Input::PointerAction::Down);
  ASSERT_EQ(Input::touchCount(), 2);
  // The argument of GetTouch is a place in the list, not a finger id: the mouse is finger 0 at
  // index 0, and finger 3 is at index 1.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  Input::NextFrame();
  EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Stationary);
  Input::FeedPointer(3, {130, 90}, Input::PointerAction::Move);
  EXPECT_EQ(Input::GetTouch(1).phase, engine::TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, glm::vec2(30, -10));
  Input::FeedMouseButton(0, false, {12, 22});
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  Input::NextFrame();
  ASSERT_EQ(Input::touchCount(), 1);  // ended touches last one frame
  // With the mouse touch gone, finger 3 moves from index 1 to 0. Code that follows a finger across
  // frames has to compare fingerId.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
  Input::FeedPointer(7, {1, 1}, Input::PointerAction::Move);  // a move without a down is ignored
  EXPECT_EQ(Input::touchCount(), 1);
}

TEST_F(InputTest, TiltComesFromTheSensorOrFromArrowKeysAndTheStick) {
  EXPECT_FALSE(Input::hasAccelerometer());
  EXPECT_FLOAT_EQ(Input::acceleration().z, -1.0f);  // lying flat
  Input::FeedKey("right", true);
  EXPECT_GT(Input::acceleration().x, 0.3f);
  Input::FeedKey("right", false);
  Input::FeedGamepadAxis("leftx", -1.0f);
  EXPECT_LT(Input::acceleration().x, -0.3f);
  Input::FeedGamepadAxis("leftx", 0.05f);  // inside the dead zone
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.0f);
  // Once a sensor reading has arrived, acceleration() gives that reading and no longer the stick's
  // value.
  Input::FeedAcceleration({0.2f, 0.1f, -0.97f});
  EXPECT_TRUE(Input::hasAccelerometer());
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.2f);
  Input::FeedGamepadButton("a", true);
  EXPECT_TRUE(Input::GetGamepadButtonDown("a"));
  Input::NextFrame();
  EXPECT_FALSE(Input::GetGamepadButtonDown("a"));
  EXPECT_TRUE(Input::GetGamepadButton("a"));
}

TEST(Screen, ResolutionQualityAndFrameRate) {
  engine::Screen::SetResolution(800, 600, false);
  EXPECT_EQ(engine::Screen::width(), 800);
  EXPECT_EQ(engine::Screen::safeArea(), glm::vec4(0, 0, 800, 600));
  engine::Screen::SetResolution(0, 600, false);  // ignored
  EXPECT_EQ(engine::Screen::width(), 800);
  // A desktop window keeps its size: the requested height scales the 3D render instead.
  engine::Screen::SetCurrentResolution({1920, 1080});
  engine::Screen::fullScreenHandler = [](bool) { return true; };
  engine::Screen::SetResolution(1280, 720, true);
  EXPECT_EQ(engine::Screen::width(), 800);
  // The full-screen argument of SetResolution does not switch the mode here, although the handler
  // would accept it; SetFullScreen below does.
  EXPECT_FALSE(engine::Screen::fullScreen());
  EXPECT_NEAR(engine::Screen::renderScale(), 720.0f / 1080.0f, 1e-5);
  engine::Screen::SetFullScreen(true);
  EXPECT_TRUE(engine::Screen::fullScreen());
  // These settings are static and outlive the test, so they are put back one by one.
  engine::Screen::fullScreenHandler = nullptr;
  engine::Screen::SetFullScreen(false);
  engine::Screen::SetRenderScale(1.0f);
  engine::Screen::SetCurrentResolution({0, 0});
  engine::Display::SetTargetFrameRate(30);
  EXPECT_EQ(engine::Display::targetFrameRate(), 30);
  engine::Display::SetTargetFrameRate(0);
  EXPECT_EQ(engine::Display::targetFrameRate(), -1);
  engine::Display::SetTargetFrameRate(60);
  engine::Screen::SetResolution(1280, 720, false);
}

}  // namespace
