#pragma once
// A TrueType font (DejaVu Sans by default) rasterised on demand into one glyph atlas texture, per
// pixel size. Works headless (the atlas is an ordinary in-memory Texture). Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

class Texture;

struct Glyph {
  float advance = 0;     // pixels to the next pen position
  float x0 = 0, y0 = 0;  // bitmap corner offsets from the pen on the baseline (y up)
  float x1 = 0, y1 = 0;
  glm::vec4 uv{0.0f};  // u0, v0, u1, v1 in the atlas
  bool empty = true;   // nothing to draw (space)
};

class Font {
 public:
  ~Font();
  // The game's font: Resources "Fonts/DejaVuSans.ttf", else the system's DejaVu Sans. Never null: a
  // font that cannot be read draws nothing and measures zero (the error is logged once).
  static Font& Default();
  static std::unique_ptr<Font> FromFile(const std::string& file);

  // Metrics for a pixel size.
  float Ascent(int pixelSize) const;
  float Descent(int pixelSize) const;  // negative
  float LineHeight(int pixelSize) const;
  float Kerning(int pixelSize, uint32_t a, uint32_t b) const;
  // The glyph of a code point at a pixel size, rasterised into the atlas on first use.
  const Glyph& GetGlyph(uint32_t codepoint, int pixelSize);
  bool HasGlyph(uint32_t codepoint) const;
  const std::shared_ptr<Texture>& atlas() const { return _atlas; }
  // Texture coordinates of an always-white texel of the atlas: plain-colour interface graphics draw
  // with it, so they share draw calls with the texts.
  static glm::vec4 WhiteUv();
  // Bumped when the atlas was cleared (every cached uv is stale; texts rebuild).
  uint32_t atlasGeneration() const { return _generation; }
  bool valid() const { return _info != nullptr; }

 private:
  Font() = default;
  float Scale(int px) const;
  void ResetAtlas();
  std::vector<unsigned char> _data;
  void* _info = nullptr;  // stbtt_fontinfo
  std::shared_ptr<Texture> _atlas;
  std::map<uint64_t, Glyph> _glyphs;
  int _penX = 1, _penY = 1, _rowH = 0;
  uint32_t _generation = 1;
};

// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(const std::string& text);

}  // namespace engine
