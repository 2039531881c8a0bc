#pragma once
// Internal to engine/audio: the OpenAL device behind the sources. Every call is safe without a
// device (it then does nothing and returns 0).
namespace engine {
class AudioClip;
namespace AudioBackend {
bool Active();
unsigned NewVoice();  // an OpenAL source, 0 when none can be had
void FreeVoice(unsigned voice);
unsigned BufferOf(const AudioClip& clip);
void FreeBuffer(unsigned buffer);
// Starts `clip` on `voice` from `offset` seconds.
void Start(unsigned voice, const AudioClip& clip, bool loop, float offset);
void Stop(unsigned voice);
void Pause(unsigned voice, bool paused);
// gain 0..; pitch > 0; pan -1..1; cutoff in Hz (>= 22000: no filter).
void Set(unsigned voice, float gain, float pitch, float pan, float cutoff, bool loop);
}  // namespace AudioBackend
}  // namespace engine
