/*
 * Derives the card's identifier and its three localization keys from the enum name of the kind, so
 * a changed enum name needs matching keys in the language data.
 */
#include "game/screens/BestiariumItemContext.h"

#include "core/lang/LangConverter.h"
#include "engine/scene/GameObject.h"

namespace game {

void BestiariumItemContext::Init(EFieldObject obj) {
  const std::string n = engine::meta::EnumName(obj);
  ObjectIdentifier.Set(n);
  Title.Set(core::LangConverter::Localized(n));
  Description.Set(core::LangConverter::Localized(n + "Desc"));
  Tip.Set(core::LangConverter::Localized(n + "Tip"));
}

std::string BestiariumItemContext::GetName() const { return gameObject().name(); }

}  // namespace game
