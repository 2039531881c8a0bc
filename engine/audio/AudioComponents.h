#pragma once
// Registers "AudioSource" ({"clip": "Sounds/Shots/Pistol", "volume": 1, "pitch": 1, "loop": false, "mute":
// false, "playOnAwake": false, "panStereo": 0, "output": "Mixers/MasterMixer/Music"}) and
// "AudioLowPassFilter"
// ({"cutoffFrequency": 5000}) with the template loader. main() and tools call it once at start-up.
namespace engine {
void RegisterAudioComponents();
}  // namespace engine
