/*
 * Assembles an enemy figure from named simple meshes and dresses it by its template arguments.
 * BuildZombieKind picks the rig, scales the root and hands over to BuildDog or to the shared
 * zombie figure; for the latter it then adjusts the limbs and hangs extras on them. Limbs are
 * found again by name, so the names used here must match those the figure builder gives. The dog
 * path returns early and ignores bulk, head scale and the extras.
 */
#include "game/enemies/ZombieKindFigure.h"

#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/art/ZombieFigure.h"

namespace game {

namespace {

using engine::MeshBuilders::AddPart;

// Gives null when no part has that name; callers test for it and then leave out whatever would
// hang there.
engine::GameObject* Limb(engine::GameObject& target, const char* name) {
  engine::Transform* t = target.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

std::shared_ptr<engine::Material> Flat(const engine::Color& c) { return engine::Material::Flat(c); }

// A dog: a long low body, a head ahead of it and four legs swinging from the hips and shoulders.
void BuildDog(engine::GameObject& target, const engine::MeshBuilders::FigureStyle& st) {
  // The sizes below are for a dog 0.7 high, so k is 1 at the rig height BuildZombieKind sets.
  const float k = st.height / 0.7f;
  auto fur = engine::Material::Flat(st.skin);
  auto dark = engine::Material::Flat(st.trousers);
  AddPart(target, "Torso", "Box", glm::vec3(0.34f, 0.32f, 0.95f) * k, glm::vec3(0, 0.58f, 0) * k,
          engine::Material::Flat(st.shirt));
  AddPart(target, "Head", "Box", glm::vec3(0.24f, 0.24f, 0.34f) * k, glm::vec3(0, 0.72f, 0.5f) * k, fur,
          glm::vec3(0, 0.02f, 0.14f) * k);
  const glm::vec3 leg = glm::vec3(0.1f, 0.46f, 0.1f) * k;
  // Shifts the 0.46 long leg down by half its length, so it swings from its top: with the pivot at
  // 0.46 the paw ends at 0.
  const glm::vec3 down = glm::vec3(0, -0.23f, 0) * k;
  AddPart(target, "ArmL", "Box", leg, glm::vec3(-0.12f, 0.46f, 0.36f) * k, dark, down);
  AddPart(target, "ArmR", "Box", leg, glm::vec3(0.12f, 0.46f, 0.36f) * k, dark, down);
  AddPart(target, "LegL", "Box", leg, glm::vec3(-0.12f, 0.46f, -0.36f) * k, dark, down);
  AddPart(target, "LegR", "Box", leg, glm::vec3(0.12f, 0.46f, -0.36f) * k, dark, down);
  if (engine::GameObject* head = Limb(target, "Head")) {
    AddPart(*head, "EarL", "Box", glm::vec3(0.06f, 0.1f, 0.04f) * k, glm::vec3(-0.08f, 0.16f, 0.05f) * k,
            dark);
    AddPart(*head, "EarR", "Box", glm::vec3(0.06f, 0.1f, 0.04f) * k, glm::vec3(0.08f, 0.16f, 0.05f) * k,
            dark);
    AddPart(*head, "Teeth", "Box", glm::vec3(0.16f, 0.03f, 0.06f) * k, glm::vec3(0, -0.06f, 0.3f) * k,
            engine::Material::Flat({0.9f, 0.88f, 0.75f, 1}));
  }
  if (engine::GameObject* body = Limb(target, "Torso"))
    AddPart(*body, "Tail", "Box", glm::vec3(0.05f, 0.05f, 0.3f) * k, glm::vec3(0, 0.12f, -0.55f) * k, dark);
}

}  // namespace

void BuildZombieKind(engine::GameObject& target, const ZombieKindArgs& a) {
  engine::MeshBuilders::FigureStyle st = ZombieStyle();
  // Built at the rig's standard size and scaled as a whole, so one set of clips fits every height.
  st.height = a.quadruped ? kDogRigHeight : kBipedRigHeight;
  st.skin = a.Skin;
  st.shirt = a.Shirt;
  st.trousers = a.Trousers;
  // A biped 2.7 high is built at 1.8 and scaled by 1.5; a dog 0.35 high is built at 0.7 and
  // halved.
  target.transform().SetLocalScale(glm::vec3(a.Height / st.height));
  if (a.quadruped) {
    BuildDog(target, st);
    return;
  }
  BuildZombie(target, st);
  const float k = 1.0f;
  engine::GameObject* head = Limb(target, "Head");
  engine::GameObject* torso = Limb(target, "Torso");
  if (torso && a.bulk != 1.0f) {
    // Height follows only a quarter of the extra bulk: 1.4 makes the torso 1.4 times as wide and
    // deep but 1.1 times as tall, which gives a lift of 0.03. A bulk below 1 gives a negative lift
    // and lowers the head and arms.
    const float tall = 1.0f + (a.bulk - 1) * 0.25f;
    torso->transform().SetLocalScale({a.bulk, tall, a.bulk});
    // A bulkier torso is wider and taller: shoulders out and up, the head up (as the clips expect).
    const float lift = 0.3f * (tall - 1);
    if (head) head->transform().SetLocalPosition(head->transform().localPosition() + glm::vec3(0, lift, 0));
    for (const char* name : {"ArmL", "ArmR"})
      if (engine::GameObject* arm = Limb(target, name)) {
        glm::vec3 p = arm->transform().localPosition();
        // The sign keeps each arm on its own side, while the distance is set afresh from the bulk:
        // 0.41 at 1.4, 0.26 at 0.8.
        p.x = (p.x < 0 ? -1.0f : 1.0f) * (0.25f * a.bulk + 0.06f);
        p.y += lift * 0.8f;
        arm->transform().SetLocalPosition(p);
      }
  }
  if (head && a.headScale != 1.0f) head->transform().SetLocalScale(glm::vec3(a.headScale));
  if (head && a.helmet) {
    AddPart(*head, "Helmet", "Box", glm::vec3(0.34f, 0.14f, 0.34f) * k, glm::vec3(0, 0.28f, 0) * k,
            Flat(*a.helmet));
    AddPart(*head, "Visor", "Box", glm::vec3(0.3f, 0.06f, 0.04f) * k, glm::vec3(0, 0.2f, 0.16f) * k,
            Flat({0.1f, 0.12f, 0.14f, 1}));
  }
  if (head && a.hair)
    AddPart(*head, "Hair", "Box", glm::vec3(0.32f, 0.5f, 0.1f) * k, glm::vec3(0, 0.1f, -0.14f) * k,
            Flat(*a.hair));
  if (head && a.hood)
    AddPart(*head, "Hood", "Box", glm::vec3(0.34f, 0.36f, 0.34f) * k, glm::vec3(0, 0.17f, -0.03f) * k,
            Flat(*a.hood));
  if (torso && a.vest)
    AddPart(*torso, "Vest", "Box", glm::vec3(0.5f, 0.44f, 0.32f) * k, glm::vec3(0, 0.05f, 0) * k,
            Flat(*a.vest));
  if (torso && a.tank)
    AddPart(*torso, "Tank", "Cylinder", glm::vec3(0.18f, 0.5f, 0.18f) * k, glm::vec3(0, 0.05f, -0.24f) * k,
            Flat(*a.tank));
  if (torso && a.spots) {
    // Three boils sit on the front of the torso and the last on its back, named Boil0 to Boil3.
    const glm::vec3 spots[] = {
        {0.12f, 0.12f, 0.14f}, {-0.1f, -0.08f, 0.14f}, {0.02f, -0.2f, 0.14f}, {-0.14f, 0.18f, -0.14f}};
    int i = 0;
    for (const glm::vec3& p : spots)
      AddPart(*torso, "Boil" + std::to_string(i++), "Sphere", glm::vec3(0.1f) * k, p * k, Flat(*a.spots));
  }
}

void RegisterZombieKindBuilder() {
  engine::RegisterDescribedBuilder<ZombieKindArgs>("ZombieKind", BuildZombieKind);
}

}  // namespace game
