/*
 * Turns lists of shape parts into triangle meshes. BuildModel looks a list up in its cache and, on
 * a miss, has each part append itself to a new mesh; AppendTo combines the part's placement with
 * the parent matrix and hands over to a builder in Shapes. Round shapes are reduced to a profile
 * that is turned around Y, boxes are built face by face, and extrusions get side strips and
 * triangulated caps. The builders add to whatever the mesh already holds, so their indices start
 * from the vertex count at entry. Two further functions make simpler part lists for distant views,
 * which can be built in the same way.
 */
#include "engine/render/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Normals go through the inverse transpose so that they stay perpendicular under uneven scale:
// with x doubled, a normal along (1,1,0) must turn to (0.5,1,0), not (2,1,0). The matrix has to be
// invertible, so no axis may be scaled to zero.
struct Placer {
  glm::mat4 at;
  glm::mat3 normal;
  explicit Placer(const glm::mat4& m) : at(m), normal(glm::transpose(glm::inverse(glm::mat3(m)))) {}
  Vertex Make(glm::vec3 p, glm::vec3 n, glm::vec2 uv, glm::vec4 c) const {
    return {glm::vec3(at * glm::vec4(p, 1.0f)), glm::normalize(normal * n), uv, c};
  }
};

// Rings of (radius, y) points with their (radial, y) normals turned around Y.
void Revolve(Mesh& m, const std::vector<glm::vec2>& pts, const std::vector<glm::vec2>& nrm, int segments,
             glm::vec4 color, const Placer& place) {
  // Each ring has one column more than there are segments: the seam's position is stored twice, so
  // u can reach 1 there while the first column keeps 0. With 12 segments a ring takes 13 vertices,
  // and ring r starts at base + 13r.
  auto base = static_cast<uint32_t>(m.vertices.size());
  const int cols = segments + 1;
  for (size_t r = 0; r < pts.size(); ++r)
    for (int s = 0; s <= segments; ++s) {
      float a = glm::two_pi<float>() * s / segments;
      float ca = std::cos(a), sa = std::sin(a);
      m.vertices.push_back(place.Make({pts[r].x * ca, pts[r].y, pts[r].x * sa},
                                      {nrm[r].x * ca, nrm[r].y, nrm[r].x * sa},
                                      {static_cast<float>(s) / segments, pts[r].y}, color));
    }
  for (size_t r = 0; r + 1 < pts.size(); ++r) {
    if (pts[r] == pts[r + 1]) continue;  // a crease: the same point twice with two normals
    for (int s = 0; s < segments; ++s) {
      // This order faces outwards when the points run from bottom to top; a reversed profile would
      // turn the surface inside out.
      uint32_t a = base + static_cast<uint32_t>(r * cols + s), b = a + 1, c = a + cols, d = c + 1;
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  }
}

// Positive when b lies counter-clockwise from a, zero when they are parallel.
float Cross2(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Per point of an open or closed polyline: one normal (smooth) or two (a crease sharper than
// `sharpAngle`). `normalOf` turns a segment direction into its outward normal.
template <class NormalOf>
void SmoothPoints(const std::vector<glm::vec2>& pts, bool closed, float sharpAngle, NormalOf normalOf,
                  std::vector<glm::vec2>& outPts, std::vector<glm::vec2>& outNormals,
                  std::vector<int>* sourceIndex = nullptr) {
  const size_t n = pts.size();
  const float cosSharp = std::cos(glm::radians(sharpAngle));
  auto segNormal = [&](size_t i) {  // segment i -> i+1
    glm::vec2 d = pts[(i + 1) % n] - pts[i];
    // A segment of zero length has no direction; the fixed normal avoids normalising a zero
    // vector.
    return glm::length(d) > 0 ? normalOf(glm::normalize(d)) : glm::vec2(0, 1);
  };
  for (size_t i = 0; i < n; ++i) {
    bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
    // The ends of an open line have one neighbouring segment, so both normals are taken from it
    // and the end gets a single point.
    glm::vec2 prev = hasPrev ? segNormal((i + n - 1) % n) : segNormal(i);
    glm::vec2 next = hasNext ? segNormal(i) : prev;
    auto push = [&](glm::vec2 normal) {
      outPts.push_back(pts[i]);
      outNormals.push_back(normal);
      if (sourceIndex) sourceIndex->push_back(static_cast<int>(i));
    };
    // A larger angle means a smaller cosine. With a limit of 30 degrees cosSharp is about 0.87, so
    // a right-angled corner, with a dot product of 0, is split. The normal of the incoming segment
    // goes first: each band then runs from one point's second normal to the next point's first,
    // and stays flat shaded.
    if (glm::dot(prev, next) < cosSharp) {
      push(prev);
      push(next);
    } else {
      push(glm::normalize(prev + next));
    }
  }
}

// Ear clipping of a counter-clockwise simple polygon; indices into `poly`.
std::vector<uint32_t> Triangulate(const std::vector<glm::vec2>& poly) {
  std::vector<uint32_t> idx(poly.size()), tris;
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<uint32_t>(i);
  auto inside = [](glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 && Cross2(a - c, p - c) >= 0;
  };
  size_t guard = 0;
  while (idx.size() > 3 && guard++ < 10000) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      uint32_t a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
      // Zero is refused as well, so a corner on a straight line is not cut into an empty triangle.
      if (Cross2(poly[b] - poly[a], poly[c] - poly[b]) <= 0) continue;  // reflex
      bool ear = true;
      for (uint32_t k : idx)
        if (k != a && k != b && k != c && inside(poly[k], poly[a], poly[b], poly[c])) {
          ear = false;
          break;
        }
      if (!ear) continue;
      tris.insert(tris.end(), {a, b, c});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // degenerate: give up on the rest
  }
  if (idx.size() == 3) tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
  return tris;
}

}  // namespace

namespace Shapes {

void RoundedBox(Mesh& m, glm::vec3 size, float radius, int segments, glm::vec4 color, const glm::mat4& at) {
  Placer place(at);
  glm::vec3 h = glm::max(size * 0.5f, glm::vec3(1e-4f));
  // Staying just under the smallest half size keeps the inner box, whose surface the rounding
  // starts from, larger than zero on all axes.
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}) * 0.999f);
  segments = std::max(1, segments);
  // Grid positions along one axis, with lines packed into the rounded margins and one wide cell
  // between. For a half size of 1, a radius of 0.25 and one segment they are -1, -0.75, 0.75 and
  // 1. Without a radius the two ends are enough.
  auto coords = [&](float half) {
    std::vector<float> c;
    if (r <= 0) return std::vector<float>{-half, half};
    for (int k = 0; k <= segments; ++k) c.push_back(-half + r * k / segments);
    for (int k = 0; k <= segments; ++k) c.push_back(half - r + r * k / segments);
    return c;
  };
  glm::vec3 inner = h - glm::vec3(r);
  struct Face {
    int n, u, v;
    float sign;
  };
  // The normal axis and side, then the two in-face axes.
  const Face faces[] = {{0, 1, 2, 1},  {0, 2, 1, -1}, {1, 2, 0, 1},
                        {1, 0, 2, -1}, {2, 0, 1, 1},  {2, 1, 0, -1}};
  const bool mirrored = glm::determinant(glm::mat3(at)) < 0;
  for (const Face& f : faces) {
    auto cu = coords(h[f.u]), cv = coords(h[f.v]);
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (float v : cv)
      for (float u : cu) {
        glm::vec3 p(0.0f), n(0.0f);
        p[f.n] = f.sign * h[f.n];
        p[f.u] = u;
        p[f.v] = v;
        n[f.n] = f.sign;
        // The nearest point of the inner box is pushed out by r. On the flat middle this changes
        // nothing; near an edge it bends the grid. Neighbouring faces compute the same position
        // and normal along their shared border, so no crack or crease shows there.
        glm::vec3 q = glm::clamp(p, -inner, inner), d = p - q;
        if (r > 0 && glm::length(d) > 1e-6f) {
          n = glm::normalize(d);
          p = q + n * r;
        }
        glm::vec2 uv(u / (2 * h[f.u]) + 0.5f, v / (2 * h[f.v]) + 0.5f);
        m.vertices.push_back(place.Make(p, n, uv, color));
      }
    glm::vec3 eu(0.0f), ev(0.0f), en(0.0f);
    eu[f.u] = 1;
    ev[f.v] = 1;
    en[f.n] = f.sign;
    // In each row of the table u cross v points along the face's normal, so it is a mirroring
    // matrix that changes the order here. Without the swap, a negative scale on one axis would
    // leave the faces inside out.
    bool ccw = (glm::dot(glm::cross(eu, ev), en) > 0) != mirrored;
    auto nu = static_cast<uint32_t>(cu.size()), nv = static_cast<uint32_t>(cv.size());
    for (uint32_t j = 0; j + 1 < nv; ++j)
      for (uint32_t i = 0; i + 1 < nu; ++i) {
        uint32_t a = base + j * nu + i, b = a + 1, c = a + nu + 1, d = a + nu;
        if (ccw)
          m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
        else
          m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
      }
  }
}

// The shape stands on y = 0 and length includes both caps. With a bottom radius of 0.2, a top
// radius of 0.1 and a length of 1, the equators lie at 0.2 and 0.9 and the top pole at 1. The side
// is the band Revolve makes between the two equators. A length below the sum of the radii is
// raised to it, so the caps cannot overlap.
void TaperedCapsule(Mesh& m, float bottom, float top, float length, int segments, glm::vec4 color,
                    const glm::mat4& at) {
  bottom = std::max(bottom, 1e-4f);
  top = std::max(top, 1e-4f);
  length = std::max(length, bottom + top);
  segments = std::max(3, segments);
  std::vector<glm::vec2> pts, nrm;
  const int cap = std::max(2, segments / 4);
  for (int k = 0; k <= cap; ++k) {  // bottom cap, from the pole up to the equator
    float a = -glm::half_pi<float>() + glm::half_pi<float>() * k / cap;
    nrm.push_back({std::cos(a), std::sin(a)});
    pts.push_back(nrm.back() * bottom + glm::vec2(0, bottom));
  }
  for (int k = 0; k <= cap; ++k) {
    float a = glm::half_pi<float>() * k / cap;
    nrm.push_back({std::cos(a), std::sin(a)});
    pts.push_back(nrm.back() * top + glm::vec2(0, length - top));
  }
  Revolve(m, pts, nrm, segments, color, Placer(at));
}

// Outline x is the radius and y the height. The ends stay open unless the outline begins and ends
// at radius 0.
void Lathe(Mesh& m, const std::vector<glm::vec2>& outline, int segments, glm::vec4 color, const glm::mat4& at,
           float sharpAngle) {
  if (outline.size() < 2) throw std::invalid_argument("a lathe needs at least two outline points");
  std::vector<glm::vec2> pts, nrm;
  // Outline from bottom to top: the outward normal is the direction turned clockwise.
  SmoothPoints(
      outline, false, sharpAngle, [](glm::vec2 d) { return glm::vec2(d.y, -d.x); }, pts, nrm);
  Revolve(m, pts, nrm, std::max(3, segments), color, Placer(at));
}

void Extrude(Mesh& m, const std::vector<glm::vec2>& outlineIn, float depth, float bevel, glm::vec4 color,
             const glm::mat4& at, float sharpAngle) {
  if (outlineIn.size() < 3) throw std::invalid_argument("an extruded outline needs at least three points");
  std::vector<glm::vec2> outline = outlineIn;
  float area = 0;
  // Sums to twice the signed area, negative for a clockwise outline. Both the outward normals and
  // Triangulate need counter-clockwise order, hence the reversal.
  for (size_t i = 0; i < outline.size(); ++i) area += Cross2(outline[i], outline[(i + 1) % outline.size()]);
  if (area < 0) std::reverse(outline.begin(), outline.end());
  Placer place(at);
  float hz = std::max(depth, 1e-4f) * 0.5f;
  // The limit keeps a strip of straight side between the two bevels, at least a tenth of the
  // depth.
  float b = std::clamp(bevel, 0.0f, hz * 0.9f);
  std::vector<glm::vec2> pts, nrm;
  std::vector<int> src;
  auto outward = [](glm::vec2 d) { return glm::vec2(d.y, -d.x); };
  SmoothPoints(outline, true, sharpAngle, outward, pts, nrm, &src);
  // Inset of each outline point for the bevelled cap edge (miter of the two edge normals).
  std::vector<glm::vec2> inset(outline.size());
  for (size_t i = 0; i < outline.size(); ++i) {
    size_t n = outline.size();
    glm::vec2 e0 = glm::normalize(outline[i] - outline[(i + n - 1) % n]);
    glm::vec2 e1 = glm::normalize(outline[(i + 1) % n] - outline[i]);
    glm::vec2 miter = glm::normalize(outward(e0) + outward(e1));
    // Dividing by k moves both edges in by b: at a square corner k is 0.707 and the point moves
    // 1.414b, which is b along each axis. The floor of 0.3 stops a needle-sharp corner from moving
    // more than about 3.3b. With a bevel, neighbouring outline points must differ, since a zero
    // edge cannot be normalised.
    float k = std::max(0.3f, glm::dot(miter, outward(e1)));
    inset[i] = outline[i] - miter * (b / k);
  }
  // Side rings: (z, use inset, z share of the normal).
  struct Ring {
    float z;
    bool inset;
    float nz;
  };
  std::vector<Ring> rings;
  // A bevel gives four rings and three strips, no bevel two rings and one strip. Rings go from
  // back to front, which the winding below depends on.
  if (b > 0) rings.push_back({-hz, true, -0.7f});
  rings.push_back({-hz + b, false, b > 0 ? -0.2f : 0.0f});
  rings.push_back({hz - b, false, b > 0 ? 0.2f : 0.0f});
  if (b > 0) rings.push_back({hz, true, 0.7f});
  const auto cols = static_cast<uint32_t>(pts.size());
  auto base = static_cast<uint32_t>(m.vertices.size());
  for (const Ring& r : rings)
    for (size_t i = 0; i < pts.size(); ++i) {
      // A crease has two entries in pts but one in inset, so src leads back to the outline point.
      glm::vec2 p = r.inset ? inset[src[i]] : pts[i];
      glm::vec3 n = glm::normalize(glm::vec3(nrm[i] * (1 - std::abs(r.nz)), r.nz));
      m.vertices.push_back(
          place.Make({p, r.z}, n, {static_cast<float>(i) / cols, r.z / (2 * hz) + 0.5f}, color));
    }
  for (uint32_t ring = 0; ring + 1 < rings.size(); ++ring)
    for (uint32_t i = 0; i < cols; ++i) {
      uint32_t j = (i + 1) % cols;
      if (src[i] == src[j]) continue;  // the two normals of a crease
      uint32_t a = base + ring * cols + i, bb = base + ring * cols + j;
      uint32_t c = bb + cols, d = a + cols;
      m.indices.insert(m.indices.end(), {a, bb, c, a, c, d});
    }
  // Caps.
  const std::vector<glm::vec2>& capOutline = b > 0 ? inset : outline;
  auto tris = Triangulate(capOutline);
  for (int side = -1; side <= 1; side += 2) {
    // The caps have their own vertices because their flat normals differ from those of the side
    // rings. Their texture coordinates are the outline's own x and y.
    auto cb = static_cast<uint32_t>(m.vertices.size());
    for (glm::vec2 p : capOutline)
      m.vertices.push_back(place.Make({p, side * hz}, {0, 0, static_cast<float>(side)}, p, color));
    for (size_t t = 0; t < tris.size(); t += 3) {
      // The back cap is seen from the other side, so its triangles are turned round.
      if (side > 0)
        m.indices.insert(m.indices.end(), {cb + tris[t], cb + tris[t + 1], cb + tris[t + 2]});
      else
        m.indices.insert(m.indices.end(), {cb + tris[t], cb + tris[t + 2], cb + tris[t + 1]});
    }
  }
}

}  // namespace Shapes

// A new field that affects the geometry also belongs in BuildModel's key; otherwise parts that
// differ in that field alone would share one mesh.
void ShapePart::Describe(meta::Members<ShapePart>& m) {
  m.Field("shape", &ShapePart::shape);
  m.Field("size", &ShapePart::size);
  m.Field("radius", &ShapePart::radius);
  m.Field("topRadius", &ShapePart::topRadius);
  m.Field("length", &ShapePart::length);
  m.Field("depth", &ShapePart::depth);
  m.Field("bevel", &ShapePart::bevel);
  m.Field("segments", &ShapePart::segments);
  m.Field("outline", &ShapePart::outline);
  m.Field("at", &ShapePart::at);
  m.Field("rotation", &ShapePart::rotation);
  m.Field("scale", &ShapePart::scale);
  m.Field("color", &ShapePart::color);
}

namespace {

// The box a part fills in its own frame, before its "scale", "rotation" and "at": where AppendTo
// draws it (capsules from y = 0 up, the rest centred on the origin).
struct LocalBox {
  glm::vec3 min, max;
};
// The limits and defaults repeat those of AppendTo and the builders, such as the smallest radius
// and a negative topRadius standing for the bottom one. Change them together, or the far versions
// will no longer cover the near ones.
LocalBox BoxOf(const ShapePart& p) {
  switch (p.shape) {
    case ShapeKind::Capsule:
    case ShapeKind::TaperedCapsule: {
      float bottom = std::max(p.radius, 1e-4f);
      float top = std::max(p.shape == ShapeKind::Capsule || p.topRadius < 0 ? p.radius : p.topRadius, 1e-4f);
      float r = std::max(bottom, top);
      return {{-r, 0, -r}, {r, std::max(p.length, bottom + top), r}};
    }
    case ShapeKind::Lathe: {
      LocalBox b{glm::vec3(0.0f), glm::vec3(0.0f)};
      if (p.outline.empty()) return b;
      float r = 0, lo = p.outline[0].y, hi = lo;
      for (glm::vec2 q : p.outline) {
        r = std::max(r, std::abs(q.x));
        lo = std::min(lo, q.y);
        hi = std::max(hi, q.y);
      }
      return {{-r, lo, -r}, {r, hi, r}};
    }
    case ShapeKind::Extrude: {
      LocalBox b{glm::vec3(0.0f), glm::vec3(0.0f)};
      if (p.outline.empty()) return b;
      glm::vec2 lo = p.outline[0], hi = lo;
      for (glm::vec2 q : p.outline) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
      }
      float hz = std::max(p.depth, 1e-4f) * 0.5f;
      return {{lo, -hz}, {hi, hz}};
    }
    case ShapeKind::Plane:
      return {glm::vec3(-p.size.x, 0, -p.size.z) * 0.5f, glm::vec3(p.size.x, 0, p.size.z) * 0.5f};
    default:  // boxes, spheres and cylinders: "size" centred
      return {-p.size * 0.5f, p.size * 0.5f};
  }
}

// A part whose largest extent is under `smallest` metres is left out of the far versions unless it
// glows (colour alpha above 1).
bool TooSmallFar(const ShapePart& p, float smallest) {
  LocalBox b = BoxOf(p);
  // Measured with the part's own scale but not the parent's. The longest side counts: with a limit
  // of 0.2, a pole of 0.1 by 0.5 by 0.1 stays.
  glm::vec3 extent = glm::abs((b.max - b.min) * p.scale);
  return std::max({extent.x, extent.y, extent.z}) < smallest && p.color.a <= 1.0f;
}

}  // namespace

// Keeps placement and colour but cuts detail: round shapes get a square cross-section and rounded
// boxes lose their edges. Extrusions and planes are copied as they are.
std::vector<ShapePart> CoarseParts(const std::vector<ShapePart>& parts, float smallest) {
  std::vector<ShapePart> out;
  for (const ShapePart& p : parts) {
    if (TooSmallFar(p, smallest)) continue;
    ShapePart c = p;
    if (c.shape == ShapeKind::RoundedBox) c.shape = ShapeKind::Box;
    if (c.shape == ShapeKind::Sphere || c.shape == ShapeKind::Capsule ||
        c.shape == ShapeKind::TaperedCapsule || c.shape == ShapeKind::Cylinder || c.shape == ShapeKind::Lathe)
      c.segments = 4;
    out.push_back(std::move(c));
  }
  return out;
}

std::vector<ShapePart> SilhouetteParts(const std::vector<ShapePart>& parts, float smallest) {
  std::vector<ShapePart> out;
  for (const ShapePart& p : parts) {
    if (TooSmallFar(p, smallest)) continue;
    if (p.shape == ShapeKind::Extrude) {  // an outline (a car body, a sign) would lose its shape as a box
      out.push_back(p);
      continue;
    }
    LocalBox b = BoxOf(p);
    ShapePart box;
    box.shape = ShapeKind::Box;
    box.size = b.max - b.min;
    // The box's centre moved by the part's scale and rotation, then placed where the part is.
    glm::vec3 centre = (b.min + b.max) * 0.5f * p.scale;
    // A box is drawn around its centre, whereas a capsule stands on its base, so the difference
    // moves into "at". A capsule of length 2 has its centre at (0,1,0); turned 90 degrees about x,
    // that shifts the box by (0,0,1). Scale comes before rotation, as in AppendTo.
    box.at = p.at + glm::mat3_cast(glm::quat(glm::radians(p.rotation))) * centre;
    box.rotation = p.rotation;
    box.scale = p.scale;
    box.color = p.color;
    out.push_back(box);
  }
  return out;
}

void ShapePart::AppendTo(Mesh& out, const glm::mat4& parent) const {
  if (glm::any(glm::lessThan(size, glm::vec3(0.0f))))
    throw std::invalid_argument("a part's size cannot be negative");
  // Points are scaled first, then rotated, then moved, and last taken through the parent. Rotation
  // is in degrees.
  glm::mat4 at = glm::translate(parent, this->at) * glm::mat4_cast(glm::quat(glm::radians(rotation)));
  at = glm::scale(at, scale);
  // Zero or less selects the default of the shape at hand, for example 12 for cylinders.
  int seg = segments;
  switch (shape) {
    case ShapeKind::Box:
      Shapes::RoundedBox(out, size, 0, 1, color, at);
      break;
    case ShapeKind::RoundedBox:
      Shapes::RoundedBox(out, size, radius, seg > 0 ? seg : 1, color, at);
      break;
    case ShapeKind::Sphere:
      // A capsule of radius 0.5 and length 1 has no straight side and is a unit ball standing on y
      // = 0. It is moved down by half and then stretched to size, so uneven sizes give ellipsoids.
      Shapes::TaperedCapsule(out, 0.5f, 0.5f, 1.0f, seg > 0 ? seg : 10, color,
                             glm::translate(glm::scale(at, size), glm::vec3(0, -0.5f, 0)));
      break;
    case ShapeKind::Cylinder: {
      float r = size.x * 0.5f, hy = size.y * 0.5f;
      // Starting and ending on the axis closes both ends. The radius comes from size.x and z is
      // stretched to match: a size of (2,1,4) has radius 1 and z doubled.
      Shapes::Lathe(out, {{0, -hy}, {r, -hy}, {r, hy}, {0, hy}}, seg > 0 ? seg : 12, color,
                    glm::scale(at, glm::vec3(1, 1, size.z / std::max(size.x, 1e-4f))));
      break;
    }
    case ShapeKind::Capsule:
      Shapes::TaperedCapsule(out, radius, radius, length, seg > 0 ? seg : 10, color, at);
      break;
    case ShapeKind::TaperedCapsule:
      Shapes::TaperedCapsule(out, radius, topRadius < 0 ? radius : topRadius, length, seg > 0 ? seg : 8,
                             color, at);
      break;
    case ShapeKind::Lathe:
      Shapes::Lathe(out, outline, seg > 0 ? seg : 12, color, at);
      break;
    case ShapeKind::Extrude:
      Shapes::Extrude(out, outline, depth, bevel, color, at);
      break;
    case ShapeKind::Plane: {
      // The height in size is ignored. The result is a very thin box, so it has an underside too.
      glm::vec3 s(size.x, 0.0f, size.z);
      Shapes::RoundedBox(out, glm::max(s, glm::vec3(1e-4f)), 0, 1, color, at);
      break;
    }
  }
}

std::shared_ptr<Mesh> BuildModel(const std::vector<ShapePart>& parts) {
  // The parts' bytes are the key: equal parts give the same mesh.
  std::string key;
  for (const ShapePart& p : parts) {
    // Fields are added one by one because the outline is a vector: the struct's own bytes would
    // hold its pointer, not its points.
    auto add = [&](const void* data, size_t n) { key.append(static_cast<const char*>(data), n); };
    add(&p.shape, sizeof p.shape);
    add(&p.size, sizeof p.size);
    float f[] = {p.radius, p.topRadius, p.length, p.depth, p.bevel};
    add(f, sizeof f);
    add(&p.segments, sizeof p.segments);
    add(p.outline.data(), p.outline.size() * sizeof(glm::vec2));
    add(&p.at, sizeof p.at);
    add(&p.rotation, sizeof p.rotation);
    add(&p.scale, sizeof p.scale);
    add(&p.color, sizeof p.color);
    key.push_back('|');
  }
  // Weak pointers let a mesh go once its last user drops it, and lock then returns null and the
  // model is rebuilt. Callers with equal parts share one object, so a change made to it shows for
  // all of them. The map has no lock, so calls must not overlap.
  static std::map<std::string, std::weak_ptr<Mesh>> cache;
  if (auto it = cache.find(key); it != cache.end())
    if (auto m = it->second.lock()) return m;
  auto m = std::make_shared<Mesh>();
  for (const ShapePart& p : parts) p.AppendTo(*m);
  m->Changed();
  // Expired entries are cleared on each build, which stops the map from growing with models no
  // longer in use. A part that throws above leaves the cache as it was.
  std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
  cache[key] = m;
  return m;
}

}  // namespace engine
