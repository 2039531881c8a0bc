/*
 * Runs the physics components inside an Engine and checks ray and box queries, body motion,
 * contact callbacks, layers and templates. The fixture loads an empty scene for each test; the
 * test adds its objects and steps the engine with Frames. Queries see changes at once, while
 * motion and callbacks need frames. One frame counts as 1/60 s, which turns frame counts into the
 * expected distances. ContactLog records callbacks in order, and Mover drives a body from
 * FixedUpdate.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  // The scene's builder adds nothing, so a test meets no objects but its own. One frame runs after
  // LoadScene, before the test creates them.
  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineConfig{});
    SceneManager::RegisterBuilder("PhysicsTest", [](Scene&) {});
    SceneManager::LoadScene("PhysicsTest");
    engine_->Frame();
  }
  void TearDown() override { engine_.reset(); }

  // The position is the centre and the size is the full extent: a box of depth 1 at z 4 reaches
  // from 3.5 to 4.5. No Rigidbody is added; a test that wants a moving body has to add one.
  GameObject* Box(const std::string& name, glm::vec3 pos, glm::vec3 size, bool isStatic = true) {
    auto* go = GameObject::Create(name);
    go->isStatic = isStatic;
    go->transform().SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
  }

  std::unique_ptr<Engine> engine_;
};

// Records contact callbacks as "<receiver>:<kind>:<other>".
struct ContactLog : Component {
  // Borrowed from the test. It must be set before the first contact, since the callbacks do not
  // check for null, and the vector must live until the last frame has run.
  std::vector<std::string>* log = nullptr;
  void OnTriggerEnter(Collider& other) override {
    log->push_back(gameObject().name() + ":enter:" + other.gameObject().name());
  }
  void OnTriggerExit(Collider& other) override {
    log->push_back(gameObject().name() + ":exit:" + other.gameObject().name());
  }
  // The gameObject in the Collision is the other party, not the receiver: the wall logs
  // "Wall:collision:Player".
  void OnCollisionEnter(const Collision& c) override {
    log->push_back(gameObject().name() + ":collision:" + c.gameObject->name());
  }
};

// Moves its body by a fixed velocity each physics step, as the player's movement does.
struct Mover : Component {
  glm::vec3 velocity{0.0f};
  void FixedUpdate() override {
    // The Rigidbody must be on the same object before the first physics step, as the pointer is
    // used unchecked. Scaling by the fixed step makes the speed independent of how many steps a
    // frame takes.
    auto* rb = gameObject().GetComponent<Rigidbody>();
    rb->MovePosition(rb->position() + velocity * Time::fixedDeltaTime);
  }
};

TEST_F(PhysicsTest, RaycastAllSortsHitsAndSkipsTriggersDisabledAndMaskedLayers) {
  Box("Far", {0, 0, 10}, {2, 2, 1});
  Box("Near", {0, 0, 4}, {2, 2, 1});
  Box("Middle", {0, 0, 7}, {2, 2, 1});
  Box("Trigger", {0, 0, 2}, {2, 2, 1})->GetComponent<BoxCollider>()->SetTrigger(true);
  Box("Off", {0, 0, 5.5f}, {2, 2, 1})->GetComponent<BoxCollider>()->SetEnabled(false);
  auto* ignored = Box("Ignored", {0, 0, 8.5f}, {2, 2, 1});
  ignored->layer = 2;  // IgnoreRaycast
  Box("Beyond", {0, 0, 30}, {2, 2, 1});

  // The direction has length 2, yet the distances below are in world units, so the length of the
  // vector does not scale them. Near's front face is at 4 - 0.5 = 3.5, and Beyond at z 30 lies
  // past the limit of 20.
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 2}, 20);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().name());
  EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Far"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0].distance, 3.5f, 1e-3f);
  EXPECT_NEAR(hits[0].point.z, 3.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 9.5f, 1e-3f);

  // Triggers on request, masks, the nearest hit and a miss.
  auto withTriggers =
      Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20, Physics::kAllLayers, QueryTriggers::Collide);
  // The faces now lie at 1.5 (Trigger), 3.5 (Near), 6.5 (Middle), 8 (Ignored) and 9.5 (Far), which
  // puts Ignored at index 3. Off stays out, because a disabled collider is not found under any
  // mask.
  ASSERT_EQ(withTriggers.size(), 5u);
  EXPECT_EQ(withTriggers[0].collider->gameObject().name(), "Trigger");
  EXPECT_EQ(withTriggers[3].collider->gameObject().name(), "Ignored");
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20, 1u << 5).empty());
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.collider->gameObject().name(), "Near");
  // The ray ends at 3, short of Near's face at 3.5, and the trigger in between does not count.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 3));
  EXPECT_FALSE(Physics::Raycast({5, 0, 0}, {0, 0, 1}, hit, 50));
}

TEST_F(PhysicsTest, RaysSeeSpheresCapsulesAndMovedOrDestroyedColliders) {
  auto* s = GameObject::Create("Sphere");
  s->transform().SetPosition({0, 0, 5});
  s->AddComponent<SphereCollider>()->SetRadius(1);
  auto* c = GameObject::Create("Capsule");
  c->transform().SetPosition({0, 0, 10});
  c->AddComponent<CapsuleCollider>();
  auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 2u);
  // The sphere's surface is at 5 - 1 = 4. The capsule keeps its default size, whose radius of 0.5
  // puts the hit at 9.5.
  EXPECT_NEAR(hits[0].distance, 4, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);

  // Moved this frame: the query sees the new place at once.
  s->transform().SetPosition({0, 0, 20});
  hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Capsule");
  EXPECT_NEAR(hits[1].distance, 19, 1e-3f);

  Destroy(c);
  // A frame runs before the next cast, so the test does not depend on Destroy taking effect at
  // once.
  Frames(1);
  hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider->gameObject().name(), "Sphere");
}

// Queries bring up to date only what moved or changed since the last update; each way a collider can
// change between two casts, with no step in between, is seen by the second cast.
TEST_F(PhysicsTest, QueriesSeeEveryChangeSinceTheLastUpdate) {
  struct Case {
    const char* name;
    std::function<void(GameObject& box, GameObject& parent)> change;
    float distance;  // of the nearest hit after the change; < 0: no hit
  };
  const std::vector<Case> cases = {
      {"moved itself",
       [](GameObject& b, GameObject&) {
         b.transform().SetPosition({0, 0, 8});
       },
       7.5f},
      {"moved with its parent",
       [](GameObject&, GameObject& p) {
         p.transform().SetPosition({0, 0, 3});
       },
       7.5f},
      {"scaled",
       [](GameObject& b, GameObject&) {
         b.transform().SetLocalScale({1, 1, 3});
       },
       3.5f},
      {"put on a layer the ray skips", [](GameObject& b, GameObject&) { b.layer = 2; }, -1},
      {"collider switched off",
       [](GameObject& b, GameObject&) { b.GetComponent<BoxCollider>()->SetEnabled(false); }, -1},
      {"deactivated", [](GameObject& b, GameObject&) { b.SetActive(false); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* parent = GameObject::Create("Parent");
    auto* box = Box("Box", {0, 0, 5}, {1, 1, 1});
    box->transform().SetParent(&parent->transform());
    auto* far = Box("Far", {0, 0, 30}, {1, 1, 1});  // never moves
    // This first cast is needed: it brings the physics world up to date with the box at z 5, so
    // the second cast shows whether the change made after it was noticed.
    ASSERT_NEAR(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100).front().distance, 4.5f, 1e-3f);
    c.change(*box, *parent);
    auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_FALSE(hits.empty());
    // When the box is no longer hit, the nearest hit is Far, whose face is at 30 - 0.5 = 29.5. For
    // the others, moving the parent by 3 gives 5 + 3 - 0.5 = 7.5, and a depth of 3 gives 5 - 1.5 =
    // 3.5.
    EXPECT_NEAR(hits.front().distance, c.distance < 0 ? 29.5f : c.distance, 1e-3f);
    EXPECT_EQ(hits.back().collider->gameObject().name(), "Far");
    // The box goes with its parent, while Far has none and is destroyed by itself. Anything left
    // over would be hit in the next case.
    Destroy(parent);
    Destroy(far);
    Frames(1);
  }
}

TEST_F(PhysicsTest, DrivenBodyIsStoppedByStaticBoxButSlidesSideways) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  Box("Shelter", {0, 1, 3}, {6, 2, 0.5f});  // a wall across the way, 2.75 m ahead
  auto* player = GameObject::Create("Player");
  player->transform().SetPosition({0, 1, 0});
  player->AddComponent<BoxCollider>()->SetSize({0.5f, 2, 0.5f});
  auto* rb = player->AddComponent<Rigidbody>();
  rb->SetFreezeRotation(true);
  auto* mover = player->AddComponent<Mover>();
  // Unhindered, 6 m/s would carry the player 12 m in the first two seconds, far past the wall.
  mover->velocity = {1, 0, 6};

  Frames(120);  // 2 s
  glm::vec3 p = player->transform().position();
  // Forward motion stops at the wall's face (z = 2.75 minus half the player's depth).
  EXPECT_NEAR(p.z, 2.5f, 0.06f);
  // Sideways motion went on at 1 m/s for the whole time.
  EXPECT_NEAR(p.x, 2.0f, 0.1f);
  // The floor's top is at y 0 and the player is 2 high, so standing on it puts the centre at 1.
  EXPECT_NEAR(p.y, 1.0f, 0.05f);
  // Motion asked for through MovePosition must not remain as velocity, or the body would slide on
  // after the Mover stops. The vertical part is taken out because gravity acts on it.
  EXPECT_NEAR(glm::length(rb->velocity() - glm::vec3(0, rb->velocity().y, 0)), 0.0f, 1e-3f);

  // Past the end of the wall the body runs on.
  Frames(180);
  // The wall ends at x 3, so the player, 0.25 wide to each side, clears it after 3.25 s. The
  // remaining 1.75 s at 6 m/s carry it well past z 6.
  EXPECT_GT(player->transform().position().z, 6.0f);
}

TEST_F(PhysicsTest, DrivenBodyPushesDynamicBodiesAndFallingBodiesRest) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  auto* enemy = GameObject::Create("Enemy");
  enemy->transform().SetPosition({0, 1, 2});
  enemy->AddComponent<CapsuleCollider>();
  enemy->AddComponent<Rigidbody>()->SetFreezeRotation(true);
  auto* player = GameObject::Create("Player");
  player->transform().SetPosition({0, 1, 0});
  player->AddComponent<BoxCollider>()->SetSize({0.5f, 2, 0.5f});
  auto* rb = player->AddComponent<Rigidbody>();
  // The player outweighs the enemy, which keeps its default mass, so pushing costs it little
  // speed.
  rb->SetMass(80);
  rb->SetFreezeRotation(true);
  player->AddComponent<Mover>()->velocity = {0, 0, 3};
  auto* barrel = GameObject::Create("Barrel");
  barrel->transform().SetPosition({5, 4, 0});
  barrel->AddComponent<BoxCollider>();
  barrel->AddComponent<Rigidbody>();

  Frames(120);
  // Unhindered, the player would reach 3 m/s * 2 s = 6 m; the lower limit leaves room for what the
  // pushing costs.
  EXPECT_GT(player->transform().position().z, 4.5f);  // not blocked for long
  // In contact, the centres are about 0.75 apart: half the player's depth, 0.25, plus the
  // capsule's radius, 0.5.
  EXPECT_GT(enemy->transform().position().z, player->transform().position().z + 0.5f);  // pushed ahead
  EXPECT_NEAR(barrel->transform().position().y, 0.5f, 0.05f);  // fell and rests on the floor
}

TEST_F(PhysicsTest, KinematicAndForcesSleepAndGravity) {
  auto* k = GameObject::Create("Kinematic");
  k->AddComponent<SphereCollider>();
  auto* kb = k->AddComponent<Rigidbody>();
  // A kinematic body goes where MovePosition sends it and gravity does not pull it, so it is still
  // at y 3 after 60 frames.
  kb->SetKinematic(true);
  kb->MovePosition({0, 3, 0});
  auto* f = GameObject::Create("Floating");
  f->transform().SetPosition({10, 0, 0});
  f->AddComponent<SphereCollider>();
  auto* fb = f->AddComponent<Rigidbody>();
  fb->SetUseGravity(false);
  // With gravity off, the body keeps the 2 m/s it gets here, which makes 2 m in 60 frames.
  fb->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  Frames(60);
  EXPECT_NEAR(k->transform().position().y, 3.0f, 1e-4f);
  EXPECT_NEAR(f->transform().position().z, 2.0f, 0.05f);
  EXPECT_NEAR(f->transform().position().y, 0.0f, 1e-4f);
  fb->Sleep();
  EXPECT_TRUE(fb->IsSleeping());
  // Awake, the body would drift another 2 * 10 / 60 = 0.33 m in these frames, more than the
  // tolerance of 0.1.
  Frames(10);
  EXPECT_NEAR(f->transform().position().z, 2.0f, 0.1f);
  fb->WakeUp();
  EXPECT_FALSE(fb->IsSleeping());
}

TEST_F(PhysicsTest, RotationsAndImpulses) {
  auto* door = GameObject::Create("Door");
  door->AddComponent<BoxCollider>()->SetSize({2, 2, 0.2f});
  auto* kb = door->AddComponent<Rigidbody>();
  kb->SetKinematic(true);
  kb->MoveRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
  auto* spinner = GameObject::Create("Spinner");
  spinner->transform().SetPosition({10, 0, 0});
  spinner->AddComponent<BoxCollider>();
  auto* sb = spinner->AddComponent<Rigidbody>();
  sb->SetUseGravity(false);
  // Turning about Y stays free, so MoveRotation can reach 30 degrees, while the frozen Y position
  // must cancel the upward part of the impulse below.
  sb->SetConstraints(kFreezeRotationX | kFreezeRotationZ | kFreezePositionY);
  sb->MoveRotation(glm::quat(glm::radians(glm::vec3(0, 30, 0))));
  sb->AddForce({0, 5, 2}, ForceMode::Impulse);  // mass 1: 2 m/s forward, the upward part is frozen
  Frames(2);
  EXPECT_NEAR(door->transform().eulerAngles().y, 90, 0.1f);
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 30, 0.5f);
  EXPECT_NEAR(glm::length(sb->angularVelocity()), 0, 1e-3f);  // the driven turn does not go on
  Frames(60);
  // Without the frozen axis, 5 m/s upwards with gravity off would lift the body about 5 m in these
  // frames.
  EXPECT_NEAR(spinner->transform().position().y, 0, 1e-4f);
  EXPECT_NEAR(sb->velocity().z, 2, 1e-3f);
  EXPECT_NEAR(spinner->transform().eulerAngles().y, 30, 0.5f);
}

TEST_F(PhysicsTest, ExplosionsThrowNearBodiesOutwardsAndLeaveFarOnesAlone) {
  Box("Floor", {0, -0.5f, 0}, {60, 1, 60});
  // The limbs are 0.2 high, so a centre at y 0.1 puts them right on the floor's top at y 0.
  auto limb = [&](const char* name, glm::vec3 at) {
    auto* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<BoxCollider>()->SetSize({0.2f, 0.2f, 0.6f});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetMass(2);
    return rb;
  };
  auto* nearLimb = limb("Near", {1, 0.1f, 0});
  auto* farLimb = limb("Far", {-9, 0.1f, 0});
  Frames(5);
  // The radius is 5. Near lies about 1 m from the centre and is thrown; Far lies 9 m away and must
  // not move, though it gets the same call.
  nearLimb->AddExplosionForce(20, {0, 0, 0}, 5, 1, ForceMode::Impulse);
  farLimb->AddExplosionForce(20, {0, 0, 0}, 5, 1, ForceMode::Impulse);
  Frames(10);
  EXPECT_GT(nearLimb->gameObject().transform().position().x, 1.5f);
  EXPECT_GT(nearLimb->gameObject().transform().position().y, 0.3f);
  EXPECT_NEAR(farLimb->gameObject().transform().position().x, -9, 0.01f);
  // Three seconds are enough for the limb to come down; the limit of 0.5 lets it rest on any of
  // its sides.
  Frames(180);  // and it lands again
  EXPECT_LT(nearLimb->gameObject().transform().position().y, 0.5f);
}

TEST_F(PhysicsTest, TriggerAndCollisionCallbacksReachBothObjects) {
  std::vector<std::string> log;
  auto* pickup = Box("AmmoBox", {0, 0, 3}, {1, 1, 1}, false);
  pickup->GetComponent<BoxCollider>()->SetTrigger(true);
  pickup->AddComponent<ContactLog>()->log = &log;
  auto* wall = Box("Wall", {0, 0, 8}, {4, 4, 1});
  wall->AddComponent<ContactLog>()->log = &log;

  auto* player = GameObject::Create("Player");
  player->AddComponent<BoxCollider>();
  auto* rb = player->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetFreezeRotation(true);
  player->AddComponent<ContactLog>()->log = &log;
  player->AddComponent<Mover>()->velocity = {0, 0, 4};

  // At 4 m/s the player would cover 10 m in this time, so the wall does stop it.
  Frames(150);  // through the trigger (z 2.5..3.5) and against the wall (z 7.5)
  // The whole list is compared, so the order counts too: for each contact the object created first
  // is told first. Staying in touch with the wall must not add further lines.
  EXPECT_EQ(log, (std::vector<std::string>{"AmmoBox:enter:Player", "Player:enter:AmmoBox",
                                           "AmmoBox:exit:Player", "Player:exit:AmmoBox",
                                           "Wall:collision:Player", "Player:collision:Wall"}));
}

TEST_F(PhysicsTest, ScriptMovedKinematicBodyEntersTriggersAndDisablingStopsContacts) {
  std::vector<std::string> log;
  auto* zone = Box("Zone", {0, 0, 5}, {2, 2, 2}, false);
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  zone->AddComponent<ContactLog>()->log = &log;
  auto* grenade = GameObject::Create("Grenade");
  grenade->AddComponent<SphereCollider>()->SetRadius(0.2f);
  grenade->AddComponent<Rigidbody>()->SetKinematic(true);
  grenade->AddComponent<Mover>()->velocity = {0, 0, 5};
  // The grenade covers 10 m. It touches the zone, which spans z 4 to 6, from about 3.8 to 6.2, so
  // both enter and exit fall within these frames. It has no ContactLog, hence no lines of its own.
  Frames(120);
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:enter:Grenade", "Zone:exit:Grenade"}));

  // A disabled trigger reports nothing; a collider switched back on reports again.
  log.clear();
  // The zone is switched off before the grenade is put inside it, as the arrival would otherwise
  // be logged.
  zone->GetComponent<BoxCollider>()->SetEnabled(false);
  grenade->transform().SetPosition({0, 0, 5});
  // The Mover stays on the body and would carry the grenade out of the zone again, so its speed is
  // set to zero.
  grenade->GetComponent<Mover>()->velocity = {};
  Frames(5);
  EXPECT_TRUE(log.empty());
  zone->GetComponent<BoxCollider>()->SetEnabled(true);
  Frames(5);
  // The grenade was already inside when the collider came back on; that counts as a new enter.
  EXPECT_EQ(log, (std::vector<std::string>{"Zone:enter:Grenade"}));
}

TEST_F(PhysicsTest, OverlapBoxHonoursLayerMasksAndSameFrameMoves) {
  Layers::SetName(8, "Field");
  Layers::SetName(9, "Block");
  auto* zombie = Box("Zombie", {0, 1, 0}, {1, 2, 1}, false);
  zombie->layer = 8;
  auto* wall = Box("Wall", {5, 1, 0}, {1, 2, 1});
  wall->layer = 9;
  auto* trigger = Box("Sensor", {10, 1, 0}, {1, 2, 1}, false);
  trigger->GetComponent<BoxCollider>()->SetTrigger(true);

  // These are half extents: the query box is 1.6 wide and deep and 2.9 high. Centred at y 1.5 it
  // spans 0.05 to 2.95.
  glm::vec3 half(0.8f, 1.45f, 0.8f);
  unsigned all = Physics::kAllLayers;
  unsigned field = Layers::GetMask({"Field"});
  EXPECT_TRUE(Physics::CheckBox({0, 1.5f, 0}, half, glm::quat(1, 0, 0, 0), all));
  // Takes the zombie's layer out of the mask; nothing else is near, so the box is then empty.
  EXPECT_FALSE(Physics::CheckBox({0, 1.5f, 0}, half, glm::quat(1, 0, 0, 0), all & ~field));
  // The box covers x 1.7 to 3.3, the zombie ends at 0.5 and the wall starts at 4.5.
  EXPECT_FALSE(Physics::CheckBox({2.5f, 1.5f, 0}, half));  // between them
  // The default differs from that of RaycastAll, which skips triggers unless asked for them.
  EXPECT_TRUE(Physics::CheckBox({10, 1.5f, 0}, half));     // triggers count by default
  EXPECT_FALSE(Physics::CheckBox({10, 1.5f, 0}, half, glm::quat(1, 0, 0, 0), all, QueryTriggers::Ignore));

  // An object placed a moment ago, and one moved a moment ago, are seen without a physics step.
  Box("Spawned", {2.5f, 1, 0}, {1, 2, 1}, false);
  zombie->transform().SetPosition({-5, 1, 0});
  auto found = Physics::OverlapBox({2.5f, 1.5f, 0}, half);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject().name(), "Spawned");
  EXPECT_FALSE(Physics::CheckBox({0, 1.5f, 0}, half));
  // This box covers x -0.5 to 5.5. The zombie, now at -5, and the sensor, which starts at 9.5, lie
  // outside it.
  found = Physics::OverlapBox({2.5f, 1, 0}, {3, 1, 1});
  EXPECT_EQ(found.size(), 2u);  // Spawned and Wall
}

TEST_F(PhysicsTest, CollisionMatrixIgnoresLayerPairs) {
  Layers::SetName(10, "Limb");
  Box("Floor", {0, -0.5f, 0}, {20, 1, 20})->layer = 0;
  auto* limb = GameObject::Create("Limb");
  limb->layer = 10;
  limb->transform().SetPosition({0, 2, 0});
  limb->AddComponent<BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
  limb->AddComponent<Rigidbody>();
  // The pair has no order: it is set as (10, 0) and read back as (0, 10).
  Physics::IgnoreLayerCollision(10, 0, true);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(0, 10));
  Frames(60);
  // One second of free fall from y 2 ends near -2.9, whereas a limb resting on the floor would
  // stay at 0.15.
  EXPECT_LT(limb->transform().position().y, -1.0f);  // fell through the floor
  // Undone so that the ignored pair cannot carry over into another test.
  Physics::IgnoreLayerCollision(10, 0, false);
}

TEST_F(PhysicsTest, TemplatesBuildCollidersAndBodies) {
  // The template names its components by type, so the physics types are registered before it is
  // instantiated.
  RegisterPhysicsComponents();
  auto desc = nlohmann::json::parse(R"({"name": "Crate", "position": [0, 5, 0], "components": [
      {"type": "BoxCollider", "size": [2, 1, 2], "center": [0, 0.5, 0], "isTrigger": false},
      {"type": "Rigidbody", "mass": 3, "useGravity": false, "constraints": ["FreezeRotation", "FreezePositionX"]}]})");
  GameObject* go = Templates::InstantiateJson(desc, nullptr, "test");
  ASSERT_NE(go, nullptr);
  auto* box = go->GetComponent<BoxCollider>();
  auto* rb = go->GetComponent<Rigidbody>();
  ASSERT_TRUE(box && rb);
  EXPECT_EQ(box->size(), glm::vec3(2, 1, 2));
  EXPECT_EQ(rb->mass(), 3);
  EXPECT_FALSE(rb->useGravity());
  EXPECT_EQ(rb->constraints(), unsigned(kFreezeRotation | kFreezePositionX));
  RaycastHit hit;
  // No frame has run since the object was made; the ray still has to find its collider.
  ASSERT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, hit, 100));
  EXPECT_NEAR(hit.point.y, 6.0f, 1e-3f);  // centre offset 0.5 + half height 0.5
}

TEST_F(PhysicsTest, ChildTriggerOfABodyFollowsItAndReportsToItsOwnObject) {
  std::vector<std::string> log;
  auto* enemy = GameObject::Create("Enemy");
  enemy->transform().SetPosition({0, 0, 10});
  enemy->AddComponent<CapsuleCollider>();
  auto* rb = enemy->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetKinematic(true);
  auto* sense = GameObject::Create("Proximity");
  // With false, the child keeps its local position, so it sits at the enemy's centre and not at
  // the world's origin.
  sense->transform().SetParent(&enemy->transform(), false);
  sense->AddComponent<SphereCollider>()->SetRadius(2);
  sense->GetComponent<SphereCollider>()->SetTrigger(true);
  sense->AddComponent<ContactLog>()->log = &log;
  // The enemy's own body never triggers its own sensor.
  Frames(5);
  EXPECT_TRUE(log.empty());

  auto* player = GameObject::Create("Player");
  player->AddComponent<BoxCollider>();
  player->AddComponent<Rigidbody>()->SetKinematic(true);
  // The enemy walks towards the player: its sensor goes with it.
  auto* mover = enemy->AddComponent<Mover>();
  mover->velocity = {0, 0, -5};
  Frames(60);  // 5 m to go: the sensor's front is 2.5 m from the player
  EXPECT_NEAR(sense->transform().position().z, 5, 0.1f);
  EXPECT_TRUE(log.empty());
  // Contact begins when the centres are 2.5 m apart: the sensor's radius 2 plus half the player's
  // depth. After 100 frames in all, the enemy is at 10 - 5 * 100 / 60, about 1.7. Both bodies are
  // kinematic and the trigger still reports.
  Frames(40);
  EXPECT_EQ(log, (std::vector<std::string>{"Proximity:enter:Player"}));
}

TEST_F(PhysicsTest, SwitchedOffEnemiesAreSkippedByRaysAndTeleportedBodiesFollowTheirTransform) {
  Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
  auto* enemy = GameObject::Create("Enemy");
  enemy->transform().SetPosition({0, 1, 5});
  auto* col = enemy->AddComponent<CapsuleCollider>();
  auto* rb = enemy->AddComponent<Rigidbody>();
  rb->SetFreezeRotation(true);
  Frames(10);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.collider, col);

  // Physics off, as a dead enemy's is: asleep, kinematic, collider a disabled trigger.
  rb->Sleep();
  rb->SetKinematic(true);
  col->SetEnabled(false);
  col->SetTrigger(true);
  Frames(2);
  // The ray still passes through the enemy's place, so a miss shows that its collider is out of
  // the queries.
  EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 20));

  // Back on and moved by its transform (a pooled enemy placed anew): the body goes there and stays.
  col->SetTrigger(false);
  col->SetEnabled(true);
  rb->SetKinematic(false);
  enemy->transform().SetPosition({3, 1, 12});
  Frames(30);
  // If the body wrote its old pose back over the transform, the enemy would return to x 0, z 5.
  EXPECT_NEAR(enemy->transform().position().x, 3, 0.01f);
  EXPECT_NEAR(enemy->transform().position().z, 12, 0.01f);
  ASSERT_TRUE(Physics::Raycast({3, 1, 0}, {0, 0, 1}, hit, 20));
  EXPECT_EQ(hit.collider, col);
}

TEST_F(PhysicsTest, CallbacksMayDestroyWhatTheyTouch) {
  // Destroys the other object from inside the callback, so contact handling has to cope with an
  // object that goes away while it is being reported.
  struct Eater : Component {
    int eaten = 0;
    void OnTriggerEnter(Collider& other) override {
      ++eaten;
      Destroy(&other.gameObject());
    }
  };
  auto* pickup1 = Box("Ammo1", {0, 0, 2}, {1, 1, 1}, false);
  pickup1->GetComponent<BoxCollider>()->SetTrigger(true);
  // The two pickups overlap: Ammo2 starts 0.2 m behind the front of Ammo1, so the player reaches
  // it just after destroying the first.
  auto* pickup2 = Box("Ammo2", {0, 0, 2.2f}, {1, 1, 1}, false);
  pickup2->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* player = GameObject::Create("Player");
  player->AddComponent<BoxCollider>();
  auto* rb = player->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  auto* eater = player->AddComponent<Eater>();
  player->AddComponent<Mover>()->velocity = {0, 0, 4};
  Frames(60);
  // Exactly two: each pickup is reported once, even though it is destroyed during its own
  // callback.
  EXPECT_EQ(eater->eaten, 2);
  // The box spans z 1 to 3. By now the player is at about z 4 with its back at 3.5, so it cannot
  // be what the query finds.
  EXPECT_TRUE(Physics::OverlapBox({0, 0, 2}, {1, 1, 1}).empty());  // both gone
}

}  // namespace
}  // namespace engine
