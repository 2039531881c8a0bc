#pragma once
// Registers the render components with the template loader ("MeshRenderer", "Camera", "Light",
// "ParticleSystem", "RenderSettings", "BlobShadow") and the procedural builders ("Model", "Box",
// "Sphere", "Cylinder", "Capsule", "Plane", "Figure"; the game registers its own, see
// game/art/ArtBuilders.h). main() calls it once at start-up.
//
// Template fields (all optional):
//   MeshRenderer:  "mesh" (a shape name) with "size" [x,y,z], or "parts" [ShapePart...] (Shapes.h),
//                  "castShadows", and the material fields of Material.h ("shader", "color",
//                  "emission", "specular", "gloss", "blend", "lit", "doubleSided", "fog", "texture",
//                  "tiling", "offset", "repeat", "floats" {name: value})
//   Camera:        "fieldOfView", "near", "far", "backgroundColor", "depth", "clear" ("SolidColor",
//                  "Depth", "Nothing"), "rect" [x,y,w,h]
//   Light:         "kind" ("Directional", "Point", "Spot"), "color", "intensity", "range",
//                  "spotAngle", "innerSpotAngle"
//   ParticleSystem: "duration", "looping", "playOnAwake", "lifetime", "speed", "size", "endSize",
//                  "color", "endColor", "gravity", "rate", "burst", "max", "shape" ("Sphere", "Cone",
//                  "Box"), "radius", "angle", "box", "drag", "render" ("Billboard", "Stretched",
//                  "Ground"), "lengthScale", "sizeCurve", "sizeVariation", "collideGround",
//                  "groundHeight", "bounce", "followCamera", and the material fields ("blend",
//                  "texture", "shader"...)
//   RenderSettings: the members of RenderSettings.h ("fog", "fogColor", "fogDensity", "fogHeight",
//                  "fogHeightFalloff", "fogMax", or "fogStart"/"fogEnd" for a linear range, "ambient",
//                  "groundAmbient", "sky", "skyTop", "skyHorizon", "horizonGlow"...), applied when the
//                  object awakes
//   BlobShadow:    "radius", "opacity", "groundHeight", "stretch"
// Builders: "Model" {"parts": [...], material fields} draws the parts as one mesh; the others in
// MeshBuilders.h. "Figure" makes one child object per limb ("Head", "Torso", "ArmL", "ArmR", "LegL",
// "LegR") so limbs can be detached.

namespace engine {

void RegisterRenderComponents();

}  // namespace engine
