/*
 * Builds zombies and the hero from lists of simple shapes. ZombieLook and HeroLook fill a
 * FigureLook with colours, proportions and two switches, armsForward and torn; BuildFigure turns
 * that look into six part lists, and Limb makes each list a child object with three levels of
 * detail. Measures are written for a figure 1.8 high, and Limb alone applies the height scale, so
 * part lists must stay unscaled.
 */
#include "game/art/FigureParts.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"

namespace game {
namespace {

using engine::ShapeKind;
using engine::ShapePart;

ShapePart Part(ShapeKind kind, glm::vec3 size, glm::vec3 at, engine::Color color, float radius = 0.0f) {
  ShapePart p;
  p.shape = kind;
  p.size = size;
  p.at = at;
  p.color = color;
  p.radius = radius;
  return p;
}

// A limb segment: a tapered capsule from `at` along the direction `rotation` turns +Y to.
ShapePart Segment(float r0, float r1, float length, glm::vec3 at, glm::vec3 rotation, engine::Color color) {
  ShapePart p;
  p.shape = ShapeKind::TaperedCapsule;
  p.radius = r0;
  p.topRadius = r1;
  p.length = length;
  p.at = at;
  p.rotation = rotation;
  p.color = color;
  p.segments = 6;
  return p;
}

// Factors above 1 brighten, and nothing clamps the result; alpha is kept.
engine::Color Shade(engine::Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// The glow travels in alpha as the excess over 1: an eyeGlow of 1.5 gives alpha 2.5, while 0
// leaves an ordinary opaque colour.
engine::Color Glow(engine::Color c, float glow) { return {c.r, c.g, c.b, 1.0f + glow}; }

// Part positions are relative to `joint`, which becomes the child's origin and so the point it
// swings about. The list is taken by value because the loop below rescales it in place.
void Limb(engine::GameObject& target, const char* name, glm::vec3 joint, std::vector<ShapePart> parts,
          float k) {
  for (auto& p : parts) {
    p.at *= k;
    p.scale *= k;
  }
  auto* go = engine::GameObject::Create(name, target.scene());
  go->layer = target.layer;
  go->transform().SetParent(&target.transform(), false);
  go->transform().SetLocalPosition(joint * k);
  // Matt: cloth and skin take no highlights (a faint one could not be seen on a phone, and every
  // pixel of it costs a software renderer a power per lamp).
  static auto material = std::make_shared<engine::Material>(glm::vec4(1.0f));
  // All limbs share the one material, so colour differences come from the parts. The parts are
  // already scaled by k, which is why the size limits for the two simpler meshes are multiplied by
  // it too.
  auto* r = go->AddComponent<engine::MeshRenderer>(engine::BuildModel(parts), material);
  // Past this distance the fog has taken the small parts and the roundings: a coarser limb (a third of
  // the triangles) looks the same.
  r->farMesh = engine::BuildModel(engine::CoarseParts(parts, 0.07f * k));
  r->farDistance = 15.0f;
  // Further on only the outline shows through the fog: each part as the box around it, and the parts
  // under 13 cm (hands, mouths, stains: a pixel or two there) left out.
  r->silhouetteMesh = engine::BuildModel(engine::SilhouetteParts(parts, 0.13f * k));
  // Must stay above farDistance, so that the coarse mesh has its own range from 15 to 28.
  r->silhouetteDistance = 28.0f;
}

}  // namespace

FigureLook ZombieLook(ZombieKind kind, uint32_t seed) {
  FigureLook l;
  const engine::Color shirts[] = {
      {0.32f, 0.34f, 0.42f, 1}, {0.42f, 0.3f, 0.22f, 1}, {0.28f, 0.36f, 0.3f, 1}, {0.5f, 0.46f, 0.38f, 1}};
  const engine::Color trousers[] = {
      {0.18f, 0.2f, 0.28f, 1}, {0.26f, 0.24f, 0.2f, 1}, {0.16f, 0.16f, 0.17f, 1}};
  // The two picks are independent: seed 7 gives shirt 3 and trousers 7 / 4 = 1. There are 12
  // pairs, so seed 12 looks like seed 0 again.
  l.shirt = shirts[seed % 4];
  l.trousers = trousers[(seed / 4) % 3];
  switch (kind) {
    case ZombieKind::Walker:
      l.skin = {0.46f, 0.54f, 0.4f, 1};
      l.hair = {0.16f, 0.14f, 0.11f, 1};
      break;
    case ZombieKind::Runner:
      l.skin = {0.56f, 0.6f, 0.62f, 1};
      // Replaces the shirt picked above with a red at 0.8, 0.9 or full brightness; the trousers
      // still follow the seed.
      l.shirt = Shade(engine::Color{0.55f, 0.14f, 0.12f, 1}, 0.8f + 0.1f * (seed % 3));
      l.eyes = {1.0f, 0.15f, 0.05f, 1};
      l.eyeGlow = 1.5f;
      l.hair = {0.05f, 0.05f, 0.05f, 1};
      l.height = 1.78f;
      break;
    case ZombieKind::Fatty:
      l.skin = {0.64f, 0.6f, 0.4f, 1};
      // One fixed shirt, so only the trousers vary with the seed for this kind.
      l.shirt = {0.62f, 0.6f, 0.52f, 1};
      l.girth = 1.4f;
      l.height = 1.86f;
      l.hair = {0.3f, 0.28f, 0.24f, 1};
      break;
  }
  return l;
}

FigureLook HeroLook() {
  FigureLook l;
  l.skin = {0.86f, 0.66f, 0.52f, 1};
  l.shirt = {0.16f, 0.2f, 0.26f, 1};
  l.trousers = {0.16f, 0.24f, 0.38f, 1};
  l.shoes = {0.2f, 0.13f, 0.08f, 1};
  l.hair = {0.22f, 0.14f, 0.08f, 1};
  l.eyes = {0.15f, 0.12f, 0.1f, 1};
  // These two switches select the hanging arms and the untorn branches in BuildFigure. Height and
  // girth keep their defaults, so the hero is built at scale 1.
  l.armsForward = false;
  l.torn = false;
  return l;
}

void BuildFigure(engine::GameObject& target, const FigureLook& l) {
  // Height scales everything evenly through k, while girth widens only the torso, shoulders and,
  // up to a limit, the legs. A height of 1.86 gives k of about 1.033.
  const float k = l.height / 1.8f, g = l.girth;
  const engine::Color blood{0.32f, 0.03f, 0.03f, 1};
  const engine::Color rip = Shade(l.skin, 0.85f);
  using K = ShapeKind;

  // Head, from the neck.
  std::vector<ShapePart> head = {
      Part(K::RoundedBox, {0.25f, 0.29f, 0.26f}, {0, 0.17f, 0.01f}, l.skin, 0.08f),
      Part(K::Box, {0.2f, 0.07f, 0.18f}, {0, 0.04f, 0.04f}, Shade(l.skin, 0.8f)),
      Part(K::RoundedBox, {0.27f, 0.09f, 0.28f}, {0, 0.29f, -0.01f}, l.hair, 0.04f),
      Part(K::Box, {0.26f, 0.2f, 0.05f}, {0, 0.2f, -0.115f}, l.hair),
      Part(K::Box, {0.05f, 0.03f, 0.02f}, {-0.06f, 0.19f, 0.14f}, Glow(l.eyes, l.eyeGlow)),
      Part(K::Box, {0.05f, 0.03f, 0.02f}, {0.06f, 0.19f, 0.14f}, Glow(l.eyes, l.eyeGlow)),
      Part(K::Box, {0.09f, 0.025f, 0.02f}, {0, 0.09f, 0.135f}, Shade(l.skin, 0.4f)),
  };
  if (l.torn) head.push_back(Part(K::Box, {0.07f, 0.05f, 0.02f}, {0.08f, 0.1f, 0.13f}, blood));
  Limb(target, "Head", {0, 1.47f, 0.02f}, head, k);

  // Torso, from its middle.
  std::vector<ShapePart> torso = {
      Part(K::RoundedBox, {0.44f * g, 0.58f, 0.25f * g}, {0, 0.02f, 0}, l.shirt, 0.07f),
      Part(K::Box, {0.15f, 0.08f, 0.13f}, {0, 0.32f, 0}, l.skin),  // the neck
      Part(K::Box, {0.42f * g, 0.1f, 0.24f * g}, {0, -0.3f, 0}, l.trousers),
  };
  // A belly in the shirt's colour, pushed forward by 0.06. Of the looks made here only Fatty, with
  // girth 1.4, passes this test.
  if (g > 1.1f) torso.push_back(Part(K::Sphere, {0.46f * g, 0.42f, 0.3f * g}, {0, -0.08f, 0.06f}, l.shirt));
  if (l.torn) {
    // Half the torso's depth plus half a patch's thickness, so patches sit on the cloth instead of
    // inside it. For girth 1.4 this is 0.175 + 0.01 = 0.185; the negative value puts a patch on
    // the back.
    float front = 0.125f * g + 0.01f;
    torso.push_back(Part(K::Box, {0.14f, 0.12f, 0.02f}, {0.09f, -0.1f, front}, rip));
    torso.push_back(Part(K::Box, {0.13f, 0.17f, 0.02f}, {-0.1f, 0.1f, front}, blood));
    torso.push_back(Part(K::Box, {0.1f, 0.08f, 0.02f}, {-0.05f, -0.2f, -front}, rip));
    // Four strips from x -0.15 to 0.15 with heights alternating between 0.06 and 0.09, which makes
    // the lower edge uneven. They are slightly deeper than the torso, so they show in front and
    // behind.
    for (int i = 0; i < 4; ++i)  // a ragged hem
      torso.push_back(Part(K::Box, {0.08f, 0.06f + 0.03f * (i % 2), 0.26f * g},
                           {-0.15f + 0.1f * i, -0.27f, 0}, Shade(l.shirt, 0.85f)));
  } else {
    torso.push_back(Part(K::Box, {0.05f, 0.5f, 0.02f}, {0, 0.02f, 0.128f * g}, Shade(l.shirt, 0.6f)));
    torso.push_back(Part(K::Box, {0.3f, 0.12f, 0.27f * g}, {0, 0.24f, -0.01f}, Shade(l.shirt, 1.2f)));
  }
  Limb(target, "Torso", {0, 1.15f, 0}, torso, k);

  // Arms, from the shoulders: reaching forward (the undead) or hanging.
  glm::vec3 dir = l.armsForward ? glm::vec3(100, 0, 0) : glm::vec3(180, 0, 0);
  // The direction +Y takes after the rotation in `dir`: 100 degrees about X gives roughly (0,
  // -0.17, 0.98). Segments use the angles, but hands and stains are placed along this axis, so
  // change both together or they leave the arm.
  glm::vec3 axis = l.armsForward ? glm::vec3(0, -0.17f, 0.98f) : glm::vec3(0, -1, 0);
  for (int side = -1; side <= 1; side += 2) {
    float x = side * (0.25f * g + 0.06f);
    // Forward arms are pitched 98 and 102 degrees, so they do not reach out at quite the same
    // height; hanging arms get mirrored tilts instead.
    glm::vec3 spread = l.armsForward ? glm::vec3(side * 2.0f, 0, 0) : glm::vec3(0, 0, side * 4.0f);
    // A torn sleeve ends at 0.28 and bare skin goes on from 0.24, the overlap hiding the seam. An
    // untorn one runs to 0.56.
    std::vector<ShapePart> arm = {
        Segment(0.075f, 0.065f, l.torn ? 0.28f : 0.56f, {0, 0, 0}, dir + spread, l.shirt),
        Segment(0.058f, 0.05f, 0.34f, axis * 0.24f, dir + spread, l.torn ? l.skin : l.shirt),
        Part(K::Box, {0.08f, 0.1f, 0.07f}, axis * 0.6f, l.skin),
    };
    // Index 2 is the hand, so it must stay third in the list. A hanging hand is longest along Y.
    if (!l.armsForward) arm[2].size = {0.07f, 0.11f, 0.08f};
    if (l.torn && side > 0)
      arm.push_back(Part(K::Box, {0.05f, 0.04f, 0.12f}, axis * 0.4f + glm::vec3(0.05f, 0, 0), blood));
    Limb(target, side < 0 ? "ArmL" : "ArmR", {x, 1.4f, 0}, arm, k);
  }

  // Legs, from the hips.
  for (int side = -1; side <= 1; side += 2) {
    // The shoe's underside lies 0.84 below the hip, and the hip sits at 0.84, so the soles rest on
    // the target's origin plane.
    std::vector<ShapePart> leg = {
        Segment(0.1f * std::min(g, 1.2f), 0.08f, 0.8f, {0, 0, 0}, {180, 0, 0}, l.trousers),
        Part(K::Box, {0.12f, 0.08f, 0.24f}, {0, -0.8f, 0.04f}, l.shoes),
    };
    if (l.torn && side < 0) leg.push_back(Part(K::Box, {0.1f, 0.12f, 0.02f}, {0, -0.5f, 0.075f}, rip));
    // Girth is capped at 1.2 here as for the leg's radius: Fatty's hips are 0.144 out with legs
    // 0.12 thick in radius, so the legs stay apart.
    Limb(target, side < 0 ? "LegL" : "LegR", {side * 0.12f * std::min(g, 1.2f), 0.84f, 0}, leg, k);
  }
}

}  // namespace game
