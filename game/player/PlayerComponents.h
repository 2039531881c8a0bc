#pragma once
// Registers the weapon and attack components for templates.
namespace game {
void RegisterWeaponComponents();
}
