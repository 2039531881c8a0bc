/*
 * Builds a rainy night street and a small looping fight on it. BuildStreetAtNight sets the look,
 * camera and moon, has BuildStreet lay road and houses, then spends a budget of props, and places
 * zombies, hero and effects. Static geometry is gathered in Pieces, which merges parts into one
 * mesh for each 12 m stretch. Moving things are handed to StreetDirector through handles, and its
 * Update walks the zombies and times the shots. An effect that could not be created leaves its
 * handle empty, and the director skips it.
 */
#include "game/dev/StreetAtNight.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFactory.h"
#include "game/art/FigureParts.h"
#include "game/art/SceneParts.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ShapeKind;
using engine::ShapePart;

// Each call makes its own material, so specular and gloss can differ between objects. The material
// is plain white because the colours are given with the parts.
GameObject* Drawn(engine::Scene& scene, const char* name, std::shared_ptr<engine::Mesh> mesh, float specular,
                  float gloss) {
  auto* go = GameObject::Create(name, &scene);
  auto m = std::make_shared<engine::Material>(glm::vec4(1.0f));
  m->specular = specular;
  m->gloss = gloss;
  go->AddComponent<engine::MeshRenderer>(std::move(mesh), m);
  return go;
}

// The street is cut into pieces this long, so each piece is lit by the lamps near it only.
constexpr float kPieceLength = 12.0f;

// Parts sorted into the street's pieces by where they stand.
struct Pieces {
  float start;
  // One list for each started 12 m: a length of 60 gives 5, a length of 65 gives 6. The length
  // must be above zero, since Add needs a last piece to fall back on.
  std::vector<std::vector<ShapePart>> parts;
  Pieces(float from, float length)
      : start(from), parts(static_cast<size_t>(std::ceil(length / kPieceLength))) {}
  void Add(const ShapePart& p) {
    // A part belongs to the piece holding its centre and may stick out into the next: with start
    // -10, z 5 gives 15 / 12 = 1.25, so piece 1. The max comes before the cast because a negative
    // float can't be converted to size_t; the min on the next line sends parts beyond the end to
    // the last piece.
    auto i = static_cast<size_t>(std::max(0.0f, (p.at.z - start) / kPieceLength));
    parts[std::min(i, parts.size() - 1)].push_back(p);
  }
  // A box running the whole street, as one box per piece; rounded ones overlap their neighbours a
  // little so the rounding of their ends leaves no notch.
  void AddLong(glm::vec3 size, glm::vec3 at, engine::Color color, float radius = 0.0f) {
    // Only x and y of size and at are used, since the pieces themselves set the extent along z. A
    // radius of 0.04 makes each box 12.16 long, 0.08 over at both ends.
    for (size_t i = 0; i < parts.size(); ++i) {
      float z0 = start + static_cast<float>(i) * kPieceLength;
      parts[i].push_back(BoxPart({size.x, size.y, kPieceLength + radius * 4},
                                 {at.x, at.y, z0 + kPieceLength * 0.5f}, color, radius));
    }
  }
  void Make(engine::Scene& scene, const std::string& name, float specular, float gloss, bool casts) {
    for (size_t i = 0; i < parts.size(); ++i) {
      // A stretch without parts gets no object, so the numbers in the object names can have gaps;
      // they remain piece indices.
      if (parts[i].empty()) continue;
      Drawn(scene, (name + std::to_string(i)).c_str(), engine::BuildModel(parts[i]), specular, gloss)
          ->GetComponent<engine::MeshRenderer>()
          ->castShadows = casts;
    }
  }
};

// The wet road with its markings, the kerbs and pavements, and a row of houses with lit windows on
// each side, in pieces along the street.
void BuildStreet(engine::Scene& scene, float length, uint32_t seed) {
  // All draws below come from this one sequence, so adding, removing or reordering a draw changes
  // everything built after it for the same seed.
  engine::RandomGenerator rng(seed);
  Pieces road(-10, length);
  // The road is 0.1 thick and centred at -0.05, which puts its surface at y 0, the height
  // everything else is measured from.
  road.AddLong({10.0f, 0.1f, length}, {0, -0.05f, 0}, {0.15f, 0.15f, 0.17f, 1});
  // Dashes 2.6 long every 6 m leave gaps of 3.4. Their tops are at 0.011, above the road at 0 and
  // the puddles at 0.006, so the surfaces don't coincide and flicker.
  for (float z = -8; z < length - 10; z += 6)
    road.Add(BoxPart({0.14f, 0.012f, 2.6f}, {0, 0.005f, z}, {0.55f, 0.5f, 0.32f, 1}));
  for (int i = 0; i < 10; ++i)  // puddles: darker patches the highlights run over
    road.Add(BoxPart({rng.Range(0.6f, 1.8f), 0.006f, rng.Range(0.8f, 2.4f)},
                     {rng.Range(-4.0f, 4.0f), 0.003f, rng.Range(-6.0f, length - 14)},
                     {0.1f, 0.105f, 0.12f, 1}, 0.0028f));
  road.Make(scene, "Road", 0.9f, 28.0f, false);
  // Each side of the street in pieces of its own: a lamp lights its side only.
  Pieces walks[2] = {Pieces(-10, length), Pieces(-10, length)};
  const engine::Color walls[] = {{0.26f, 0.13f, 0.1f, 1},
                                 {0.2f, 0.21f, 0.23f, 1},
                                 {0.3f, 0.26f, 0.2f, 1},
                                 {0.16f, 0.15f, 0.14f, 1},
                                 {0.24f, 0.2f, 0.24f, 1}};
  const engine::Color lit[] = {
      {1.0f, 0.78f, 0.45f, 2.2f}, {1.0f, 0.62f, 0.3f, 1.8f}, {0.55f, 0.7f, 1.0f, 1.6f}};
  Pieces housesOf[2] = {Pieces(-10, length), Pieces(-10, length)};
  for (int side = -1; side <= 1; side += 2) {
    float s = static_cast<float>(side);
    // The comparison turns side -1 and 1 into index 0 and 1, the order in which the left and right
    // names are chosen at the end.
    Pieces& houses = housesOf[side > 0];
    // Centred at 6.5 and 3 wide, the pavement runs from x 5, the road's edge, to 8, where the
    // house fronts stand. The kerb reaches from 4.94 to 5.16 and stands 0.02 higher.
    walks[side > 0].AddLong({3.0f, 0.18f, length}, {s * 6.5f, 0.09f, 0}, {0.34f, 0.33f, 0.34f, 1});
    walks[side > 0].AddLong({0.22f, 0.2f, length}, {s * 5.05f, 0.1f, 0}, {0.3f, 0.3f, 0.31f, 1}, 0.04f);
    // The step is the depth drawn for each house, added at the end of the body. The last house may
    // start just before the limit and run up to 12 m beyond it.
    for (float z = -10; z < length - 12;) {
      float depth = rng.Range(7.0f, 12.0f), h = rng.Range(6.0f, 15.0f);
      float front = s * 8.0f, cx = front + s * 4.0f;
      // Used as an array index, so the integer Range must leave out its upper bound, and the 5 has
      // to follow the number of walls. The same goes for the 3 used with lit.
      engine::Color wall = walls[rng.Range(0, 5)];
      // The walls stop 0.3 short of the plot, leaving a narrow gap between neighbours, while the
      // roof below takes the full depth. Centred 4 m behind the front and 8 m wide, the box has
      // its face exactly at the front line.
      houses.Add(BoxPart({8.0f, h, depth - 0.3f}, {cx, h * 0.5f, z + depth * 0.5f}, wall));
      houses.Add(BoxPart({8.4f, 0.35f, depth}, {cx, h + 0.17f, z + depth * 0.5f}, {0.08f, 0.08f, 0.09f, 1}));
      // A door and shop front on the ground floor, windows above.
      houses.Add(BoxPart({0.1f, 2.2f, 1.1f}, {front, 1.1f, z + depth * 0.3f}, {0.06f, 0.05f, 0.05f, 1}));
      // One house in three gets a shop front. It covers 0.48 to 0.88 of the depth, clear of the
      // door: on the shortest house, 7 m, the door ends at 2.65 and the shop starts at 3.36.
      bool shop = rng.Range(0, 3) == 0;
      if (shop)
        houses.Add(
            BoxPart({0.08f, 1.6f, depth * 0.4f}, {front, 1.5f, z + depth * 0.68f}, lit[rng.Range(0, 3)]));
      // The lowest windows start at 2.75, above the shop's top at 2.3. A house 10 m high has rows
      // at 3.4 and 6.2, as 9.0 is over the limit of 8.8; 7 m of depth gives three columns, at 1.2,
      // 3.3 and 5.4.
      for (float y = 3.4f; y < h - 1.2f; y += 2.8f)
        for (float wz = z + 1.2f; wz < z + depth - 1.0f; wz += 2.1f) {
          // About 30 windows in 100 are lit. A colour is drawn for those only, so the percentage
          // also shifts the later draws.
          bool on = rng.Range(0, 100) < 30;
          engine::Color c = on ? lit[rng.Range(0, 3)] : engine::Color{0.04f, 0.05f, 0.07f, 1};
          houses.Add(BoxPart({0.08f, 1.3f, 1.0f}, {front, y, wz}, c));
        }
      z += depth;
    }
  }
  for (int i = 0; i < 2; ++i) {
    walks[i].Make(scene, i ? "PavementsRight" : "PavementsLeft", 0.35f, 20.0f, false);
    housesOf[i].Make(scene, i ? "HousesRight" : "HousesLeft", 0.0f, 16.0f, true);  // matt walls
  }
}

// Keeps the scene alive: the zombies shamble towards the hero and come round again, the hero fires
// every so often (flash, light, casing), hits bleed and ricochets spark on the car.
class StreetDirector : public engine::Component {
 public:
  struct Walker {
    // A handle, so a zombie destroyed elsewhere is skipped by Update instead of leaving a dangling
    // pointer.
    engine::Handle<GameObject> body;
    float speed, phase, startZ;
  };
  std::vector<Walker> walkers;
  engine::Handle<engine::Light> flashLight;
  engine::Handle<engine::ParticleSystem> flash, casings, blood, pool, sparks;
  // How far ahead a zombie is put back once it gets near the hero; the builder overwrites it with
  // the street's own length.
  float length = 40.0f;

  void Update() override {
    float dt = engine::Time::deltaTime;
    _time += dt;
    for (auto& w : walkers) {
      GameObject* go = w.body.Get();
      if (!go) continue;
      glm::vec3 p = go->transform().position();
      p.z -= w.speed * dt;
      // Adding the length, instead of setting a fixed z, keeps the distances between zombies: with
      // length 40, one at 2.9 goes to 42.9.
      if (p.z < 3.0f) p.z += length;
      go->transform().SetPosition(p);
      // The stride follows the walking speed: a runner at 1.1 swings through a cycle in about 1.4
      // s, the others at 0.45 in about 3.5 s. The phase keeps them out of step.
      float swing = std::sin(_time * 4.0f * w.speed + w.phase);
      for (auto* limb : go->transform().children()) {
        // Limbs are found by name among the direct children, so renaming or nesting them in the
        // figure stops the animation without an error.
        const std::string& n = limb->gameObject().name();
        if (n == "LegL" || n == "LegR")
          limb->SetLocalEulerAngles({(n == "LegL" ? 1 : -1) * swing * 22.0f, 0, 0});
        if (n == "ArmL" || n == "ArmR")
          limb->SetLocalEulerAngles({(n == "ArmL" ? 1 : -1) * swing * 6.0f - 4, 0, 0});
      }
    }
    _shot -= dt;
    // The light burns for the first 0.05 s of the 0.36 s between shots. It is set before the timer
    // restarts below, so it comes on in the frame after the shot.
    if (auto* l = flashLight.Get()) l->intensity = _shot > 0.31f ? 3.2f : 0.0f;
    if (_shot > 0) return;
    // Restarts from a fixed value and drops any overshoot, so a long frame gives one shot, not a
    // burst.
    _shot = 0.36f;
    if (auto* p = flash.Get()) p->Emit(7);
    if (auto* p = casings.Get()) p->Emit(1);
    // Shots 3, 6, 9 and so on hit the car and the others bleed. A missing spark effect doesn't
    // turn its shot into a bleeding one, because the else belongs to the outer condition.
    if (++_shots % 3 == 0) {
      if (auto* p = sparks.Get()) p->Emit(20);
    } else if (auto* p = blood.Get()) {
      p->Emit(18);
      // The pool grows by one stain a shot and stops at six live particles, so it can't build up
      // without end.
      if (auto* q = pool.Get(); q && q->particleCount() < 6) q->Emit(1);
    }
  }

 private:
  float _time = 0, _shot = 0.2f;
  int _shots = 0;
};

// The title and two buttons sit on a canvas of their own. The quality label is chosen once, while
// building, and nothing updates it later.
void BuildInterface(engine::Scene& scene) {
  namespace Ui = engine::Ui;
  auto* canvas = Ui::CreateCanvas("StreetCanvas", 0, &scene);
  auto& root = canvas->transform();
  auto* title = Ui::CreateRect(root, "Title", {0, 1}, {24, -20}, {520, 44});
  title->pivot = {0, 1};
  Ui::AddText(*title, "Street at night", 30, {1.0f, 0.86f, 0.55f, 1}, engine::TextAnchor::MiddleLeft);
  auto* quality = Ui::CreateButton(
      root, "Quality", engine::QualitySettings::GetQualityLevel() >= 1 ? "Quality: High" : "Quality: Low",
      {1, 1}, {-110, -42}, {190, 52}, {}, {0.12f, 0.14f, 0.2f, 0.85f});
  quality->onClick.AddListener([] {
    // Swaps levels 0 and 1. Loading the scene again then rebuilds it at the new level and writes
    // the button's label anew.
    engine::QualitySettings::SetQualityLevel(1 - engine::QualitySettings::GetQualityLevel());
    engine::SceneManager::LoadScene("StreetAtNight");
  });
  auto* back = Ui::CreateButton(root, "Back", "Gallery", {1, 1}, {-310, -42}, {170, 52}, {},
                                {0.12f, 0.14f, 0.2f, 0.85f});
  back->onClick.AddListener([] { engine::SceneManager::LoadScene("Gallery"); });
}

}  // namespace

void BuildStreetAtNight(engine::Scene& scene, const StreetAtNightOptions& o) {
  engine::RegisterRenderComponents();
  using RS = engine::RenderSettings;
  scene.clearColor = {0.05f, 0.06f, 0.09f, 1};
  // Called before the settings below so that their values win wherever both set the same one.
  ApplyNightStreetLook();
  RS::fog = true;
  RS::bloomThreshold = 0.62f;
  RS::bloomIntensity = 1.1f;
  RS::vignetteStrength = 0.45f;
  RS::shadowStrength = 0.7f;
  RS::edgeTint = 0.18f;  // the hero is hurt

  engine::RandomGenerator rng(o.seed);
  // The street grows with the crowd but is never under 40 m: 9 zombies would give 14.95 and get
  // 40, while 200 get 120.
  const float length = std::max(40.0f, 10.0f + o.zombies * 0.55f);

  auto* camGo = GameObject::Create("Main Camera", &scene);
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->fieldOfView = 58;
  cam->farClipPlane = 56;  // where the fog has swallowed everything
  cam->backgroundColor = scene.clearColor;
  camGo->transform().SetPosition({0.9f, 2.7f, -4.2f});
  camGo->transform().SetEulerAngles({13, -4, 0});

  auto* moon = GameObject::Create("Moon", &scene);
  auto* moonLight = moon->AddComponent<engine::Light>();
  moonLight->color = {0.55f, 0.62f, 0.9f, 1};
  moonLight->intensity = 0.42f;
  moon->transform().SetEulerAngles({42, 155, 0});

  // The extra 20 m cover the 10 m behind the hero and 10 m past the walking range: 40 becomes 60,
  // from z -10 to 50. BuildStreet has its own generator, so its draws don't disturb the ones here.
  BuildStreet(scene, length + 20, o.seed);

  auto* props = GameObject::Create("Props", &scene);
  auto& pt = props->transform();
  int placed = 0;
  // Reads placed by reference, so each check sees the current count. A budget of zero or less
  // places nothing.
  auto room = [&] { return placed < o.props; };
  // Lamp posts on alternate sides every 14 m, arms over the road.
  for (float z = 5; z < length + 10 && room(); z += 14, ++placed) {
    // z 5, 19, 33, 47 divide to 0, 1, 2, 3, so left and right alternate. At length 40 that makes
    // four posts, and with the five fixed props below, seven of the default 16 are left for the
    // random loop.
    bool left = static_cast<int>(z / 14) % 2 == 0;
    PlaceTemplate("Props/LampPost", pt, {left ? -5.3f : 5.3f, 0.18f, z}, left ? 90.0f : -90.0f);
  }
  if (room()) PlaceTemplate("Props/Car", pt, {3.4f, 0, 13.0f}, 8.0f), ++placed;
  if (room()) PlaceTemplate("Props/BurningBarrel", pt, {-3.9f, 0, 8.5f}), ++placed;
  if (room()) PlaceTemplate("Props/Fence", pt, {-6.4f, 0.18f, 17.0f}, 90.0f), ++placed;
  if (room()) PlaceTemplate("Props/Tree", pt, {-7.0f, 0.18f, 24.0f}), ++placed;
  if (room()) PlaceTemplate("Props/Barrel", pt, {4.4f, 0.18f, 6.0f}), ++placed;
  while (room()) {  // more of the same further down the street
    const char* kinds[] = {"Props/Car", "Props/Barrel", "Props/Fence", "Props/Tree", "Props/Barrel"};
    // The barrel is listed twice, so it comes up two times in five. Index 0, the car, stands on
    // the road at height 0; the rest stand on the pavement at 0.18.
    int k = rng.Range(0, 5);
    bool left = rng.Range(0, 2) == 0;
    float x = k == 0 ? (left ? -3.6f : 3.6f) : (left ? -6.6f : 6.6f);
    PlaceTemplate(kinds[k], pt, {x, k == 0 ? 0.0f : 0.18f, rng.Range(20.0f, length + 8)},
                  k == 2 ? 90.0f : rng.Range(-10.0f, 10.0f));
    // Counted whatever PlaceTemplate does, so the loop ends even if a template can't be placed.
    ++placed;
  }

  auto* director = GameObject::Create("Director", &scene)->AddComponent<StreetDirector>();
  director->length = length;
  const ZombieKind kinds[] = {ZombieKind::Walker, ZombieKind::Runner, ZombieKind::Fatty};
  for (int i = 0; i < o.zombies; ++i) {
    auto* z = GameObject::Create("Zombie" + std::to_string(i), &scene);
    // Kind and look depend on the index alone; the scene's seed changes only where the zombies
    // stand and how they move.
    BuildFigure(*z, ZombieLook(kinds[i % 3], static_cast<uint32_t>(i)));
    z->AddComponent<engine::BlobShadow>()->radius = 0.42f;
    // The first nine form loose diagonal rows in view of the camera: number 4 stands at z 15.9 and
    // x -0.1, give or take 0.6. Later ones are scattered over the whole street. All start beyond
    // 3, the line where the director sends them back.
    float zPos = i < 9 ? 5.5f + i * 2.6f : rng.Range(6.0f, length + 3);
    float x = i < 9 ? -2.6f + (i % 3) * 2.5f + rng.Range(-0.6f, 0.6f) : rng.Range(-4.0f, 4.0f);
    z->transform().SetPosition({x, 0, zPos});
    // Turned to face the hero within 20 degrees. This is for looks only, as the director moves
    // them straight along z.
    z->transform().SetEulerAngles({0, 180.0f + rng.Range(-20.0f, 20.0f), 0});
    director->walkers.push_back({engine::Handle<GameObject>(z),
                                 kinds[i % 3] == ZombieKind::Runner ? 1.1f : 0.45f, rng.Range(0.0f, 6.0f),
                                 zPos});
  }

  // The hero from behind with a pistol, and what the shots do.
  auto* hero = GameObject::Create("Hero", &scene);
  BuildFigure(*hero, HeroLook());
  hero->AddComponent<engine::BlobShadow>()->radius = 0.42f;
  hero->transform().SetPosition({0.3f, 0, 0});
  // Without this arm there is no pistol, flash or casings, but the zombies, blood and sparks still
  // run.
  if (auto* arm = hero->transform().Find("ArmR")) {
    arm->SetLocalEulerAngles({-82, 0, 0});  // aiming down the street
    // Positions are in the arm's space, where the hand is about 0.6 down; the pitch of -82 brings
    // it forward.
    std::vector<ShapePart> gun = {
        BoxPart({0.07f, 0.12f, 0.26f}, {0, -0.62f, 0.08f}, {0.08f, 0.08f, 0.09f, 1}, 0.015f),
        BoxPart({0.05f, 0.14f, 0.07f}, {0, -0.56f, -0.02f}, {0.12f, 0.1f, 0.09f, 1}, 0.01f)};
    auto* pistol = GameObject::Create("Pistol", &scene);
    pistol->transform().SetParent(arm, false);
    pistol->AddComponent<engine::MeshRenderer>(engine::BuildModel(gun), engine::Material::Flat({1, 1, 1, 1}));
    auto* muzzle = engine::Templates::Instantiate("Effects/MuzzleFlash", arm);
    if (muzzle) {
      // The barrel box ends at z 0.21, so the flash sits 0.05 in front of it.
      muzzle->transform().SetLocalPosition({0, -0.62f, 0.26f});
      muzzle->transform().SetLocalEulerAngles({-90, 0, 0});
      director->flash =
          engine::Handle<engine::ParticleSystem>(muzzle->GetComponent<engine::ParticleSystem>());
      director->flashLight = engine::Handle<engine::Light>(muzzle->GetComponent<engine::Light>());
    }
    if (auto* shells = engine::Templates::Instantiate("Effects/ShellCasings", arm)) {
      shells->transform().SetLocalPosition({0.05f, -0.6f, 0.05f});
      shells->transform().SetLocalEulerAngles({0, 90, 0});
      director->casings =
          engine::Handle<engine::ParticleSystem>(shells->GetComponent<engine::ParticleSystem>());
    }
  }
  if (auto* fx = engine::Templates::Instantiate("Effects/BloodSpurt", &pt)) {
    fx->transform().SetPosition({-0.2f, 1.3f, 7.8f});
    fx->transform().SetEulerAngles({-30, 170, 0});
    director->blood = engine::Handle<engine::ParticleSystem>(fx->GetComponent<engine::ParticleSystem>());
  }
  if (auto* fx = engine::Templates::Instantiate("Effects/BloodPool", &pt)) {
    fx->transform().SetPosition({-0.1f, 0.02f, 7.4f});
    director->pool = engine::Handle<engine::ParticleSystem>(fx->GetComponent<engine::ParticleSystem>());
    // Two stains are there from the start and count towards the director's limit of six.
    fx->GetComponent<engine::ParticleSystem>()->Emit(2);
  }
  if (auto* fx = engine::Templates::Instantiate("Effects/Sparks", &pt)) {
    fx->transform().SetPosition({2.6f, 0.8f, 12.2f});
    fx->transform().SetEulerAngles({-20, -120, 0});
    director->sparks = engine::Handle<engine::ParticleSystem>(fx->GetComponent<engine::ParticleSystem>());
  }
  // No handle is kept for the rain and its splashes, since the director doesn't drive them.
  engine::Templates::Instantiate("Effects/Rain", &pt);
  engine::Templates::Instantiate("Effects/RainSplashes", &pt);
  if (o.interface) BuildInterface(scene);
}

void RegisterStreetAtNightScene() {
  engine::RegisterUiComponents();
  engine::SceneManager::RegisterBuilder(
      "StreetAtNight", [](engine::Scene& scene) { BuildStreetAtNight(scene, StreetAtNightOptions{}); });
}

}  // namespace game
