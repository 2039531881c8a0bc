#pragma once
// Registers the sound components for templates.
namespace game {
void RegisterSoundComponents();
}
