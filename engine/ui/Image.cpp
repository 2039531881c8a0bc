/*
 * Turns an image into textured quads or triangles for the 2D batch. Populate settles colour,
 * texture and uv rectangle, takes the pixel rectangle from DrawRect, then follows one branch:
 * nine-slice, plain quad, linear fill or radial fan. The fills cut positions and uvs by the same
 * fraction, so a partial fill crops the sprite instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/Batch2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// a and b are opposite corners in pixels and uv holds the matching pair as (x, y) and (z, w); both
// arrays go round in the same order so that each corner keeps its own texel.
void AddQuad(UiDrawContext& ctx, Texture* tex, glm::vec2 a, glm::vec2 b, glm::vec4 uv,
             const glm::vec4& color) {
  glm::vec2 p[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
  glm::vec2 t[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  ctx.batch.Quad(tex, p, t, color, ctx.clip);
}

}  // namespace

glm::vec4 Image::DrawRect() {
  glm::vec4 r = rectTransform().worldRect;
  // The height tests come before the divisions below; without a usable ratio the whole rectangle
  // is drawn.
  if (!preserveAspect || !sprite || sprite->size().y <= 0 || r.w == 0) return r;
  float aspect = sprite->size().x / sprite->size().y;
  float w = r.z, h = r.w;
  // The axis with room to spare shrinks. A 200x100 sprite (aspect 2) in a 300x100 rectangle has 3
  // > 2, so w becomes 200 and h stays 100.
  if (w / h > aspect)
    w = h * aspect;
  else
    h = w / aspect;
  // The pivot shares out the leftover space: with 100 spare pixels and pivot.x 0.5 the image moves
  // 50 to the right, with pivot.x 0 it stays at the left.
  const auto& pv = rectTransform().pivot;
  return {r.x + (r.z - w) * pv.x, r.y + (r.w - h) * pv.y, w, h};
}

void Image::Populate(UiDrawContext& ctx) {
  glm::vec4 col = DrawColor(ctx.alpha);
  if (col.a <= 0) return;
  // With no sprite, a texel of the font atlas stands in, so a plain colour takes the same textured
  // path.
  Texture* tex = sprite ? sprite->texture().get() : Font::Default().atlas().get();
  glm::vec4 uv = sprite ? sprite->uv() : Font::WhiteUv();
  glm::vec4 r = DrawRect();
  glm::vec2 a(r.x, r.y), b(r.x + r.z, r.y + r.w);

  if (type == ImageType::Sliced && sprite && sprite->border() != glm::vec4(0.0f)) {
    glm::vec4 bd = sprite->border();  // left, bottom, right, top in texture pixels
    glm::vec2 texSize(sprite->texture()->width(), sprite->texture()->height());
    glm::vec2 scale = rectTransform().worldScale;
    // Borders are texture pixels, so they are multiplied by the world scale for positions but
    // divided by the texture size for uvs. Corners therefore keep their size while the middle
    // stretches.
    float xs[4] = {a.x, a.x + bd.x * scale.x, b.x - bd.z * scale.x, b.x};
    float ys[4] = {a.y, a.y + bd.y * scale.y, b.y - bd.w * scale.y, b.y};
    float us[4] = {uv.x, uv.x + bd.x / texSize.x, uv.z - bd.z / texSize.x, uv.z};
    float vs[4] = {uv.y, uv.y + bd.y / texSize.y, uv.w - bd.w / texSize.y, uv.w};
    // Empty or inverted cells are skipped. A 100 pixel width with scaled borders of 40 and 60
    // gives columns 0, 40, 40, 100, so the middle one is dropped.
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x)
        if (xs[x + 1] > xs[x] && ys[y + 1] > ys[y])
          AddQuad(ctx, tex, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y], us[x + 1], vs[y + 1]},
                  col);
    return;
  }
  // A sliced image with no sprite or no border also ends up here, as one quad.
  if (type != ImageType::Filled) {
    AddQuad(ctx, tex, a, b, uv, col);
    return;
  }
  float f = std::clamp(fillAmount, 0.0f, 1.0f);
  if (f <= 0) return;
  if (fillMethod == FillMethod::Horizontal) {
    if (fillOrigin == 0)
      AddQuad(ctx, tex, a, {a.x + (b.x - a.x) * f, b.y}, {uv.x, uv.y, uv.x + (uv.z - uv.x) * f, uv.w}, col);
    else
      AddQuad(ctx, tex, {b.x - (b.x - a.x) * f, a.y}, b, {uv.z - (uv.z - uv.x) * f, uv.y, uv.z, uv.w}, col);
    return;
  }
  if (fillMethod == FillMethod::Vertical) {
    if (fillOrigin == 0)
      AddQuad(ctx, tex, a, {b.x, a.y + (b.y - a.y) * f}, {uv.x, uv.y, uv.z, uv.y + (uv.w - uv.y) * f}, col);
    else
      AddQuad(ctx, tex, {a.x, b.y - (b.y - a.y) * f}, b, {uv.x, uv.w - (uv.w - uv.y) * f, uv.z, uv.w}, col);
    return;
  }
  // Radial: a fan from the centre, starting at the origin side, sweeping f of a full turn.
  glm::vec2 c = (a + b) * 0.5f, half = (b - a) * 0.5f;
  glm::vec2 uc((uv.x + uv.z) * 0.5f, (uv.y + uv.w) * 0.5f), uhalf((uv.z - uv.x) * 0.5f, (uv.w - uv.y) * 0.5f);
  float start = -glm::half_pi<float>() + fillOrigin * glm::half_pi<float>();  // 0 bottom, 1 right...
  if (fillOrigin == 1)
    start = 0;
  else if (fillOrigin == 2)
    start = glm::half_pi<float>();
  else if (fillOrigin == 3)
    start = glm::pi<float>();
  // Angles grow counterclockwise from the right because y points up, hence the negative sweep for
  // clockwise.
  float sweep = glm::two_pi<float>() * f * (fillClockwise ? -1.0f : 1.0f);
  // A half fill gets 24 triangles of 7.5 degrees; small fills still get 3.
  const int steps = std::max(3, static_cast<int>(48 * f));
  auto point = [&](float ang) {
    // Dividing by the larger component puts the direction on a square from -1 to 1: 45 degrees
    // gives (1, 1). Multiplying by half or uhalf then reaches the edge of the rectangle or of the
    // uvs.
    glm::vec2 d(std::cos(ang), std::sin(ang));
    float k = 1.0f / std::max(std::fabs(d.x), std::fabs(d.y));  // out to the rectangle's edge
    return d * k;
  };
  for (int i = 0; i < steps; ++i) {
    glm::vec2 d0 = point(start + sweep * i / steps), d1 = point(start + sweep * (i + 1) / steps);
    Vertex2D v0{c, uc, col}, v1{c + d0 * half, uc + d0 * uhalf, col}, v2{c + d1 * half, uc + d1 * uhalf, col};
    ctx.batch.Triangle(tex, v0, v1, v2, ctx.clip);
  }
}

}  // namespace engine
