/*
 * Keeps images as RGBA bytes in memory and mirrors them into an OpenGL texture on demand. Pixels
 * come from a decoded file, from the caller or from the two built-in images, and no GL texture
 * exists until Bind. Bind compares version counters to decide on an upload, so an edit of the
 * pixels shows only after MarkDirty.
 */
#include "engine/render/Texture.h"

#include <epoxy/gl.h>

#include <stb/stb_image.h>
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
// Weak pointers leave ownership with the users of a texture; an expired entry stays until its path
// is loaded again or the cache is cleared.
std::map<std::string, std::weak_ptr<Texture>, std::less<>>& Cache() {
  static std::map<std::string, std::weak_ptr<Texture>, std::less<>> c;
  return c;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : _width(width), _height(height), _rgba(std::move(rgba)) {
  // Pads a short buffer with zeros and cuts a long one, so it matches the size Bind gives to
  // OpenGL.
  _rgba.resize(static_cast<size_t>(_width) * _height * 4);
}

Texture::~Texture() {
  // A GL name means something only in its own context; after a change the same number may belong
  // to another texture and must not be deleted.
  if (_gl && RenderSystem::glReady() && _context == RenderSystem::contextGeneration())
    glDeleteTextures(1, &_gl);
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& file) {
  int w = 0, h = 0, n = 0;
  // The last argument makes stb_image deliver four channels whatever the file holds, which the
  // size computation below relies on.
  unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!px) return nullptr;
  std::vector<uint8_t> data(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  // Image rows come top first; the renderer's texture coordinates start at the bottom.
  std::vector<uint8_t> flipped(data.size());
  // With h = 3, rows 0, 1 and 2 are copied from source rows 2, 1 and 0.
  const size_t stride = static_cast<size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(data.data() + (h - 1 - y) * stride, stride, flipped.data() + y * stride);
  auto t = std::make_shared<Texture>(w, h, std::move(flipped));
  t->name = file;
  return t;
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
  auto& c = Cache();
  if (auto it = c.find(path); it != c.end())
    if (auto t = it->second.lock()) return t;
  auto file = Resources::Locate(std::string(path) + ".png");
  if (file.empty()) file = Resources::Locate(path);
  if (file.empty()) {
    Log::Error("Texture not found: " + std::string(path));
    return nullptr;
  }
  auto t = FromFile(file.string());
  if (!t) {
    Log::Error("Texture not readable: " + std::string(path));
    return nullptr;
  }
  // Replaces the file name that FromFile stored with the resource path.
  t->name = std::string(path);
  c[std::string(path)] = t;
  return t;
}

const std::shared_ptr<Texture>& Texture::White() {
  static const std::shared_ptr<Texture> w =
      std::make_shared<Texture>(1, 1, std::vector<uint8_t>{255, 255, 255, 255});
  return w;
}

const std::shared_ptr<Texture>& Texture::SoftDisc() {
  static const std::shared_ptr<Texture> t = [] {
    const int n = 32;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Samples pixel centres in -1..1: x = 0 gives 0.5 / 32 * 2 - 1 = -0.96875 and x = 31 the
        // mirrored 0.96875.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
        // Halfway out, d = 0.5 gives 0.25, stored as 63; the corners, clamped to d = 1, give 0.
        float a = (1 - d) * (1 - d);
        uint8_t* p = &px[(y * n + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(a * 255);
      }
    return std::make_shared<Texture>(n, n, std::move(px));
  }();
  return t;
}

// Textures still in use live on, but the next Load of their path makes a separate one.
void Texture::ClearCache() { Cache().clear(); }

void Texture::Resize(int width, int height) {
  _width = width;
  _height = height;
  _rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  MarkDirty();
}

void Texture::Bind() {
  if (_context != RenderSystem::contextGeneration()) {  // made under a context that is gone
    _gl = 0;
    // _version starts at 1, so 0 forces the upload below.
    _uploaded = 0;
    _context = RenderSystem::contextGeneration();
  }
  if (!_gl) glGenTextures(1, &_gl);
  glBindTexture(GL_TEXTURE_2D, _gl);
  if (_uploaded != _version) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, _width, _height, 0, GL_RGBA, GL_UNSIGNED_BYTE, _rgba.data());
    // Filter and wrap are set only along with an upload: after changing filterPoint or repeat on a
    // texture already bound, call MarkDirty.
    GLint filter = filterPoint ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    _uploaded = _version;
  }
}

}  // namespace engine
