// The look's data side: shapes, materials and effects read from templates, the pass list per
// quality level, the registered drawables and the flat-colour cache. All headless.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderPasses.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace {

using engine::GameObject;
using engine::RenderPass;

// Gives each test a headless engine with an empty active scene. Render settings and the quality
// level are static and outlive the engine, so they are put back around every test; otherwise a
// template that turns on fog or sky would change the tests after it.
class LookFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::RegisterRenderComponents();
    engine::RenderSettings::Reset();
    engine::SceneManager::RegisterBuilder("LookTest", [](engine::Scene&) {});
    engine::EngineConfig cfg;
    cfg.firstScene = "LookTest";
    eng = std::make_unique<engine::Engine>(cfg);
    // One frame is stepped first so that the empty scene is in place before a test creates objects
    // in it.
    eng->Frame();
  }
  void TearDown() override {
    // The engine goes before the settings are reset, so the defaults are the last thing written.
    eng.reset();
    engine::RenderSettings::Reset();
    engine::QualitySettings::SetQualityLevel(1);
  }
  std::unique_ptr<engine::Engine> eng;
};

// Every triangle of a closed, convex shape faces away from its middle, its vertex normals agree
// with the face, and every edge is shared by exactly two triangles (no holes, no cracks).
void ExpectClosedOutwardShape(const engine::Mesh& m, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_FALSE(m.indices.empty());
  // The middle of the bounds lies inside a convex shape, which is what makes it a fair reference
  // for "outwards". A hollow or strongly bent shape could fail the test below with correct faces.
  glm::vec3 centre = m.boundsCenter();
  std::map<std::pair<int, int>, int> edges;
  auto key = [&](uint32_t i) {  // vertices at one place count as one (creases, seams)
    // Scaling by 1000 and rounding merges positions that agree to about a thousandth of a unit:
    // 0.3 and 0.3004 both give 300. Without this the doubled vertices along a crease would look
    // like open edges.
    glm::vec3 p = m.vertices[i].position * 1000.0f;
    return std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
  };
  std::map<std::tuple<long, long, long>, int> ids;
  // Numbers places in the order they are met. emplace leaves a known key alone and hands back its
  // old number, while a new key gets the current map size, so the first place is 0, the next 1.
  auto id = [&](uint32_t i) { return ids.emplace(key(i), static_cast<int>(ids.size())).first->second; };
  int bad = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
    glm::vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
    // With counter-clockwise corners the cross product points out of the shape, and its length is
    // twice the triangle's area.
    glm::vec3 face = glm::cross(pb - pa, pc - pa);
    // When two corners sit at the pole, the other two edges are one and the same, and counting
    // them would push that edge past two. Leaving the sliver out keeps the count of its neighbours
    // right.
    if (glm::length(face) < 1e-9f) continue;  // a degenerate sliver at a pole
    glm::vec3 mid = (pa + pb + pc) / 3.0f;
    // A positive product means the face looks away from the middle; zero or less means it is wound
    // the wrong way round.
    if (glm::dot(face, mid - centre) <= 0) ++bad;
    for (uint32_t v : {a, b, c}) {
      EXPECT_NEAR(glm::length(m.vertices[v].normal), 1.0f, 1e-3f);
      // This only asks that the normal lies within a right angle of the face, because smooth
      // shading tilts normals away from the flat direction.
      if (glm::dot(m.vertices[v].normal, face) <= 0) ++bad;
    }
    int ia = id(a), ib = id(b), ic = id(c);
    // The smaller number comes first, so an edge walked as 3 to 5 by one triangle and as 5 to 3 by
    // its neighbour falls under the same key.
    for (auto [x, y] : {std::pair{ia, ib}, std::pair{ib, ic}, std::pair{ic, ia}})
      edges[{std::min(x, y), std::max(x, y)}]++;
  }
  EXPECT_EQ(bad, 0) << "triangles or normals facing inwards";
  int open = 0;
  // A count of one is the rim of a hole, and three or more means surfaces that meet or overlap
  // along that edge.
  for (auto& [e, n] : edges)
    if (n != 2) ++open;
  EXPECT_EQ(open, 0) << "edges not shared by two triangles";
}

TEST(Shapes, RoundedTaperedLathedAndExtrudedShapesAreClosedAndFaceOutwards) {
  engine::Mesh plain, chamfer, rounded, capsule, lathe, extrude, bevelled;
  // Radius 0 is the edge case here: a thin slab with no rounding must still come out as a closed
  // box.
  engine::Shapes::RoundedBox(plain, {10, 0.1f, 30}, 0, 1, glm::vec4(1));
  engine::Shapes::RoundedBox(chamfer, {1, 2, 0.5f}, 0.1f, 1, glm::vec4(1));
  engine::Shapes::RoundedBox(rounded, {1, 1, 1}, 0.3f, 3, glm::vec4(1));
  engine::Shapes::TaperedCapsule(capsule, 0.2f, 0.1f, 1.0f, 8, glm::vec4(1));
  // The outline pairs a radius with a height. It starts and ends at radius 0, so the turned
  // surface closes itself at the bottom and the top.
  engine::Shapes::Lathe(lathe, {{0, 0}, {0.4f, 0}, {0.5f, 0.5f}, {0.4f, 1}, {0, 1}}, 10, glm::vec4(1));
  // These corners run counter-clockwise. The bevelled shape below lists the same four in reverse,
  // so both windings must end up facing outwards.
  engine::Shapes::Extrude(extrude, {{-1, 0}, {1, 0}, {0.7f, 0.8f}, {-0.6f, 0.8f}}, 1.5f, 0, glm::vec4(1));
  // Clockwise outline, bevelled caps.
  engine::Shapes::Extrude(bevelled, {{-1, 0}, {-0.6f, 0.8f}, {0.7f, 0.8f}, {1, 0}}, 1.5f, 0.1f, glm::vec4(1));
  // The shapes were written into bare meshes, so each is marked as changed before the checks read
  // its bounds.
  for (auto* m : {&plain, &chamfer, &rounded, &capsule, &lathe, &extrude, &bevelled}) m->Changed();
  ExpectClosedOutwardShape(plain, "plain box");
  ExpectClosedOutwardShape(chamfer, "chamfered box");
  ExpectClosedOutwardShape(rounded, "rounded box");
  ExpectClosedOutwardShape(capsule, "tapered capsule");
  ExpectClosedOutwardShape(lathe, "lathe");
  ExpectClosedOutwardShape(extrude, "extrusion");
  ExpectClosedOutwardShape(bevelled, "bevelled extrusion");
  // Sizes are full extents; the capsule stands on y = 0.
  EXPECT_NEAR(chamfer.boundsMax().y - chamfer.boundsMin().y, 2.0f, 1e-4f);
  EXPECT_NEAR(capsule.boundsMin().y, 0.0f, 1e-4f);
  // The length given to the capsule is its whole height with both rounded ends included: 1.0 in,
  // 1.0 from bottom to top.
  EXPECT_NEAR(capsule.boundsMax().y, 1.0f, 1e-4f);
  EXPECT_NEAR(extrude.boundsMax().z - extrude.boundsMin().z, 1.5f, 1e-4f);
  // Smooth: a rounded box shares normals along its rounded edges instead of creasing them.
  EXPECT_LT(chamfer.vertices.size(), 100u);
}

TEST(Shapes, ModelsMergePartsWithTheirColoursAndShareEqualModels) {
  // The body is half a unit to each side in x, so only the wheel can reach beyond 0.5.
  engine::ShapePart body;
  body.shape = engine::ShapeKind::RoundedBox;
  body.size = {1, 0.5f, 2};
  body.color = {1, 0, 0, 1};
  engine::ShapePart wheel;
  wheel.shape = engine::ShapeKind::Cylinder;
  wheel.size = {0.6f, 0.2f, 0.6f};
  wheel.rotation = {0, 0, 90};
  wheel.at = {0.6f, -0.3f, 0.7f};
  wheel.color = {0.1f, 0.1f, 0.1f, 1};
  auto a = engine::BuildModel({body, wheel});
  auto b = engine::BuildModel({body, wheel});
  // This compares the pointers, not the contents: building the same parts again hands back the
  // mesh already made. A caller that changed the vertices of a built model would therefore change
  // it for the other holders too.
  EXPECT_EQ(a, b);
  int red = 0, dark = 0;
  // The parts differ clearly in red, 1 against 0.1, so 0.5 sorts each vertex by the part it came
  // from.
  for (auto& v : a->vertices) (v.color.r > 0.5f ? red : dark)++;
  EXPECT_GT(red, 0);
  EXPECT_GT(dark, 0);
  // Turned by 90 degrees about z, the wheel's height of 0.2 lies along x, so it reaches 0.6 + 0.1
  // = 0.7.
  EXPECT_NEAR(a->boundsMax().x, 0.7f, 1e-3f);  // the wheel turned on its side sticks out
  // A flat slab placed below the origin keeps its top facing up (roads, pavements).
  engine::ShapePart slab;
  slab.size = {10, 0.1f, 60};
  // Half the thickness is 0.05, so the slab spans y from -0.1 to 0 and its top lies exactly at the
  // origin's height.
  slab.at = {0, -0.05f, 20};
  auto road = engine::BuildModel({slab});
  int up = 0;
  for (size_t t = 0; t < road->indices.size(); t += 3) {
    const auto& va = road->vertices[road->indices[t]];
    const auto& vb = road->vertices[road->indices[t + 1]];
    const auto& vc = road->vertices[road->indices[t + 2]];
    // A triangle with a corner below the top belongs to a side or the underside, so only the top
    // face is left to check.
    if (va.position.y < -0.001f || vb.position.y < -0.001f || vc.position.y < -0.001f) continue;
    ++up;
    EXPECT_GT(glm::cross(vb.position - va.position, vc.position - va.position).y, 0.0f);
    EXPECT_GT(va.normal.y, 0.99f);
  }
  // The top is one rectangle of two triangles. The count also stops the loop from passing when it
  // has skipped everything.
  EXPECT_EQ(up, 2);
  engine::ShapePart broken;
  broken.shape = engine::ShapeKind::Lathe;
  // A single point spans no surface. Built directly, such a part throws; read from a template, it
  // ends up as a logged error, as the template test below shows.
  broken.outline = {{0, 0}};
  EXPECT_THROW(engine::BuildModel({broken}), std::invalid_argument);
}

TEST(PassList, RunsInOrderAndTheLowLevelLeavesTheCostlyPassesOut) {
  engine::RenderSettings::Reset();
  // Reset leaves the sky off, so it is turned on here for the Sky pass to appear in the lists.
  engine::RenderSettings::sky = true;
  using P = RenderPass;
  struct Case {
    int level;
    float wound;
    bool bloom, vignette;
    std::vector<P> passes;
  };
  // At level 0 the Shadow and Post passes are gone even with bloom, the vignette and a full edge
  // tint asked for. At level 1 the Post pass runs if any one effect needs it: the last case has
  // only an edge tint of 0.5 and still gets it.
  const Case cases[] = {
      {1, 0.0f, true, true, {P::Shadow, P::Opaque, P::Sky, P::Transparent, P::Post, P::Interface}},
      {0, 1.0f, true, true, {P::Opaque, P::Sky, P::Transparent, P::Interface}},
      {1, 0.0f, false, false, {P::Shadow, P::Opaque, P::Sky, P::Transparent, P::Interface}},
      {1, 0.5f, false, false, {P::Shadow, P::Opaque, P::Sky, P::Transparent, P::Post, P::Interface}},
  };
  for (const Case& c : cases) {
    // ForQuality reads the static settings as it is called, so they have to be set before the list
    // is built.
    engine::RenderSettings::edgeTint = c.wound;
    engine::RenderSettings::bloom = c.bloom;
    engine::RenderSettings::vignette = c.vignette;
    EXPECT_EQ(engine::PassList(engine::RenderFeatures::ForQuality(c.level)), c.passes)
        << "level " << c.level << " wound " << c.wound;
  }
  // Clears the sky and the tint left by the cases, so the checks below see the defaults.
  engine::RenderSettings::Reset();
  auto low = engine::RenderFeatures::ForQuality(0);
  EXPECT_FALSE(low.shadowMap);
  EXPECT_FALSE(low.specular);
  EXPECT_FALSE(low.AnyPost());
  auto high = engine::RenderFeatures::ForQuality(1);
  EXPECT_TRUE(high.shadowMap && high.specular && high.bloom && high.vignette);
  EXPECT_FALSE(high.sky);  // only scenes that ask for a sky draw one
  // The quality level is only an upper limit: a scene that turns shadows off gets no shadow map at
  // level 1 either.
  engine::RenderSettings::shadows = false;
  EXPECT_FALSE(engine::RenderFeatures::ForQuality(1).shadowMap);
  engine::RenderSettings::Reset();
}

TEST_F(LookFixture, MaterialsAndEffectsComeFromTemplatesAndUnknownNamesAreErrors) {
  // The values are picked to differ from one another, so a field stored in the wrong place shows
  // up. The material's colour is white while the part has its own, which keeps the two apart.
  nlohmann::json t = nlohmann::json::parse(R"({"name": "Wet", "components": [
      {"type": "MeshRenderer", "parts": [{"shape": "RoundedBox", "size": [2, 0.1, 4], "radius": 0.02,
        "color": "#303438"}], "farDistance": 20, "silhouetteDistance": 40, "shader": "Lit", "specular": 0.8, "gloss": 40, "color": [1, 1, 1],
        "emission": "#100000", "castShadows": false, "floats": {"_Dissolve": 0.25}},
      {"type": "ParticleSystem", "render": "Stretched", "lengthScale": 0.03, "blend": "Alpha",
        "collideGround": true, "bounce": 0.4, "box": [8, 0, 20], "shape": "Box", "color": "#ffffff80"},
      {"type": "BlobShadow", "radius": 0.7, "opacity": 0.5},
      {"type": "RenderSettings", "fog": true, "fogDensity": 0.04, "fogHeight": 1.5, "fogHeightFalloff": 0.3,
        "sky": true, "skyTop": "#020410", "horizonGlow": [1, 0.5, 0.2], "horizonGlowStrength": 0.6}]})");
  // The last argument names the source of the template, and that name turns up in the error
  // messages checked further down.
  GameObject* go = engine::Templates::InstantiateJson(t, nullptr, "Wet.json");
  ASSERT_NE(go, nullptr);
  auto* r = go->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  const auto& m = *r->sharedMaterial();
  EXPECT_EQ(m.shader, "Lit");
  EXPECT_TRUE(m.lit);
  EXPECT_FLOAT_EQ(m.specular, 0.8f);
  EXPECT_FLOAT_EQ(m.gloss, 40.0f);
  // A hex pair is divided by 255: the 10 in "#100000" is 16, which gives about 0.063.
  EXPECT_NEAR(m.emission.r, 16 / 255.0f, 1e-4f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Dissolve"), 0.25f);
  EXPECT_FALSE(r->castShadows);
  // The part's colour is stored in the vertices, not in the material. The middle pair of "#303438"
  // is 0x34, or 52 / 255.
  EXPECT_NEAR(r->mesh->vertices[0].color.g, 0x34 / 255.0f, 1e-4f);
  EXPECT_FLOAT_EQ(r->farDistance, 20.0f);
  ASSERT_TRUE(r->farMesh);
  // Six faces of two triangles each. The rounding is dropped for the far mesh, which the template
  // gets just by naming a farDistance.
  EXPECT_EQ(r->farMesh->triangleCount(), 12u);  // the rounded slab as a plain box
  EXPECT_FLOAT_EQ(r->silhouetteDistance, 40.0f);
  ASSERT_TRUE(r->silhouetteMesh);
  EXPECT_LT(glm::distance(r->silhouetteMesh->boundsMax(), r->mesh->boundsMax()), 1e-5f);  // the slab's box
  auto* ps = go->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->renderMode, engine::ParticleRender::Stretched);
  EXPECT_EQ(ps->material->blend, engine::BlendMode::Alpha);
  EXPECT_TRUE(ps->collideGround);
  EXPECT_EQ(ps->boxSize, glm::vec3(8, 0, 20));
  // The last pair of "#ffffff80" is the alpha: 128 / 255 is 0.502, hence the tolerance of 0.01.
  EXPECT_NEAR(ps->startColor.a, 0.5f, 0.01f);
  auto* blob = go->GetComponent<engine::BlobShadow>();
  ASSERT_NE(blob, nullptr);
  EXPECT_FLOAT_EQ(blob->radius, 0.7f);
  EXPECT_TRUE(engine::RenderSettings::sky);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogDensity, 0.04f);
  EXPECT_FLOAT_EQ(engine::RenderSettings::fogHeight, 1.5f);
  EXPECT_NEAR(engine::RenderSettings::skyTop.b, 0x10 / 255.0f, 1e-4f);
  EXPECT_FLOAT_EQ(engine::RenderSettings::horizonGlowStrength, 0.6f);

  // An unknown shader, an unknown parameter or a broken part names itself and the file.
  struct Bad {
    const char* component;
    const char* says;
  };
  // Each entry holds one faulty component and a piece of the message that must point to the
  // mistake. The last two cover a fault inside a part, where the outline or the part's index in
  // the list is named.
  const Bad bad[] = {
      {R"({"type": "MeshRenderer", "shader": "Toon"})", "unknown shader 'Toon'"},
      {R"({"type": "MeshRenderer", "floats": {"_Wobble": 1}})", "no parameter '_Wobble'"},
      {R"({"type": "ParticleSystem", "shader": "Glow"})", "unknown shader 'Glow'"},
      {R"({"type": "ParticleSystem", "render": "Ribbon"})", "field 'render'"},
      {R"({"type": "MeshRenderer", "parts": [{"shape": "Lathe", "outline": [[0, 1]]}]})", "outline"},
      {R"({"type": "MeshRenderer", "parts": [{"shape": "Star"}]})", "parts[0]"},
  };
  for (const Bad& b : bad) {
    // A new capture for every case keeps a message from an earlier one from satisfying this one.
    engine::LogCapture log;
    nlohmann::json tj = {{"components", {nlohmann::json::parse(b.component)}}};
    // A faulty template does not throw out of this call; the log is where the mistake shows.
    engine::Templates::InstantiateJson(tj, nullptr, "Broken.json");
    EXPECT_TRUE(log.Contains(b.says, engine::LogLevel::Error)) << b.component;
    EXPECT_TRUE(log.Contains("Broken.json", engine::LogLevel::Error)) << b.component;
  }
}

TEST_F(LookFixture, DrawablesAreRegisteredWhileEnabledInTheOrderTheyCame) {
  // Only the difference is checked, so renderers that are already registered do no harm.
  size_t before = engine::RenderRegistry::renderers().size();
  auto* a = GameObject::Create("A");
  auto* ra = a->AddComponent<engine::MeshRenderer>();
  auto* b = GameObject::Create("B");
  auto* rb = b->AddComponent<engine::MeshRenderer>();
  auto* light = b->AddComponent<engine::Light>();
  // This is a reference to the live list, so the checks below see each later change without asking
  // again.
  auto& list = engine::RenderRegistry::renderers();
  ASSERT_EQ(list.size(), before + 2);
  EXPECT_EQ(list[before], ra);
  EXPECT_EQ(list[before + 1], rb);
  a->SetActive(false);
  EXPECT_EQ(std::count(list.begin(), list.end(), ra), 0);
  a->SetActive(true);
  // Coming back counts as a new arrival: the renderer goes to the end of the list and not to its
  // old place before rb.
  EXPECT_EQ(list.back(), ra);
  // Disabling the component alone is enough; its object stays active.
  light->SetEnabled(false);
  auto& lights = engine::RenderRegistry::lights();
  EXPECT_EQ(std::count(lights.begin(), lights.end(), light), 0);
  engine::Destroy(b);
  // The check comes a frame after Destroy, since an object may live on until the frame's end.
  eng->Frame();
  EXPECT_EQ(std::count(list.begin(), list.end(), rb), 0);
}

TEST_F(LookFixture, HeadlessFramesTouchNoGraphicsCall) {
  // A night street's worth of everything the renderer draws, stepped for a second.
  auto* cam = GameObject::Create("Cam")->AddComponent<engine::Camera>();
  cam->gameObject().tag = "MainCamera";
  auto* lamp = GameObject::Create("Lamp")->AddComponent<engine::Light>();
  lamp->type = engine::LightType::Spot;
  // The builder supplies the mesh and its renderer, while the particle system and the blob shadow
  // come from the component list.
  nlohmann::json t = nlohmann::json::parse(R"({"builder": {"name": "Model", "parts": [{"shape": "Box"}]},
      "components": [{"type": "ParticleSystem", "looping": true, "rate": 200, "followCamera": true},
                     {"type": "BlobShadow"}]})");
  GameObject* go = engine::Templates::InstantiateJson(t, nullptr, "Street.json");
  ASSERT_NE(go, nullptr);
  auto* r = go->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(r, nullptr);
  for (int i = 0; i < 60; ++i) eng->Frame();
  // No context was ever made, so the renderer must report itself not ready, count no frames and
  // leave the mesh off the GPU.
  EXPECT_FALSE(engine::RenderSystem::glReady());
  EXPECT_EQ(engine::RenderSystem::LastStats().frames, 0);
  EXPECT_FALSE(r->mesh->onGpu());
  EXPECT_GT(go->GetComponent<engine::ParticleSystem>()->particleCount(), 0);  // simulated all the same
}

TEST_F(LookFixture, ParticlesLandOnTheGroundAndComeToRest) {
  auto* ps = GameObject::Create("Casings")->AddComponent<engine::ParticleSystem>();
  // Stops whatever the new system started by itself and clears it, so only the 20 particles
  // emitted below take part.
  ps->Stop(true);
  // A fixed seed gives the same start velocities on each run.
  ps->Seed(3);
  // The loop covers 300 / 60 = 5 seconds, half this lifetime, so the particles are still there to
  // be checked at rest.
  ps->startLifetime = 10;
  ps->gravityModifier = 1;
  ps->collideGround = true;
  ps->groundHeight = 0.5f;
  ps->bounce = 0.4f;
  ps->transform().SetPosition({0, 1.5f, 0});
  ps->Emit(20);
  float lowest = 10;
  for (int i = 0; i < 300; ++i) {
    ps->Simulate(1 / 60.0f);
    // The height is taken after every step, because a particle that sank through the ground and
    // came back would look fine at the end.
    for (auto& p : ps->particles()) lowest = std::min(lowest, p.position.y);
  }
  EXPECT_GE(lowest, 0.5f);
  for (auto& p : ps->particles()) {
    // At rest a particle sits exactly at groundHeight with zero velocity, with no small jitter
    // left over from bouncing.
    EXPECT_FLOAT_EQ(p.position.y, 0.5f);
    EXPECT_EQ(p.velocity, glm::vec3(0.0f));
  }
}

TEST(Material, FlatColoursAreKeptOnlyWhileUsed) {
  // Other tests may have left flat colours alive, so the counts are compared with this one.
  size_t start = engine::Material::FlatCount();
  {
    auto kept = engine::Material::Flat({0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(engine::Material::Flat({0.1f, 0.2f, 0.3f, 1}), kept);  // shared while alive
    // The returned material is dropped at once each time. If the cache itself kept them alive, the
    // count would grow by 5000 here.
    for (int i = 0; i < 5000; ++i) engine::Material::Flat({i / 5000.0f, 0.5f, 0.25f, 1});
    EXPECT_LE(engine::Material::FlatCount(), start + 1);
  }
  // The block has ended and kept is gone with it, so its entry no longer counts either.
  EXPECT_LE(engine::Material::FlatCount(), start);
}

}  // namespace

namespace {

TEST(Shapes, CoarsePartsDropSmallDullPartsAndRoundings) {
  using K = engine::ShapeKind;
  auto part = [](K kind, glm::vec3 size, engine::Color color = {1, 1, 1, 1}) {
    engine::ShapePart p;
    p.shape = kind;
    p.size = size;
    p.color = color;
    return p;
  };
  // The capsule reads radius and length rather than size, so it is filled in by hand.
  engine::ShapePart arm;
  arm.shape = K::TaperedCapsule;
  arm.radius = 0.07f;
  arm.length = 0.5f;
  const std::vector<engine::ShapePart> parts = {
      part(K::RoundedBox, {0.4f, 0.6f, 0.25f}),                    // the body: a plain box
      part(K::Box, {0.05f, 0.03f, 0.02f}),                         // a stain: gone
      part(K::Box, {0.05f, 0.03f, 0.02f}, {1, 0.1f, 0.1f, 2.5f}),  // a glowing eye: kept
      arm,                                                         // fewer segments
  };
  // Parts whose largest side is under 0.07 are dropped. The stain's is 0.05, so it goes; the eye
  // is just as small but stays because its alpha of 2.5 is above 1, which marks a glow.
  auto coarse = engine::CoarseParts(parts, 0.07f);
  ASSERT_EQ(coarse.size(), 3u);
  // The order of the parts is kept, so the body is first, the eye second and the arm third.
  EXPECT_EQ(coarse[0].shape, K::Box);
  EXPECT_GT(coarse[1].color.a, 1.0f);
  EXPECT_EQ(coarse[2].segments, 4);
  EXPECT_LT(engine::BuildModel(coarse)->triangleCount(), engine::BuildModel(parts)->triangleCount() / 2);
}

}  // namespace

namespace {

// Fills in the measures for every kind of shape at once; a kind uses those that apply to it, so a
// test can switch kinds without other changes.
engine::ShapePart Shape(engine::ShapeKind kind, glm::vec3 at, glm::vec3 rotation, float scale = 1.0f) {
  engine::ShapePart p;
  p.shape = kind;
  p.size = {0.3f, 0.5f, 0.2f};
  p.radius = 0.1f;
  p.topRadius = 0.06f;
  p.length = 0.6f;
  p.outline = {{0, 0}, {0.2f, 0}, {0.25f, 0.4f}, {0, 0.5f}};
  p.segments = 8;  // rings that touch their box
  p.at = at;
  p.rotation = rotation;
  p.scale = glm::vec3(scale);
  return p;
}

// Each part's silhouette is one plain box with the part's bounds, wherever it is placed and turned
// (capsules run up from their point, the others are centred on it).
TEST(Shapes, SilhouettePartsAreTheBoxesAroundTheParts) {
  using K = engine::ShapeKind;
  // The cases mix offsets, right-angle turns and scales. The hanging capsule starts at y = 1.4, is
  // turned upside down and is 0.6 * 2 = 1.2 long, so it and its box must span 1.4 down to 0.2.
  const struct {
    const char* name;
    engine::ShapePart part;
  } cases[] = {
      {"capsule", Shape(K::Capsule, {1, 2, 3}, {0, 0, 0})},
      {"tapered capsule hanging down", Shape(K::TaperedCapsule, {0, 1.4f, 0}, {180, 0, 0}, 2.0f)},
      {"tapered capsule turned sideways", Shape(K::TaperedCapsule, {0.3f, 0, 0}, {0, 0, 90})},
      {"sphere", Shape(K::Sphere, {-1, 0.5f, 0}, {0, 0, 0})},
      {"cylinder on its side", Shape(K::Cylinder, {0, 0, 2}, {90, 0, 0})},
      {"rounded box", Shape(K::RoundedBox, {0, 1, 0}, {0, 90, 0}, 0.5f)},
      {"lathe", Shape(K::Lathe, {2, 0, -1}, {0, 0, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A smallest size of 0 drops nothing, so each part gives exactly one box.
    auto silhouette = engine::SilhouetteParts({c.part}, 0.0f);
    ASSERT_EQ(silhouette.size(), 1u);
    EXPECT_EQ(silhouette[0].shape, K::Box);
    auto full = engine::BuildModel({c.part});
    auto box = engine::BuildModel(silhouette);
    EXPECT_EQ(box->triangleCount(), 12u);
    // Bounds can match this closely only because the turns are right angles or none; the next test
    // covers a turn in between.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(box->boundsMin()[axis], full->boundsMin()[axis], 1e-4f) << "axis " << axis;
      EXPECT_NEAR(box->boundsMax()[axis], full->boundsMax()[axis], 1e-4f) << "axis " << axis;
    }
  }
}

// A box turned by less than a right angle stays turned: its corners stick out past the part's own
// size on the axes it was turned about.
TEST(Shapes, SilhouetteOfATurnedPartIsTurned) {
  auto arm = Shape(engine::ShapeKind::Capsule, {0, 0, 0}, {0, 0, 45});
  auto box = engine::BuildModel(engine::SilhouetteParts({arm}, 0.0f));
  // The box spans x from -0.1 to 0.1 and y from 0 to 0.6 before the turn. The corner (-0.1, 0.6)
  // goes to x = -0.707 * 0.7 = -0.495. A box drawn around the turned capsule would stop near
  // -0.454, so the two ways can be told apart.
  const float w = 0.2f, l = 0.6f, s = std::sqrt(0.5f);  // the capsule's box: 0.2 wide, 0.6 long
  EXPECT_NEAR(box->boundsMax().x, s * w / 2, 1e-4f);
  EXPECT_NEAR(box->boundsMin().x, -s * (l + w / 2), 1e-4f);
  EXPECT_NEAR(box->boundsMax().y, s * (l + w / 2), 1e-4f);
  EXPECT_NEAR(box->boundsMax().z - box->boundsMin().z, w, 1e-4f);
}

TEST(Shapes, SilhouettePartsDropSmallDullPartsKeepGlowAndOutlines) {
  using K = engine::ShapeKind;
  auto stain = Shape(K::Box, {0, 0, 0}, {0, 0, 0}, 0.1f);  // 5 cm at most
  auto eye = stain;
  eye.color = {1, 0.1f, 0.1f, 2.5f};
  // The longest measure is 0.6 * 0.1 = 0.06, just under the limit of 0.07, so this one is dropped
  // as well.
  auto finger = Shape(K::Capsule, {0, 0, 0}, {0, 0, 0}, 0.1f);
  auto body = Shape(K::Extrude, {0, 0, 0}, {0, 0, 0});
  body.outline = {{-1, 0}, {1, 0}, {0.6f, 0.5f}, {0, 0.8f}, {-0.6f, 0.5f}};
  auto parts = engine::SilhouetteParts({stain, eye, finger, body}, 0.07f);
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].shape, K::Box);
  EXPECT_GT(parts[0].color.a, 1.0f);
  // An extruded part keeps its kind and outline, since a box would lose the shape that is
  // recognised from afar.
  EXPECT_EQ(parts[1].shape, K::Extrude);
  EXPECT_EQ(parts[1].outline, body.outline);
}

// The renderer draws its mesh near, the far mesh past farDistance and the silhouette past
// silhouetteDistance; a level it lacks leaves the nearer one.
TEST(MeshRendererLevels, MeshForPicksTheLevelByDistance) {
  // The meshes stay empty: only their addresses are compared, and nothing is drawn.
  auto near = std::make_shared<engine::Mesh>(), far = std::make_shared<engine::Mesh>(),
       outline = std::make_shared<engine::Mesh>();
  const struct {
    bool far, silhouette;
    float distance;
    engine::Mesh* expected;
  } cases[] = {
      {true, true, 5, near.get()},    {true, true, 20, far.get()},      {true, true, 40, outline.get()},
      {false, true, 20, near.get()},  {false, true, 40, outline.get()}, {true, false, 40, far.get()},
      {false, false, 40, near.get()},
  };
  for (const auto& c : cases) {
    engine::MeshRenderer r(near, nullptr);
    if (c.far) r.farMesh = far;
    // The distance is set even when there is no far mesh, to show that passing it does not pick a
    // missing level. At 20 the renderer stays with the near mesh, and at 40 without a silhouette
    // it stays with the far one.
    r.farDistance = 15;
    if (c.silhouette) r.silhouetteMesh = outline;
    r.silhouetteDistance = 30;
    EXPECT_EQ(r.MeshFor(c.distance), c.expected)
        << "far " << c.far << ", silhouette " << c.silhouette << ", at " << c.distance << " m";
  }
}

}  // namespace
