/*
 * Checks that the trigger adapter hashes names like the engine's animator, sets triggers on it by
 * hash, and ignores them once the animator's object is destroyed.
 */
#include <gtest/gtest.h>

#include "core/fsm/AnimatorTriggers.h"

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

TEST(AnimatorTriggers, LatchesTheEngineAnimatorsTriggerAndDropsTriggersOnceItIsGone) {
  engine::SceneManager::RegisterBuilder("AnimTriggers", [](engine::Scene&) {});
  engine::EngineConfig cfg;
  cfg.firstScene = "AnimTriggers";
  engine::Engine eng(cfg);
  eng.Frame();
  auto* go = engine::GameObject::Create("Zombie");
  auto* animator = go->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::FromJson(nlohmann::json::parse(
      R"({"parameters": [{"name": "Attack", "type": "Trigger"}], "states": [{"name": "Idle"}]})")));
  // The adapter is given a raw pointer but outlives the animator here, so it has to notice the
  // destruction by itself.
  core::AnimatorTriggers triggers(animator);
  EXPECT_EQ(triggers.StringToHash("Attack"), engine::Animator::StringToHash("Attack"));
  // The controller declares Attack as a trigger, which is what GetTrigger reads back.
  triggers.SetTrigger(triggers.StringToHash("Attack"));
  EXPECT_TRUE(animator->GetTrigger("Attack"));
  engine::Destroy(go);
  triggers.SetTrigger(triggers.StringToHash("Attack"));  // no animator any more: nothing happens
  eng.Frame();
}

}  // namespace
