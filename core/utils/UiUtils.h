#pragma once
// Interface helpers of the core library's utilities: colours and rectangles of canvas elements.
#include "core/utils/Extensions.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace core::Utils {

// Keeps the graphic's colour and sets its alpha.
void SetAlpha(engine::Graphic& graphic, float a);
// The element's rectangle (its own rect, pivot at the anchored position), scaled by its world
// scale on x.
Rect GetScreenRect(const engine::RectTransform& rectTransform);
// The screen-space bounding rectangle of the element's four corners, in pixels, bottom-left origin.
Rect GetScreenRect2(const engine::RectTransform& rectTransform);

}  // namespace core::Utils
