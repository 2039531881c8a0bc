#pragma once
// Registers the render components with the template loader ("MeshRenderer", "Camera", "Light",
// "ParticleSystem", "RenderSettings") and the procedural builders ("Box", "Sphere", "Cylinder",
// "Capsule", "Plane", "Figure"; the game registers its own, see game/art/ArtBuilders.h). main() calls
// it once at start-up.
//
// Template fields (all optional):
//   MeshRenderer:  "mesh" (a shape name), "size" [x,y,z], "color", "emission", "texture" (path),
//                  "blend" ("Opaque", "Alpha", "Additive"), "lit", "doubleSided", "floats" {name: value},
//                  "tiling" [x,y], "offset" [x,y], "repeat" (texture wrap)
//   Camera:        "fieldOfView", "near", "far", "backgroundColor", "depth", "clear" ("SolidColor",
//                  "Depth", "Nothing"), "rect" [x,y,w,h]
//   Light:         "kind" ("Directional", "Point"), "color", "intensity", "range"
//   ParticleSystem: "duration", "looping", "playOnAwake", "lifetime", "speed", "size", "endSize",
//                  "color", "endColor", "gravity", "rate", "burst", "max", "shape" ("Sphere", "Cone",
//                  "Box"), "radius", "angle", "drag", "blend", "texture"
//   RenderSettings: "fog", "fogColor", "fogStart", "fogEnd", "ambient" (applied when the object awakes)
// Builders: see MeshBuilders.cpp; "Figure" makes one child object per limb ("Head",
// "Torso", "ArmL", "ArmR", "LegL", "LegR") so limbs can be detached.

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
