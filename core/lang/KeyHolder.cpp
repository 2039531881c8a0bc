/*
 * Resolves a key to text on demand through LangConverter, so each conversion throws
 * std::logic_error until a language function is installed.
 */
#include "core/lang/KeyHolder.h"

#include "core/lang/LangConverter.h"
#include "core/lang/TextCase.h"

namespace core {

std::string KeyHolder::ToString() const { return LangConverter::Localized(Key); }

std::string KeyHolder::ToUpper() const { return TextCase::ToUpper(ToString()); }

std::string KeyHolder::ToLower() const { return TextCase::ToLower(ToString()); }

}  // namespace core
