// The per-frame passes call only components whose type overrides the hook, in creation order, and keep
// their lists as components are enabled, disabled, destroyed, moved or added while a pass runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Templates.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using enginetest::HeadlessWorld;

namespace {

// Hook detection, per type.
struct NoFrameHooks : Component {
  void Start() override {}
};
struct OnlyLate : Component {
  void LateUpdate() override {}
};
struct Middle : Component {
  void FixedUpdate() override {}
};
struct FromMiddle : Middle {};  // inherits an override
struct PrivateUpdate : Component {
 private:
  void Update() override {}
};
static_assert(FrameHooksOf<Component>() == 0);
static_assert(FrameHooksOf<NoFrameHooks>() == 0);
static_assert(FrameHooksOf<OnlyLate>() == kFrameHookLateUpdate);
static_assert(FrameHooksOf<FromMiddle>() == kFrameHookFixedUpdate);
static_assert(FrameHooksOf<PrivateUpdate>() & kFrameHookUpdate, "a hook it cannot see counts as overridden");

// Writes "<tag>.<hook>" for each per-frame hook into a shared log; runs `onUpdate` from its Update.
struct Ticker : Component {
  std::vector<std::string>* log = nullptr;
  std::string tag;
  std::function<void()> onUpdate;
  Ticker(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  void Update() override {
    log->push_back(tag + ".Update");
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { log->push_back(tag + ".Late"); }
  void FixedUpdate() override { log->push_back(tag + ".Fixed"); }
};

// One object per tag, each with a Ticker, created in this order.
struct Row {
  std::vector<std::string> log;
  std::vector<Ticker*> t;
  std::unique_ptr<HeadlessWorld> world;
  explicit Row(int n) {
    world = std::make_unique<HeadlessWorld>(
        [this, n](Scene& s) {
          for (int i = 0; i < n; ++i) {
            std::string tag(1, static_cast<char>('a' + i));
            t.push_back(GameObject::Create(tag, &s)->AddComponent<Ticker>(&log, tag));
          }
        },
        1.0 / 50.0);   // one physics step per frame
    world->Frames(1);  // everyone started
    log.clear();
  }
  // The hooks of one frame.
  std::vector<std::string> Frame(const char* hook = "Update") {
    log.clear();
    world->Frames(1);
    std::vector<std::string> out;
    for (auto& e : log)
      if (e.ends_with(hook)) out.push_back(e.substr(0, e.find('.')));
    return out;
  }
};
using Tags = std::vector<std::string>;

TEST(FrameHookLists, ReEnabledOrReactivatedComponentsKeepTheirPlaceInCreationOrder) {
  Row r(3);
  EXPECT_EQ(r.Frame(), (Tags{"a", "b", "c"}));
  r.t[1]->SetEnabled(false);
  r.t[0]->gameObject().SetActive(false);
  EXPECT_EQ(r.Frame(), (Tags{"c"}));
  r.t[1]->SetEnabled(true);
  r.t[0]->gameObject().SetActive(true);
  EXPECT_EQ(r.Frame(), (Tags{"a", "b", "c"}));
  EXPECT_EQ(r.Frame("Late"), (Tags{"a", "b", "c"}));
  EXPECT_EQ(r.Frame("Fixed"), (Tags{"a", "b", "c"}));
}

// What one component's Update does to the others, and which of them are updated in the same frame
// and in the next one. "b" is the acting component; "a" was created before it, "c" and "d" after.
TEST(FrameHookLists, ChangesDuringAPassFollowTheWalk) {
  struct Case {
    const char* name;
    std::function<void(Row&)> before;  // a frame earlier
    std::function<void(Row&)> act;     // from b's Update
    Tags sameFrame, nextFrame;
  };
  const std::vector<Case> cases = {
      {"a later component enabled is updated at once",
       [](Row& r) { r.t[2]->SetEnabled(false); },
       [](Row& r) { r.t[2]->SetEnabled(true); },
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"an earlier component enabled waits for the next frame",
       [](Row& r) { r.t[0]->SetEnabled(false); },
       [](Row& r) { r.t[0]->SetEnabled(true); },
       {"b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"a later component disabled is skipped",
       nullptr,
       [](Row& r) { r.t[2]->SetEnabled(false); },
       {"a", "b", "d"},
       {"a", "b", "d"}},
      {"a later object deactivated is skipped",
       nullptr,
       [](Row& r) { r.t[3]->gameObject().SetActive(false); },
       {"a", "b", "c"},
       {"a", "b", "c"}},
      {"a later component destroyed is skipped",
       nullptr,
       [](Row& r) { Destroy(r.t[2]); },
       {"a", "b", "d"},
       {"a", "b", "d"}},
      {"the acting component disabling itself still lets the rest run",
       nullptr,
       [](Row& r) { r.t[1]->SetEnabled(false); },
       {"a", "b", "c", "d"},
       {"a", "c", "d"}},
      {"a component disabled and enabled again in the pass keeps its turn",
       nullptr,
       [](Row& r) {
         r.t[2]->SetEnabled(false);
         r.t[2]->SetEnabled(true);
       },
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d"}},
      {"a new component waits for its Start in the next frame",
       nullptr,
       [](Row& r) { r.t.push_back(GameObject::Create("e")->AddComponent<Ticker>(&r.log, "e")); },
       {"a", "b", "c", "d"},
       {"a", "b", "c", "d", "e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row r(4);
    if (c.before) {
      c.before(r);
      r.Frame();  // its list settles
    }
    r.t[1]->onUpdate = [&r, &c] { c.act(r); };
    EXPECT_EQ(r.Frame(), c.sameFrame);
    r.t[1]->onUpdate = nullptr;
    EXPECT_EQ(r.Frame(), c.nextFrame);
  }
}

TEST(FrameHookLists, AComponentDestroyedInUpdateGetsNoLateUpdateAndLeavesTheLists) {
  Row r(3);
  r.t[0]->onUpdate = [&r] {
    Destroy(r.t[1]);
    Destroy(&r.t[2]->gameObject());
  };
  r.log.clear();
  r.world->Frames(1);
  EXPECT_EQ(r.log, (std::vector<std::string>{"a.Fixed", "b.Fixed", "c.Fixed", "a.Update", "a.Late"}));
  r.t[0]->onUpdate = nullptr;
  EXPECT_EQ(r.Frame("Fixed"), (Tags{"a"}));
}

TEST(FrameHookLists, AnObjectKeptAcrossScenesIsUpdatedThereAfterThePersistentOnes) {
  Row r(2);
  GameObject::Create("k", &SceneManager::PersistentScene())->AddComponent<Ticker>(&r.log, "k");
  r.world->Frames(1);
  EXPECT_EQ(r.Frame(), (Tags{"k", "a", "b"}));
  DontDestroyOnLoad(&r.t[1]->gameObject());
  EXPECT_EQ(r.Frame(), (Tags{"k", "b", "a"}));
  SceneManager::LoadScene("Test");  // builds a new "a" and "b"
  r.world->Frames(2);
  EXPECT_EQ(r.Frame(), (Tags{"k", "b", "a", "b"}));
}

TEST(FrameHookLists, ComponentsMadeWithoutTheirTypeStillGetEveryHook) {
  std::vector<std::string> log;
  Templates::RegisterComponent("FrameHookListTicker",
                               [&log] { return std::unique_ptr<Component>(new Ticker(&log, "u")); });
  HeadlessWorld w(
      [&](Scene& s) {
        GameObject::Create("raw", &s)->AddComponent(std::make_unique<Ticker>(&log, "r"));
        nlohmann::json t = {{"name", "t"},
                            {"components", nlohmann::json::array({{{"type", "FrameHookListTicker"}}})}};
        Templates::InstantiateJson(t, nullptr, "test", &s);
      },
      1.0 / 50.0);
  log.clear();
  w.Frames(1);
  EXPECT_EQ(log,
            (std::vector<std::string>{"r.Fixed", "u.Fixed", "r.Update", "u.Update", "r.Late", "u.Late"}));
}

}  // namespace
