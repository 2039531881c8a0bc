#pragma once
// The bestiary card of one enemy kind: its name, what it does and how to beat it, localized from the
// kind's name ("Hunter", "HunterDesc", "HunterTip"). Shown in the bestiary and when a kind is met
// for the first time in a run.
#include <string>

#include "core/gist/BaseGist.h"
#include "core/jet/StringJet.h"
#include "game/data/EFieldObject.h"

namespace game {

class BestiariumItemContext final : public core::BaseItemContext {
 public:
  core::StringJet ObjectIdentifier;
  core::StringJet Title;
  core::StringJet Description;
  core::StringJet Tip;

  // Fills the card with the kind `obj`.
  void Init(EFieldObject obj);
  // The name of the card's scene object.
  std::string GetName() const;

  static void Describe(engine::meta::Members<BestiariumItemContext>& m) {
    using T = BestiariumItemContext;
    m.Field("ObjectIdentifier", &T::ObjectIdentifier);
    m.Field("Title", &T::Title);
    m.Field("Description", &T::Description);
    m.Field("Tip", &T::Tip);
  }
};

}  // namespace game
