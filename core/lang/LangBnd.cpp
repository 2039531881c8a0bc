/*
 * Pushes a key's localised text to a sink at start and on each language change.
 */
#include "core/lang/LangBnd.h"

#include "core/lang/TextCase.h"

namespace core {

void LangBnd::Start() {
  // The listener captures this, which holds because the class cannot be copied and its destructor
  // ends the subscription.
  if (!_subscription.Active()) _subscription = LangConverter::SubscribeLanguageChanged([this] { Refresh(); });
  Refresh();
}

void LangBnd::Refresh() {
  if (_sink) _sink(Text());
}

std::string LangBnd::Text() const {
  std::string text = LangConverter::Localized(LangKey);
  return Type == WordType::ToUpper ? TextCase::ToUpper(text) : text;
}

}  // namespace core
