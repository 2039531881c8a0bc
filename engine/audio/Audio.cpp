/*
 * Owns the OpenAL device and context, the list of registered sources and a pool of reusable
 * voices, all in one shared state. Unless Init ran earlier, the first source to register opens the
 * device. A callback at the engine's frame start then drives Update: mixers move first, sources
 * refresh their settings, the loopback device renders if a capture runs, and playback advances
 * last. The AudioBackend functions make the OpenAL calls on voices and buffers; without a device
 * they do nothing or return 0.
 */
#include "engine/audio/Audio.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"

namespace engine {
namespace {

struct State {
  AudioDeviceKind kind = AudioDeviceKind::None;
  // Set by the first attempt to open, even a failed one, so a machine without sound is not probed
  // again for each source.
  bool tried = false;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  int rate = 44100;
  bool efx = false;
  float master = 1;
  std::vector<AudioSource*> sources;
  std::vector<unsigned> freeVoices;
  int voiceCount = 0;
  std::vector<unsigned> filters;  // per voice index? kept by voice id
  std::weak_ptr<char> engineToken;
  bool capturing = false;
  std::vector<float> capture;
  double renderDebt = 0;
  // EFX entry points.
  LPALGENFILTERS genFilters = nullptr;
  LPALDELETEFILTERS deleteFilters = nullptr;
  LPALFILTERI filteri = nullptr;
  LPALFILTERF filterf = nullptr;
  // Loopback entry points.
  LPALCLOOPBACKOPENDEVICESOFT loopbackOpen = nullptr;
  LPALCISRENDERFORMATSUPPORTEDSOFT formatSupported = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  std::vector<std::pair<unsigned, unsigned>> voiceFilters;  // voice -> filter
};

// Allocated once and never deleted, so the exit handler and late destructors still find it
// whatever the order of static destruction.
State& S() {
  static auto* s = new State();
  return *s;
}

constexpr int kMaxVoices = 128;

// The callback holds the only lasting token. When an engine drops its callbacks the token expires,
// and the next call attaches to the engine then current; while it lives, further calls add
// nothing, so Update is not run twice a frame.
void EnsureAttached() {
  auto& s = S();
  if (!s.engineToken.expired()) return;
  Engine* engine = Engine::Current();
  if (!engine) return;
  auto token = std::make_shared<char>(0);
  s.engineToken = token;
  engine->AddBeginFrame([token] { Audio::Update(Time::unscaledDeltaTime); });
}

void LoadEfx() {
  auto& s = S();
  s.efx = alcIsExtensionPresent(s.device, "ALC_EXT_EFX") == ALC_TRUE;
  if (!s.efx) return;
  s.genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
  s.deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
  s.filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
  s.filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
  s.efx = s.genFilters && s.deleteFilters && s.filteri && s.filterf;
}

bool OpenLoopback() {
  auto& s = S();
  if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return false;
  s.loopbackOpen =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  s.formatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
      alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  s.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!s.loopbackOpen || !s.formatSupported || !s.render) return false;
  s.device = s.loopbackOpen(nullptr);
  if (!s.device) return false;
  if (!s.formatSupported(s.device, s.rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    alcCloseDevice(s.device);
    s.device = nullptr;
    return false;
  }
  ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                    ALC_STEREO_SOFT,
                    ALC_FORMAT_TYPE_SOFT,
                    ALC_FLOAT_SOFT,
                    ALC_FREQUENCY,
                    s.rate,
                    0};
  s.context = alcCreateContext(s.device, attrs);
  if (!s.context) {
    alcCloseDevice(s.device);
    s.device = nullptr;
    return false;
  }
  return true;
}

bool OpenOutput() {
  auto& s = S();
  s.device = alcOpenDevice(nullptr);
  if (!s.device) return false;
  s.context = alcCreateContext(s.device, nullptr);
  if (!s.context) {
    alcCloseDevice(s.device);
    s.device = nullptr;
    return false;
  }
  return true;
}

void EnsureDevice() {
  auto& s = S();
  // Comes before the test of tried because a new engine needs the callback even when the device is
  // already open.
  EnsureAttached();
  if (s.tried) return;
  Audio::Init();
}

}  // namespace

namespace Audio {

void Init(AudioDeviceKind kind) {
  auto& s = S();
  EnsureAttached();
  if (s.tried) return;
  s.tried = true;
  if (kind == AudioDeviceKind::None) {
    s.kind = AudioDeviceKind::None;
    return;
  }
  if (kind == AudioDeviceKind::Auto)
    kind = Application::IsHeadless() ? AudioDeviceKind::Loopback : AudioDeviceKind::Output;
  bool ok = kind == AudioDeviceKind::Loopback ? OpenLoopback() : OpenOutput();
  if (!ok) {
    Log::Warning(kind == AudioDeviceKind::Loopback ? "Audio: no loopback device; sound is off"
                                                   : "Audio: no output device could be opened; sound is off");
    s.kind = AudioDeviceKind::None;
    return;
  }
  alcMakeContextCurrent(s.context);
  s.kind = kind;
  static bool atExit = false;
  if (!atExit) {
    atExit = true;
    std::atexit([] { Audio::Shutdown(); });
  }
  // Must follow alcMakeContextCurrent, since the entry points are looked up through the current
  // context.
  LoadEfx();
  // Turns off loss by distance; a voice's position then only serves to pan it.
  alDistanceModel(AL_NONE);
  if (!s.efx) Log::Info("Audio: the device has no EFX filters; low-pass filters are not heard");
}

void Shutdown() {
  auto& s = S();
  // Loops over a copy so that Stop may change the list. Sources stop while the device still
  // exists, as FreeVoice ignores voices once it is gone.
  for (AudioSource* src : std::vector<AudioSource*>(s.sources)) src->Stop();
  if (s.device) {
    for (auto& [v, f] : s.voiceFilters) s.deleteFilters(1, &f);
    s.voiceFilters.clear();
    for (unsigned v : s.freeVoices) alDeleteSources(1, &v);
    s.freeVoices.clear();
    s.voiceCount = 0;
    AudioClip::ClearCache();  // buffers belong to the context
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
  }
  s.device = nullptr;
  s.context = nullptr;
  s.kind = AudioDeviceKind::None;
  s.tried = false;
  s.capture.clear();
  s.capturing = false;
}

AudioDeviceKind deviceKind() { return S().kind; }
bool hasDevice() { return S().device != nullptr; }
int sampleRate() { return S().rate; }
float masterVolume() { return S().master; }
// Negative values become 0; there is no upper limit. AudioBackend::Set does not apply this volume,
// so a gain passed there must already include it.
void SetMasterVolume(float v) { S().master = std::max(v, 0.0f); }

void StartCapture() {
  S().capturing = true;
  S().capture.clear();
}

std::vector<float> TakeCapture() {
  std::vector<float> out;
  out.swap(S().capture);
  return out;
}

bool WriteWav(const std::string& path, const std::vector<float>& stereo, int rate) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(stereo.size() * 2);
  f.write("RIFF", 4);
  // Counts what follows this field: 36 more header bytes plus the samples. Two stereo frames are 4
  // floats, so bytes is 8 and this is 44.
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(2);
  u32(rate);
  u32(rate * 4);
  u16(4);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (float x : stereo) {
    // Scaling by 32767 keeps both ends within 16 bits: 2.0 is clamped and gives 32767, -1 gives
    // -32767, 0.5 gives 16384.
    auto v = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767));
    u16(static_cast<uint16_t>(v));
  }
  return static_cast<bool>(f);
}

void Update(float realSeconds) {
  auto& s = S();
  AudioMixer::UpdateAll(realSeconds);
  for (AudioSource* src : s.sources) src->Refresh();
  // The loopback device mixes only while a capture runs: headless simulations pay nothing for sound.
  if (s.kind == AudioDeviceKind::Loopback && s.render && s.capturing && realSeconds > 0) {
    // Whole frames are rendered and the fraction is carried over, so a capture does not drift from
    // real time. At 44100 Hz a step of 1/64 s is 689.0625 frames: 689 are rendered, and the 16th
    // such step yields 690.
    s.renderDebt += realSeconds * s.rate;
    int frames = static_cast<int>(s.renderDebt);
    s.renderDebt -= frames;
    if (frames > 0) {
      std::vector<float> buf(static_cast<size_t>(frames) * 2);
      s.render(s.device, buf.data(), frames);
      if (s.capturing) s.capture.insert(s.capture.end(), buf.begin(), buf.end());
    }
  }
  for (AudioSource* src : std::vector<AudioSource*>(s.sources)) src->Advance(realSeconds);
}

void Register(AudioSource& src) {
  EnsureDevice();
  S().sources.push_back(&src);
}

void Unregister(AudioSource& src) {
  auto& v = S().sources;
  v.erase(std::remove(v.begin(), v.end(), &src), v.end());
}

}  // namespace Audio

namespace AudioBackend {

bool Active() { return S().device != nullptr; }

// Returns 0 when no voice can be had, which the functions taking a voice ignore. A reused voice
// keeps its former gain, pitch and filter until Set is called.
unsigned NewVoice() {
  auto& s = S();
  if (!s.device) return 0;
  if (!s.freeVoices.empty()) {
    unsigned v = s.freeVoices.back();
    s.freeVoices.pop_back();
    return v;
  }
  if (s.voiceCount >= kMaxVoices) return 0;  // out of voices: this sound is not heard
  ALuint v = 0;
  alGenSources(1, &v);
  if (alGetError() != AL_NO_ERROR || !v) return 0;
  ++s.voiceCount;
  alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
  return v;
}

void FreeVoice(unsigned v) {
  auto& s = S();
  if (!s.device || !v) return;
  alSourceStop(v);
  // Detaches the buffer, since OpenAL refuses to delete one still attached to a source.
  alSourcei(v, AL_BUFFER, 0);
  s.freeVoices.push_back(v);
}

// Uploads the samples on first use and keeps the id in the clip. After a failure the clip's id
// stays 0, so the next call tries again.
unsigned BufferOf(const AudioClip& clip) {
  auto& s = S();
  if (!s.device) return 0;
  if (clip.buffer) return clip.buffer;
  ALuint b = 0;
  alGenBuffers(1, &b);
  alBufferData(b, clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, clip.samples.data(),
               static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.frequency);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &b);
    return 0;
  }
  clip.buffer = b;
  return b;
}

void FreeBuffer(unsigned b) {
  if (S().device && b) alDeleteBuffers(1, &b);
}

void Start(unsigned v, const AudioClip& clip, bool loop, float offset) {
  if (!S().device || !v) return;
  unsigned b = BufferOf(clip);
  if (!b) return;
  // OpenAL rejects a new buffer on a playing voice, so it stops first; the offset is set before
  // playing so that the sound begins there.
  alSourceStop(v);
  alSourcei(v, AL_BUFFER, static_cast<ALint>(b));
  alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(v, AL_SEC_OFFSET, offset);
  alSourcePlay(v);
}

void Stop(unsigned v) {
  if (S().device && v) alSourceStop(v);
}

void Pause(unsigned v, bool paused) {
  if (!S().device || !v) return;
  // alSourcePlay resumes a paused voice where it stood but starts a stopped or playing one from
  // the beginning, so unpause only a voice that was paused.
  paused ? alSourcePause(v) : alSourcePlay(v);
}

// A first-order low-pass with cut-off fc passes 1 / sqrt(1 + (f / fc)^2) at frequency f. EFX
// filters take a broadband gain and an extra high-frequency gain at 5 kHz: the broadband gain is
// the filter's response at 250 Hz (where most of the game's sound energy lies), so a cut-off near
// 0 Hz really silences a track; the high-frequency gain makes up the rest of the response at 5 kHz.
float ResponseAt(float f, float cutoff) {
  float r = f / std::max(cutoff, 1.0f);
  return 1.0f / std::sqrt(1 + r * r);
}

void Set(unsigned v, float gain, float pitch, float pan, float cutoff, bool loop) {
  auto& s = S();
  if (!s.device || !v) return;
  bool filtered = cutoff < 22000;
  float broadband = filtered ? ResponseAt(250, cutoff) : 1.0f;
  // Without EFX the broadband part still applies, as plain gain.
  alSourcef(v, AL_GAIN, s.efx ? gain : gain * broadband);
  alSourcef(v, AL_PITCH, pitch);
  alSourcei(v, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  // Pan: a source on the unit circle in front of the listener.
  alSource3f(v, AL_POSITION, pan, 0, -std::sqrt(std::max(0.0f, 1 - pan * pan)));
  if (!s.efx) return;
  // Each voice gets at most one filter, made when first needed and kept through reuse of the voice
  // until Shutdown.
  auto it = std::find_if(s.voiceFilters.begin(), s.voiceFilters.end(), [&](auto& p) { return p.first == v; });
  if (!filtered) {
    if (it != s.voiceFilters.end()) alSourcei(v, AL_DIRECT_FILTER, AL_FILTER_NULL);
    return;
  }
  unsigned f;
  if (it == s.voiceFilters.end()) {
    s.genFilters(1, &f);
    s.filteri(f, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    s.voiceFilters.push_back({v, f});
  } else {
    f = it->second;
  }
  // For a cut-off of 1000 Hz broadband is 0.970 and the response at 5 kHz is 0.196, so gainHf is
  // 0.202: the product restores 0.196.
  float gainHf = ResponseAt(5000, cutoff) / std::max(broadband, 1e-6f);
  s.filterf(f, AL_LOWPASS_GAIN, std::clamp(broadband, 0.0f, 1.0f));
  s.filterf(f, AL_LOWPASS_GAINHF, std::clamp(gainHf, 0.0f, 1.0f));
  // OpenAL copies the filter's settings when it is attached, so it has to be attached again after
  // each change.
  alSourcei(v, AL_DIRECT_FILTER, static_cast<ALint>(f));
}

}  // namespace AudioBackend
}  // namespace engine
