/*
 * Builds a corner of the scene where boxes fall on a floor, a ray sweeps across them and an
 * animated figure runs through its states, plus an optional panel of buttons that play sounds. One
 * function creates the objects and wires up small components, which then run by themselves from
 * Update. The figure's animation events come back to its director as messages and are turned into
 * sounds. References kept beyond a frame or used in click listeners are handles, so that an object
 * destroyed meanwhile can be noticed.
 */
#include "game/dev/GalleryPhysicsCorner.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Resources.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/art/ZombieFigure.h"

namespace game {
namespace {

using engine::GameObject;

// Drops a box every so often; the oldest go once there are too many.
class BoxRain : public engine::Component {
 public:
  glm::vec3 origin{0.0f};
  void Update() override {
    _timer -= engine::Time::deltaTime;
    if (_timer > 0) return;
    // Set anew rather than added to, so a long frame drops one box and not several to catch up.
    _timer = 0.7f;
    auto& rng = engine::Random::Shared();
    auto* box = GameObject::Create("FallingBox", gameObject().scene());
    float s = rng.Range(0.3f, 0.7f);
    box->transform().SetPosition(origin + glm::vec3(rng.Range(-1.0f, 1.0f), 5.0f, rng.Range(-1.0f, 1.0f)));
    box->transform().SetEulerAngles({rng.Range(0.0f, 90.0f), rng.Range(0.0f, 90.0f), 0});
    box->transform().SetLocalScale(glm::vec3(s));
    box->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Shape("Box", glm::vec3(1.0f)),
                                            engine::Material::Flat({rng.Range(0.4f, 0.9f), 0.45f, 0.2f, 1}));
    box->AddComponent<engine::BoxCollider>();
    // Mass follows the side length, from 3 for the smallest box to 7 for the largest.
    box->AddComponent<engine::Rigidbody>()->SetMass(s * 10);
    _boxes.emplace_back(box);
    // The fifteenth box pushes out the first, so at one box per 0.7 s each stays for about ten
    // seconds.
    if (_boxes.size() > 14) {
      engine::Destroy(_boxes.front().Get());
      _boxes.pop_front();
    }
  }

 private:
  float _timer = 0;
  std::deque<engine::Handle<GameObject>> _boxes;
};

// Sweeps a ray over the corner and stretches a thin beam to its nearest hit.
class RayBeam : public engine::Component {
 public:
  engine::Handle<engine::Transform> beam, marker;
  void Update() override {
    // Both handles are filled in after the component is added, so until then there is nothing to
    // move.
    if (!beam || !marker) return;
    _angle += engine::Time::deltaTime * 0.8f;
    glm::vec3 from = transform().position();
    // Swings up to about 31 degrees to either side, one full sweep in some 7.9 s. The slight fall
    // matters: from 0.5 above the floor, the straight ray meets it 4.2 ahead unless a box is in
    // the way.
    glm::vec3 dir = glm::normalize(glm::vec3(std::sin(_angle) * 0.6f, -0.12f, 1));
    engine::RaycastHit hit;
    float length = 12;
    // The length is the reach of the ray here and becomes the hit distance below; on a miss it
    // stays 12 and the beam is drawn in full.
    bool any = engine::Physics::Raycast(from, dir, hit, length);
    if (any) length = hit.distance;
    // The beam is a unit box scaled about its centre, so it is placed halfway along the ray to
    // begin at the emitter.
    beam->SetPosition(from + dir * (length * 0.5f));
    beam->SetRotation(glm::quatLookAtLH(dir, glm::vec3(0, 1, 0)));
    beam->SetLocalScale({0.03f, 0.03f, length});
    marker->gameObject().SetActive(any);
    if (any) marker->SetPosition(hit.point);
  }

 private:
  float _angle = 0;
};

// Walks the figure's animator through its states and voices the animation events.
class FigureDirector : public engine::Component {
 public:
  void Update() override {
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    _timer -= engine::Time::deltaTime;
    if (_timer > 0) return;
    static const char* kSteps[] = {"WakeUp1", "Move1", "Move2", "Attack1", "Hit1", "Move3", "Dead1", "Wait1"};
    static const float kTimes[] = {1.6f, 3.0f, 3.0f, 2.7f, 0.8f, 2.5f, 2.5f, 1.0f};
    // Holds the state for its own time before the next trigger. The two arrays are read with the
    // same index, so they need equal lengths, and the 8 below must match them. One round takes
    // 17.1 s.
    _timer = kTimes[_step];
    animator->SetTrigger(kSteps[_step]);
    _step = (_step + 1) % 8;
  }
  // Returns true for the messages it knows, even when they make no sound or the figure has no
  // audio source, and false for the rest.
  bool ReceiveMessage(const std::string& name, const std::string& arg) override {
    auto* source = gameObject().GetComponent<engine::AudioSource>();
    std::string clip;
    if (name == "AttackPlayer")
      clip = "Sounds/Hits/Flesh1";
    else if (name == "PlaySoundEffectByTag" && arg == "Growl")
      clip = "Sounds/Zombies/Growl1";
    else if (name == "PlaySoundEffectByTag" && arg == "Attack")
      clip = "Sounds/Zombies/Attack1";
    else if (name == "PlaySoundEffectByTag" && arg == "Death")
      clip = "Sounds/Zombies/Death1";
    else if (name == "PlaySoundEffectByTag" && arg == "Step")
      clip = "Sounds/Player/Footstep1";
    else if (name == "WakeUpEnded" || name == "HitEnded" || name == "MoveEndedEnded")
      return true;
    else
      return false;
    // Steps come often, so they play at 0.4 of the volume.
    if (source) source->PlayOneShot(engine::AudioClip::Load(clip), arg == "Step" ? 0.4f : 1.0f);
    return true;
  }

 private:
  float _timer = 0.5f;
  int _step = 0;
};

// Makes one button for each sound found in the listed folders, so new sound files there appear
// without a change here. Music has a source of its own, which lets it loop and be stopped without
// touching the effects.
void AddSoundPanel(engine::Scene& scene, engine::Transform& canvas) {
  auto* speaker = GameObject::Create("GallerySpeaker", &scene);
  auto* sfx = speaker->AddComponent<engine::AudioSource>();
  auto* music = speaker->AddComponent<engine::AudioSource>();
  music->loop = true;
  // Without the mixer the sources keep their default output and the panel is built all the same.
  if (auto* mixer = engine::AudioMixer::Load("Mixers/MasterMixer")) {
    sfx->outputAudioMixerGroup = mixer->FindGroup("Sound");
    music->outputAudioMixerGroup = mixer->FindGroup("Music");
  }
  std::vector<std::string> sounds;
  for (const char* folder : {"Weapons", "Zombies", "Hits", "Explosions", "Player", "UI", "Ambience", "Music"})
    for (auto& path : engine::Resources::List(std::string("Sounds/") + folder)) sounds.push_back(path);
  const int columns = 4;
  const glm::vec2 size{150, 26};
  // The row count always adds one: ten sounds give 2 + 1 = 3 rows and a height of 90, while eight
  // also give 3 and leave the last row empty.
  auto* panel =
      engine::Ui::CreateRect(canvas, "SoundPanel", {1, 1}, {-10, -10},
                             {columns * (size.x + 4), (sounds.size() / columns + 1) * (size.y + 4)});
  engine::Ui::AddImage(*panel, {0, 0, 0, 0.35f});
  for (std::size_t i = 0; i < sounds.size(); ++i) {
    std::string path = sounds[i];
    std::string label = path.substr(std::string("Sounds/").size());
    // True only if the label begins with the music folder, as the search may match at position 0
    // alone.
    bool isMusic = label.rfind("Music/", 0) == 0;
    // Sound 5 falls in column 1 and row 1, which puts it at (158, -34).
    glm::vec2 pos{4 + (i % columns) * (size.x + 4), -4 - static_cast<float>(i / columns) * (size.y + 4)};
    engine::Handle<engine::AudioSource> sfxHandle(sfx), musicHandle(music);
    // Captures copies, since the locals are gone by the time of a click.
    engine::Ui::CreateButton(panel->gameObject().transform(), "Play " + label, label, {0, 1}, pos, size, [=] {
      auto clip = engine::AudioClip::Load(path);
      if (!clip) return;
      if (isMusic) {
        auto* m = musicHandle.Get();
        if (!m) return;
        // A second press on the track now playing stops it; a press on another track replaces it.
        if (m->isPlaying() && m->clip == clip) {
          m->Stop();
        } else {
          m->clip = clip;
          m->Play();
        }
      } else if (auto* s = sfxHandle.Get()) {
        s->PlayOneShot(clip);
      }
    });
  }
}

}  // namespace

void AddGalleryPhysicsCorner(engine::Scene& scene, const glm::vec3& origin, engine::Transform* canvas) {
  // Floor and a low wall the boxes pile against.
  auto* corner = GameObject::Create("PhysicsCorner", &scene);
  corner->transform().SetPosition(origin);
  auto* floor = GameObject::Create("CornerFloor", &scene);
  floor->isStatic = true;
  // Half the thickness of 0.1 below the origin, so the top of the floor lies exactly at the
  // origin's height.
  floor->transform().SetPosition(origin + glm::vec3(0, -0.05f, 0));
  floor->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Shape("Box", {4, 0.1f, 4}),
                                            engine::Material::Flat({0.3f, 0.32f, 0.35f, 1}));
  floor->AddComponent<engine::BoxCollider>()->SetSize({4, 0.1f, 4});
  auto* wall = GameObject::Create("CornerWall", &scene);
  wall->isStatic = true;
  // Half its height of 0.6 up, so the wall stands on the floor, along its far edge.
  wall->transform().SetPosition(origin + glm::vec3(0, 0.3f, 2));
  wall->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Shape("Box", {4, 0.6f, 0.2f}),
                                           engine::Material::Flat({0.5f, 0.5f, 0.55f, 1}));
  wall->AddComponent<engine::BoxCollider>()->SetSize({4, 0.6f, 0.2f});
  corner->AddComponent<BoxRain>()->origin = origin;

  // The ray: an emitter in front of the corner, a thin red beam and a marker at the hit.
  auto* emitter = GameObject::Create("RayEmitter", &scene);
  emitter->transform().SetPosition(origin + glm::vec3(0, 0.5f, -5));
  auto* beam = GameObject::Create("RayBeam", &scene);
  beam->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Shape("Box", glm::vec3(1.0f)),
                                           engine::Material::Flat({1, 0.15f, 0.1f, 1}));
  auto* marker = GameObject::Create("RayHit", &scene);
  marker->AddComponent<engine::MeshRenderer>(engine::MeshBuilders::Shape("Sphere", glm::vec3(0.15f)),
                                             engine::Material::Flat({1, 0.9f, 0.2f, 1}));
  auto* ray = emitter->AddComponent<RayBeam>();
  ray->beam = &beam->transform();
  ray->marker = &marker->transform();

  // The animated figure, beside the corner, with its own voice.
  auto* figure = GameObject::Create("AnimatedZombie", &scene);
  BuildZombie(*figure);
  figure->transform().SetPosition(origin + glm::vec3(-2.8f, 0, 0));
  figure->transform().SetEulerAngles({0, 180, 0});
  figure->AddComponent<engine::AudioSource>();
  try {
    // A controller that fails to load is logged and the rest of the corner is still built.
    figure->AddComponent<engine::Animator>()->SetController(
        engine::AnimatorController::Load("Animations/Controllers/Zombie"));
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  }
  // Looks for the animator and the audio source on its own object, so all three have to sit on the
  // figure itself.
  figure->AddComponent<FigureDirector>();
  // A gentle bob of the marker shows the tweens.
  engine::Tweens::Scale(marker->transform(), 1.6f, 0.5f)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetEase(engine::Ease::InOutSine);

  if (canvas) AddSoundPanel(scene, *canvas);
}

}  // namespace game
