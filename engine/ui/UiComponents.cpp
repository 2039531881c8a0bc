/*
 * Makes the interface components available to scene templates under their template names and hooks
 * canvas drawing and event resets into the engine. Button, Toggle, Slider, Scrollbar and Text are
 * registered through subclasses local to this code, so a template gets extra fields such as child
 * paths and start values. Loading fills those fields first. Awake then copies them into the
 * handles and state of the real control and ends with the base class's Awake, which therefore runs
 * on a control that is already wired.
 */
#include "engine/ui/UiComponents.h"

#include <optional>

#include "engine/render/Batch2D.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/ChildRef.h"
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

// The controls as templates make them: their child references ("target", "fill", "handle", ...)
// are resolved when the tree is built and taken over when the control awakes.
class TemplateButton final : public Button {
 public:
  ChildRef<Graphic> target;
  static void Describe(meta::Members<TemplateButton>& m) {
    m.Base<Selectable>();
    m.Field("target", &TemplateButton::target);
  }
  void Awake() override {
    if (target) targetGraphic = target.Get();
    Button::Awake();
  }
};

class TemplateToggle final : public Toggle {
 public:
  ChildRef<Graphic> target;
  ChildRef<Graphic> checkmark;
  std::string groupName;  // the object with the ToggleGroup: an ancestor's name, or any object's
  bool startOn = false;
  static void Describe(meta::Members<TemplateToggle>& m) {
    m.Base<Selectable>();
    // The template key "graphic" fills `checkmark`, because the base class already has a member
    // called `graphic`, which Awake sets from it.
    m.Field("target", &TemplateToggle::target);
    m.Field("graphic", &TemplateToggle::checkmark);
    m.Field("group", &TemplateToggle::groupName);
    // Goes to `startOn` and not straight to the toggle's state, so that the state is set through
    // SetIsOnWithoutNotify once the group is known.
    m.Field("isOn", &TemplateToggle::startOn);
  }
  void Awake() override {
    if (target) targetGraphic = target.Get();
    if (checkmark) graphic = checkmark.Get();
    if (!groupName.empty()) {
      // The lookup by name comes first. If it gives no ToggleGroup, the loop below climbs the
      // ancestors and stops at the first one that has both the name and the component. With no
      // match at all the toggle stays ungrouped.
      if (GameObject* g = GameObject::Find(groupName))
        if (auto* tg = g->GetComponent<ToggleGroup>()) SetGroup(tg);
      for (Transform* t = transform().parent(); t && !group(); t = t->parent())
        if (t->gameObject().name() == groupName)
          if (auto* tg = t->gameObject().GetComponent<ToggleGroup>()) SetGroup(tg);
    }
    // Comes after the graphic and the group are set, and does not run onValueChanged for the
    // initial state.
    SetIsOnWithoutNotify(startOn);
    Toggle::Awake();
  }
};

class TemplateSlider final : public Slider {
 public:
  ChildRef<Graphic> target;
  ChildRef<GameObject> fill;
  ChildRef<GameObject> handle;
  // Optional so that a written 0 differs from nothing written: with "min" -10, no "value" starts
  // the slider at -10, while "value" 0 starts it at 0.
  std::optional<float> startValue;  // the minimum when not written
  static void Describe(meta::Members<TemplateSlider>& m) {
    m.Base<Slider>();
    m.Field("target", &TemplateSlider::target);
    m.Field("fill", &TemplateSlider::fill);
    m.Field("handle", &TemplateSlider::handle);
    m.Field("value", &TemplateSlider::startValue);
  }
  void Awake() override {
    if (target) targetGraphic = target.Get();
    if (fill) fillRect = &RectOf(*fill.Get());
    if (handle) {
      handleRect = &RectOf(*handle.Get());
      // The handle's graphic is only the fallback here; a written "target" wins.
      if (!targetGraphic) targetGraphic = handle->GetComponent<Graphic>();
    }
    SetValueWithoutNotify(startValue.value_or(minValue));
    Slider::Awake();
  }
};

class TemplateScrollbar final : public Scrollbar {
 public:
  ChildRef<GameObject> handle;
  float startValue = 0;
  static void Describe(meta::Members<TemplateScrollbar>& m) {
    m.Base<Scrollbar>();
    m.Field("handle", &TemplateScrollbar::handle);
    m.Field("value", &TemplateScrollbar::startValue);
  }
  void Awake() override {
    if (handle) {
      handleRect = &RectOf(*handle.Get());
      targetGraphic = handle->GetComponent<Graphic>();
    }
    SetValueWithoutNotify(startValue);
    Scrollbar::Awake();
  }
};

// Texts from templates let pointers through unless the template says otherwise.
class TemplateText final : public Text {
 public:
  // Set in the constructor, before any template field can be applied, so a written "raycastTarget"
  // still overrides it.
  TemplateText() { raycastTarget = false; }
  static void Describe(meta::Members<TemplateText>& m) { m.Base<Text>(); }
};

}  // namespace

void RegisterUiComponents() {
  // A second call must do nothing: it would add another overlay and draw every canvas twice a
  // frame.
  static bool done = false;
  if (done) return;
  done = true;

  RegisterDescribedComponent<RectTransform>("RectTransform");
  RegisterDescribedComponent<Canvas>("Canvas");
  RegisterDescribedComponent<Image>("Image");
  RegisterDescribedComponent<TemplateText>("Text");
  Templates::RegisterComponent<RaycastTarget>("RaycastTarget");
  Templates::RegisterComponent<RectMask2D>("RectMask2D");
  RegisterDescribedComponent<CanvasGroup>("CanvasGroup");
  RegisterDescribedComponent<TemplateButton>("Button");
  RegisterDescribedComponent<TemplateToggle>("Toggle");
  RegisterDescribedComponent<ToggleGroup>("ToggleGroup");
  RegisterDescribedComponent<TemplateSlider>("Slider");
  RegisterDescribedComponent<TemplateScrollbar>("Scrollbar");
  RegisterDescribedComponent<ScrollRect>("ScrollRect");
  RegisterDescribedComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  RegisterDescribedComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
  RegisterDescribedComponent<GridLayoutGroup>("GridLayoutGroup");
  RegisterDescribedComponent<LayoutElement>("LayoutElement");
  RegisterDescribedComponent<PagingLayout>("PagingLayout");
  RegisterDescribedComponent<Polyline>("Polyline");
  Templates::RegisterComponent<SafeArea>("SafeArea");

  // The canvas draws over the 3D scene every frame.
  RenderSystem::AddOverlay([](int width, int height) {
    // One batch is kept across frames; BuildAll has to fill it before Draw.
    static Batch2D batch;
    Canvas::BuildAll(batch);
    batch.Draw(width, height);
  });
  SceneManager::AddUnloadingListener([](Scene&) { EventSystem::Reset(); });
}

}  // namespace engine
