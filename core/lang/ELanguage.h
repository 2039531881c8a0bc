#pragma once
// The languages of the game's texts. Stored as its integer value in the settings record.

namespace core {

enum class ELanguage { English = 0, Russian = 1, Spanish = 2 };

// The member name ("English", "Russian", "Spanish"); nullptr for a value outside the enumeration.
const char* ELanguageName(ELanguage language);

}  // namespace core
