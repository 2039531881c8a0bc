#pragma once
// Registers the interface components with the template loader and the canvas drawing with the
// renderer. main() calls it once at start-up (headless too: layout and events work without GL).
//
// Template component types and their fields (all optional):
//   RectTransform  "anchorMin", "anchorMax", "pivot", "position", "size" ([x, y] each)
//   Canvas         "sortingOrder", "overrideSorting", "referenceResolution", "match", "scaleFactor"
//   Image          "color", "sprite" (path) or "atlas" + "spriteName", "imageType" (Simple/Sliced/Filled;
//                  not "type", which names the component),
//                  "fillMethod" (Horizontal/Vertical/Radial360), "fillAmount", "fillOrigin",
//                  "preserveAspect", "raycastTarget"
//   Text           "text", "fontSize", "color", "alignment" (UpperLeft ... LowerRight), "wrap",
//                  "richText", "lineSpacing", "raycastTarget"
//   RaycastTarget, RectMask2D, CanvasGroup ("alpha", "interactable", "blocksRaycasts")
//   Button, Toggle ("isOn", "graphic": child path, "group": object name of a ToggleGroup), ToggleGroup
//   ("allowSwitchOff"), Slider ("min", "max", "value", "wholeNumbers", "direction", "fill", "handle"),
//   Scrollbar ("direction", "value", "size", "handle"), ScrollRect ("content", "viewport",
//   "horizontal", "vertical", "movement" (Elastic/Clamped/Unrestricted), "inertia",
//   "decelerationRate", "elasticity", "horizontalScrollbar", "verticalScrollbar")
//   Selectables also take "interactable" and "target" (child path of the tinted graphic).
//   HorizontalLayoutGroup / VerticalLayoutGroup / GridLayoutGroup: "padding" [l, r, t, b], "spacing",
//   "alignment", "controlWidth", "controlHeight", "expandWidth", "expandHeight", "fit",
//   "cellSize", "cellSpacing", "columns"; LayoutElement ("preferredWidth", "preferredHeight",
//   "ignoreLayout"); PagingLayout; Polyline ("points", "thickness", "closed", "relative"); SafeArea.
// Child paths are '/'-separated names below the component's object, resolved when it awakes.

namespace engine {

void RegisterUiComponents();

}  // namespace engine
