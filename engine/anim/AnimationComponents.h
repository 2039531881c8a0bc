#pragma once
// Registers "Animator" ({"controller": "Animations/Controllers/Zombie", "speed": 1}) and "Animation"
// ({"clips": ["Animations/Camera/CameraRun", ...], "defaultClip": "CameraRun", "playAutomatically": true})
// with the template loader. main() and tools call it once at start-up.
namespace engine {
void RegisterAnimationComponents();
}  // namespace engine
