/*
 * Parses rich text into coloured characters, breaks them into lines and draws one textured quad
 * per visible glyph. Layout works in pixels at the on-screen font size, so drawing uses its widths
 * directly while the measuring methods divide by the world scale to return canvas units. Drawing
 * repeats the kerning and advances that Layout summed, and the two must stay in step for alignment
 * to hold.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/base/Color.h"
#include "engine/render/Batch2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Picks one to four bytes by the size of the code point; 0xE9, for example, becomes 0xC3 0xA9.
std::string EncodeUtf8(const std::vector<uint32_t>& cps) {
  std::string s;
  for (uint32_t c : cps) {
    if (c < 0x80)
      s += static_cast<char>(c);
    else if (c < 0x800) {
      s += static_cast<char>(0xC0 | (c >> 6));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      s += static_cast<char>(0xE0 | (c >> 12));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      s += static_cast<char>(0xF0 | (c >> 18));
      s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      s += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return s;
}

std::vector<TextChar> Text::Parse(const std::string& text, bool rich, const glm::vec4& base) {
  std::vector<TextChar> out;
  // The bottom entry is the base colour and is never popped, so back() is always valid.
  std::vector<glm::vec4> stack{base};
  auto cps = DecodeUtf8(text);
  for (size_t i = 0; i < cps.size(); ++i) {
    if (rich && cps[i] == '<') {
      // The closing bracket must lie within 40 code points of the opening one; otherwise the '<'
      // is kept as ordinary text.
      size_t end = i + 1;
      while (end < cps.size() && cps[end] != '>' && end - i < 40) ++end;
      if (end < cps.size() && cps[end] == '>') {
        std::string tag = EncodeUtf8(std::vector<uint32_t>(cps.begin() + i + 1, cps.begin() + end));
        if (tag.rfind("color=", 0) == 0) {
          std::string value = tag.substr(6);
          if (value.size() > 1 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
          Color c;
          if (Color::ParseHex(value, c)) {
            // The tag's alpha is multiplied by the base alpha, so coloured parts fade with the
            // rest: 0.5 in a text at 0.5 gives 0.25.
            stack.push_back({c.r, c.g, c.b, c.a * base.a});
            i = end;
            continue;
          }
        } else if (tag == "/color") {
          // A closing tag with nothing open is dropped from the output and leaves the base colour
          // in place.
          if (stack.size() > 1) stack.pop_back();
          i = end;
          continue;
        }
      }
    }
    out.push_back({cps[i], stack.back()});
  }
  return out;
}

Font& Text::UseFont() { return font ? *font : Font::Default(); }

// Fills lines greedily, moving the last unfinished word down when a character does not fit. There
// is always at least one line, even for empty text, and a maxWidth of 0 turns wrapping off.
std::vector<Text::Line> Text::Layout(int px, float maxWidth, const glm::vec4& base) {
  Font& f = UseFont();
  std::vector<Line> lines(1);
  auto chars = Parse(text, richText, base);
  // Kerning depends on the line's last character, so an advance holds only for the line it was
  // computed against; the first character gets none.
  auto advance = [&](const Line& l, uint32_t cp) {
    float k = l.chars.empty() ? 0 : f.Kerning(px, l.chars.back().codepoint, cp);
    return f.GetGlyph(cp, px).advance + k;
  };
  size_t lastSpace = std::string::npos;  // index in the current line
  for (auto& tc : chars) {
    Line& line = lines.back();
    if (tc.codepoint == '\n') {
      lines.emplace_back();
      lastSpace = std::string::npos;
      continue;
    }
    if (tc.codepoint == '\r') continue;
    float adv = advance(line, tc.codepoint);
    // Spaces never trigger a wrap and may hang past the edge. The half pixel absorbs small
    // rounding differences.
    if (wrap && maxWidth > 0 && line.width + adv > maxWidth + 0.5f && !line.chars.empty() &&
        tc.codepoint != ' ') {
      Line next;
      // When "ab cd" overflows at 'd', "c" moves down, "ab" stays and the space between belongs to
      // neither. With no space on the line, the word is split before the current character.
      if (lastSpace != std::string::npos) {
        next.chars.assign(line.chars.begin() + lastSpace + 1, line.chars.end());
        line.chars.resize(lastSpace);
      }
      // Adding a line may reallocate the vector, so `line` must not be used past this point; the
      // references below are fetched afresh.
      lines.push_back(std::move(next));
      lastSpace = std::string::npos;
      Line& nl = lines.back();
      nl.width = 0;
      std::vector<TextChar> keep;
      // The characters are taken out and added back one by one, so each is kerned against its new
      // predecessor as the width is summed.
      keep.swap(nl.chars);
      for (auto& k : keep) {
        nl.width += advance(nl, k.codepoint);
        nl.chars.push_back(k);
      }
      Line& prev = lines[lines.size() - 2];
      prev.width = 0;
      std::vector<TextChar> pk;
      pk.swap(prev.chars);
      for (auto& k : pk) {
        prev.width += advance(prev, k.codepoint);
        prev.chars.push_back(k);
      }
      Line& cur = lines.back();
      cur.width += advance(cur, tc.codepoint);
      cur.chars.push_back(tc);
      continue;
    }
    // Recorded before the push, so it is the index the space is about to get.
    if (tc.codepoint == ' ') lastSpace = line.chars.size();
    line.width += adv;
    line.chars.push_back(tc);
  }
  return lines;
}

void Text::Populate(UiDrawContext& ctx) {
  glm::vec4 col = DrawColor(ctx.alpha);
  if (col.a <= 0 || text.empty()) return;
  auto& rt = rectTransform();
  if (rt.worldScale.x <= 0 || rt.worldScale.y <= 0) return;  // collapsed (a hidden element): nothing to draw
  float scale = rt.worldScale.y;
  // Glyphs are requested at their on-screen size: font size 24 at scale 1.5 gives 36 pixels.
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  Font& f = UseFont();
  uint32_t gen = f.atlasGeneration();
  auto lines = Layout(px, rt.worldRect.z, col);
  // Layout itself requests glyphs and can so change the atlas. The second pass requests them all
  // again before the drawing loop reads their texture coordinates.
  if (f.atlasGeneration() != gen) lines = Layout(px, rt.worldRect.z, col);  // the atlas was refilled
  glm::vec4 r = rt.worldRect;
  float lineH = f.LineHeight(px) * lineSpacing;
  float total = lineH * lines.size();
  int a = static_cast<int>(alignment);
  // Relies on TextAnchor being listed row by row: MiddleRight is 5, giving column 2 and row 1.
  int hAlign = a % 3, vAlign = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float top = r.y + r.w;
  if (vAlign == 1)
    top = r.y + r.w * 0.5f + total * 0.5f;
  else if (vAlign == 2)
    top = r.y + total;
  Texture* atlas = f.atlas().get();
  // Extra line spacing is split evenly above and below: a line height of 30 at spacing 1.2 gives
  // 36, so 3 go above.
  float baseline = top - f.Ascent(px) - (lineH - f.LineHeight(px)) * 0.5f;
  for (auto& line : lines) {
    float x = r.x;
    if (hAlign == 1)
      x = r.x + (r.z - line.width) * 0.5f;
    else if (hAlign == 2)
      x = r.x + r.z - line.width;
    x = std::round(x);
    // Only the drawn position is rounded; baseline keeps its fraction, so rounding errors do not
    // add up over the lines.
    float y = std::round(baseline);
    uint32_t prev = 0;
    for (auto& tc : line.chars) {
      if (prev) x += f.Kerning(px, prev, tc.codepoint);
      const Glyph& g = f.GetGlyph(tc.codepoint, px);
      if (!g.empty) {
        glm::vec2 p[4] = {
            {x + g.x0, y + g.y0}, {x + g.x1, y + g.y0}, {x + g.x1, y + g.y1}, {x + g.x0, y + g.y1}};
        glm::vec2 uv[4] = {{g.uv.x, g.uv.y}, {g.uv.z, g.uv.y}, {g.uv.z, g.uv.w}, {g.uv.x, g.uv.w}};
        ctx.batch.Quad(atlas, p, uv, tc.color, ctx.clip);
      }
      // Empty glyphs such as spaces draw nothing but still move the pen.
      x += g.advance;
      prev = tc.codepoint;
    }
    baseline -= lineH;
  }
}

float Text::preferredWidth() {
  auto& rt = rectTransform();
  float scale = rt.worldScale.x > 0 ? rt.worldScale.x : 1;
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  float w = 0;
  // Width 0 disables wrapping, so only newlines in the text break lines; the colour has no effect
  // on the measurement.
  for (auto& l : Layout(px, 0, color)) w = std::max(w, l.width);
  return w / scale;
}

float Text::preferredHeight() {
  auto& rt = rectTransform();
  float scale = rt.worldScale.y > 0 ? rt.worldScale.y : 1;
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  auto lines = Layout(px, rt.worldRect.z, color);
  // Converts pixels back to canvas units: three lines of 36 at scale 1.5 need 72.
  return UseFont().LineHeight(px) * lineSpacing * lines.size() / scale;
}

// Returns the text without its colour tags and without the spaces dropped at wraps.
std::vector<std::string> Text::Lines() {
  auto& rt = rectTransform();
  float scale = rt.worldScale.y > 0 ? rt.worldScale.y : 1;
  int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
  std::vector<std::string> out;
  for (auto& l : Layout(px, rt.worldRect.z, color)) {
    std::vector<uint32_t> cps;
    for (auto& c : l.chars) cps.push_back(c.codepoint);
    out.push_back(EncodeUtf8(cps));
  }
  return out;
}

}  // namespace engine
