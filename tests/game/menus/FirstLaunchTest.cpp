// The first launch: the quality chosen from the frame rate measured on the monotonic clock.
#include <gtest/gtest.h>

#include "game/data/Prefs.h"
#include "game/data/SettingsPrefs_v1.h"
#include "game/menus/FirstLaunchSceneGist.h"
#include "game/menus/PrivacyPolicyGist.h"
#include "tests/game/menus/MenuSupport.h"

namespace menutest {
namespace {

using game::EQualityLevel;
using game::PrivacyPolicyGist;

TEST(FirstLaunchQuality, FramesPerSecondChooseTheQuality) {
  struct Case {
    double frames, seconds;
    EQualityLevel level;
  };
  for (const Case& c : {Case{600, 10, EQualityLevel::Best}, Case{301, 10, EQualityLevel::Best},
                        Case{300, 10, EQualityLevel::Medium}, Case{250, 10, EQualityLevel::Medium},
                        Case{181, 10, EQualityLevel::Medium}, Case{180, 10, EQualityLevel::Low},
                        Case{50, 10, EQualityLevel::Low}, Case{0, 10, EQualityLevel::Low},
                        Case{40, 0, EQualityLevel::Low}, Case{0, 0, EQualityLevel::Low}}) {
    EXPECT_EQ(PrivacyPolicyGist::QualityForFrames(c.frames, c.seconds), c.level)
        << c.frames << " / " << c.seconds;
  }
}

struct FirstLaunchTest : MenuFixture {
  engine::Handle<game::FirstLaunchSceneGist> root;
  void Start(double frameTime) {
    world = std::make_unique<enginetest::HeadlessWorld>(
        [this](engine::Scene& scene) {
          auto* holder = engine::GameObject::Create("FirstLaunch", &scene);
          holder->SetActive(false);
          root =
              engine::Handle<game::FirstLaunchSceneGist>(holder->AddComponent<game::FirstLaunchSceneGist>());
        },
        frameTime);
    core::GistTree::Current()->SetGameState("FirstLaunch");
    for (auto* go : engine::SceneManager::ActiveScene()->RootObjects()) go->SetActive(true);
    world->Frames(1);
  }
};

// The notice measures frames against the engine's clock from the moment it is made; the devices
// below render at 60, 25, 17.5 and 10 frames per second (exactly 18 is in the table above).
TEST_F(FirstLaunchTest, TheNoticeMeasuresTheFrameRateAndStoresTheQuality) {
  struct Case {
    double fps;
    EQualityLevel level;
  };
  for (const Case& c : {Case{60, EQualityLevel::Best}, Case{25, EQualityLevel::Medium},
                        Case{17.5, EQualityLevel::Low}, Case{10, EQualityLevel::Low}}) {
    SCOPED_TRACE(c.fps);
    game::Prefs::Settings->QualityLevel = EQualityLevel::Best;
    Start(1.0 / c.fps);
    auto* notice = root.Get()->Gist<PrivacyPolicyGist>();
    ASSERT_TRUE(notice && notice->IsActivated()) << "the first-launch root shows the notice";
    world->Frames(static_cast<int>(c.fps * 4));
    EXPECT_EQ(notice->ChooseQuality(), c.level);
    EXPECT_EQ(game::Prefs::Settings->QualityLevel, c.level);
    PrefsFixture::Start();  // saved
    EXPECT_EQ(game::Prefs::Settings->QualityLevel, c.level);
    world.reset();
  }
}

TEST_F(FirstLaunchTest, NoTimeMeasuredCountsAsLow) {
  Start(1.0 / 60);
  auto* notice = root.Get()->Gist<PrivacyPolicyGist>();
  ASSERT_NE(notice, nullptr);
  // The clock has not moved since the notice was made (its first frame has not run yet).
  EXPECT_EQ(notice->ChooseQuality(), EQualityLevel::Low);
}

}  // namespace
}  // namespace menutest
