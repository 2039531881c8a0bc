#pragma once
// Registers the armory's screens, item views and layout helpers for templates.
namespace game {
void RegisterArmoryScreens();
}  // namespace game
