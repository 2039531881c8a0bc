#pragma once
// The audio device and the per-frame audio update. The device opens on first use: a real output
// device in windowed and offscreen runs; in headless runs a loopback device that renders exactly the
// frames' real time into memory (so tests can check what was played), or none. When no device can
// be opened the game goes on silently (logged once).
#include <string>
#include <vector>

namespace engine {

class AudioSource;

// Auto (for Init): Loopback in headless runs, Output otherwise. None: silent on purpose.
enum class AudioDeviceKind { None, Output, Loopback, Auto };

namespace Audio {

// Opens the device now (otherwise the first source does, with Auto). None runs silently; call
// Shutdown first to change the kind of a device already open.
void Init(AudioDeviceKind kind = AudioDeviceKind::Auto);
// Closes the device (sources go silent; a later Init opens it again).
void Shutdown();
AudioDeviceKind deviceKind();
bool hasDevice();
int sampleRate();  // of the loopback device

float masterVolume();
void SetMasterVolume(float volume);

// Loopback capture: from StartCapture on, the loopback device mixes the frames' real time and keeps
// the stereo frames (interleaved float, left then right) until TakeCapture. Without a capture running
// nothing is mixed (headless runs stay cheap); playback state still follows the frames.
void StartCapture();
std::vector<float> TakeCapture();
// Writes stereo float samples as a 16-bit WAV file (for listening to a test's output).
bool WriteWav(const std::string& path, const std::vector<float>& stereo, int sampleRate);

// One step of the audio update: mixer transitions, source parameters, loopback rendering, playback
// positions. The engine calls it at the start of every frame with the frame's real seconds.
void Update(float realSeconds);

// Source registry (AudioSource calls these).
void Register(AudioSource& s);
void Unregister(AudioSource& s);

}  // namespace Audio
}  // namespace engine
