#include "engine/ui/UiComponents.h"

#include <map>

#include "engine/render/Batch2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TemplateFields.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PagingLayout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

using nlohmann::json;

// Child references in templates are resolved when the component awakes (the whole tree exists then).
template <class T>
class Deferred : public T {
 public:
  std::map<std::string, std::string> paths;
  Transform* Child(const std::string& key) {
    auto it = paths.find(key);
    if (it == paths.end() || it->second.empty()) return nullptr;
    return it->second == "." ? &this->transform() : this->transform().Find(it->second);
  }
};

// The colour transition of a control (colours are [r, g, b(, a)] or "#rrggbb(aa)").
void ReadColors(Selectable& s, const json& j) {
  s.colors.normalColor = fields::Colour(j, "normalColor", s.colors.normalColor);
  s.colors.highlightedColor = fields::Colour(j, "highlightedColor", s.colors.highlightedColor);
  s.colors.pressedColor = fields::Colour(j, "pressedColor", s.colors.pressedColor);
  s.colors.disabledColor = fields::Colour(j, "disabledColor", s.colors.disabledColor);
}

class TemplateButton : public Deferred<Button> {
 public:
  void Awake() override {
    if (auto* t = Child("target")) targetGraphic = t->gameObject().GetComponent<Graphic>();
    Button::Awake();
  }
};

class TemplateToggle : public Deferred<Toggle> {
 public:
  bool startOn = false;
  static void Describe(meta::Members<TemplateToggle>& m) {
    m.Base<Selectable>();
    m.Field("isOn", &TemplateToggle::startOn);
  }
  void Awake() override {
    if (auto* t = Child("target")) targetGraphic = t->gameObject().GetComponent<Graphic>();
    if (auto* t = Child("graphic")) graphic = t->gameObject().GetComponent<Graphic>();
    if (auto it = paths.find("group"); it != paths.end() && !it->second.empty()) {
      if (GameObject* g = GameObject::Find(it->second))
        if (auto* tg = g->GetComponent<ToggleGroup>()) SetGroup(tg);
      for (Transform* t = transform().parent(); t && !group(); t = t->parent())
        if (t->gameObject().name() == it->second)
          if (auto* tg = t->gameObject().GetComponent<ToggleGroup>()) SetGroup(tg);
    }
    SetIsOnWithoutNotify(startOn);
    Toggle::Awake();
  }
};

class TemplateSlider : public Deferred<Slider> {
 public:
  float startValue = 0;
  void Awake() override {
    if (auto* t = Child("target")) targetGraphic = t->gameObject().GetComponent<Graphic>();
    if (auto* t = Child("fill")) fillRect = &RectOf(t->gameObject());
    if (auto* t = Child("handle")) {
      handleRect = &RectOf(t->gameObject());
      if (!targetGraphic) targetGraphic = t->gameObject().GetComponent<Graphic>();
    }
    SetValueWithoutNotify(startValue);
    Slider::Awake();
  }
};

class TemplateScrollbar : public Deferred<Scrollbar> {
 public:
  float startValue = 0;
  void Awake() override {
    if (auto* t = Child("handle")) {
      handleRect = &RectOf(t->gameObject());
      targetGraphic = t->gameObject().GetComponent<Graphic>();
    }
    SetValueWithoutNotify(startValue);
    Scrollbar::Awake();
  }
};

// A graphic's colour: [r, g, b(, a)] or "#rrggbb(aa)".
void ReadColor(Graphic& g, const json& j) { g.color = fields::Colour(j, "color", g.color); }

}  // namespace

void RegisterUiComponents() {
  static bool done = false;
  if (done) return;
  done = true;

  RegisterDescribedComponent<RectTransform>("RectTransform");
  Templates::RegisterComponent<Canvas>("Canvas", [](Component& c, const json& j) {
    auto& cv = static_cast<Canvas&>(c);
    ReadDescribedFields(meta::TypeOf<Canvas>(), &cv, j);
    if (j.contains("scaleFactor")) {
      cv.scaleMode = CanvasScaleMode::ConstantPixelSize;
      cv.scaleFactor = fields::Float(j, "scaleFactor", 1);
    }
  });
  Templates::RegisterComponent<Image>("Image", [](Component& c, const json& j) {
    auto& img = static_cast<Image&>(c);
    ReadDescribedFields(meta::TypeOf<Image>(), &img, j);
    ReadColor(img, j);
    if (auto atlas = fields::String(j, "atlas"); !atlas.empty()) {
      std::string name = fields::String(j, "spriteName");
      img.sprite = SpriteAtlas::Load(atlas)->GetSprite(name);
      if (!img.sprite) throw std::runtime_error("atlas " + atlas + " has no sprite '" + name + "'");
    } else if (auto sprite = fields::String(j, "sprite"); !sprite.empty()) {
      img.sprite = Sprite::Load(sprite);
    }
  });
  Templates::RegisterComponent<Text>("Text", [](Component& c, const json& j) {
    auto& t = static_cast<Text&>(c);
    t.raycastTarget = false;  // texts let pointers through unless the template says otherwise
    ReadDescribedFields(meta::TypeOf<Text>(), &t, j);
    ReadColor(t, j);
  });
  Templates::RegisterComponent<RaycastTarget>("RaycastTarget");
  Templates::RegisterComponent<RectMask2D>("RectMask2D");
  RegisterDescribedComponent<CanvasGroup>("CanvasGroup");
  Templates::RegisterComponent<TemplateButton>("Button", [](Component& c, const json& j) {
    auto& b = static_cast<TemplateButton&>(c);
    ReadDescribedFields(meta::TypeOf<Selectable>(), static_cast<Selectable*>(&b), j);
    ReadColors(b, j);
    b.paths["target"] = fields::String(j, "target");
  });
  Templates::RegisterComponent<TemplateToggle>("Toggle", [](Component& c, const json& j) {
    auto& t = static_cast<TemplateToggle&>(c);
    ReadDescribedFields(meta::TypeOf<TemplateToggle>(), &t, j);
    ReadColors(t, j);
    for (const char* k : {"target", "graphic", "group"}) t.paths[k] = fields::String(j, k);
  });
  RegisterDescribedComponent<ToggleGroup>("ToggleGroup");
  Templates::RegisterComponent<TemplateSlider>("Slider", [](Component& c, const json& j) {
    auto& s = static_cast<TemplateSlider&>(c);
    ReadDescribedFields(meta::TypeOf<Slider>(), static_cast<Slider*>(&s), j);
    ReadColors(s, j);
    s.startValue = fields::Float(j, "value", s.minValue);
    for (const char* k : {"target", "fill", "handle"}) s.paths[k] = fields::String(j, k);
  });
  Templates::RegisterComponent<TemplateScrollbar>("Scrollbar", [](Component& c, const json& j) {
    auto& s = static_cast<TemplateScrollbar&>(c);
    ReadDescribedFields(meta::TypeOf<Scrollbar>(), static_cast<Scrollbar*>(&s), j);
    ReadColors(s, j);
    s.startValue = fields::Float(j, "value", 0);
    s.paths["handle"] = fields::String(j, "handle");
  });
  RegisterDescribedComponent<ScrollRect>("ScrollRect");
  RegisterDescribedComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterDescribedComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  RegisterDescribedComponent<GridLayoutGroup>("GridLayoutGroup");
  RegisterDescribedComponent<LayoutElement>("LayoutElement");
  RegisterDescribedComponent<PagingLayout>("PagingLayout");
  Templates::RegisterComponent<Polyline>("Polyline", [](Component& c, const json& j) {
    auto& p = static_cast<Polyline&>(c);
    ReadDescribedFields(meta::TypeOf<Polyline>(), &p, j);
    ReadColor(p, j);
    if (auto it = j.find("points"); it != j.end() && it->is_array())
      for (auto& pt : *it)
        if (pt.is_array() && pt.size() >= 2) p.points.push_back({pt[0].get<float>(), pt[1].get<float>()});
  });
  Templates::RegisterComponent<SafeArea>("SafeArea");

  // The canvas draws over the 3D scene every frame.
  RenderSystem::AddOverlay([](int width, int height) {
    static Batch2D batch;
    Canvas::BuildAll(batch);
    batch.Draw(width, height);
  });
  SceneManager::AddUnloadingListener([](Scene&) { EventSystem::Reset(); });
}

}  // namespace engine
