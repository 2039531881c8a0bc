/*
 * Checks tweens by stepping a real Engine frame by frame and comparing values with what the
 * elapsed time should give. One frame advances a sixtieth of a second, so 30 frames make 0.5 s;
 * where a tween has to be finished, the counts go a frame beyond its end, so that rounding cannot
 * leave it short. Tweens and the time scale are static state, so the fixture clears both before it
 * drops the engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineConfig{});
    SceneManager::RegisterBuilder("TweenTest", [](Scene&) {});
    SceneManager::LoadScene("TweenTest");
    engine_->Frame();
    go_ = GameObject::Create("Target");
  }
  void TearDown() override {
    Tweens::KillAll();
    Time::SetTimeScale(1);
    engine_.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
  }
  std::unique_ptr<Engine> engine_;
  GameObject* go_ = nullptr;
};

TEST_F(TweenTest, GameTimeFollowsTheTimeScaleAndRealTimeDoesNot) {
  float game = 0, real = 0;
  bool gameDone = false, realDone = false;
  Tweens::Value(0, 1, 1, [&](float v) { game = v; }).SetEase(Ease::Linear).OnComplete([&] {
    gameDone = true;
  });
  Tweens::Value(0, 1, 1, [&](float v) { real = v; }).SetEase(Ease::Linear).SetUnscaled().OnComplete([&] {
    realDone = true;
  });
  Time::SetTimeScale(0.5f);
  Frames(30);  // 0.5 s of real time
  EXPECT_NEAR(game, 0.25f, 0.02f);
  EXPECT_NEAR(real, 0.5f, 0.02f);
  // After 61 frames the real-time tween has passed its 1 s, while the game-time one has had about
  // 0.51 s and is only half done.
  Frames(31);
  EXPECT_TRUE(realDone);
  EXPECT_FLOAT_EQ(real, 1);
  EXPECT_FALSE(gameDone);
  Time::SetTimeScale(0);  // paused: game tweens wait
  Frames(120);
  EXPECT_FALSE(gameDone);
  Time::SetTimeScale(1);
  Frames(31);
  EXPECT_TRUE(gameDone);
  EXPECT_FLOAT_EQ(game, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TransformTweensEaseDelayAndComplete) {
  auto& t = go_->transform();
  int completed = 0;
  Tweens::Move(t, {0, 0, 10}, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] { ++completed; });
  Tweens::Scale(t, 2, 0.5f).SetEase(Ease::InQuad);
  Tweens::Rotate(t, {0, 90, 0}, 0.5f).SetEase(Ease::Linear);
  Frames(15);                                   // 0.25 s
  EXPECT_EQ(t.position().z, 0);                 // still in its delay
  EXPECT_NEAR(t.localScale().x, 1.25f, 0.03f);  // 1 + 0.5^2
  EXPECT_NEAR(t.eulerAngles().y, 45, 1);
  Frames(45);  // 1 s: 0.5 s into the move
  EXPECT_NEAR(t.position().z, 5, 0.2f);
  EXPECT_FLOAT_EQ(t.localScale().x, 2);
  Frames(31);
  EXPECT_FLOAT_EQ(t.position().z, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillRestartLoopsAndDestroyedTargets) {
  auto& t = go_->transform();
  float v = 0;
  int kills = 0;
  auto tween = Tweens::Keep(
      Tweens::Value(0, 10, 1, [&](float x) { v = x; }).SetEase(Ease::Linear).OnKill([&] { ++kills; }));
  Frames(30);
  tween->Kill();
  float at = v;
  Frames(30);
  EXPECT_EQ(v, at);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_EQ(kills, 1);
  // Restart works on a killed tween that is still held, and puts v back to 0 at once, with no
  // frame in between.
  tween->Restart();
  EXPECT_EQ(v, 0);
  Frames(61);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_TRUE(tween->IsComplete());

  // Yoyo loops come back; Kill by target and by complete jump to the end.
  float y = 0;
  Tweens::Value(0, 1, 0.5f, [&](float x) { y = x; }).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  // 31 frames are about 0.517 s, so the way back has run for 0.017 of its 0.5 s: 1 - 0.033 is
  // about 0.97.
  Frames(31);
  EXPECT_NEAR(y, 0.97f, 0.05f);
  Frames(30);
  EXPECT_FLOAT_EQ(y, 0);

  Tweens::MoveX(t, 4, 2);
  // No frame has run since MoveX, so x can be 4 only because Kill with true jumps to the end; the
  // result is the number of tweens ended.
  EXPECT_EQ(Tweens::Kill(&t, true), 1);
  EXPECT_FLOAT_EQ(t.position().x, 4);

  auto* other = GameObject::Create("Other");
  Tweens::Move(other->transform(), {1, 1, 1}, 1);
  Destroy(other);
  Frames(3);  // no crash: the tween ends with its target
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, PathsAndShakes) {
  auto& t = go_->transform();
  // The path begins at the current position, the origin, which is not in the list of points.
  Tweens::Path(t, {{0, 0, 4}, {4, 0, 4}}, 1, PathType::Linear);
  Frames(30);
  EXPECT_NEAR(t.position().z, 4, 0.15f);  // half of the 8 m path: the corner
  EXPECT_NEAR(t.position().x, 0, 0.15f);
  Frames(31);
  EXPECT_NEAR(t.position().x, 4, 1e-4f);

  glm::vec3 origin = t.localPosition();
  bool moved = false;
  // The strength on z is 0, so z has to stay exact while x may swing by at most 0.5.
  Tweens::ShakePosition(t, 0.5f, {0.5f, 0.5f, 0}, 20).OnUpdate([&] {
    glm::vec3 d = t.localPosition() - origin;
    if (glm::length(d) > 1e-3f) moved = true;
    EXPECT_LE(std::abs(d.x), 0.5f);
    EXPECT_EQ(d.z, 0);
  });
  Frames(31);
  EXPECT_TRUE(moved);
  EXPECT_EQ(t.localPosition(), origin);  // back where it started
}

}  // namespace
}  // namespace engine
