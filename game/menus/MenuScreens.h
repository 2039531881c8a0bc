#pragma once
// What the menu's screens share: whether a screen of the menu is built (its gist type is registered
// and its template exists), the short "coming" box for those that are not, and the hooks through
// which the armory answers the back key and the top panel's weapon slots (the armory implements
// ArmoryLink; the menu never needs its headers).
#include <string>

namespace core {
class BaseGist;
}

namespace game {

// Implemented by the armory's screen (AmmunitionSelectGist) so the menu reaches it by type name.
class ArmoryLink {
 public:
  virtual ~ArmoryLink() = default;
  // What the back key does on the armory.
  virtual void Back() = 0;
  // Opens the weapon sub-screen with slot 2 (isSecond) or slot 1 selected for editing.
  virtual void OpenWeaponSlot(bool isSecond) = 0;
};

namespace MenuScreens {

// True when `gistType` can be created in the current scope: its component is registered and the
// template of its path exists.
bool IsBuilt(const std::string& gistType);
// The short message box saying that the screen is coming (logged with the screen's name).
void ShowComing(const std::string& gistType);
// Switches `parent` to the state `gistType` when it is built; otherwise the coming box. True when
// switched.
bool SwitchOrComing(core::BaseGist& parent, const std::string& gistType);
// The registered gist of that type when it exists and is shown; never creates one.
core::BaseGist* ShownGist(const std::string& gistType);

}  // namespace MenuScreens
}  // namespace game
