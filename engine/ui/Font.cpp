/*
 * Loads a TrueType font with stb_truetype and packs glyph bitmaps into one square texture, row by
 * row from a moving pen. Each glyph is rasterised on its first request and then served from a
 * cache keyed by size and code point. When the texture is full, texture, cache and pen are reset
 * together and the generation rises, so holders of old coordinates must fetch them again. Without
 * a loaded font the queries return fallbacks.
 */
#include "engine/ui/Font.h"

#include <stb/stb_truetype.h>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
constexpr int kAtlasSize = 1024;
stbtt_fontinfo* Info(void* p) { return static_cast<stbtt_fontinfo*>(p); }
}  // namespace

// The cast is needed, as deleting through a void pointer is undefined; a null pointer is harmless
// here.
Font::~Font() { delete Info(_info); }

std::unique_ptr<Font> Font::FromFile(const std::string& file) {
  std::unique_ptr<Font> f(new Font());
  // The atlas is set up before the file is read, so even a font that fails to load has a texture
  // with its white texel.
  f->_atlas = std::make_shared<Texture>(kAtlasSize, kAtlasSize, std::vector<uint8_t>());
  f->_atlas->name = "FontAtlas";
  f->ResetAtlas();
  std::ifstream in(file, std::ios::binary);
  if (!in) return f;
  // stb_truetype keeps a pointer into these bytes, so _data must stay unchanged for as long as
  // _info is used.
  f->_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  auto* info = new stbtt_fontinfo();
  if (!stbtt_InitFont(info, f->_data.data(), stbtt_GetFontOffsetForIndex(f->_data.data(), 0))) {
    delete info;
    return f;
  }
  f->_info = info;
  return f;
}

Font& Font::Default() {
  // The initialiser runs once, on the first call, so a missing font is looked up and logged a
  // single time.
  static std::unique_ptr<Font> font = [] {
    auto path = Resources::Locate("Fonts/DejaVuSans.ttf");
    std::string file = path.empty() ? "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" : path.string();
    auto f = FromFile(file);
    if (!f->valid()) Log::Error("Font: cannot read " + file + "; texts will not show");
    return f;
  }();
  return *font;
}

void Font::ResetAtlas() {
  auto& px = _atlas->mutablePixels();
  px.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  // All texels are white with zero alpha; glyphs write only alpha, and the text's colour comes
  // from tinting.
  for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
  px[3] = 255;  // texel (0, 0) stays white and opaque; glyphs start at (1, 1)
  _atlas->MarkDirty();
  _glyphs.clear();
  _penX = _penY = 1;
  _rowH = 0;
  ++_generation;
}

glm::vec4 Font::WhiteUv() {
  // Half a texel is the centre of texel (0, 0). With all four coordinates equal, a whole quad
  // samples that one point.
  const float c = 0.5f / kAtlasSize;
  return {c, c, c, c};
}

float Font::Scale(int px) const {
  return _info ? stbtt_ScaleForPixelHeight(Info(_info), static_cast<float>(px)) : 0;
}

float Font::Ascent(int px) const {
  if (!_info) return 0;
  int a, d, g;
  stbtt_GetFontVMetrics(Info(_info), &a, &d, &g);
  return a * Scale(px);
}
float Font::Descent(int px) const {
  if (!_info) return 0;
  int a, d, g;
  stbtt_GetFontVMetrics(Info(_info), &a, &d, &g);
  return d * Scale(px);
}
float Font::LineHeight(int px) const {
  // A font that failed to load still gives px, so lines keep their spacing.
  if (!_info) return static_cast<float>(px);
  int a, d, g;
  stbtt_GetFontVMetrics(Info(_info), &a, &d, &g);
  // The descent is negative, so subtracting it adds: 1900, -500 and a gap of 0 make 2400 font
  // units before scaling.
  return (a - d + g) * Scale(px);
}
float Font::Kerning(int px, uint32_t a, uint32_t b) const {
  return _info ? stbtt_GetCodepointKernAdvance(Info(_info), static_cast<int>(a), static_cast<int>(b)) *
                     Scale(px)
               : 0;
}
bool Font::HasGlyph(uint32_t cp) const {
  return _info && stbtt_FindGlyphIndex(Info(_info), static_cast<int>(cp)) != 0;
}

// The reference stays valid while other glyphs are added, as map nodes do not move, but a reset of
// the atlas destroys it. Copy what is needed before asking for another glyph.
const Glyph& Font::GetGlyph(uint32_t cp, int px) {
  static const Glyph none{};
  if (!_info || px <= 0) return none;
  px = std::min(px, 256);
  // The size fills the upper 32 bits and the code point the lower. Sizes above 256 were capped
  // first, so they share the entries of 256.
  uint64_t key = (static_cast<uint64_t>(px) << 32) | cp;
  if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
  stbtt_fontinfo* info = Info(_info);
  // The key keeps the requested code point, so the substitute is normally cached under it and this
  // lookup is not repeated.
  if (cp != ' ' && !HasGlyph(cp)) cp = HasGlyph(0xFFFD) ? 0xFFFD : '?';
  float scale = Scale(px);
  Glyph g;
  int adv = 0, lsb = 0;
  stbtt_GetCodepointHMetrics(info, static_cast<int>(cp), &adv, &lsb);
  g.advance = adv * scale;
  int ix0, iy0, ix1, iy1;
  stbtt_GetCodepointBitmapBox(info, static_cast<int>(cp), scale, scale, &ix0, &iy0, &ix1, &iy1);
  int w = ix1 - ix0, h = iy1 - iy0;
  if (w > 0 && h > 0) {
    // A row is as high as its tallest glyph. With the pen at 1000, a bitmap 30 wide would reach
    // 1031, so it moves to a new row.
    if (_penX + w + 1 >= kAtlasSize) {
      _penX = 1;
      _penY += _rowH + 1;
      _rowH = 0;
    }
    if (_penY + h + 1 >= kAtlasSize) {  // full: start again (texts re-request their glyphs)
      ResetAtlas();
      // Starts over because the reset moved the pen and emptied the cache.
      return GetGlyph(cp, px);
    }
    std::vector<unsigned char> bmp(static_cast<size_t>(w) * h);
    stbtt_MakeCodepointBitmap(info, bmp.data(), w, h, w, scale, scale, static_cast<int>(cp));
    auto& pixels = _atlas->mutablePixels();
    // Atlas rows go bottom-up like every texture; the bitmap's first row is its top.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // For a bitmap 10 high, row 0 goes to _penY + 9 and row 9 to _penY.
        int ty = _penY + (h - 1 - y);
        pixels[(static_cast<size_t>(ty) * kAtlasSize + _penX + x) * 4 + 3] = bmp[y * w + x];
      }
    _atlas->MarkDirty();
    float s = static_cast<float>(kAtlasSize);
    g.uv = {_penX / s, _penY / s, (_penX + w) / s, (_penY + h) / s};
    g.x0 = static_cast<float>(ix0);
    g.x1 = static_cast<float>(ix1);
    // stb_truetype measures y downwards from the baseline, so signs and corners swap: a box from
    // -12 to 3 becomes y0 = -3 and y1 = 12.
    g.y0 = static_cast<float>(-iy1);
    g.y1 = static_cast<float>(-iy0);
    g.empty = false;
    // The extra texel is a gap that keeps texture filtering from picking up the neighbouring
    // glyph.
    _penX += w + 1;
    _rowH = std::max(_rowH, h);
  }
  // Glyphs without a bitmap, such as the space, are cached too, with just their advance.
  return _glyphs.emplace(key, g).first->second;
}

std::vector<uint32_t> DecodeUtf8(const std::string& s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the sequence length, and 0 marks a byte that cannot start one. E2 82 AC
    // has length 3: its payload 2 grows to 130 and then to 8364, which is U+20AC.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < n; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Skips only the lead byte, so a valid character right after a broken sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += n;
  }
  return out;
}

}  // namespace engine
