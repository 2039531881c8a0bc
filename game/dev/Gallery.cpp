/*
 * Registers a scene builder that lays out a street with figures, shapes and a fire, then an
 * interface canvas full of sample controls over it. The physics corner and its sound panel are
 * added after that, on the same canvas. The parts find each other by object name: the builder
 * looks up the canvas, the sound panel and the button that opens it, so renaming one of them cuts
 * the link without an error. Button presses report to a status line through listeners attached
 * once all the controls exist.
 */
#include "game/dev/Gallery.h"

#include <cstdlib>

#include <glm/gtc/quaternion.hpp>

#include "core/debugui/ScreenDebugConsole.h"
#include "core/timing/ScreenDebug.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilders.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PagingLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiFactory.h"
#include "game/art/StreetBlock.h"
#include "game/art/ZombieFigure.h"
#include "game/dev/GalleryPhysicsCorner.h"

namespace game {
namespace {

using engine::GameObject;

// Fills the scene with everything that is not interface. The figures are named by their number,
// and one of them is found again by that name further down.
void BuildWorld(engine::Scene& scene) {
  scene.clearColor = {0.42f, 0.45f, 0.5f, 1.0f};
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = {0.42f, 0.45f, 0.5f, 1.0f};
  // Fog is complete at 55, well inside the camera's far plane of 120, and has the colour of the
  // background, so distant geometry fades out before it could be cut off.
  engine::RenderSettings::SetLinearFog(8.0f, 55.0f);
  engine::RenderSettings::ambientLight = {0.42f, 0.42f, 0.48f, 1.0f};

  auto* camGo = GameObject::Create("Main Camera", &scene);
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->backgroundColor = scene.clearColor;
  cam->farClipPlane = 120.0f;
  cam->fieldOfView = 55.0f;
  camGo->transform().SetPosition({0, 3.2f, -5.5f});
  camGo->transform().SetEulerAngles({14, 0, 0});

  auto* sun = GameObject::Create("Sun", &scene);
  auto* light = sun->AddComponent<engine::Light>();
  light->color = {1.0f, 0.93f, 0.8f, 1};
  light->intensity = 0.9f;
  sun->transform().SetEulerAngles({50, -30, 0});

  for (int b = 0; b < 3; ++b) {
    auto* block = GameObject::Create("Block" + std::to_string(b), &scene);
    // The step equals the block length of 38, so the blocks continue one another at z = -10, 28
    // and 66. Each gets its own seed, 11 to 13.
    block->transform().SetPosition({0, 0, b * 38.0f - 10.0f});
    BuildStreetBlock(*block, 38.0f, 10.0f, 11u + b);
  }

  const glm::vec4 shirts[] = {
      {0.35f, 0.3f, 0.45f, 1}, {0.55f, 0.25f, 0.2f, 1}, {0.3f, 0.4f, 0.3f, 1}, {0.6f, 0.55f, 0.4f, 1}};
  for (int i = 0; i < 9; ++i) {
    auto* z = GameObject::Create("Zombie" + std::to_string(i), &scene);
    engine::MeshBuilders::FigureStyle st = ZombieStyle();
    st.shirt = shirts[i % 4];
    // The left column (0, 3 and 6) gets the greener skin. Shirts repeat every four figures
    // instead, so the two patterns do not fall together.
    st.skin = i % 3 == 0 ? glm::vec4(0.5f, 0.62f, 0.42f, 1) : glm::vec4(0.55f, 0.6f, 0.5f, 1);
    BuildZombie(*z, st);
    // A grid of three by three: the remainder picks x from -3.5, 0 and 3.5, the quotient picks z
    // from 4, 11 and 18. Figure 5 therefore stands at (3.5, 0, 11).
    z->transform().SetPosition({-3.5f + (i % 3) * 3.5f, 0, 4.0f + (i / 3) * 7.0f});
    // Yaw is 160, 180 or 200 degrees by column, a slight turn either side of facing the camera.
    z->transform().SetEulerAngles({0, 180.0f + (i % 3 - 1) * 20.0f, 0});
  }
  // The hero, from behind, and a dissolving zombie.
  auto* hero = GameObject::Create("Hero", &scene);
  engine::MeshBuilders::FigureStyle heroStyle;
  heroStyle.skin = {0.85f, 0.68f, 0.55f, 1};
  heroStyle.shirt = {0.2f, 0.35f, 0.6f, 1};
  engine::MeshBuilders::Figure(*hero, heroStyle);
  hero->transform().SetPosition({0, 0, -1.0f});
  // The renderers sit on the child parts, so a value for the whole figure has to be set on each of
  // them.
  for (auto* t : hero->transform().children())
    if (auto* r = t->gameObject().GetComponent<engine::MeshRenderer>()) r->SetFloat("_Dissolve", 0.0f);
  // Middle figure of the front row, at x = 0 and z = 4, straight ahead of the camera.
  if (auto* z = scene.Find("Zombie1"))
    for (auto* t : z->transform().children())
      if (auto* r = t->gameObject().GetComponent<engine::MeshRenderer>()) {
        r->material().emission = {0.9f, 0.3f, 0.05f, 1};
        r->material().emission = glm::vec4(0.0f);
        r->SetFloat("_Dissolve", 0.45f);
        r->SetFloat("_DissolveEdge", 0.06f);
      }

  // Shapes on the left sidewalk.
  auto* shapes = GameObject::Create("Shapes", &scene);
  // The parts below are placed relative to this object: the barrel's centre at (0, 0.5, 0) comes
  // out at (-6.2, 0.7, 3).
  shapes->transform().SetPosition({-6.2f, 0.2f, 3.0f});
  engine::MeshBuilders::AddPart(*shapes, "Barrel", "Cylinder", {0.7f, 1.0f, 0.7f}, {0, 0.5f, 0},
                                engine::Material::Flat({0.7f, 0.15f, 0.1f, 1}));
  engine::MeshBuilders::AddPart(*shapes, "Ball", "Sphere", {0.8f, 0.8f, 0.8f}, {0, 0.4f, 2.0f},
                                engine::Material::Flat({0.9f, 0.8f, 0.2f, 1}));
  engine::MeshBuilders::AddPart(*shapes, "Pill", "Capsule", {0.5f, 0.8f, 0.5f}, {0, 0.8f, 4.0f},
                                engine::Material::Flat({0.3f, 0.6f, 0.9f, 1}));
  // Has its own material with alpha blending, as the alpha of 0.45 is meant to let the scene show
  // through.
  auto glass =
      std::make_shared<engine::Material>(glm::vec4(0.4f, 0.8f, 1.0f, 0.45f), engine::BlendMode::Alpha);
  glass->lit = true;
  engine::MeshBuilders::AddPart(*shapes, "Glass", "Box", {0.9f, 0.9f, 0.9f}, {0, 0.45f, 6.0f}, glass);

  // A fire with a point light.
  auto* fire = GameObject::Create("Fire", &scene);
  fire->transform().SetPosition({5.8f, 0.25f, 5.0f});
  // A pitch of -90 degrees turns the object's forward axis straight up.
  fire->transform().SetEulerAngles({-90, 0, 0});
  auto* ps = fire->AddComponent<engine::ParticleSystem>();
  ps->looping = true;
  // With 90 particles a second living 0.9 s each, about 81 are alive at a time.
  ps->rateOverTime = 90;
  ps->startLifetime = 0.9f;
  ps->startSpeed = 2.2f;
  ps->startSize = 0.55f;
  ps->endSize = 0.1f;
  ps->coneAngle = 14;
  ps->shapeRadius = 0.25f;
  ps->startColor = {1.0f, 0.75f, 0.25f, 0.9f};
  // Alpha ends at 0, so particles fade away instead of vanishing at the end of their life.
  ps->endColor = {0.9f, 0.15f, 0.05f, 0.0f};
  // A fixed seed asks for the same random sequence on each run, which helps when screenshots are
  // compared.
  ps->Seed(5);
  ps->material = std::make_shared<engine::Material>(glm::vec4(1.0f), engine::BlendMode::Additive);
  ps->material->lit = false;
  ps->Play();
  auto* fireLight = fire->AddComponent<engine::Light>();
  fireLight->type = engine::LightType::Point;
  fireLight->color = {1.0f, 0.55f, 0.2f, 1};
  fireLight->intensity = 2.0f;
  fireLight->range = 7.0f;
}

namespace Ui = engine::Ui;
using engine::RectTransform;

const glm::vec4 kPanel{0.08f, 0.09f, 0.12f, 0.78f};
const glm::vec4 kWhite{1, 1, 1, 1};

// Makes a titled box and returns its rect for the caller to fill. The title strip takes the top 30
// units, so content has to start below that. The pivot is left to the caller: panels held to the
// right or bottom edge set their own afterwards, so that the offset is measured from the matching
// corner or edge.
RectTransform* Panel(engine::Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                     glm::vec2 size, const std::string& title) {
  auto* p = Ui::CreateRect(parent, name, anchor, pos, size);
  Ui::AddImage(*p, kPanel);
  auto* t = Ui::CreateStretched(p->transform(), "Title", {0, 1}, {1, 1}, {10, -30}, {-10, -4});
  Ui::AddText(*t, title, 18, {1.0f, 0.8f, 0.35f, 1}, engine::TextAnchor::MiddleLeft);
  return p;
}

// A checkered sprite made in code (a stand-in for a PNG sprite).
std::shared_ptr<const engine::Sprite> Checker() {
  // Squares are 8 pixels wide, so 32 pixels give four by four of them.
  const int n = 32;
  std::vector<uint8_t> px(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Pixel (0, 0) gives 0 + 0 and is on, (8, 0) gives 1 + 0 and is off, (8, 8) gives 2 and is
      // on again.
      bool on = ((x / 8) + (y / 8)) % 2 == 0;
      // Four bytes per pixel, row by row: pixel (1, 0) starts at byte 4 and (0, 1) at byte 128.
      uint8_t* p = &px[(y * n + x) * 4];
      p[0] = on ? 230 : 60;
      p[1] = on ? 90 : 40;
      p[2] = on ? 60 : 40;
      p[3] = 255;
    }
  auto tex = std::make_shared<engine::Texture>(n, n, std::move(px));
  // Keeps the edges of the squares sharp when the small texture is drawn larger.
  tex->filterPoint = true;
  return engine::Sprite::FromTexture(tex, "Checker");
}

// Builds the panels one after another from fixed offsets, so a change in one panel's height means
// moving those below it. The button listeners come last because they write to the status text,
// which is made only then.
void BuildInterface(engine::Scene& scene) {
  auto* canvas = Ui::CreateCanvas("GalleryCanvas", 0, &scene);
  auto& root = canvas->transform();

  // Texts in the three languages, with colour tags.
  auto* texts = Panel(root, "Texts", {0, 1}, {10, -10}, {430, 200}, "Texts");
  const char* lines[] = {
      "Run! The zombies are close.", "Беги! Зомби близко.", "¡Corre! Los zombis están cerca.",
      "<color=#f5f>Rich</color> text: <color=#7f7>green</color> and <color=#fc3>gold</color>"};
  for (int i = 0; i < 4; ++i) {
    // Each line is 30 high with a step of 38, which leaves 8 between them. The fourth runs from
    // -154 to -184 and still fits the panel's 200.
    auto* r = Ui::CreateStretched(texts->transform(), "Line" + std::to_string(i), {0, 1}, {1, 1},
                                  {12, -70.0f - 38 * i}, {-12, -40.0f - 38 * i});
    Ui::AddText(*r, lines[i], 22, kWhite, engine::TextAnchor::MiddleLeft);
  }

  // Buttons in a row; the last one is not interactable.
  auto* buttons = Panel(root, "Buttons", {0, 1}, {10, -220}, {430, 100}, "Buttons and layout groups");
  auto* row = Ui::CreateStretched(buttons->transform(), "Row", {0, 0}, {1, 1}, {10, 10}, {-10, -36});
  auto* h = row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
  h->spacing = 10;
  h->controlChildWidth = h->controlChildHeight = h->forceExpandWidth = h->forceExpandHeight = true;
  // These words serve as object names as well as captions. The listeners further down and the
  // scene builder look for them, so a changed caption also needs a change there.
  for (const char* label : {"Play", "Log", "Sounds", "Night", "Locked"}) {
    auto* b = Ui::CreateButton(
        row->transform(), label, label, {0.5f, 0.5f}, {0, 0}, {90, 50}, {},
        std::string(label) == "Play" ? glm::vec4(0.2f, 0.55f, 0.3f, 1) : glm::vec4(0.25f, 0.3f, 0.42f, 1));
    if (std::string(label) == "Locked") b->SetInteractable(false);
  }

  // Toggles in a group, a slider and fill bars.
  auto* controls = Panel(root, "Controls", {0, 1}, {10, -330}, {430, 250}, "Toggles, slider, fills");
  auto* group = controls->gameObject().AddComponent<engine::ToggleGroup>();
  const char* options[] = {"Tilt", "Buttons", "Swipe"};
  for (int i = 0; i < 3; ++i) {
    // Starts at x = 14, 152 and 290 with a width of 130; the last ends at 420 within the panel's
    // 430. Just the first is on at the start.
    auto* t = Ui::CreateToggle(controls->transform(), options[i], options[i], {0, 1}, {14.0f + 138 * i, -50},
                               {130, 30}, i == 0);
    auto& tr = engine::RectOf(t->gameObject());
    // With the pivot in the top left corner, the position given above is that of the corner and
    // not of the middle.
    tr.pivot = {0, 1};
    t->SetGroup(group);
  }
  auto* slider = Ui::CreateSlider(controls->transform(), "Volume", {0, 1}, {0, 0}, {300, 30}, 0, 1, 0.65f);
  auto& sr = engine::RectOf(slider->gameObject());
  sr.pivot = {0, 1};
  sr.anchoredPosition = {14, -100};
  auto* health = Ui::CreateRect(controls->transform(), "Health", {0, 1}, {14, -150}, {300, 22});
  health->pivot = {0, 1};
  Ui::AddImage(*health, {0.2f, 0.05f, 0.05f, 1});
  auto* healthFill = Ui::CreateStretched(health->transform(), "Fill", {0, 0}, {1, 1});
  auto* hf = Ui::AddImage(*healthFill, {0.85f, 0.15f, 0.12f, 1});
  hf->type = engine::ImageType::Filled;
  hf->fillAmount = 0.7f;
  // The slider runs from 0 to 1, the same range as the fill, so the value passes through unscaled.
  // The bar shows 0.7 until the slider is first moved.
  slider->onValueChanged.AddListener([hf](float v) { hf->fillAmount = v; });
  auto* radial = Ui::CreateRect(controls->transform(), "Reload", {1, 1}, {-20, -95}, {90, 90});
  radial->pivot = {1, 1};
  auto* rf = Ui::AddImage(*radial, {0.95f, 0.75f, 0.2f, 1});
  rf->type = engine::ImageType::Filled;
  rf->fillMethod = engine::FillMethod::Radial360;
  rf->fillOrigin = 2;
  rf->fillAmount = 0.62f;
  auto* sprite = Ui::CreateRect(controls->transform(), "Sprite", {0, 1}, {14, -185}, {120, 56});
  sprite->pivot = {0, 1};
  auto* si = Ui::AddImage(*sprite, kWhite);
  si->sprite = Checker();
  // The sprite is square but its rect is 120 by 56, so filling the rect would stretch it.
  si->preserveAspect = true;
  auto* faded = Ui::CreateRect(controls->transform(), "Faded", {0, 1}, {150, -185}, {150, 56});
  faded->pivot = {0, 1};
  // The group's alpha is set on the parent, to cover both the image and the text below it.
  faded->gameObject().AddComponent<engine::CanvasGroup>()->alpha = 0.4f;
  Ui::AddImage(*faded, {0.3f, 0.5f, 0.9f, 1});
  auto* fadedText = Ui::CreateStretched(faded->transform(), "Text", {0, 0}, {1, 1});
  Ui::AddText(*fadedText, "alpha 0.4", 18, kWhite);

  // A scroll view with a list.
  auto* listPanel = Panel(root, "List", {1, 1}, {-10, -10}, {300, 330}, "Scroll view");
  listPanel->pivot = {1, 1};
  auto* scroll =
      Ui::CreateScrollView(listPanel->transform(), "Scroll", {0.5f, 0}, {0, 10}, {280, 280}, {262, 100});
  engine::RectOf(scroll->gameObject()).pivot = {0.5f, 0};
  auto* content = scroll->content.Get();
  content->pivot = {0, 1};
  auto* v = content->gameObject().AddComponent<engine::VerticalLayoutGroup>();
  v->spacing = 6;
  v->padding = {6, 6, 6, 6};
  // Ten buttons of 40, nine gaps of 6 and the padding of 12 come to 466, more than the 280 of the
  // view, so there is something to scroll.
  v->fitContent = true;
  v->controlChildWidth = v->forceExpandWidth = true;
  const char* kinds[] = {"Walker",  "Runner", "Fatty",   "Berserk", "Jumper",
                         "Spitter", "Police", "Soldier", "Nurse",   "Clown"};
  for (int i = 0; i < 10; ++i)
    Ui::CreateButton(content->transform(), kinds[i], std::to_string(i + 1) + ". " + kinds[i], {0.5f, 0.5f},
                     {0, 0}, {240, 40}, {}, glm::vec4(0.22f + 0.03f * (i % 3), 0.26f, 0.34f, 1));
  // Comes after the buttons, since the position is a fraction of content that does not exist
  // before.
  scroll->SetVerticalNormalizedPosition(0.8f);

  // A grid, a paging layout with dots, a polyline graph.
  auto* gridPanel = Panel(root, "Grid", {1, 1}, {-10, -350}, {300, 150}, "Grid layout");
  gridPanel->pivot = {1, 1};
  auto* grid = Ui::CreateStretched(gridPanel->transform(), "Cells", {0, 0}, {1, 1}, {10, 10}, {-10, -36});
  auto* gl = grid->gameObject().AddComponent<engine::GridLayoutGroup>();
  // The inner width is 280: six cells with gaps need 246 and seven would need 288, so the twelve
  // cells make two rows.
  gl->cellSize = {36, 36};
  gl->cellSpacing = {6, 6};
  gl->childAlignment = engine::TextAnchor::UpperCenter;
  for (int i = 0; i < 12; ++i) {
    auto* cell = Ui::CreateRect(grid->transform(), "Cell");
    // Runs from 0 to 11/12, taking the colour from green towards red across the cells.
    float k = i / 12.0f;
    Ui::AddImage(*cell, {0.3f + 0.6f * k, 0.7f - 0.4f * k, 0.35f, 1});
  }

  auto* pages = Panel(root, "Pages", {0.5f, 0}, {0, 10}, {420, 150}, "Paging layout and polyline");
  pages->pivot = {0.5f, 0};
  auto* pager = Ui::CreateStretched(pages->transform(), "Pager", {0, 0}, {0.5f, 1}, {10, 10}, {-5, -36});
  // Clips the pages to the left half of the panel, so those not in view do not cover the graph
  // beside it.
  pager->gameObject().AddComponent<engine::RectMask2D>();
  pager->gameObject().AddComponent<engine::RaycastTarget>();
  auto* paging = pager->gameObject().AddComponent<engine::PagingLayout>();
  const glm::vec4 pageColors[] = {{0.5f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.25f, 1}, {0.2f, 0.3f, 0.55f, 1}};
  for (int i = 0; i < 3; ++i) {
    auto* page = Ui::CreateRect(pager->transform(), "Page" + std::to_string(i));
    Ui::AddImage(*page, pageColors[i]);
    auto* label = Ui::CreateStretched(page->transform(), "Text", {0, 0}, {1, 1});
    Ui::AddText(*label, "Page " + std::to_string(i + 1), 22, kWhite);
  }
  paging->SetPage(1, false);
  auto* graph = Ui::CreateStretched(pages->transform(), "Graph", {0.5f, 0}, {1, 1}, {5, 10}, {-10, -36});
  Ui::AddImage(*graph, {0.05f, 0.05f, 0.07f, 0.8f});
  auto* line = graph->gameObject().AddComponent<engine::Polyline>();
  // Points are given as fractions of the rect, so the line keeps its shape if the panel changes
  // size.
  line->relative = true;
  line->thickness = 3;
  line->color = {0.4f, 0.9f, 0.5f, 1};
  line->points = {{0.02f, 0.2f}, {0.2f, 0.5f}, {0.4f, 0.35f}, {0.6f, 0.8f}, {0.8f, 0.6f}, {0.98f, 0.9f}};

  auto* statusRect = Ui::CreateRect(root, "Status", {0, 0}, {10, 10}, {400, 30});
  statusRect->pivot = {0, 0};
  // A handle and not a plain pointer, since the listeners below keep it and may run after the text
  // is gone.
  engine::Handle<engine::Text> status =
      Ui::AddText(*statusRect, "Tap a button", 20, {1, 1, 1, 0.9f}, engine::TextAnchor::MiddleLeft);
  // Searches the button row alone, so the list's buttons get no listener here.
  for (auto* b : row->gameObject().GetComponentsInChildren<engine::Button>()) {
    std::string name = b->gameObject().name();
    if (name == "Night")  // the "Street at night" corner
      b->onClick.AddListener([] { engine::SceneManager::LoadScene("StreetAtNight"); });
    if (name == "Log")  // shows the development console with a new line
      b->onClick.AddListener([] {
        core::ScreenDebugConsole::SetOverlayOn(true);
        core::ScreenDebug::Log("Gallery: the Log button was pressed");
      });
    // Added to each button in the row, on top of its own action if it has one. The name is copied
    // into the listener because the local one ends with this pass of the loop.
    b->onClick.AddListener([status, name] {
      if (auto* t = status.Get()) t->text = "Pressed: " + name;
    });
  }
}

}  // namespace

// Registers the console and the component types first, outside the builder, so they are in place
// before any scene is built.
void RegisterGalleryScene() {
  core::ScreenDebugConsole::Register();
  engine::RegisterRenderComponents();
  engine::RegisterUiComponents();
  engine::SceneManager::RegisterBuilder("Gallery", [](engine::Scene& scene) {
    BuildWorld(scene);
    BuildInterface(scene);
    auto* canvas = scene.Find("GalleryCanvas");
    // The canvas must exist by now, because the corner puts its sound panel on it. With null the
    // corner is still built, just without the panel.
    AddGalleryPhysicsCorner(scene, {1.6f, 0, 8.0f}, canvas ? &canvas->transform() : nullptr);
    // The sound panel covers the right column: it opens and closes with the "Sounds" button.
    if (auto* panel = scene.Find("SoundPanel", true)) {
      panel->SetActive(false);
      auto* sounds = scene.Find("Sounds");
      // If either the object or its button component is missing, the panel simply stays closed.
      if (auto* button = sounds ? sounds->GetComponent<engine::Button>() : nullptr)
        button->onClick.AddListener([handle = engine::Handle<GameObject>(panel)] {
          if (auto* p = handle.Get()) p->SetActive(!p->activeSelf());
        });
    }
    // Checks just that the variable exists, so even an empty value turns the console on.
    if (std::getenv("DL_GALLERY_CONSOLE")) {  // for looking at the console in a screenshot
      core::ScreenDebugConsole::SetOverlayOn(true);
      for (int i = 0; i < 6; ++i) core::ScreenDebug::Log("Gallery console line " + std::to_string(i + 1));
    }
  });
}

}  // namespace game
