#pragma once
// engine::Color: the one colour type of the engine and the game (render materials, lights, cameras,
// interface graphics, reactive colours): four floats (red, green, blue, alpha), each normally in 0..1.
// It is a glm::vec4, so it mixes with vector arithmetic and the renderer's uniforms; in templates it is
// written "#rrggbb(aa)" or [r, g, b(, a)] (engine/meta/ColorMeta.h).
#include <cstddef>
#include <glm/vec4.hpp>
#include <string_view>

namespace engine {

struct Color : glm::vec4 {
  // Opaque black.
  constexpr Color() : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f) {}
  constexpr Color(float red, float green, float blue, float alpha = 1.0f)
      : glm::vec4(red, green, blue, alpha) {}
  // The same value in every channel, alpha included (Color(1) is opaque white).
  constexpr explicit Color(float all) : glm::vec4(all) {}
  constexpr Color(const glm::vec4& v) : glm::vec4(v) {}  // NOLINT: a vector result reads as a colour

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // Parses "#rrggbb", "#rrggbbaa" or "#rgb" (hexadecimal digits in either case; the '#' is required). Alpha
  // is 1 when not given. On success stores the colour in `out` and returns true; otherwise leaves `out`
  // alone.
  static constexpr bool ParseHex(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#') return false;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return false;
    int digits[8] = {};
    for (std::size_t i = 0; i < text.size(); ++i) {
      char c = text[i];
      if (c >= '0' && c <= '9')
        digits[i] = c - '0';
      else if (c >= 'a' && c <= 'f')
        digits[i] = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        digits[i] = c - 'A' + 10;
      else
        return false;
    }
    float ch[4] = {0, 0, 0, 1};
    if (text.size() == 3) {
      for (int i = 0; i < 3; ++i) ch[i] = static_cast<float>(digits[i] * 17) / 255.0f;
    } else {
      for (std::size_t i = 0; i < text.size() / 2; ++i)
        ch[i] = static_cast<float>(digits[2 * i] * 16 + digits[2 * i + 1]) / 255.0f;
    }
    out = Color{ch[0], ch[1], ch[2], ch[3]};
    return true;
  }
};

}  // namespace engine
