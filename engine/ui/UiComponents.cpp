#include "engine/ui/UiComponents.h"

#include <map>

#include "engine/render/Batch2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TemplateFields.h"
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

TextAnchor ReadAnchor(const json& j, const char* key, TextAnchor def) {
  static const std::map<std::string, TextAnchor> names{
      {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
      {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
      {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
      {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
      {"LowerRight", TextAnchor::LowerRight}};
  std::string s = fields::String(j, key);
  if (s.empty()) return def;
  auto it = names.find(s);
  if (it == names.end()) throw std::runtime_error(std::string("unknown ") + key + " '" + s + "'");
  return it->second;
}

SliderDirection ReadDirection(const json& j, SliderDirection def) {
  std::string s = fields::String(j, "direction");
  if (s == "LeftToRight") return SliderDirection::LeftToRight;
  if (s == "RightToLeft") return SliderDirection::RightToLeft;
  if (s == "BottomToTop") return SliderDirection::BottomToTop;
  if (s == "TopToBottom") return SliderDirection::TopToBottom;
  return def;
}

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

void ReadSelectable(Selectable& s, const json& j) {
  s.interactable = fields::Bool(j, "interactable", s.interactable);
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

void ReadLayout(LayoutGroup& g, const json& j) {
  g.padding = fields::Vec4(j, "padding", g.padding);
  g.spacing = fields::Float(j, "spacing", g.spacing);
  g.childAlignment = ReadAnchor(j, "alignment", g.childAlignment);
  g.controlChildWidth = fields::Bool(j, "controlWidth", g.controlChildWidth);
  g.controlChildHeight = fields::Bool(j, "controlHeight", g.controlChildHeight);
  g.forceExpandWidth = fields::Bool(j, "expandWidth", g.forceExpandWidth);
  g.forceExpandHeight = fields::Bool(j, "expandHeight", g.forceExpandHeight);
  g.fitContent = fields::Bool(j, "fit", g.fitContent);
}

void ReadGraphic(Graphic& g, const json& j) {
  g.color = fields::Colour(j, "color", g.color);
  g.raycastTarget = fields::Bool(j, "raycastTarget", g.raycastTarget);
}

}  // namespace

void RegisterUiComponents() {
  static bool done = false;
  if (done) return;
  done = true;

  Templates::RegisterComponent<RectTransform>("RectTransform", [](Component& c, const json& j) {
    auto& r = static_cast<RectTransform&>(c);
    r.anchorMin = fields::Vec2(j, "anchorMin", r.anchorMin);
    r.anchorMax = fields::Vec2(j, "anchorMax", r.anchorMax);
    r.pivot = fields::Vec2(j, "pivot", r.pivot);
    r.anchoredPosition = fields::Vec2(j, "position", r.anchoredPosition);
    r.sizeDelta = fields::Vec2(j, "size", r.sizeDelta);
  });
  Templates::RegisterComponent<Canvas>("Canvas", [](Component& c, const json& j) {
    auto& cv = static_cast<Canvas&>(c);
    cv.sortingOrder = fields::Int(j, "sortingOrder", cv.sortingOrder);
    cv.overrideSorting = fields::Bool(j, "overrideSorting", cv.overrideSorting);
    cv.referenceResolution = fields::Vec2(j, "referenceResolution", cv.referenceResolution);
    cv.matchWidthOrHeight = fields::Float(j, "match", cv.matchWidthOrHeight);
    if (j.contains("scaleFactor")) {
      cv.scaleMode = CanvasScaleMode::ConstantPixelSize;
      cv.scaleFactor = fields::Float(j, "scaleFactor", 1);
    }
  });
  Templates::RegisterComponent<Image>("Image", [](Component& c, const json& j) {
    auto& img = static_cast<Image&>(c);
    ReadGraphic(img, j);
    if (auto atlas = fields::String(j, "atlas"); !atlas.empty()) {
      std::string name = fields::String(j, "spriteName");
      img.sprite = SpriteAtlas::Load(atlas)->GetSprite(name);
      if (!img.sprite) throw std::runtime_error("atlas " + atlas + " has no sprite '" + name + "'");
    } else if (auto sprite = fields::String(j, "sprite"); !sprite.empty()) {
      img.sprite = Sprite::Load(sprite);
    }
    std::string type = fields::String(j, "type", "Simple");
    img.type = type == "Sliced" ? ImageType::Sliced : type == "Filled" ? ImageType::Filled : ImageType::Simple;
    std::string fm = fields::String(j, "fillMethod", "Horizontal");
    img.fillMethod = fm == "Vertical" ? FillMethod::Vertical : fm == "Radial360" ? FillMethod::Radial360 : FillMethod::Horizontal;
    img.fillAmount = fields::Float(j, "fillAmount", img.fillAmount);
    img.fillOrigin = fields::Int(j, "fillOrigin", img.fillOrigin);
    img.fillClockwise = fields::Bool(j, "fillClockwise", img.fillClockwise);
    img.preserveAspect = fields::Bool(j, "preserveAspect", img.preserveAspect);
  });
  Templates::RegisterComponent<Text>("Text", [](Component& c, const json& j) {
    auto& t = static_cast<Text&>(c);
    ReadGraphic(t, j);
    t.raycastTarget = fields::Bool(j, "raycastTarget", false);
    t.text = fields::String(j, "text", t.text);
    t.fontSize = fields::Float(j, "fontSize", t.fontSize);
    t.alignment = ReadAnchor(j, "alignment", t.alignment);
    t.wrap = fields::Bool(j, "wrap", t.wrap);
    t.richText = fields::Bool(j, "richText", t.richText);
    t.lineSpacing = fields::Float(j, "lineSpacing", t.lineSpacing);
  });
  Templates::RegisterComponent<RaycastTarget>("RaycastTarget");
  Templates::RegisterComponent<RectMask2D>("RectMask2D");
  Templates::RegisterComponent<CanvasGroup>("CanvasGroup", [](Component& c, const json& j) {
    auto& g = static_cast<CanvasGroup&>(c);
    g.alpha = fields::Float(j, "alpha", g.alpha);
    g.interactable = fields::Bool(j, "interactable", g.interactable);
    g.blocksRaycasts = fields::Bool(j, "blocksRaycasts", g.blocksRaycasts);
  });
  Templates::RegisterComponent<TemplateButton>("Button", [](Component& c, const json& j) {
    auto& b = static_cast<TemplateButton&>(c);
    ReadSelectable(b, j);
    b.paths["target"] = fields::String(j, "target");
  });
  Templates::RegisterComponent<TemplateToggle>("Toggle", [](Component& c, const json& j) {
    auto& t = static_cast<TemplateToggle&>(c);
    ReadSelectable(t, j);
    t.startOn = fields::Bool(j, "isOn", false);
    for (const char* k : {"target", "graphic", "group"}) t.paths[k] = fields::String(j, k);
  });
  Templates::RegisterComponent<ToggleGroup>("ToggleGroup", [](Component& c, const json& j) {
    auto& g = static_cast<ToggleGroup&>(c);
    g.allowSwitchOff = fields::Bool(j, "allowSwitchOff", g.allowSwitchOff);
  });
  Templates::RegisterComponent<TemplateSlider>("Slider", [](Component& c, const json& j) {
    auto& s = static_cast<TemplateSlider&>(c);
    ReadSelectable(s, j);
    s.minValue = fields::Float(j, "min", s.minValue);
    s.maxValue = fields::Float(j, "max", s.maxValue);
    s.wholeNumbers = fields::Bool(j, "wholeNumbers", s.wholeNumbers);
    s.direction = ReadDirection(j, s.direction);
    s.startValue = fields::Float(j, "value", s.minValue);
    for (const char* k : {"target", "fill", "handle"}) s.paths[k] = fields::String(j, k);
  });
  Templates::RegisterComponent<TemplateScrollbar>("Scrollbar", [](Component& c, const json& j) {
    auto& s = static_cast<TemplateScrollbar&>(c);
    ReadSelectable(s, j);
    s.direction = ReadDirection(j, s.direction);
    s.size = fields::Float(j, "size", s.size);
    s.startValue = fields::Float(j, "value", 0);
    s.paths["handle"] = fields::String(j, "handle");
  });
  Templates::RegisterComponent<ScrollRect>("ScrollRect", [](Component& c, const json& j) {
    auto& s = static_cast<ScrollRect&>(c);
    s.contentPath = fields::String(j, "content");
    s.viewportPath = fields::String(j, "viewport");
    s.horizontalScrollbarPath = fields::String(j, "horizontalScrollbar");
    s.verticalScrollbarPath = fields::String(j, "verticalScrollbar");
    s.horizontal = fields::Bool(j, "horizontal", s.horizontal);
    s.vertical = fields::Bool(j, "vertical", s.vertical);
    std::string m = fields::String(j, "movement", "Elastic");
    s.movementType = m == "Clamped" ? MovementType::Clamped : m == "Unrestricted" ? MovementType::Unrestricted : MovementType::Elastic;
    s.inertia = fields::Bool(j, "inertia", s.inertia);
    s.decelerationRate = fields::Float(j, "decelerationRate", s.decelerationRate);
    s.elasticity = fields::Float(j, "elasticity", s.elasticity);
  });
  Templates::RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                                      [](Component& c, const json& j) { ReadLayout(static_cast<LayoutGroup&>(c), j); });
  Templates::RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup",
                                                    [](Component& c, const json& j) { ReadLayout(static_cast<LayoutGroup&>(c), j); });
  Templates::RegisterComponent<GridLayoutGroup>("GridLayoutGroup", [](Component& c, const json& j) {
    auto& g = static_cast<GridLayoutGroup&>(c);
    ReadLayout(g, j);
    g.cellSize = fields::Vec2(j, "cellSize", g.cellSize);
    g.cellSpacing = fields::Vec2(j, "cellSpacing", g.cellSpacing);
    g.columns = fields::Int(j, "columns", g.columns);
  });
  Templates::RegisterComponent<LayoutElement>("LayoutElement", [](Component& c, const json& j) {
    auto& e = static_cast<LayoutElement&>(c);
    e.preferredWidth = fields::Float(j, "preferredWidth", e.preferredWidth);
    e.preferredHeight = fields::Float(j, "preferredHeight", e.preferredHeight);
    e.ignoreLayout = fields::Bool(j, "ignoreLayout", e.ignoreLayout);
  });
  Templates::RegisterComponent<PagingLayout>("PagingLayout", [](Component& c, const json& j) {
    auto& p = static_cast<PagingLayout&>(c);
    p.swipeFraction = fields::Float(j, "swipeFraction", p.swipeFraction);
  });
  Templates::RegisterComponent<Polyline>("Polyline", [](Component& c, const json& j) {
    auto& p = static_cast<Polyline&>(c);
    ReadGraphic(p, j);
    p.thickness = fields::Float(j, "thickness", p.thickness);
    p.closed = fields::Bool(j, "closed", p.closed);
    p.relative = fields::Bool(j, "relative", p.relative);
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
