/*
 * Registers a scene builder that sets up fog, a camera, a sun and a street block, then makes a
 * figure for each field object kind that counts as a zombie. The builder hands each figure's
 * animator and base speed to a director component, which from then on picks the poses from the
 * time since the level loaded. The director's two lists run in parallel, so an entry must go into
 * both or neither.
 */
#include "game/dev/Bestiary.h"

#include "engine/anim/Animator.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/art/StreetBlock.h"
#include "game/data/Extensions.h"
#include "game/enemies/BaseEnemyController.h"
#include "game/spawning/FieldObjectHelper.h"

namespace game {

namespace {
// Every figure goes through the animated states together, kBestiaryPoseSeconds each, so a screenshot at
// frame 60 + 120 n (at 60 frames a second) shows pose n. Odd figures play mirrored.
class BestiaryDirector final : public engine::Component {
 public:
  std::vector<engine::Animator*> animators;
  std::vector<float> moveSpeeds;
  void Update() override {
    const int pose = static_cast<int>(engine::Time::timeSinceLevelLoad / kBestiaryPoseSeconds);
    // Without this return the state would start anew every frame. The pose number itself never
    // wraps, only the name lookup does: at 26 s it is 13, which gives entry 0 again.
    if (pose == _pose) return;
    _pose = pose;
    const std::string& name = kBestiaryPoses[static_cast<size_t>(pose) % kBestiaryPoses.size()];
    for (size_t i = 0; i < animators.size(); ++i) {
      engine::Animator* a = animators[i];
      // A figure whose controller lacks this state is passed over and goes on with what it was
      // playing.
      if (!a->controller() || a->controller()->FindState(name) < 0) continue;
      a->SetBool("Mirror", i % 2 == 1);
      a->SetFloat("MoveSpeedMultiplier", moveSpeeds[i]);
      a->Play(name);
    }
  }
  std::string TypeName() const override { return "BestiaryDirector"; }

 private:
  // Matches no real pose, so the first Update already starts one.
  int _pose = -1;
};
}  // namespace

void RegisterBestiaryScene() {
  engine::SceneManager::RegisterBuilder("Bestiary", [](engine::Scene& scene) {
    scene.clearColor = {0.3f, 0.33f, 0.38f, 1.0f};
    engine::RenderSettings::fog = true;
    engine::RenderSettings::fogColor = scene.clearColor;
    engine::RenderSettings::fogStartDistance = 12.0f;
    engine::RenderSettings::fogEndDistance = 60.0f;
    engine::RenderSettings::ambientLight = {0.45f, 0.45f, 0.5f, 1.0f};
    auto* camGo = engine::GameObject::Create("Main Camera", &scene);
    camGo->tag = "MainCamera";
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->backgroundColor = scene.clearColor;
    cam->fieldOfView = 50.0f;
    camGo->transform().SetPosition({0, 2.6f, -6.5f});
    camGo->transform().SetEulerAngles({12, 0, 0});
    auto* sun = engine::GameObject::Create("Sun", &scene);
    auto* light = sun->AddComponent<engine::Light>();
    light->intensity = 0.95f;
    sun->transform().SetEulerAngles({45, -25, 0});
    auto* block = engine::GameObject::Create("Block", &scene);
    block->transform().SetPosition({0, 0, -8});
    BuildStreetBlock(*block, 38.0f, 12.0f, 5u);

    auto* director = engine::GameObject::Create("Director", &scene)->AddComponent<BestiaryDirector>();
    int i = 0;
    for (EFieldObject kind : engine::meta::EnumValues<EFieldObject>()) {
      if (!IsZombie(kind)) continue;
      const core::TemplateRef* templ = FieldObjectHelper::Template(kind);
      engine::GameObject* go = templ ? templ->Create() : nullptr;
      if (!go) continue;
      // Counts figures made, not kinds tried, so a kind without a template leaves no gap in the
      // rows.
      const int row = i < 7 ? 0 : 1;
      const int col = row == 0 ? i : i - 7;
      const int perRow = row == 0 ? 7 : 6;
      // Centres each row on x = 0: seven figures run from -5.1 to 5.1, six from -4.25 to 4.25. The
      // second row, 3.5 farther back, so shows through the gaps of the first.
      go->transform().SetPosition({(col - (perRow - 1) * 0.5f) * 1.7f, 0, 2.0f + row * 3.5f});
      go->transform().SetEulerAngles({0, 150, 0});  // three-quarter view: the dogs show their length
      if (auto* animator = go->GetComponentInChildren<engine::Animator>()) {
        auto* enemy = go->GetComponent<BaseEnemyController>();
        director->animators.push_back(animator);
        // The fallback of 1 keeps this list as long as the animators, which Update indexes with
        // the same i.
        director->moveSpeeds.push_back(enemy && !enemy->BaseMoveSpeeds.empty() ? enemy->BaseMoveSpeeds[0]
                                                                               : 1.0f);
      }
      ++i;
    }
  });
}

}  // namespace game
