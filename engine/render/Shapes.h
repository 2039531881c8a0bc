#pragma once
// Generic rounded and tapered shapes for a low-poly look with soft silhouettes: chamfered or rounded
// boxes, tapered capsules, lathed outlines (bottles, barrels, lamp posts, wheels) and extruded
// outlines (car bodies, fences, signs). Each appends to a mesh with one vertex colour, smooth normals
// (a corner sharper than `sharpAngle` degrees keeps a crease) and `at` placing the shape, so a model
// of many parts is one mesh and one draw. Game content composes its figures, cars and props from
// these as data (the "Model" builder and the "shape" of a MeshRenderer, see ShapePart).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/GlmMeta.h"
#include "engine/meta/Members.h"

namespace engine {

class Mesh;

namespace Shapes {

// A box of full extents `size` centred on the origin whose edges are rounded with `radius` in
// `segments` steps (1: a flat chamfer). radius 0 gives a plain box.
void RoundedBox(Mesh& out, glm::vec3 size, float radius, int segments, glm::vec4 color,
                const glm::mat4& at = glm::mat4(1.0f));

// A capsule along +Y from y = 0 to `length` (its end caps included), radius `bottom` at y = 0
// tapering to `top` at the other end. `segments` around.
void TaperedCapsule(Mesh& out, float bottom, float top, float length, int segments, glm::vec4 color,
                    const glm::mat4& at = glm::mat4(1.0f));

// Turns an outline of (radius, y) points around the Y axis; an outline point of radius 0 closes the
// surface there. `segments` around.
void Lathe(Mesh& out, const std::vector<glm::vec2>& outline, int segments, glm::vec4 color,
           const glm::mat4& at = glm::mat4(1.0f), float sharpAngle = 50.0f);

// Extrudes a closed outline of (x, y) points (either winding, no self crossing) along Z from
// -depth/2 to +depth/2, with flat caps; `bevel` rounds the cap edges.
void Extrude(Mesh& out, const std::vector<glm::vec2>& outline, float depth, float bevel, glm::vec4 color,
             const glm::mat4& at = glm::mat4(1.0f), float sharpAngle = 50.0f);

}  // namespace Shapes

enum class ShapeKind { Box, RoundedBox, Sphere, Cylinder, Capsule, TaperedCapsule, Lathe, Extrude, Plane };
DL_ENUM_NAMES(ShapeKind, Box, RoundedBox, Sphere, Cylinder, Capsule, TaperedCapsule, Lathe, Extrude, Plane)

// One part of a model as templates write it:
//   {"shape": "RoundedBox", "size": [0.4, 0.6, 0.25], "radius": 0.06, "at": [0, 1.1, 0],
//    "rotation": [0, 0, 10], "color": "#6a4b3a"}
//   {"shape": "TaperedCapsule", "radius": 0.07, "topRadius": 0.05, "length": 0.6}
//   {"shape": "Lathe", "outline": [[0, 0], [0.3, 0], [0.3, 0.9], [0, 0.9]]}
//   {"shape": "Extrude", "outline": [[-2, 0.3], [2, 0.3], [1.7, 1.2], [-1.5, 1.2]], "depth": 1.8}
// "size" is the full extent for boxes, spheres, cylinders and planes (Y the height); "rotation" is in
// Euler degrees, applied before "at"; "scale" multiplies the finished part.
struct ShapePart {
  ShapeKind shape = ShapeKind::Box;
  glm::vec3 size{1.0f};
  float radius = 0.05f;     // RoundedBox edges; TaperedCapsule bottom; Capsule, Cylinder radius
  float topRadius = -1.0f;  // TaperedCapsule top (negative: the bottom radius)
  float length = 1.0f;      // TaperedCapsule length
  float depth = 1.0f;       // Extrude depth
  float bevel = 0.0f;       // Extrude cap bevel
  int segments = 0;         // 0: the shape's default
  std::vector<glm::vec2> outline;
  glm::vec3 at{0.0f};
  glm::vec3 rotation{0.0f};
  glm::vec3 scale{1.0f};
  Color color{1.0f};

  static void Describe(meta::Members<ShapePart>& m);

  // Appends the part to `out`, placed by `at`/`rotation`/`scale` after `parent`. Throws
  // std::invalid_argument naming the problem (an outline too short, a size below zero).
  void AppendTo(Mesh& out, const glm::mat4& parent = glm::mat4(1.0f)) const;
};

// The parts merged into one mesh; cached by the parts' values, so a hundred zombies of one kind share
// one mesh. Do not edit the result.
std::shared_ptr<Mesh> BuildModel(const std::vector<ShapePart>& parts);

// A cheaper version of a model for far away (MeshRenderer::farMesh): rounded boxes become plain
// boxes, round shapes go round in four steps, and parts whose largest extent is below `smallest`
// metres are left out unless they glow (a zombie's eyes still show in the dark).
std::vector<ShapePart> CoarseParts(const std::vector<ShapePart>& parts, float smallest);

// The cheapest version, for a figure that is little more than its outline in the fog
// (MeshRenderer::silhouetteMesh): every part becomes the plain box around it, placed and turned where
// the part is (an arm of two capsules and a hand: three boxes). Small dull parts are left out as in
// CoarseParts; extruded outlines stay as they are.
std::vector<ShapePart> SilhouetteParts(const std::vector<ShapePart>& parts, float smallest);

}  // namespace engine
