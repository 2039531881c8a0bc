#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/pool/ObjectPool.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace {

using engine::GameObject;
using engine::Handle;
using nlohmann::json;

// Counts the hooks a pooled object sees.
class PoolProbe final : public engine::Component {
 public:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
  int enables = 0, disables = 0;
};

// A run scene with one pool ("CommonPool") on a virtual clock of quarter-second frames.
class PoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Templates::RegisterComponent<PoolProbe>("PoolProbe");
    engine::Templates::RegisterTemplate(
        "Test/Pool/Zombie", json{{"name", "Zombie"}, {"components", json::array({{{"type", "PoolProbe"}}})}});
    engine::Templates::RegisterTemplate("Test/Pool/Barrel", json{{"name", "Barrel"}});
    engine::EngineConfig config;
    config.frameTime = kFrame;
    eng = std::make_unique<engine::Engine>(config);
    engine::SceneManager::RegisterBuilder("PoolTest", [this](engine::Scene& s) {
      GameObject* go = GameObject::Create("CommonPool", &s);
      go->transform().SetPosition({100, 0, 0});
      pool = go->AddComponent<core::ObjectPool>();
    });
    engine::SceneManager::LoadScene("PoolTest");
    eng->Frame();
    ASSERT_NE(pool, nullptr);
  }
  void TearDown() override { eng.reset(); }

  static constexpr double kFrame = 0.25;  // below the engine's longest frame, so game time follows it
  void Frames(int n) {
    for (int i = 0; i < n; ++i) eng->Frame();
  }
  // A factory template named `name` (objects built in code).
  static core::TemplateRef Named(const std::string& name) {
    return core::TemplateRef(name, [] { return GameObject::Create("Built"); });
  }
  bool IsIdleChild(GameObject* go) const {
    return go && !go->activeSelf() && go->transform().parent() == &pool->transform();
  }

  std::unique_ptr<engine::Engine> eng;
  core::ObjectPool* pool = nullptr;
  core::TemplateRef zombie{"Test/Pool/Zombie"};
};

TEST_F(PoolTest, GetCreatesThenReusesByTemplateName) {
  GameObject* a = pool->Get(zombie);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->name(), "Zombie");
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(pool->Total(), 1);
  EXPECT_EQ(pool->FromPool(), 0);

  a->transform().SetPosition({3, 0, 5});
  pool->ToPool(a);
  EXPECT_TRUE(IsIdleChild(a));
  EXPECT_EQ(a->GetComponent<PoolProbe>()->disables, 1);
  EXPECT_EQ(pool->SameObjectsCount("Zombie"), 1);
  EXPECT_EQ(a->transform().localPosition(), glm::vec3(3, 0, 5));  // local values kept under the pool

  EXPECT_EQ(pool->Get(core::TemplateRef("Test/Pool/Barrel"))->name(), "Barrel");  // another name: new
  GameObject* again = pool->Get(zombie);
  EXPECT_EQ(again, a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(a->transform().position(), glm::vec3(3, 0, 5));  // the pose it had when given back
  EXPECT_EQ(a->GetComponent<PoolProbe>()->enables, 2);
  EXPECT_EQ(pool->SameObjectsCount("Zombie"), 0);
  EXPECT_EQ(pool->Total(), 3);
  EXPECT_EQ(pool->FromPool(), 1);
  EXPECT_EQ(pool->Efficiency(), 33);
}

TEST_F(PoolTest, EfficiencyFollowsRequests) {
  EXPECT_EQ(pool->Efficiency(), 0);  // no request yet
  pool->Reserve(zombie, 2);
  struct Step {
    int fromPool, total, efficiency;
  };
  // Two served from the pool, then the idle Zombies are used up and new ones lower the share.
  const Step steps[] = {{1, 1, 100}, {2, 2, 100}, {2, 3, 66}, {2, 4, 50}};
  std::vector<GameObject*> got;
  for (const Step& s : steps) {
    got.push_back(pool->Get(zombie));
    EXPECT_EQ(pool->FromPool(), s.fromPool);
    EXPECT_EQ(pool->Total(), s.total);
    EXPECT_EQ(pool->Efficiency(), s.efficiency);
  }
  EXPECT_NE(got[2], got[0]);
  EXPECT_NE(got[2], got[1]);
}

TEST_F(PoolTest, PerNameLimitDestroysTheExtraCopies) {
  ASSERT_EQ(pool->LIMIT_FOR_SAME, 3);
  std::vector<Handle<GameObject>> made;
  core::TemplateRef tracked("Zombie", [&made] {
    auto* go = engine::Templates::Instantiate("Test/Pool/Zombie");
    made.emplace_back(go);
    return go;
  });
  pool->Reserve(tracked, 5);
  ASSERT_EQ(made.size(), 5u);
  EXPECT_EQ(pool->IdleCount(), 3u);
  EXPECT_EQ(pool->SameObjectsCount("Zombie"), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsIdleChild(made[i].Get())) << i;
  EXPECT_FALSE(made[3]);
  EXPECT_FALSE(made[4]);
}

TEST_F(PoolTest, FullPoolEvictsTheOldestIdleObject) {
  ASSERT_EQ(pool->MAX_SIZE, 20);
  std::vector<Handle<GameObject>> idle;
  for (int i = 0; i < 20; ++i) {
    GameObject* go = pool->Get(Named("Kind" + std::to_string(i)));
    idle.emplace_back(go);
    pool->ToPool(go);
  }
  EXPECT_TRUE(pool->IsFill());
  GameObject* extra = pool->Get(zombie);
  pool->ToPool(extra);
  EXPECT_EQ(pool->IdleCount(), 20u);
  EXPECT_FALSE(idle[0]);  // the oldest went
  EXPECT_EQ(pool->SameObjectsCount("Kind0"), 0);
  EXPECT_TRUE(idle[1]);
  EXPECT_TRUE(IsIdleChild(extra));
  EXPECT_EQ(pool->IdleObjects().front(), idle[1].Get());
  EXPECT_EQ(pool->IdleObjects().back(), extra);
}

TEST_F(PoolTest, GivingBackTwiceOrAGoneObjectChangesNothing) {
  GameObject* a = pool->Get(zombie);
  pool->ToPool(a);
  pool->ToPool(a);
  EXPECT_EQ(pool->IdleCount(), 1u);
  EXPECT_EQ(pool->SameObjectsCount("Zombie"), 1);
  pool->ToPool(nullptr);
  GameObject* b = pool->Get(core::TemplateRef("Test/Pool/Barrel"));
  engine::Destroy(b);
  pool->ToPool(b);  // destroyed this frame: still in memory, refused
  EXPECT_EQ(pool->IdleCount(), 1u);

  engine::LogCapture log;
  pool->ToPool(&pool->gameObject());
  EXPECT_TRUE(log.Contains("cannot pool its own object", engine::LogLevel::Error));
  EXPECT_TRUE(pool->gameObject().activeSelf());
}

TEST_F(PoolTest, DestroyedIdleObjectsAreSkippedThenDroppedByTheCleanUp) {
  pool->Reserve(zombie, 2);
  auto idle = pool->IdleObjects();
  ASSERT_EQ(idle.size(), 2u);
  Frames(2);  // level time 0.5 s
  engine::Destroy(idle[0]);
  GameObject* got = pool->Get(zombie);
  EXPECT_EQ(got, idle[1]);  // the destroyed oldest is skipped
  EXPECT_EQ(pool->IdleCount(), 1u);
  EXPECT_EQ(pool->SameObjectsCount("Zombie"), 1);  // the dead entry still counts until the clean-up
  while (engine::Time::timeSinceLevelLoad + kFrame < 5.0) {
    Frames(1);
    EXPECT_EQ(pool->IdleCount(), 1u) << engine::Time::timeSinceLevelLoad;
  }
  Frames(1);  // level time 5 s: clean-up
  EXPECT_EQ(pool->IdleCount(), 0u);
  EXPECT_EQ(pool->SameObjectsCount("Zombie"), 0);
  // The per-name limit counts live objects again: three can be kept.
  pool->Reserve(zombie, 3);
  EXPECT_EQ(pool->IdleCount(), 3u);
}

TEST_F(PoolTest, DelayedReturnWaitsGameTime) {
  GameObject* a = pool->Get(zombie);
  pool->ToPool(a, 1.0f);
  EXPECT_TRUE(a->activeSelf());
  Frames(3);  // 0.75 s
  EXPECT_TRUE(a->activeSelf());
  Frames(1);  // 1 s
  EXPECT_TRUE(IsIdleChild(a));

  // At half speed the same delay takes twice as many frames.
  GameObject* b = pool->Get(zombie);
  engine::Time::SetTimeScale(0.5f);
  pool->ToPool(b, 1.0f);
  Frames(7);
  EXPECT_TRUE(b->activeSelf());
  Frames(1);
  EXPECT_TRUE(IsIdleChild(b));
}

TEST_F(PoolTest, DelayedReturnDoesNotTakeBackAnObjectHandedOutAgain) {
  GameObject* a = pool->Get(zombie);
  pool->ToPool(a, 1.0f);
  pool->ToPool(a);  // given back at once too (a hit that kills twice)
  GameObject* reused = pool->Get(zombie);
  ASSERT_EQ(reused, a);  // now in use by someone else
  Frames(6);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(a->transform().parent(), nullptr);
  EXPECT_EQ(pool->IdleCount(), 0u);

  // A later delayed return of the new user still works.
  pool->ToPool(a, 0.5f);
  Frames(2);
  EXPECT_TRUE(IsIdleChild(a));
}

// A handle taken on a zombie answers "gone" once it is back in the pool and stays so when the same
// object comes out as a new zombie; the pool's own handle to it, and a handle of the new life, hold.
TEST_F(PoolTest, AHandleFromAnEarlierLifeIsGoneAfterTheNextHandOut) {
  GameObject* a = pool->Get(zombie);
  engine::LifeHandle<GameObject> target(a);
  engine::LifeHandle<PoolProbe> probe(a->GetComponent<PoolProbe>());
  Handle<GameObject> same(a);
  ASSERT_TRUE(target);
  pool->ToPool(a);
  EXPECT_FALSE(target) << "gone while idle";
  EXPECT_FALSE(probe);
  GameObject* again = pool->Get(zombie);
  ASSERT_EQ(again, a);
  EXPECT_FALSE(target) << "gone in the next life";
  EXPECT_FALSE(probe);
  EXPECT_EQ(same.Get(), a);
  engine::LifeHandle<GameObject> newTarget(again);
  EXPECT_EQ(newTarget.Get(), a);
  EXPECT_EQ(a->LifeNumber(), 2u);  // one for the return, one for the hand-out

  // A delayed return asked for in the old life stays guarded across the new one.
  pool->ToPool(again, 1.0f);
  pool->ToPool(again);
  EXPECT_FALSE(newTarget);
  ASSERT_EQ(pool->Get(zombie), a);
  Frames(6);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(pool->IdleCount(), 0u);
}

TEST_F(PoolTest, DelayedReturnOfAGoneObjectOrFromAGonePool) {
  GameObject* a = pool->Get(zombie);
  pool->ToPool(a, 0.5f);
  engine::Destroy(a);
  Frames(3);
  EXPECT_EQ(pool->IdleCount(), 0u);

  GameObject* b = pool->Get(zombie);
  Handle<GameObject> hb(b);
  pool->ToPool(b, 0.5f);
  engine::Destroy(&pool->gameObject());  // the sequence ends with the pool
  Frames(3);
  ASSERT_TRUE(hb);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST_F(PoolTest, LogsEveryRequestWhenAsked) {
  pool->isLog = true;
  engine::LogCapture log;
  GameObject* a = pool->Get(zombie);
  pool->ToPool(a);
  pool->Get(zombie);
  std::vector<std::string> errors;
  for (auto& e : log.Entries())
    if (e.level == engine::LogLevel::Error) errors.push_back(e.text);
  EXPECT_EQ(errors, (std::vector<std::string>{"CommonPool:Zombie instance", "CommonPool:Zombie from POOL"}));
}

TEST_F(PoolTest, MissingTemplateGivesNull) {
  engine::LogCapture log;
  core::TemplateRef missing("Test/Pool/NoSuchThing");
  EXPECT_EQ(missing.name(), "NoSuchThing");
  EXPECT_EQ(pool->Get(missing), nullptr);
  EXPECT_TRUE(log.Contains("Template not found: Test/Pool/NoSuchThing", engine::LogLevel::Error));
  pool->Reserve(missing, 3);
  EXPECT_EQ(pool->IdleCount(), 0u);
  EXPECT_EQ(pool->Get(core::TemplateRef()), nullptr);
  EXPECT_TRUE(log.Contains("Get() without a template", engine::LogLevel::Error));
}

// A pool described in a template reserves its list when it starts.
TEST(PoolTemplate, StartReservesTheListInOrder) {
  core::ObjectPool::RegisterType();
  engine::Templates::RegisterTemplate("Test/Pool/Crate", json{{"name", "Crate"}});
  engine::Templates::RegisterTemplate("Test/Pool/Lamp", json{{"name", "Lamp"}});
  engine::Templates::RegisterTemplate(
      "Test/Pool/BlockPool",
      json{{"name", "BlockPool"},
           {"components",
            json::array({{{"type", "ObjectPool"},
                          {"MAX_SIZE", 4},
                          {"LIMIT_FOR_SAME", 2},
                          {"_reserveList", json::array({{{"Object", "Test/Pool/Crate"}, {"Count", 3}},
                                                        {{"Object", "Test/Pool/Lamp"}, {"Count", 3}}})}}})}});
  engine::Engine eng(engine::EngineConfig{});
  engine::SceneManager::RegisterBuilder(
      "PoolTemplate", [](engine::Scene&) { engine::Templates::Instantiate("Test/Pool/BlockPool"); });
  engine::SceneManager::LoadScene("PoolTemplate");
  eng.Frame();
  auto* pool = engine::SceneManager::FindObjectOfType<core::ObjectPool>();
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->MAX_SIZE, 4);
  EXPECT_EQ(pool->LIMIT_FOR_SAME, 2);
  std::vector<std::string> names;
  for (auto* go : pool->IdleObjects()) names.push_back(go->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Crate", "Crate", "Lamp", "Lamp"}));
}

// A template reference is a path; one that names no template is reported with the file, component
// and field, and its entry left empty (the pool skips it).
TEST(PoolTemplate, AReserveEntryNamingNoTemplateIsReportedWithItsField) {
  core::ObjectPool::RegisterType();
  engine::Templates::RegisterTemplate("Test/Pool/Crate", json{{"name", "Crate"}});
  engine::Engine eng(engine::EngineConfig{});
  engine::LogCapture log;
  auto* go = engine::Templates::InstantiateJson(
      json::parse(R"({"components": [{"type": "ObjectPool", "_reserveList": [
          {"Object": "Test/Pool/Crate", "Count": 1}, {"Object": "Test/Pool/Crat", "Count": 2}]}]})"),
      nullptr, "Test/Pool/Typo");
  ASSERT_NE(go, nullptr);
  auto* pool = go->GetComponent<core::ObjectPool>();
  ASSERT_EQ(pool->_reserveList.size(), 2u);
  EXPECT_EQ(pool->_reserveList[0].Object.path(), "Test/Pool/Crate");
  EXPECT_EQ(pool->_reserveList[0].Object.name(), "Crate");
  EXPECT_FALSE(pool->_reserveList[1].Object.valid());
  EXPECT_TRUE(
      log.Contains("Test/Pool/Typo: component 'ObjectPool': field '_reserveList[1].Object': no template "
                   "\"Test/Pool/Crat\"",
                   engine::LogLevel::Error));
}

}  // namespace
