#pragma once
// An RGBA8 image kept in memory (so headless runs know sizes and pixels) and uploaded to the GPU on
// first draw. Shared through std::shared_ptr; textures loaded by path are cached.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/meta/TypeInfo.h"

namespace engine {

class Texture {
 public:
  Texture(int width, int height, std::vector<uint8_t> rgba);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // The PNG at the resource path (assets/Resources/<path>.png), cached; null (and an error naming
  // the path) when missing or unreadable.
  static std::shared_ptr<Texture> Load(std::string_view path);
  static std::shared_ptr<Texture> FromFile(const std::string& file);
  // One white pixel: untextured materials and interface images draw with it.
  static const std::shared_ptr<Texture>& White();
  // A soft white disc fading to transparent at its rim (the default particle image).
  static const std::shared_ptr<Texture>& SoftDisc();
  static void ClearCache();

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<uint8_t>& pixels() const { return _rgba; }
  // Changing pixels: edit through this, then MarkDirty so the GPU copy is refreshed.
  std::vector<uint8_t>& mutablePixels() { return _rgba; }
  void MarkDirty() { ++_version; }
  void Resize(int width, int height);  // keeps nothing; clears to transparent
  bool filterPoint = false;            // nearest-neighbour sampling (pixel art); linear otherwise
  bool repeat = false;                 // wrap mode: repeat instead of clamp
  std::string name;

  // Renderer internals: binds the GPU copy (uploading it when new or changed) to the active unit.
  void Bind();

 private:
  int _width, _height;
  std::vector<uint8_t> _rgba;
  uint32_t _version = 1;
  uint32_t _uploaded = 0;
  unsigned _gl = 0;
  uint32_t _context = 0;  // RenderSystem::contextGeneration() of _gl
};

// In template fields a texture is the path of its PNG.
void MetaToJson(meta::Json& out, const std::shared_ptr<Texture>& value);
void MetaFromJson(const meta::Json& in, std::shared_ptr<Texture>& value);

}  // namespace engine
