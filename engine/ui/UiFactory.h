#pragma once
// Builds interface objects from code (developer scenes, the log console, tests). Every object gets
// a RectTransform; parents are Transforms of objects with RectTransforms (or a canvas).
#include <functional>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/Text.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class ScrollRect;
class Scrollbar;
class Slider;
class Toggle;
class Transform;

namespace Ui {

// A root canvas (scaled from the reference resolution) in `scene` (the active scene when null).
Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, Scene* scene = nullptr,
                     glm::vec2 referenceResolution = {1280, 720});
// An empty rectangle anchored at `anchor` (also its pivot) at `position` with `size`.
RectTransform* CreateRect(Transform& parent, const std::string& name, glm::vec2 anchor = {0.5f, 0.5f},
                          glm::vec2 position = {0, 0}, glm::vec2 size = {100, 100});
// The same stretched between two anchor corners with offsets (0 = flush with the anchors).
RectTransform* CreateStretched(Transform& parent, const std::string& name, glm::vec2 anchorMin,
                               glm::vec2 anchorMax, glm::vec2 offsetMin = {0, 0},
                               glm::vec2 offsetMax = {0, 0});
Image* AddImage(RectTransform& rect, glm::vec4 color);
Text* AddText(RectTransform& rect, const std::string& text, float fontSize, glm::vec4 color,
              TextAnchor alignment = TextAnchor::MiddleCenter);
// A button: a coloured image with a centred label child "Text".
Button* CreateButton(Transform& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, std::function<void()> onClick = {},
                     glm::vec4 color = {0.25f, 0.3f, 0.38f, 1});
// A toggle: a box with a checkmark and a label to its right.
Toggle* CreateToggle(Transform& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                     glm::vec2 position, glm::vec2 size, bool isOn);
// A slider: background, fill and handle.
Slider* CreateSlider(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size, float min, float max, float value);
Scrollbar* CreateScrollbar(Transform& parent, const std::string& name, bool vertical);
// A scroll view: viewport (clipped) with a content rectangle, and a vertical scroll bar when `withBar`.
ScrollRect* CreateScrollView(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                             glm::vec2 size, glm::vec2 contentSize, bool withBar = true);

}  // namespace Ui
}  // namespace engine
