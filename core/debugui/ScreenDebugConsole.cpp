/*
 * Shows a sliding window of ScreenDebug's list on a canvas that it builds under its own game
 * object. Input handlers move the first shown line and the follow flag; Update settles both once a
 * frame and Refresh turns them into texts, sizes and bar position. Visibility is a flag shared by
 * the whole file, so it outlives a console that is destroyed and built anew.
 */
#include "core/debugui/ScreenDebugConsole.h"

#include <algorithm>

#include "core/timing/ScreenDebug.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace core {
namespace {

bool g_overlayOn = false;
const glm::vec4 kRed{1.0f, 0.1f, 0.1f, 1.0f};

// The highest first line that still fills the box: 10 entries give 6, and 3 entries give 0. The
// size is cast to int before the subtraction because an unsigned 3 - 4 would wrap to a huge
// number.
int MaxFirst() {
  return std::max(0, static_cast<int>(ScreenDebug::Lines().size()) - ScreenDebugConsole::kVisibleLines);
}

}  // namespace

void ScreenDebugConsole::Register() {
  ScreenDebug::EnsureConsole = [] { Ensure(); };
}

void ScreenDebugConsole::SetOverlayOn(bool on) {
  // Stored even when no console exists yet, since Build reads it for a new canvas. Only the canvas
  // object is switched, not the console's own, so Update can switch it back.
  g_overlayOn = on;
  for (auto* c : engine::SceneManager::FindObjectsOfType<ScreenDebugConsole>(true))
    if (auto* canvas = c->_canvas.Get()) canvas->SetActive(on);
}
bool ScreenDebugConsole::OverlayOn() { return g_overlayOn; }

ScreenDebugConsole* ScreenDebugConsole::Ensure() {
  if (auto* c = engine::SceneManager::FindObjectOfType<ScreenDebugConsole>(true)) return c;
  auto* go = engine::GameObject::Create("ScreenDebug", &engine::SceneManager::PersistentScene());
  return go->AddComponent<ScreenDebugConsole>();
}

void ScreenDebugConsole::Awake() { Build(); }

void ScreenDebugConsole::Build() {
  namespace Ui = engine::Ui;
  // One canvas unit is one pixel, so the sizes below follow the screen height exactly.
  auto* canvas = Ui::CreateCanvas("ScreenDebugCanvas", 30000, gameObject().scene());
  canvas->scaleMode = engine::CanvasScaleMode::ConstantPixelSize;
  canvas->scaleFactor = 1;
  canvas->transform().SetParent(&transform(), false);
  _canvas = &canvas->gameObject();
  auto& root = canvas->transform();

  auto* box = Ui::CreateStretched(root, "Box", {0.25f, kButtonHeight}, {0.75f, kButtonHeight + 0.3f});
  Ui::AddImage(*box, {0.0f, 0.0f, 0.0f, 0.55f});
  for (int i = 0; i < kVisibleLines; ++i) {
    // Rows are laid out from the top down: row 1 of 4 spans 0.75 to 0.5 of the box height.
    float top = 1.0f - static_cast<float>(i) / kVisibleLines,
          bottom = 1.0f - static_cast<float>(i + 1) / kVisibleLines;
    auto* r = Ui::CreateStretched(box->transform(), "Line" + std::to_string(i), {0, bottom}, {1, top}, {8, 0},
                                  {-24, 0});
    auto* t = Ui::AddText(*r, "", 20, kRed, engine::TextAnchor::MiddleLeft);
    t->wrap = false;
    t->richText = false;
    _lines.emplace_back(t);
  }
  auto* bar = Ui::CreateScrollbar(box->transform(), "Scrollbar", true);
  auto& br = engine::RectOf(bar->gameObject());
  br.anchorMin = {1, 0};
  br.anchorMax = {1, 1};
  br.pivot = {1, 0.5f};
  br.sizeDelta = {16, 0};
  br.anchoredPosition = {0, 0};
  // The listeners capture a handle instead of `this`, so a click or drag that arrives after the
  // console is gone does nothing.
  engine::Handle<ScreenDebugConsole> self(this);
  bar->onValueChanged.AddListener([self](float v) {
    if (!self) return;
    // Value 1 is the top of the list, 0 its end.
    self->_follow = false;
    self->_first = static_cast<int>(std::lround((1.0f - v) * MaxFirst()));
    if (self->_first >= MaxFirst()) self->_follow = true;
  });
  _bar = bar;

  auto* row = Ui::CreateStretched(root, "Buttons", {0.25f, 0}, {0.75f, kButtonHeight});
  const char* labels[] = {"up", "down", "scrl", "end", "clr"};
  for (int i = 0; i < 5; ++i) {
    auto* b = Ui::CreateButton(row->transform(), labels[i], labels[i], {0, 0}, {0, 0}, {10, 10}, {},
                               {0.15f, 0.15f, 0.18f, 0.85f});
    auto& r = engine::RectOf(b->gameObject());
    r.anchorMin = {i / 5.0f, 0};
    r.anchorMax = {(i + 1) / 5.0f, 1};
    r.SetOffsets({2, 2}, {-2, -2});
    _buttons.emplace_back(b);
    // "up" and "down" get no click listener; Update polls them through these handles so that they
    // repeat while held.
    if (i == 0) _up = b;
    if (i == 1) _down = b;
    if (i == 2) {
      _follow_button = b;
      b->onClick.AddListener([self] {
        if (self) self->ToggleFollow();
      });
    }
    if (i == 3)
      b->onClick.AddListener([self] {
        if (self) self->JumpToEnd();
      });
    if (i == 4)
      b->onClick.AddListener([self] {
        if (self) self->ClearAndClose();
      });
  }
  canvas->gameObject().SetActive(g_overlayOn);
}

void ScreenDebugConsole::ScrollBy(int lines) {
  // Following goes off even if the last line is reached, unlike dragging the bar to its end.
  // Otherwise Update would snap back to the newest lines in the same frame.
  _first = std::clamp(_first + lines, 0, MaxFirst());
  _follow = false;
}

// Switching on needs no jump here: the next Update moves to the end.
void ScreenDebugConsole::ToggleFollow() { _follow = !_follow; }

void ScreenDebugConsole::JumpToEnd() {
  _first = MaxFirst();
  _follow = true;
}

void ScreenDebugConsole::ClearAndClose() {
  ScreenDebug::Clear();
  // The canvas is a child of this object, so it goes too. A later Ensure builds a fresh console.
  engine::Destroy(&gameObject());
}

std::vector<std::string> ScreenDebugConsole::VisibleLines() const {
  std::vector<std::string> out;
  // A text that no longer exists yields an empty string, so positions in the result still match
  // the rows.
  for (auto& l : _lines) out.push_back(l ? l->text : std::string());
  return out;
}

void ScreenDebugConsole::Update() {
  if (_canvas && _canvas->activeSelf() != g_overlayOn) _canvas->SetActive(g_overlayOn);
  if (_up && _up->isPointerDown()) ScrollBy(-1);
  if (_down && _down->isPointerDown()) ScrollBy(1);
  if (_follow) _first = MaxFirst();
  // The list may have shrunk since the last frame, for example after a Clear, so the position is
  // clamped even when nobody scrolled.
  _first = std::clamp(_first, 0, MaxFirst());
  Refresh();
}

void ScreenDebugConsole::Refresh() {
  int height = engine::Screen::height();
  // Skips the layout work while list, position and screen height are unchanged. The first call
  // passes, as _shownFirst starts at -1 and Update never leaves _first below 0.
  if (_shownRevision == ScreenDebug::Revision() && _shownFirst == _first && _shownHeight == height) return;
  _shownRevision = ScreenDebug::Revision();
  _shownFirst = _first;
  _shownHeight = height;
  const auto& list = ScreenDebug::Lines();
  for (int i = 0; i < kVisibleLines; ++i) {
    auto* t = _lines[i].Get();
    if (!t) continue;
    size_t index = static_cast<size_t>(_first + i);
    // Rows past the end of the list are blanked, so old text does not stay behind when the list
    // gets shorter.
    std::string line = index < list.size() ? list[index] : std::string();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    t->text = line;
    t->fontSize = kFontSize * height;
  }
  if (auto* fb = _follow_button.Get())
    if (auto* label = fb->gameObject().GetComponentInChildren<engine::Text>())
      label->text = _follow ? "stop" : "scrl";
  if (auto* bar = _bar.Get()) {
    int total = static_cast<int>(list.size());
    bar->SetSize(total > kVisibleLines ? static_cast<float>(kVisibleLines) / total : 1.0f);
    bar->SetValueWithoutNotify(MaxFirst() > 0 ? 1.0f - static_cast<float>(_first) / MaxFirst() : 1.0f);
  }
  for (auto& handle : _buttons)
    if (auto* b = handle.Get())
      if (auto* label = b->gameObject().GetComponentInChildren<engine::Text>())
        label->fontSize = kButtonHeight * height * 0.45f;
}

}  // namespace core
