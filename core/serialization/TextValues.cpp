/*
 * Converts single values between text and typed memory, choosing the conversion by the kind in the
 * type information. SetFromText reads and ToText writes; the quoted, escaped form that ToText
 * gives a string is the one SetFromText expects under TextForm::Quoted. Text that is not a valid
 * number ends in std::runtime_error.
 */
#include "core/serialization/TextValues.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "engine/meta/Json.h"

namespace core::text_values {

using engine::meta::Kind;
using engine::meta::TypeInfo;

namespace {

// A line feed is not stripped, so a number followed by one is rejected.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

[[noreturn]] void BadFormat(std::string_view text, const TypeInfo& t) {
  throw std::runtime_error("Input string was not in a correct format: \"" + std::string(text) + "\" for " +
                           t.Name());
}

std::int64_t ParseInteger(std::string_view text, const TypeInfo& t) {
  std::string_view s = Trim(text);
  // std::from_chars accepts a leading minus but no plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Comparing r.ptr with the end rejects trailing characters; without it "12a" would read as 12. A
  // number too large for 64 bits also ends here, as a format error.
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) BadFormat(text, t);
  // A byte count of 0 is taken as 4.
  int bits = (t.intBytes ? t.intBytes : 4) * 8;
  if (bits < 64) {
    // Half the size of the type's range. Four signed bytes give 2147483648, so -2147483648 to
    // 2147483647 pass; one unsigned byte gives 128, so 0 to 255 pass. 64-bit types skip this, as
    // doubling the limit would not fit in the variable.
    std::int64_t lim = std::int64_t{1} << (bits - 1);
    bool ok = t.isSigned ? (v >= -lim && v < lim) : (v >= 0 && v < 2 * lim);
    if (!ok)
      throw std::runtime_error("Value was either too large or too small: \"" + std::string(text) + "\"");
  }
  return v;
}

}  // namespace

bool IsSimple(const TypeInfo& t) {
  switch (t.kind) {
    case Kind::Bool:
    case Kind::Enum:
    case Kind::String:
    case Kind::Float:
      return true;
    case Kind::Int:
      // Other widths and unsigned integers do not count as simple, although SetFromText can read
      // them.
      return t.intBytes == 4 && t.isSigned;
    default:
      return false;
  }
}

std::string Escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A backslash before any other character, or at the very end, is kept as it is.
    if (c == '\\' && i + 1 < text.size()) {
      char n = text[i + 1];
      if (n == '\\' || n == 'n' || n == 't') {
        out += n == '\\' ? '\\' : (n == 'n' ? '\n' : '\t');
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string UpperInvariant(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Only ASCII letters change, whatever the locale, so the bytes of multi-byte UTF-8 characters
    // pass through untouched.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

void SetFromText(const TypeInfo& t, void* target, std::string_view text, TextForm form) {
  switch (t.kind) {
    case Kind::Int:
    case Kind::Enum:
      t.setInt(target, ParseInteger(text, t));
      return;
    case Kind::Bool:
      // An exact comparison without trimming: any other text, "true" included, gives false.
      t.setInt(target, text == "1" ? 1 : 0);
      return;
    case Kind::Float:
    case Kind::Double: {
      std::string_view s = Trim(text);
      if (!s.empty() && s.front() == '+') s.remove_prefix(1);
      float f = 0;
      auto r = std::from_chars(s.data(), s.data() + s.size(), f);
      if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) BadFormat(text, t);
      t.setReal(target, f);
      return;
    }
    case Kind::String: {
      std::string_view s = text;
      if (form == TextForm::Quoted) {
        // The length test catches a lone quote, which is both first and last character and would
        // make size() - 2 wrap around.
        if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
          throw std::runtime_error("Text value is not in double quotes: " + std::string(text));
        }
        s = s.substr(1, s.size() - 2);
      }
      *static_cast<std::string*>(target) = Unescape(s);
      return;
    }
    default:
      throw std::runtime_error("Not supported normalize for simple type " + t.Name());
  }
}

std::string ToText(const TypeInfo& t, const void* value) {
  switch (t.kind) {
    case Kind::Int:
    case Kind::Enum:
      return std::to_string(t.getInt(value));
    case Kind::Bool:
      return t.getInt(value) ? "1" : "0";
    case Kind::Float:
      // Narrowed to float so that the shortest text is sought in single precision: 0.1 instead of
      // 0.10000000149011612.
      return engine::meta::ShortestText(static_cast<float>(t.getReal(value)));
    case Kind::String:
      return "\"" + Escape(*static_cast<const std::string*>(value)) + "\"";
    default:
      throw std::runtime_error("Not supported normalize for simple type " + t.Name());
  }
}

}  // namespace core::text_values
