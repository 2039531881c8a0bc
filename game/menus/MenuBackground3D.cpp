/*
 * Builds a night street out of coloured boxes when the component wakes, then animates it frame by
 * frame. Awake gathers boxes into lists, turns each list into one model, places prop templates and
 * figures, and records a Walker per zombie; Update moves those walkers, swings their limbs and
 * sways the camera. One random generator started from seed feeds the puddles, then the houses,
 * then the zombies, so an added or removed draw changes everything random after it. The look lives
 * in global render settings, which is why enabling applies it again.
 */
#include "game/menus/MenuBackground3D.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/art/FigureParts.h"
#include "game/art/SceneParts.h"

namespace game {

namespace {

using engine::GameObject;
using engine::ShapeKind;
using engine::ShapePart;

// The object is created in the parent's own scene, so the content lands beside the background
// whichever scene is active.
GameObject* Child(engine::Transform& parent, const std::string& name) {
  auto* go = GameObject::Create(name, parent.gameObject().scene());
  go->transform().SetParent(&parent, false);
  return go;
}

// Puts all the parts into one model on one object. The parts bring their own colours, while
// specular, gloss and shadow casting hold for the whole list, so parts that differ in those need a
// separate call.
void Drawn(engine::Transform& parent, const char* name, const std::vector<ShapePart>& parts, float specular,
           float gloss, bool shadows = true) {
  auto* go = Child(parent, name);
  auto m = std::make_shared<engine::Material>(glm::vec4(1.0f));
  m->specular = specular;
  m->gloss = gloss;
  auto* r = go->AddComponent<engine::MeshRenderer>(engine::BuildModel(parts), m);
  r->castShadows = shadows;
}

// A row of houses along Z (side -1 left, +1 right) between z0 and z1, fronts at x = front.
void HouseRow(std::vector<ShapePart>& out, engine::RandomGenerator& rng, float side, float front, float z0,
              float z1) {
  const engine::Color walls[] = {
      {0.26f, 0.13f, 0.1f, 1}, {0.2f, 0.21f, 0.23f, 1}, {0.3f, 0.26f, 0.2f, 1}, {0.17f, 0.16f, 0.15f, 1}};
  const engine::Color lit[] = {
      {1.0f, 0.78f, 0.45f, 2.2f}, {1.0f, 0.6f, 0.3f, 1.8f}, {0.55f, 0.7f, 1.0f, 1.6f}};
  for (float z = z0; z < z1;) {
    // The last house is cut to what is left of the row. From -10 to 9.5, draws of 8 and 8 leave
    // 3.5, so the third house is 3.5 deep whatever was drawn.
    const float depth = std::min(rng.Range(6.0f, 10.0f), z1 - z);
    const float h = rng.Range(6.0f, 13.0f);
    // The walls are 8 wide, so a centre 4 behind the front puts their street face exactly at
    // front: side -1 and front -8 give a centre of -12 and walls from -16 to -8.
    const float cx = front + side * 4.0f;
    out.push_back(BoxPart({8.0f, h, depth - 0.3f}, {cx, h * 0.5f, z + depth * 0.5f}, walls[rng.Range(0, 4)]));
    out.push_back(BoxPart({8.4f, 0.35f, depth}, {cx, h + 0.17f, z + depth * 0.5f}, {0.08f, 0.08f, 0.09f, 1}));
    // Door and windows are thin boxes centred on the wall's face, so half their thickness stands
    // out of it and they don't share a plane with the wall.
    out.push_back(BoxPart({0.1f, 2.2f, 1.1f}, {front, 1.1f, z + depth * 0.3f}, {0.06f, 0.05f, 0.05f, 1}));
    if (rng.Range(0, 3) == 0)
      out.push_back(
          BoxPart({0.08f, 1.5f, depth * 0.4f}, {front, 1.4f, z + depth * 0.68f}, lit[rng.Range(0, 3)]));
    // Window rows stop 1.2 below the top and columns 1.0 before the house's end. A house 10 high
    // and 8 deep gets rows at 3.4 and 6.2 and columns at 1.2, 3.3 and 5.4 from its start.
    for (float y = 3.4f; y < h - 1.2f; y += 2.8f)
      for (float wz = z + 1.2f; wz < z + depth - 1.0f; wz += 2.1f) {
        const bool on = rng.Range(0, 100) < 28;
        out.push_back(BoxPart({0.08f, 1.3f, 1.0f}, {front, y, wz},
                              on ? lit[rng.Range(0, 3)] : engine::Color{0.04f, 0.05f, 0.07f, 1}));
      }
    z += depth;
  }
}

// The same along X (the cross street's far side), fronts at z = front facing -Z.
void HouseRowX(std::vector<ShapePart>& out, engine::RandomGenerator& rng, float front, float x0, float x1) {
  const engine::Color walls[] = {{0.22f, 0.18f, 0.2f, 1}, {0.27f, 0.2f, 0.14f, 1}, {0.18f, 0.19f, 0.22f, 1}};
  const engine::Color lit[] = {{1.0f, 0.8f, 0.5f, 2.0f}, {0.6f, 0.75f, 1.0f, 1.6f}};
  // Works like HouseRow with the axes swapped, but without doors, roof slabs or shop windows. The
  // walls reach from front to front + 8.
  for (float x = x0; x < x1;) {
    const float width = std::min(rng.Range(6.0f, 9.0f), x1 - x);
    const float h = rng.Range(7.0f, 15.0f);
    out.push_back(
        BoxPart({width - 0.3f, h, 8.0f}, {x + width * 0.5f, h * 0.5f, front + 4.0f}, walls[rng.Range(0, 3)]));
    for (float y = 3.4f; y < h - 1.2f; y += 2.8f)
      for (float wx = x + 1.2f; wx < x + width - 1.0f; wx += 2.1f) {
        const bool on = rng.Range(0, 100) < 32;
        out.push_back(BoxPart({1.0f, 1.3f, 0.08f}, {wx, y, front},
                              on ? lit[rng.Range(0, 2)] : engine::Color{0.04f, 0.05f, 0.07f, 1}));
      }
    x += width;
  }
}

}  // namespace

// The glow direction is set after the shared look, so that whatever the shared look chooses for it
// does not win.
void MenuBackground3D::ApplyLook() {
  ApplyNightStreetLook();
  // The glow sits off to the right, over the cross street.
  engine::RenderSettings::horizonGlowDirection = {0.3f, 0, 1};
}

void MenuBackground3D::OnEnable() { ApplyLook(); }

void MenuBackground3D::Awake() {
  engine::Transform& root = transform();
  engine::RandomGenerator rng(seed);

  auto* camGo = Child(root, "Camera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->fieldOfView = 55;
  // Reaches past the end of the main street: from the camera at z -4 to the road's end at z 50 is
  // 54.
  cam->farClipPlane = 60;
  cam->backgroundColor = {0.05f, 0.06f, 0.09f, 1};
  camGo->transform().SetLocalPosition({-1.6f, 1.8f, -4.0f});
  camGo->transform().SetLocalEulerAngles({6, 14, 0});
  _camera = engine::Handle<engine::Transform>(&camGo->transform());

  auto* moon = Child(root, "Moon");
  auto* moonLight = moon->AddComponent<engine::Light>();
  moonLight->color = {0.55f, 0.62f, 0.9f, 1};
  moonLight->intensity = 0.45f;
  moon->transform().SetLocalEulerAngles({40, 150, 0});

  // Two streets crossing at z = 14: the main one runs away from the camera, the cross street along X.
  std::vector<ShapePart> ground = {
      BoxPart({10.0f, 0.1f, 60.0f}, {0, -0.05f, 20.0f}, {0.15f, 0.15f, 0.17f, 1}),
      BoxPart({60.0f, 0.1f, 9.0f}, {0, -0.04f, 14.0f}, {0.14f, 0.14f, 0.16f, 1})};
  // Dashes that would fall on the crossing are left out: of -6, 0, 6, 12, 18 and so on, 12 and 18
  // are skipped. Heights are layered so that flat surfaces don't coincide: the main street's top
  // is at 0, the cross street's at 0.01, these dashes' at 0.011 and the cross street dashes' at
  // 0.012.
  for (float z = -6; z < 40; z += 6)
    if (z < 9 || z > 19)
      ground.push_back(BoxPart({0.14f, 0.012f, 2.6f}, {0, 0.005f, z}, {0.55f, 0.5f, 0.32f, 1}));
  for (float x = -28; x < 28; x += 6)
    if (x < -5 || x > 5)
      ground.push_back(BoxPart({2.6f, 0.012f, 0.14f}, {x, 0.006f, 14.0f}, {0.55f, 0.5f, 0.32f, 1}));
  for (int i = 0; i < 6; ++i)  // zebra crossing
    ground.push_back(
        BoxPart({0.5f, 0.012f, 2.4f}, {-3.0f + i * 1.2f, 0.007f, 8.4f}, {0.62f, 0.62f, 0.6f, 1}));
  // The puddles' tops lie at 0.007, below the road markings, so the markings stay visible where
  // the two overlap.
  for (int i = 0; i < 8; ++i)  // puddles
    ground.push_back(BoxPart({rng.Range(0.6f, 1.8f), 0.006f, rng.Range(0.8f, 2.2f)},
                             {rng.Range(-4.0f, 4.0f), 0.004f, rng.Range(-2.0f, 30.0f)},
                             {0.1f, 0.105f, 0.12f, 1}, 0.0028f));
  Drawn(root, "Streets", ground, 0.9f, 28.0f, false);

  std::vector<ShapePart> walks;
  for (int side = -1; side <= 1; side += 2) {
    const float s = static_cast<float>(side);
    // Each side's pavement is split where the cross street passes, from z 9.5 to 18.5. It covers 5
    // to 8 from the middle, filling the space between the road's edge and the house fronts.
    for (auto [z0, z1] : {std::pair{-8.0f, 9.5f}, std::pair{18.5f, 50.0f}}) {
      walks.push_back(
          BoxPart({3.0f, 0.18f, z1 - z0}, {s * 6.5f, 0.09f, (z0 + z1) * 0.5f}, {0.34f, 0.33f, 0.34f, 1}));
      walks.push_back(BoxPart({0.22f, 0.2f, z1 - z0}, {s * 5.05f, 0.1f, (z0 + z1) * 0.5f},
                              {0.3f, 0.3f, 0.31f, 1}, 0.04f));
    }
  }
  walks.push_back(BoxPart({60.0f, 0.18f, 3.0f}, {0, 0.09f, 20.0f}, {0.34f, 0.33f, 0.34f, 1}));
  Drawn(root, "Pavements", walks, 0.35f, 20.0f, false);

  std::vector<ShapePart> houses;
  // Both rows along the main street leave the cross street open, and the far rows start at 21.5,
  // behind its pavement. The order of these calls decides which random numbers each house gets.
  HouseRow(houses, rng, -1, -8.0f, -10.0f, 9.5f);
  HouseRow(houses, rng, 1, 8.0f, -10.0f, 9.5f);
  HouseRow(houses, rng, -1, -8.0f, 21.5f, 48.0f);
  HouseRow(houses, rng, 1, 8.0f, 21.5f, 48.0f);
  HouseRowX(houses, rng, 21.5f, -34.0f, -8.0f);
  HouseRowX(houses, rng, 21.5f, 8.0f, 34.0f);
  Drawn(root, "Houses", houses, 0.0f, 16.0f);  // matt walls

  auto* props = Child(root, "Props");
  auto& pt = props->transform();
  // Lamp posts, fence and tree stand on the pavement, whose top is at 0.18; the car and the
  // burning barrel stand on the road at 0.
  PlaceTemplate("Props/LampPost", pt, {-5.3f, 0.18f, 6.0f}, 90.0f);
  PlaceTemplate("Props/LampPost", pt, {5.3f, 0.18f, 24.0f}, -90.0f);
  PlaceTemplate("Props/Car", pt, {3.2f, 0, 11.5f}, 32.0f);
  PlaceTemplate("Props/BurningBarrel", pt, {-3.6f, 0, 4.5f});
  PlaceTemplate("Props/Barrel", pt, {-4.2f, 0.18f, 3.2f});
  PlaceTemplate("Props/Fence", pt, {6.4f, 0.18f, 2.0f}, 90.0f);
  PlaceTemplate("Props/Tree", pt, {-6.8f, 0.18f, 26.0f});
  PlaceTemplate("Effects/Rain", pt, {0, 0, 0});

  // The hero, pistol raised, guarding the corner; seen from behind and to the side.
  auto* hero = Child(root, "Hero");
  BuildFigure(*hero, HeroLook());
  hero->AddComponent<engine::BlobShadow>()->radius = 0.42f;
  hero->transform().SetLocalPosition({0.6f, 0, 1.2f});
  hero->transform().SetLocalEulerAngles({0, 18, 0});
  // The hero is not among the walkers, so Update leaves this arm raised.
  if (auto* arm = hero->transform().Find("ArmR")) arm->SetLocalEulerAngles({-80, 0, 0});

  const ZombieKind kinds[] = {ZombieKind::Walker, ZombieKind::Runner, ZombieKind::Fatty};
  // Drawn after the street, so changing the number of zombies leaves puddles and houses as they
  // were. Kinds repeat in threes: 0 Walker, 1 Runner, 2 Fatty, 3 Walker again.
  for (int i = 0; i < zombies; ++i) {
    auto* z = Child(root, "Zombie" + std::to_string(i));
    BuildFigure(*z, ZombieLook(kinds[i % 3], static_cast<uint32_t>(i + seed)));
    z->AddComponent<engine::BlobShadow>()->radius = 0.42f;
    Walker w;
    w.body = engine::Handle<GameObject>(z);
    w.speed = kinds[i % 3] == ZombieKind::Runner ? 0.9f : 0.4f;
    w.phase = rng.Range(0.0f, 6.0f);
    // Even figures walk along X and odd ones along Z; for the odd ones startX and endX hold Z
    // values. Update picks the axis by the same parity of the index in _walkers, so exactly one
    // entry must be pushed per turn of this loop.
    if (i % 2 == 0) {  // out of the cross street, towards the corner
      w.startX = -26.0f + rng.Range(0.0f, 4.0f);
      w.endX = -3.0f;
      // The start is spread over the whole path, so the figures don't set out together. The random
      // turn affects only the facing; the movement stays on the axis.
      z->transform().SetLocalPosition({rng.Range(w.startX, w.endX), 0, 13.0f + rng.Range(-2.5f, 2.5f)});
      z->transform().SetLocalEulerAngles({0, 90.0f + rng.Range(-15.0f, 15.0f), 0});
    } else {  // down the main street, towards the hero
      w.startX = 40.0f;
      w.endX = 9.0f;
      z->transform().SetLocalPosition({rng.Range(-3.5f, 3.5f), 0, rng.Range(w.endX, 34.0f)});
      z->transform().SetLocalEulerAngles({0, 180.0f + rng.Range(-15.0f, 15.0f), 0});
    }
    _walkers.push_back(w);
  }
  ApplyLook();
}

void MenuBackground3D::Update() {
  const float dt = engine::Time::deltaTime;
  _time += dt;
  for (size_t i = 0; i < _walkers.size(); ++i) {
    Walker& w = _walkers[i];
    GameObject* go = w.body.Get();
    // A walker whose body is gone is skipped but not erased, since erasing would shift the later
    // indices and swap their axes.
    if (!go) continue;
    glm::vec3 p = go->transform().localPosition();
    if (i % 2 == 0) {
      p.x += w.speed * dt;
      // Past the end the figure jumps back to its start. At speed 0.4 the way from -26 to -3 takes
      // about 57 seconds.
      if (p.x > w.endX) p.x = w.startX;
    } else {
      p.z -= w.speed * dt;
      if (p.z < w.endX) p.z = w.startX;
    }
    go->transform().SetLocalPosition(p);
    // The stride follows the speed: 0.4 gives a full swing in about 3.9 seconds, 0.9 in about 1.7.
    // The phase keeps figures of equal speed out of step.
    const float swing = std::sin(_time * 4.0f * w.speed + w.phase);
    for (auto* limb : go->transform().children()) {
      const std::string& n = limb->gameObject().name();
      // Limbs are found by name among the body's direct children, so renamed or deeper nested ones
      // would stop moving. Left and right get opposite signs; legs swing 22 degrees each way, arms
      // between -10 and 2.
      if (n == "LegL" || n == "LegR")
        limb->SetLocalEulerAngles({(n == "LegL" ? 1 : -1) * swing * 22.0f, 0, 0});
      if (n == "ArmL" || n == "ArmR")
        limb->SetLocalEulerAngles({(n == "ArmL" ? 1 : -1) * swing * 6.0f - 4, 0, 0});
    }
  }
  // The camera breathes a little, so the corner never looks like a still picture.
  if (auto* cam = _camera.Get())
    cam->SetLocalEulerAngles(
        {6.0f + std::sin(_time * 0.3f) * 0.6f, 14.0f + std::sin(_time * 0.17f) * 2.0f, 0});
}

void RegisterMenuBackground3D() { engine::RegisterDescribedComponent<MenuBackground3D>("MenuBackground3D"); }

}  // namespace game
