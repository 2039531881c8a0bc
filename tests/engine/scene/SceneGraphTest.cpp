/*
 * Checks the life of objects and scenes from the outside: a test builds a small scene, steps the
 * engine, and compares hook journals, counters or transforms with what should have happened by
 * that frame. HeadlessWorld already runs one frame in its constructor, so a scene exists and hooks
 * may have run before the body goes on. Journals are declared before the world because probes keep
 * a plain pointer to them and can still log while the engine is torn down. Scene builders, the
 * time scale and component types are registered or set through static calls, not on a world.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "engine/base/Log.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Templates.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using enginetest::HeadlessWorld;
using enginetest::Journal;
using enginetest::Probe;

namespace {

// The journal is attached only after AddComponent returns, and a probe without a journal records
// nothing. Hooks that run inside AddComponent are therefore lost; a test that wants Awake must add
// the probe while the object is inactive.
Probe* AddProbe(GameObject* go, Journal& j, std::string tag) {
  auto* p = go->AddComponent<Probe>();
  p->journal = &j;
  p->tag = std::move(tag);
  return p;
}

TEST(SceneGraph, HookOrderOverALife) {
  Journal j;
  GameObject* go = nullptr;
  HeadlessWorld w([&](Scene& s) {
    go = GameObject::Create("A", &s);
    go->SetActive(false);  // so the journal is attached before Awake
    AddProbe(go, j, "a");
    go->SetActive(true);
  });
  w.Frames(1);
  std::vector<std::string> expected{"a:Awake", "a:OnEnable", "a:Start"};
  // Must be an ASSERT: the next line forms begin() + 3, which is invalid on a shorter vector.
  ASSERT_GE(j.entries.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(j.entries.begin(), j.entries.begin() + 3), expected);
  EXPECT_TRUE(j.Has("a:Update"));
  EXPECT_TRUE(j.Has("a:LateUpdate"));

  // Emptied so that the counts below cover only what happens after Destroy; the first frames have
  // already logged a:Update.
  j.entries.clear();
  Handle<GameObject> h(go);
  Destroy(go);
  EXPECT_FALSE(h) << "a handle answers gone as soon as destruction is asked for";
  EXPECT_TRUE(j.entries.empty()) << "hooks of destruction wait for the end of the frame";
  w.Frames(1);
  EXPECT_EQ(j.Count("a:OnDisable"), 1);
  EXPECT_EQ(j.Count("a:OnDestroy"), 1);
  EXPECT_EQ(j.Count("a:Update"), 0) << "destroyed objects are not updated";
}

TEST(SceneGraph, ActivationFollowsTheHierarchy) {
  Journal j;
  GameObject *parent = nullptr, *child = nullptr;
  HeadlessWorld w([&](Scene& s) {
    parent = GameObject::Create("Parent", &s);
    child = GameObject::Create("Child", &s);
    child->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    // The parent is already inactive here, so the journal is in place before the first Awake can
    // run.
    AddProbe(child, j, "c");
  });
  EXPECT_FALSE(j.Has("c:Awake")) << "a component of an inactive subtree does not awake";
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(SceneManager::ActiveScene()->FindObjectOfType<Probe>(), nullptr);
  EXPECT_NE(SceneManager::ActiveScene()->FindObjectOfType<Probe>(true), nullptr);
  EXPECT_NE(parent->GetComponentInChildren<Probe>(true), nullptr);
  EXPECT_EQ(parent->GetComponentInChildren<Probe>(false), nullptr);

  // Awake and OnEnable run inside SetActive itself; no frame is stepped before the counts are
  // read.
  parent->SetActive(true);
  EXPECT_EQ(j.Count("c:Awake"), 1);
  EXPECT_EQ(j.Count("c:OnEnable"), 1);
  parent->SetActive(false);
  EXPECT_EQ(j.Count("c:OnDisable"), 1);
  // The child was active only between two SetActive calls with no frame in between, so it never
  // had a chance to update.
  w.Frames(2);
  EXPECT_FALSE(j.Has("c:Update"));
  EXPECT_EQ(GameObject::Find("Child"), nullptr) << "Find sees active objects only";
  EXPECT_EQ(SceneManager::ActiveScene()->Find("Child", true), child);
}

TEST(SceneGraph, TransformsComposeAndReparentKeepsWorldPose) {
  HeadlessWorld w([](Scene&) {});
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->transform().SetPosition({10, 0, 0});
  // A turn of 90 degrees about y carries local +z to world +x. The child's local (0, 0, 1) becomes
  // (1, 0, 0), and with the parent at x = 10 its world position is (11, 0, 0).
  a->transform().SetLocalEulerAngles({0, 90, 0});
  b->transform().SetParent(&a->transform(), false);
  b->transform().SetLocalPosition({0, 0, 1});
  glm::vec3 p = b->transform().position();
  EXPECT_NEAR(p.x, 11, 1e-4);
  EXPECT_NEAR(p.z, 0, 1e-4);
  // With true the world position is kept, so x stays 11 although the parent's offset of 10 is
  // gone. The call at the top passes false, which leaves the local values as they are.
  b->transform().SetParent(nullptr, true);
  p = b->transform().position();
  EXPECT_NEAR(p.x, 11, 1e-4);
  EXPECT_EQ(a->transform().Find("b"), nullptr);
  // Without the second argument the world pose is kept as well: x is still 11 under a parent at
  // 10.
  b->transform().SetParent(&a->transform());
  EXPECT_EQ(a->transform().Find("b"), &b->transform());
  EXPECT_NEAR(b->transform().position().x, 11, 1e-4);
  a->transform().SetParent(&b->transform());  // would be a cycle: refused
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST(SceneGraph, SceneLoadFinishesInALaterFrameAndPersistentObjectsSurvive) {
  Journal j;
  GameObject* keeper = nullptr;
  HeadlessWorld w([&](Scene& s) {
    keeper = GameObject::Create("Keeper", &s);
    DontDestroyOnLoad(keeper);
    GameObject::Create("Temporary", &s);
  });
  bool built = false;
  SceneManager::RegisterBuilder("Second", [&](Scene& s) {
    built = true;
    GameObject::Create("SecondObject", &s);
  });
  SceneManager::LoadScene("Second");
  // LoadScene only files a request: until a frame runs, the builder is not called and the old
  // scene stays active.
  EXPECT_FALSE(built);
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "Test");
  w.Frames(1);  // end of this frame unloads the old scene
  EXPECT_FALSE(built);
  w.Frames(1);  // the next frame builds the new one
  EXPECT_TRUE(built);
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "Second");
  EXPECT_EQ(GameObject::Find("Temporary"), nullptr);
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
  EXPECT_NE(GameObject::Find("SecondObject"), nullptr);
}

TEST(SceneGraph, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Component {
    int updates = 0;
    void Update() override {
      ++updates;
      throw std::runtime_error("boom");
    }
  };
  Thrower* t = nullptr;
  Journal j;
  HeadlessWorld w([&](Scene& s) {
    t = GameObject::Create("T", &s)->AddComponent<Thrower>();
    AddProbe(GameObject::Create("After", &s), j, "after");
  });
  LogCapture log;
  // The world's first frame may already have called Update, so the two frames are counted from
  // here.
  int before = t->updates;
  w.Frames(2);
  // A throwing Update is called again in the next frame; the exception does not switch the
  // component off.
  EXPECT_EQ(t->updates, before + 2);
  EXPECT_TRUE(log.Contains("Exception in Thrower.Update on 'T': boom", LogLevel::Error));
  EXPECT_TRUE(j.Has("after:Update"));
}

TEST(SceneGraph, PhysicsStepsFollowScaledTimeAndStopAtScaleZero) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  Counter* c = nullptr;
  HeadlessWorld w([&](Scene& s) { c = GameObject::Create("C", &s)->AddComponent<Counter>(); }, 0.02);
  int before = c->fixed;
  w.Frames(50);  // one second at 0.02 s per frame and a 0.02 s step
  // One step of slack, because sums of 0.02 can land just short of or just past a step boundary.
  EXPECT_NEAR(c->fixed - before, 50, 1);
  Time::SetTimeScale(0);
  before = c->fixed;
  w.Frames(20);
  EXPECT_EQ(c->fixed, before) << "no physics step at time scale 0";
  // The scale belongs to the static Time, not to this world, so it is put back before the test
  // ends.
  Time::SetTimeScale(1);
}

TEST(SceneGraph, QuitRunsApplicationQuitHooksAfterTheFrameLimit) {
  Journal j;
  SceneManager::RegisterBuilder("Q", [&](Scene& s) { AddProbe(GameObject::Create("Q", &s), j, "q"); });
  EngineConfig cfg;
  cfg.firstScene = "Q";
  cfg.maxFrames = 5;
  Engine e(cfg);
  int frames = 0;
  while (e.Frame()) ++frames;
  // The fifth Frame reaches maxFrames and returns false, so the loop body counts 4 while
  // frameCount shows that 5 frames ran.
  EXPECT_EQ(frames, 4);
  EXPECT_EQ(Time::frameCount, 5);
  EXPECT_EQ(j.Count("q:Quit"), 1);
}

TEST(Templates, BuildsNestedObjectsWithComponentsAndReportsUnknownTypes) {
  struct Spin : Component {
    float speed = 0;
    static void Describe(meta::Members<Spin>& m) { m.Field("speed", &Spin::speed); }
  };
  // Ties the template's "type" string to the C++ type, so it has to come before the JSON is
  // instantiated.
  RegisterDescribedComponent<Spin>("TestSpin");
  HeadlessWorld w([](Scene&) {});
  auto json = nlohmann::json::parse(R"({
    "name": "Crate", "position": [1, 2, 3], "scale": 2,
    "components": [ {"type": "TestSpin", "speed": 3}, {"type": "NoSuchType"} ],
    "children": [ {"name": "Lid", "position": [0, 1, 0], "active": false} ]
  })");
  LogCapture log;
  GameObject* go = Templates::InstantiateJson(json, nullptr, "Test/Crate");
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->name(), "Crate");
  // A single number for "scale" applies to all three axes.
  EXPECT_EQ(go->transform().localScale(), glm::vec3(2));
  ASSERT_NE(go->GetComponent<Spin>(), nullptr);
  EXPECT_EQ(go->GetComponent<Spin>()->speed, 3);
  Transform* lid = go->transform().Find("Lid");
  ASSERT_NE(lid, nullptr);
  EXPECT_FALSE(lid->gameObject().activeSelf());
  // The lid's local y of 1 is scaled by the crate's 2 and added to the crate's y of 2: 2 + 1 * 2 =
  // 4.
  EXPECT_NEAR(lid->position().y, 4, 1e-5);
  // The unknown type costs only its own entry; the object, its other component and its child are
  // still built.
  EXPECT_TRUE(log.Contains("Test/Crate: unknown component type 'NoSuchType'", LogLevel::Error));
  EXPECT_EQ(Templates::Instantiate("No/Such/Template"), nullptr);
  EXPECT_TRUE(log.Contains("Template not found: No/Such/Template"));
}

}  // namespace
