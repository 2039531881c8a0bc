/*
 * Builds a small street scene with a row of zombies and a director component that tears them up
 * once. The builder first sets the shared player, player position and effects pool, then creates
 * the blood controller, and last fills the director's list of enemies. The director waits for its
 * moment in Update and then picks its victims by their place in that list, so the order in which
 * they are made decides who gets which effect.
 */
#include "game/dev/Carnage.h"

#include <vector>

#include "core/pool/ObjectPool.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/app/A.h"
#include "game/art/StreetBlock.h"
#include "game/effects/BloodController.h"
#include "game/enemies/AvatarFX.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/player/Player.h"
#include "game/player/PlayerPosition.h"
#include "game/spawning/FieldObjectHelper.h"

namespace game {

namespace {

// Plays the effects on the row of zombies once, kTime seconds after the scene starts.
class CarnageDirector final : public engine::Component {
 public:
  static constexpr double kTime = 0.5;
  std::vector<BaseEnemyController*> enemies;
  void Update() override {
    BloodController* blood = BloodController::Instance();
    // The done flag is set only after this check, so if the blood controller is not there yet at
    // 0.5 s, the show waits for it instead of being lost.
    if (_done || !blood || engine::Time::timeSinceLevelLoad < kTime) return;
    _done = true;
    // Gives null for a place beyond the end of the list, so with fewer enemies the later effects
    // drop out and the rest still play.
    auto fx = [&](size_t i) -> AvatarFX* { return i < enemies.size() ? enemies[i]->Avatar() : nullptr; };
    auto kill = [&](size_t i) {
      if (i < enemies.size()) enemies[i]->ApplyAbstractDamage(1e6f);
    };
    // The comma joins both calls into the one statement under the if, so the kill also depends on
    // the avatar. The effect comes first, while the enemy has not yet taken the damage.
    if (AvatarFX* a = fx(0)) blood->PlayBlowHead(*a), kill(0);
    if (AvatarFX* a = fx(1)) blood->PlayArmEffect(*a, true), blood->PlayArmEffect(*a, true);
    if (AvatarFX* a = fx(2)) blood->PlayBlowBody(*a), kill(2);
    if (AvatarFX* a = fx(3)) {
      // The four hits climb to the right, from (-0.15, 1.2) to (0.15, 1.5) relative to the figure.
      for (int k = 0; k < 4; ++k)
        blood->SpawnHitFX(*a, 6.0f,
                          a->transform().position() + glm::vec3(0.1f * k - 0.15f, 1.2f + 0.1f * k, 0));
      kill(3);
    }
    // No kill here, nor for the second figure: both lose arms but take no damage from this
    // component.
    if (AvatarFX* a = fx(4)) blood->PlayArmEffect(*a, false), blood->SpawnHitFX(*a);
    if (AvatarFX* a = fx(5)) blood->PlayBlowHead(*a), kill(5);
  }
  std::string TypeName() const override { return "CarnageDirector"; }

 private:
  bool _done = false;
};

}  // namespace

void RegisterCarnageScene() {
  engine::SceneManager::RegisterBuilder("Carnage", [](engine::Scene& scene) {
    scene.clearColor = {0.12f, 0.13f, 0.17f, 1.0f};
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = scene.clearColor;
    engine::RenderSettings::fogStartDistance = 10.0f;
    engine::RenderSettings::fogEndDistance = 50.0f;
    engine::RenderSettings::ambientLight = {0.42f, 0.42f, 0.48f, 1.0f};
    // The player stands where the camera is, so every flying part is near him.
    auto* player = engine::GameObject::Create("Player", &scene);
    A::Player = player->AddComponent<Player>();
    A::PlayerPosition = std::make_shared<PlayerPosition>();
    auto* camGo = engine::GameObject::Create("Main Camera", &scene);
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->backgroundColor = scene.clearColor;
    cam->fieldOfView = 55.0f;
    camGo->transform().SetPosition({0, 1.9f, -1.5f});
    camGo->transform().SetEulerAngles({14, 0, 0});
    auto* sun = engine::GameObject::Create("Sun", &scene);
    sun->AddComponent<engine::Light>()->intensity = 0.9f;
    sun->transform().SetEulerAngles({50, -30, 0});
    auto* block = engine::GameObject::Create("Block", &scene);
    block->transform().SetPosition({0, 0, -8});
    BuildStreetBlock(*block, 38.0f, 12.0f, 9u);

    auto* pool = engine::GameObject::Create("EffectsPool", &scene)->AddComponent<core::ObjectPool>();
    pool->MAX_SIZE = 200;
    pool->LIMIT_FOR_SAME = 40;
    A::EffectsPool = pool;
    auto* blood = engine::GameObject::Create("BloodController", &scene)->AddComponent<BloodController>();
    blood->lodDistances = {10, 25, 60};
    blood->envHitFXs = {"Effects/Hit/Sparks", "Effects/Hit/Dust"};

    auto* director = engine::GameObject::Create("Director", &scene)->AddComponent<CarnageDirector>();
    // The director goes by this order: the first loses the head, the fourth takes the hail of
    // hits, the sixth is the dog. A kind that cannot be made moves those after it one place
    // forward.
    const EFieldObject kinds[] = {EFieldObject::Man,   EFieldObject::Soldier, EFieldObject::Hunter,
                                  EFieldObject::Witch, EFieldObject::Fat,     EFieldObject::Dog};
    int i = 0;
    for (EFieldObject kind : kinds) {
      const core::TemplateRef* templ = FieldObjectHelper::Template(kind);
      engine::GameObject* go = templ ? templ->Create() : nullptr;
      if (!go) continue;
      // Places 0 to 5 spread from x = -3.75 to 3.75, and odd ones stand 1.2 farther back so that
      // neighbours overlap less.
      go->transform().SetPosition({(i - 2.5f) * 1.5f, 0, 4.5f + (i % 2) * 1.2f});
      go->transform().SetEulerAngles({0, 180, 0});
      if (auto* enemy = go->GetComponent<BaseEnemyController>()) director->enemies.push_back(enemy);
      ++i;
    }
  });
}

}  // namespace game
