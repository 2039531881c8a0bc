#pragma once
// A text in its rectangle: UTF-8, DejaVu Sans, a size in canvas units, a colour, one of nine
// alignments, word wrapping and simple rich text: <color=#rgb|#rrggbb|#rrggbbaa>...</color> (nested),
// other tags are shown as written.
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

class Font;

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
DL_ENUM_NAMES(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
              LowerLeft, LowerCenter, LowerRight)

// One character with its colour after rich-text parsing.
struct TextChar {
  uint32_t codepoint;
  glm::vec4 color;
};

class Text : public Graphic {
 public:
  std::string TypeName() const override { return "Text"; }
  std::string text;
  float fontSize = 24.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1.0f;
  Font* font = nullptr;  // null: Font::Default()
  static void Describe(meta::Members<Text>& m) {
    m.Base<Graphic>();
    m.Field("text", &Text::text);
    m.Field("fontSize", &Text::fontSize);
    m.Field("alignment", &Text::alignment);
    m.Field("richText", &Text::richText);
    m.Field("wrap", &Text::wrap);
    m.Field("lineSpacing", &Text::lineSpacing);
  }

  void Populate(UiDrawContext& ctx) override;
  // Size the whole text needs, in canvas units, unwrapped (width) / wrapped to the rectangle (height).
  float preferredWidth();
  float preferredHeight();
  // The lines as laid out for the current rectangle (for tests and measuring).
  std::vector<std::string> Lines();

  // Rich-text parsing: characters with colours (base colour where no tag applies).
  static std::vector<TextChar> Parse(const std::string& text, bool rich, const glm::vec4& base);

 private:
  struct Line {
    std::vector<TextChar> chars;
    float width = 0;
  };
  std::vector<Line> Layout(int pixelSize, float maxWidth, const glm::vec4& base);
  Font& UseFont();
};

std::string EncodeUtf8(const std::vector<uint32_t>& codepoints);

}  // namespace engine
