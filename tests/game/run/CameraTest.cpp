/*
 * Checks three small scene components: a camera that follows the player, an attachment to a node
 * found by name, and a random pick from a list of children. The last two do their work when their
 * object is enabled, so the scenes switch the object off, add and fill the component, then switch
 * it on. There is no fixture here, and the camera test, which sets the shared player pointer,
 * resets the run state itself.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "game/run/CameraMovement.h"
#include "game/run/RandomEnabled.h"
#include "tests/game/run/RunTestSupport.h"

using namespace game;

namespace {

TEST(Camera, AFollowerKeepsItsArrangementLaggingSlightly) {
  gametest::ResetRunStatics();
  engine::GameObject *player = nullptr, *cam = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    player = engine::GameObject::Create("Player", &s);
    A::Player = player->AddComponent<Player>();
    cam = engine::GameObject::Create("Cam", &s);
    cam->transform().SetPosition({0, 3, -5});
    cam->AddComponent<CameraMovement>();
  });
  // The offset is taken from the starting arrangement: camera (0, 3, -5) less player (0, 0, 0).
  // Moving either one before the component starts would change it.
  EXPECT_EQ(cam->GetComponent<CameraMovement>()->offset, glm::vec3(0, 3, -5));
  for (int i = 0; i < 120; ++i) {
    // A tenth of a metre per frame is 6 m/s. With the rate of 5 used in the Follow call below, the
    // lag would settle near 6 / 5 = 1.2 m, inside the 1.5 m the bounds allow.
    player->transform().SetPosition({0, 0, i * 0.1f});
    w.Frames(1);
  }
  const glm::vec3 c = cam->transform().position();
  EXPECT_FLOAT_EQ(c.y, 3);
  EXPECT_LT(c.z, player->transform().position().z - 5) << "lagging";
  EXPECT_GT(c.z, player->transform().position().z - 6.5f);
  // The share of the gap closed is rate times step: 5 * 0.02 = 0.1, and a tenth of 10 m is 1.
  EXPECT_NEAR(CameraMovement::Follow({0, 0, 0}, {0, 0, 10}, {0, 0, 0}, 5, 0.02f).z, 1, 1e-5f)
      << "a tenth of the gap per step";
  gametest::ResetRunStatics();
}

TEST(Camera, AutoAttachTakesTheFirstNodeOfThatNameOrSaysWhy) {
  engine::GameObject *rig = nullptr, *first = nullptr, *lamp = nullptr, *lost = nullptr;
  // Declared before the world so that it is already listening when the scene is built and Lost
  // fails to find its node.
  engine::LogCapture log;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    rig = engine::GameObject::Create("Rig", &s);
    first = engine::GameObject::Create("Head", &s);
    first->transform().SetParent(&rig->transform());
    auto* second = engine::GameObject::Create("Head", &s);
    // The second Head hangs below the first, so a search that went on to the deepest match would
    // attach the lamp to the wrong node.
    second->transform().SetParent(&first->transform());
    lamp = engine::GameObject::Create("Lamp", &s);
    lamp->SetActive(false);
    auto* a = lamp->AddComponent<AutoAttachByName>();
    a->target = "Rig";
    a->nodeName = "Head";
    lamp->SetActive(true);
    lost = engine::GameObject::Create("Lost", &s);
    lost->SetActive(false);
    auto* b = lost->AddComponent<AutoAttachByName>();
    b->target = "Rig";
    b->nodeName = "Tail";
    lost->SetActive(true);
  });
  EXPECT_EQ(lamp->transform().parent(), &first->transform());
  EXPECT_TRUE(log.Contains("In Target: Rig not found node: Tail", engine::LogLevel::Error));
}

TEST(RandomEnabledTest, OneOfTheListIsShown) {
  engine::GameObject* props = nullptr;
  enginetest::HeadlessWorld w([&](engine::Scene& s) {
    props = engine::GameObject::Create("Props", &s);
    props->SetActive(false);
    for (const char* n : {"A", "B", "C"}) {
      auto* c = engine::GameObject::Create(n, &s);
      c->transform().SetParent(&props->transform());
      // All three start hidden, so the one visible child at the end was turned on by the
      // component.
      c->SetActive(false);
    }
    props->AddComponent<RandomEnabled>()->list = {"A", "B", "C"};
    props->SetActive(true);
  });
  int shown = 0;
  // Adds the children's own flags as 0 or 1. No seed is set, so the test checks how many are shown
  // and not which.
  for (auto* c : props->transform().children()) shown += c->gameObject().activeSelf();
  EXPECT_EQ(shown, 1);
}

}  // namespace
