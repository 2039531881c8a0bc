/*
 * Checks how sound effects choose and play clips, how volume and pan values are mapped, and when
 * the run music switches between its calm and intense tracks. The effect tests seed the shared
 * random generator where the draws matter, so their results repeat. The music tests run a headless
 * world in steps of 0.1 s and feed the player through two static hooks, one for the danger score
 * and one for the time of the last attack. In those tests the order of setting a value and
 * advancing the clock decides which re-check sees it.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "game/sound/InteractiveMusicPlayer.h"
#include "game/sound/Music.h"
#include "game/sound/Random2DSound.h"
#include "game/sound/SoundEffect.h"
#include "game/sound/SoundExtension.h"
#include "game/sound/SoundSettings.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace game {
namespace {

// The default of 2205 mono frames at 22050 Hz is 0.1 s of zero samples.
SoundClip MakeClip(const std::string& name, int frames = 2205) {
  return {name, engine::AudioClip::FromSamples(name, 1, 22050, std::vector<int16_t>(frames, 0))};
}

TEST(SoundEffectTest, SilenceFollowsTheDrawnInteger) {
  for (int probability : {0, 1, 50}) {
    SoundEffect e;
    e.clips = {MakeClip("a")};
    e.silentProbability = probability;
    engine::Random::InitState(1234);
    // A copy of the freshly seeded generator, which replays the numbers GetClip will draw. The two
    // stay in step only while GetClip draws exactly as the mirror does, so an extra draw there
    // would break the comparison.
    engine::RandomGenerator mirror = engine::Random::Shared();
    for (int n = 0; n < 300; ++n) {
      // A draw equal to the probability is still silent: at 50, a draw of 50 silences and 51
      // plays. At 0 the mirror draws nothing and no call may be silent, not even for a draw of 0.
      const bool silent = probability > 0 && probability >= mirror.Range(0, 100);
      EXPECT_EQ(e.GetClip() == nullptr, silent) << probability;
    }
  }
}

TEST(SoundEffectTest, ShuffledClipsPlayOncePerPassInFreshOrders) {
  SoundEffect e;
  e.clips = {MakeClip("a"), MakeClip("b"), MakeClip("c")};
  e.shufflePlayback = true;
  engine::Random::InitState(99);
  std::set<std::string> orders;
  for (int pass = 0; pass < 12; ++pass) {
    std::set<std::string> seen;
    std::string order;
    for (int k = 0; k < 3; ++k) {
      auto clip = e.GetClip();
      ASSERT_TRUE(clip);
      seen.insert(clip->name);
      order += clip->name;
    }
    // Three calls make one pass, and a clip repeated within a pass would leave fewer than three
    // names in the set. Across the 12 passes at least two orders must differ.
    EXPECT_EQ(seen.size(), 3u) << order;
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 1u);
  SoundEffect none;
  EXPECT_EQ(none.GetClip(), nullptr);
}

TEST(SoundEffectTest, PlayOnASource) {
  enginetest::HeadlessWorld world([](engine::Scene&) {
    auto* go = engine::GameObject::Create("Speaker");
    go->AddComponent<engine::AudioSource>();
  });
  auto* source = engine::GameObject::Find("Speaker")->GetComponent<engine::AudioSource>();
  engine::LogCapture log;
  EXPECT_EQ(SoundExtension::Play(*source, static_cast<SoundEffect*>(nullptr)), nullptr);
  EXPECT_TRUE(log.Contains("null SoundEffect at Speaker", engine::LogLevel::Warning));
  SoundEffect single;
  single.clips = {MakeClip("shot")};
  // The third argument ends up as the pitch of the source, and the clip is assigned to the source
  // itself.
  EXPECT_TRUE(SoundExtension::Play(*source, &single, 0.5f));
  EXPECT_EQ(source->clip->name, "shot");
  EXPECT_FLOAT_EQ(source->pitch, 0.5f);
  SoundEffect multi;
  multi.clips = {MakeClip("casing")};
  multi.allowMultySound = true;
  multi.pitchVariation = {0.9f, 1.1f};
  SoundExtension::Play(*source, &multi);
  // An effect that allows several sounds plays as a one-shot, so the assigned clip is still "shot"
  // and only the one-shot count grows. Its pitch is drawn from the variation range.
  EXPECT_EQ(source->clip->name, "shot");
  EXPECT_EQ(source->oneShotCount(), 1);
  EXPECT_GE(source->pitch, 0.9f);
  EXPECT_LE(source->pitch, 1.1f);
}

TEST(SoundSettingsTest, LevelsInDecibels) {
  struct Case {
    float v, db;
  };
  // The audible cases lie on 25 * v - 25, so 0.04 gives -24 and 0.5 gives -12.5. At 0.03 and below
  // the level drops straight to -80.
  for (Case c : {Case{0, -80}, Case{0.03f, -80}, Case{0.04f, -24}, Case{0.5f, -12.5f}, Case{1, 0}}) {
    EXPECT_FLOAT_EQ(SoundSettings::Level(c.v), c.db) << c.v;
  }
}

TEST(SoundSettingsTest, SidePanAndMenuTracks) {
  Random2DSoundNew side;
  struct Case {
    float drawn, pan;
  };
  // The magnitude is raised to at least 0.75 and the sign is kept, so -0.2 becomes -0.75 while 0.9
  // stays. A draw of exactly 0 counts as the right side.
  for (Case c : {Case{-1, -1}, Case{-0.75f, -0.75f}, Case{-0.2f, -0.75f}, Case{0, 0.75f}, Case{0.74f, 0.75f},
                 Case{0.75f, 0.75f}, Case{0.9f, 0.9f}}) {
    EXPECT_FLOAT_EQ(side.Pan(c.drawn), c.pan) << c.drawn;
  }
  // With a single track there is nothing else to choose, so it may repeat. With three, the last
  // one must never come again at once.
  EXPECT_EQ(Music::NextTrack(1, 0), 0);
  int last = 0;
  for (int i = 0; i < 200; ++i) {
    const int n = Music::NextTrack(3, last);
    EXPECT_NE(n, last);
    last = n;
  }
}

// A run music rig on the virtual clock (frames of 0.1 s), with the danger score set by the test.
class RunMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<enginetest::HeadlessWorld>(
        [this](engine::Scene&) {
          auto* root = engine::GameObject::Create("RunMusic");
          for (const char* name : {"Power", "Ambient"}) {
            auto* child = engine::GameObject::Create(name);
            child->transform().SetParent(&root->transform());
            child->AddComponent<engine::AudioSource>();
            child->AddComponent<engine::AudioLowPassFilter>();
          }
          player = root->AddComponent<InteractiveMusicPlayer>();
          InteractiveMusicPlayer::DangerScore = [this] { return danger; };
          InteractiveMusicPlayer::LastHottestSituation = [this] { return lastAttack; };
        },
        0.1);
  }
  // Both hooks capture the fixture, so they are cleared, but only after the world whose player
  // calls them is gone.
  void TearDown() override {
    world.reset();
    InteractiveMusicPlayer::DangerScore = nullptr;
    InteractiveMusicPlayer::LastHottestSituation = nullptr;
  }
  // Steps until the game clock reaches `t` seconds since level load.
  void RunTo(double t) {
    while (engine::Time::timeSinceLevelLoad < t - 1e-6) world->Frames(1);
  }
  std::unique_ptr<enginetest::HeadlessWorld> world;
  InteractiveMusicPlayer* player = nullptr;
  float danger = 0;
  // Far enough in the past that no attack counts as recent when the clock starts at 0.
  double lastAttack = -100;
};

TEST_F(RunMusicTest, ThresholdsSweepsAndRecheckTimes) {
  world->Frames(1);
  EXPECT_LE(player->PowerSourceFilter()->cutoffFrequency(), 10);  // the filter's floor
  EXPECT_FLOAT_EQ(player->AmbientSourceFilter()->cutoffFrequency(), 20000);
  // Hovering between the thresholds never switches; calm re-checks every 0.5 s.
  danger = 1499;
  RunTo(3);
  EXPECT_FALSE(player->isPower);
  const double calmNext = player->_nextTryRefreshTime;
  EXPECT_LE(calmNext - engine::Time::timeSinceLevelLoad, 0.5 + 1e-6);
  // An attack request in the last 2 s adds 400: intense, next check 14 s later.
  lastAttack = engine::Time::timeSinceLevelLoad;
  // The score stays at 1499, which alone was not enough. With the 400 added it is 1899, and the
  // next calm check switches to intense.
  RunTo(calmNext + 0.1);
  ASSERT_TRUE(player->isPower);
  // Taking the 14 s hold back off the next check time gives the moment of the switch, from which
  // the later times are measured.
  const double switched = player->_nextTryRefreshTime - 14;
  RunTo(switched + 4.2);  // the 4 s sweep has opened the intense track and closed the calm one
  EXPECT_NEAR(player->PowerSourceFilter()->cutoffFrequency(), 20000, 1);
  EXPECT_LE(player->AmbientSourceFilter()->cutoffFrequency(), 10);
  danger = 0;
  RunTo(switched + 13.8);
  EXPECT_TRUE(player->isPower) << "no re-check before 14 s";
  danger = 701;
  // The danger of 0 was never looked at, because the hold ran until 14 s. By then it is 701, just
  // enough to stay intense, whereas 700 lets go at the following check. The 0.11 tolerances cover
  // one frame of 0.1 s.
  RunTo(switched + 14.3);
  EXPECT_TRUE(player->isPower);
  EXPECT_NEAR(player->_nextTryRefreshTime - (switched + 14), 6, 0.11) << "intense re-checks after 6 s";
  danger = 700;
  const double calmAt = player->_nextTryRefreshTime;
  RunTo(calmAt + 0.1);
  EXPECT_FALSE(player->isPower);
  EXPECT_NEAR(player->_nextTryRefreshTime - calmAt, 10, 0.11);
}

}  // namespace
}  // namespace game
