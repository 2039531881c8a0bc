#pragma once
#include <optional>
#include <string>

#include "core/jet/Jet.h"

namespace core {

// Text that may also be an empty reference (no text at all), which is a different value from the empty text
// "". Modelled as std::optional<std::string>: std::nullopt is the empty reference.
using NullableText = std::optional<std::string>;

extern template class Jet<NullableText>;

// A reactive text, starting as the empty reference. Equal by content; the empty reference equals only itself,
// so setting "" over it is a change. Its text form is the text, or "" for the empty reference.
class StringJet final : public Jet<NullableText> {
 public:
  using Jet::Jet;
  explicit StringJet(const char* text) : Jet(NullableText(text)) {}
  // The text, or "" for the empty reference.
  const std::string& Text() const;
  bool IsNull() const { return !_value.has_value(); }
};

}  // namespace core
