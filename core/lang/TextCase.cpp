/*
 * Changes the case of UTF-8 text while leaving rich-text tags intact. ToUpper and ToLower share
 * the loop in Convert and differ only in the utf8proc mapping they pass. At each position the loop
 * copies a known tag whole, maps one code point, or copies one invalid byte.
 */
#include "core/lang/TextCase.h"

#include <utf8proc.h>

#include <array>
#include <cstdint>

namespace core::TextCase {
namespace {

// Length of a rich-text markup tag starting at text[pos] ('<'), or 0 when it is not one.
size_t MarkupTagLength(std::string_view text, size_t pos) {
  // Names are matched case-sensitively, so "H" is a tag name and "h" is not.
  static constexpr std::array<std::string_view, 5> kNames = {"color", "size", "b", "i", "H"};
  size_t end = text.find('>', pos);
  if (end == std::string_view::npos) return 0;
  std::string_view inner = text.substr(pos + 1, end - pos - 1);
  if (!inner.empty() && inner.front() == '/') inner.remove_prefix(1);
  // A second '<' before the '>' means the first one is plain text; the inner one is tested when
  // the loop reaches it.
  if (inner.find('<') != std::string_view::npos) return 0;
  // "color=#f5f" gives "color"; without '=' the whole inner text is the name.
  std::string_view name = inner.substr(0, inner.find('='));
  for (std::string_view known : kNames) {
    // Counts both brackets: a bold tag opening at 4 and closing at 6 has length 3.
    if (name == known) return end - pos + 1;
  }
  return 0;
}

template <typename Map>
std::string Convert(std::string_view text, Map map) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    if (text[pos] == '<') {
      if (size_t tag = MarkupTagLength(text, pos); tag > 0) {
        out.append(text.substr(pos, tag));
        pos += tag;
        continue;
      }
    }
    utf8proc_int32_t cp = 0;
    auto len = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(text.data() + pos),
                                static_cast<utf8proc_ssize_t>(text.size() - pos), &cp);
    if (len <= 0) {  // not valid UTF-8: keep the byte as it is
      out.push_back(text[pos]);
      ++pos;
      continue;
    }
    std::array<utf8proc_uint8_t, 4> buf{};
    // The mapped character may need more or fewer bytes than its source, so the output grows by
    // written while pos moves by len.
    auto written = utf8proc_encode_char(map(cp), buf.data());
    out.append(reinterpret_cast<const char*>(buf.data()), static_cast<size_t>(written));
    pos += static_cast<size_t>(len);
  }
  return out;
}

}  // namespace

std::string ToUpper(std::string_view text) { return Convert(text, utf8proc_toupper); }
std::string ToLower(std::string_view text) { return Convert(text, utf8proc_tolower); }

}  // namespace core::TextCase
