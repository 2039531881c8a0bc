/*
 * Checks playback, mixing and loading of sound by running the engine frame by frame at 60 frames a
 * second. A generated sine of known pitch is played through a source on a loopback device, the
 * output of a few frames is captured, and the analysis turns it into loudness per side and a
 * frequency. Checks of playing time need no device, whereas those on captured sound are skipped
 * when the loopback device is not available. The last test decodes an Ogg file without an engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {

// Makes a mono 16-bit clip. The amplitude is a share of full scale and must not exceed 1, or the
// samples no longer fit into 16 bits.
AudioClipPtr Sine(float hz, float seconds, float amplitude = 0.5f, int rate = 22050) {
  std::vector<int16_t> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<int16_t>(amplitude * 32767 * std::sin(2 * M_PI * hz * i / rate));
  return AudioClip::FromSamples("sine", 1, rate, std::move(s));
}

struct Measure {
  double left = 0, right = 0;  // RMS
  // Already halved by the analysis, so for a pure tone it is the frequency in hertz.
  double crossingsPerSecond = 0;
};

// Expects interleaved stereo, left sample first. An empty capture gives zeros instead of a
// division by zero.
Measure Analyse(const std::vector<float>& st, int rate) {
  Measure m;
  size_t frames = st.size() / 2;
  if (!frames) return m;
  int crossings = 0;
  for (size_t f = 0; f < frames; ++f) {
    m.left += st[2 * f] * st[2 * f];
    m.right += st[2 * f + 1] * st[2 * f + 1];
    // The sign is taken from the sum of both sides, so a tone panned to one side is still counted.
    if (f > 0 && (st[2 * f - 2] + st[2 * f - 1] < 0) != (st[2 * f] + st[2 * f + 1] < 0)) ++crossings;
  }
  m.left = std::sqrt(m.left / frames);
  m.right = std::sqrt(m.right / frames);
  // A sine changes sign twice in each cycle: 440 Hz over 0.1 s makes about 88 crossings, and 88 /
  // 0.1 / 2 = 440.
  m.crossingsPerSecond = crossings * static_cast<double>(rate) / frames / 2;  // = frequency
  return m;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineConfig{});
    SceneManager::RegisterBuilder("AudioTest", [](Scene&) {});
    SceneManager::LoadScene("AudioTest");
    engine_->Frame();
    Audio::Init(AudioDeviceKind::Loopback);
    go_ = GameObject::Create("Speaker");
    source_ = go_->AddComponent<AudioSource>();
  }
  void TearDown() override { engine_.reset(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
  }
  // Tells whether the loopback device requested in SetUp is really in use; tests ask this before
  // they trust a capture.
  bool device() const { return Audio::deviceKind() == AudioDeviceKind::Loopback; }

  std::unique_ptr<Engine> engine_;
  GameObject* go_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioTest, PitchShortensPlaybackAndRaisesTheTone) {
  source_->clip = Sine(440, 1.0f);
  source_->pitch = 2;
  source_->Play();
  Audio::StartCapture();
  // At pitch 2 the 1 s clip lasts 0.5 s. 27 frames stop short of that, so the capture holds no
  // silence from after the end.
  Frames(27);  // 0.45 s
  EXPECT_TRUE(source_->isPlaying());
  auto heard = Audio::TakeCapture();
  Frames(4);  // past 0.5 s
  EXPECT_FALSE(source_->isPlaying());
  // The skip comes after the timing checks, so these run on machines without a device too.
  if (!device()) GTEST_SKIP() << "no loopback device";
  Measure m = Analyse(heard, Audio::sampleRate());
  EXPECT_NEAR(m.crossingsPerSecond, 880, 30);
  EXPECT_GT(m.left, 0.05);
}

TEST_F(AudioTest, LoopsUntilStoppedAndOneShotsOverlap) {
  source_->clip = Sine(220, 0.2f);
  source_->loop = true;
  source_->Play();
  Frames(60);
  EXPECT_TRUE(source_->isPlaying());
  // The clip has been around about five times in one second, so the time must wrap and not keep
  // growing.
  EXPECT_LT(source_->time(), 0.2f);
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());

  // One-shots count as playing, overlap, and end by themselves.
  source_->loop = false;
  auto shot = Sine(660, 0.25f);
  source_->PlayOneShot(shot, 0.5f);
  source_->PlayOneShot(shot, 0.5f);
  EXPECT_EQ(source_->oneShotCount(), 2);
  EXPECT_TRUE(source_->isPlaying());
  // The shots last 0.25 s, or 15 frames: after 10 they still sound, and after 18 both must be
  // gone.
  Frames(10);
  EXPECT_TRUE(source_->isPlaying());
  Frames(8);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(source_->oneShotCount(), 0);
}

TEST_F(AudioTest, VolumePanAndLowPassShapeWhatIsHeard) {
  if (!device()) GTEST_SKIP() << "no loopback device";
  auto tone = Sine(440, 2.0f);
  source_->PlayOneShot(tone, 1.0f);
  // Two frames pass before each capture so that the last change is heard in all of it; the next
  // six frames give 0.1 s of sound. The 2 s tone outlasts all three measurements made with it.
  Frames(2);
  Audio::StartCapture();
  Frames(6);
  Measure full = Analyse(Audio::TakeCapture(), Audio::sampleRate());
  source_->volume = 0.5f;
  Frames(2);
  Audio::StartCapture();
  Frames(6);
  Measure half = Analyse(Audio::TakeCapture(), Audio::sampleRate());
  // Comparing two captures removes the unknown overall level of the output. The volume change also
  // reaches a one-shot that is already playing.
  EXPECT_NEAR(half.left / full.left, 0.5, 0.08);

  source_->volume = 1;
  source_->panStereo = -1;
  Frames(2);
  Audio::StartCapture();
  Frames(6);
  Measure left = Analyse(Audio::TakeCapture(), Audio::sampleRate());
  EXPECT_GT(left.left, 3 * left.right);

  source_->Stop();
  source_->panStereo = 0;
  // 8000 Hz lies four octaves above the 500 Hz cut-off set below, so a working filter must weaken
  // it strongly.
  auto high = Sine(8000, 2.0f, 0.5f, 44100);
  source_->PlayOneShot(high);
  Frames(2);
  Audio::StartCapture();
  Frames(6);
  Measure open = Analyse(Audio::TakeCapture(), Audio::sampleRate());
  // The filter is added while the sound is playing and must take effect on it.
  go_->AddComponent<AudioLowPassFilter>()->SetCutoffFrequency(500);
  Frames(2);
  Audio::StartCapture();
  Frames(6);
  Measure filtered = Analyse(Audio::TakeCapture(), Audio::sampleRate());
  EXPECT_LT(filtered.left, open.left * 0.5);
  // A cut-off near 0 Hz silences even a low tone (the calm/intense music cross-fade relies on it).
  source_->Stop();
  go_->GetComponent<AudioLowPassFilter>()->SetCutoffFrequency(10);
  source_->PlayOneShot(Sine(200, 2.0f));
  Frames(2);
  Audio::StartCapture();
  Frames(6);
  EXPECT_LT(Analyse(Audio::TakeCapture(), Audio::sampleRate()).left, full.left * 0.1);
}

TEST_F(AudioTest, MixerSnapshotsMoveGroupsOverTimeAndExposedParametersSetDecibels) {
  auto json = nlohmann::json::parse(R"({
    "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master"}, {"name": "Sound"}],
    "exposed": [{"name": "MusicVolume", "group": "Music"}, {"name": "SoundVolume", "group": "Sound"}],
    "snapshots": [{"name": "Normal"}, {"name": "Wounded", "groups": {"Music": {"volume": -20, "cutoff": 1000}}}],
    "startSnapshot": "Normal"})");
  auto mixer = AudioMixer::FromJson(json, "test");
  AudioMixerGroup* music = mixer->FindGroup("Music");
  ASSERT_NE(music, nullptr);
  // Sound names no parent in the JSON and is placed under the master group.
  EXPECT_EQ(mixer->FindGroup("Sound")->parent(), mixer->master());
  mixer->FindSnapshot("Wounded")->TransitionTo(1.0f);
  Frames(30);
  // Half of the one-second transition has passed, so the volume is half way from 0 to -20 dB.
  EXPECT_NEAR(music->volumeDb(), -10, 0.5f);
  // Half way on a log scale is the geometric mean: the square root of 22000 * 1000 is about 4690
  // Hz, where a linear blend would give 11500.
  EXPECT_NEAR(music->cutoff(), std::sqrt(22000.0f * 1000.0f), 800);  // half way on a log scale
  Frames(31);
  EXPECT_FALSE(mixer->inTransition());
  EXPECT_FLOAT_EQ(music->volumeDb(), -20);
  // Decibels become gain by 10^(dB / 20): -20 dB gives 0.1, with the master group adding no
  // change.
  EXPECT_NEAR(music->EffectiveGain(), 0.1f, 1e-4f);
  // A transition of zero length is applied at once, without waiting for a frame.
  mixer->FindSnapshot("Normal")->TransitionTo(0);
  EXPECT_FLOAT_EQ(music->volumeDb(), 0);

  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -12.5f));
  float v = 0;
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", v));
  EXPECT_FLOAT_EQ(v, -12.5f);
  EXPECT_TRUE(mixer->SetFloat("SoundVolume", -80));
  EXPECT_EQ(mixer->FindGroup("Sound")->EffectiveGain(), 0);  // -80 dB is silence
  EXPECT_FALSE(mixer->SetFloat("Nope", 0));

  // A source routed to a silenced group is still "playing" but not heard.
  source_->outputAudioMixerGroup = mixer->FindGroup("Sound");
  source_->PlayOneShot(Sine(440, 1));
  Frames(2);
  Audio::StartCapture();
  Frames(6);
  EXPECT_TRUE(source_->isPlaying());
  if (device()) {
    EXPECT_LT(Analyse(Audio::TakeCapture(), Audio::sampleRate()).left, 1e-4);
  }
}

TEST_F(AudioTest, WithoutADeviceSourcesKeepTimeSilently) {
  Audio::Shutdown();
  // Starts audio again with no device, so sources must count their time from the frames alone.
  Audio::Init(AudioDeviceKind::None);
  EXPECT_FALSE(Audio::hasDevice());
  auto* s = GameObject::Create("Silent")->AddComponent<AudioSource>();
  s->clip = Sine(440, 0.5f);
  s->Play();
  s->PlayOneShot(Sine(300, 1.0f));
  // 45 frames are 0.75 s: the 0.5 s clip is over, but the 1 s one-shot is not.
  Frames(45);
  EXPECT_TRUE(s->isPlaying());  // the one-shot is still on
  EXPECT_EQ(s->time(), 0);      // the clip ended after 0.5 s
  Frames(20);
  EXPECT_FALSE(s->isPlaying());
  Audio::StartCapture();
  Frames(2);
  // Without a device the capture is empty; it is not filled with silent samples.
  EXPECT_TRUE(Audio::TakeCapture().empty());
  Audio::Shutdown();
  Audio::Init(AudioDeviceKind::Loopback);
}

TEST_F(AudioTest, ClipsLoadFromAssetsAndTemplates) {
  RegisterAudioComponents();
  auto clip = AudioClip::Load("Sounds/UI/Click");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_GT(clip->length(), 0.01f);
  // Both calls must return the same clip object, not merely equal sound.
  EXPECT_EQ(AudioClip::Load("Sounds/UI/Click"), clip);  // cached
  EXPECT_EQ(AudioClip::Load("Sounds/Nothing"), nullptr);
  // Four bytes are just the start of a WAV header, so decoding must fail with an exception.
  EXPECT_THROW(AudioClip::DecodeWav({'R', 'I', 'F', 'F'}, "bad"), std::runtime_error);

  auto desc = nlohmann::json::parse(R"({"name": "Music", "components": [
      {"type": "AudioSource", "clip": "Sounds/UI/Click", "loop": true, "playOnAwake": true, "pitch": 1.5,
       "output": "Mixers/MasterMixer/Music"}]})");
  GameObject* go = Templates::InstantiateJson(desc, nullptr, "test");
  auto* s = go->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  // No frame has run yet: a source with playOnAwake starts while the template is being
  // instantiated.
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->pitch, 1.5f);
  ASSERT_NE(s->outputAudioMixerGroup, nullptr);
  // The last part of the output path names the group; the part before it names the mixer.
  EXPECT_EQ(s->outputAudioMixerGroup->name(), "Music");
  go->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
}

// Every described field of a source arrives from a template, next to the hand-read clip and output.
TEST_F(AudioTest, TemplateFieldsOfASourceArrive) {
  RegisterAudioComponents();
  auto desc = nlohmann::json::parse(R"({"name": "Radio", "components": [
      {"type": "AudioSource", "clip": "Sounds/UI/Click", "volume": 0.25, "pitch": 0.5, "panStereo": -1,
       "loop": true, "mute": true, "playOnAwake": false, "output": "Mixers/MasterMixer/Music"},
      {"type": "AudioLowPassFilter", "cutoffFrequency": 1000}]})");
  GameObject* go = Templates::InstantiateJson(desc, nullptr, "test");
  ASSERT_NE(go, nullptr);
  auto* s = go->GetComponent<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_NE(s->clip, nullptr);
  // 0.25, 0.5 and -1 are exact in binary, so the fields can be compared without a tolerance.
  EXPECT_EQ(s->volume, 0.25f);
  EXPECT_EQ(s->pitch, 0.5f);
  EXPECT_EQ(s->panStereo, -1.0f);
  EXPECT_TRUE(s->loop);
  EXPECT_TRUE(s->mute);
  EXPECT_FALSE(s->playOnAwake);
  EXPECT_FALSE(s->isPlaying());
  ASSERT_NE(s->outputAudioMixerGroup, nullptr);
  EXPECT_EQ(s->outputAudioMixerGroup->name(), "Music");
  ASSERT_NE(go->GetComponent<AudioLowPassFilter>(), nullptr);
  EXPECT_EQ(go->GetComponent<AudioLowPassFilter>()->cutoffFrequency(), 1000.0f);
}

}  // namespace
}  // namespace engine

// An Ogg Vorbis file made once with oggenc from half a second of a 440 Hz sine at 22050 Hz, mono.
TEST(AudioClipOgg, DecodesVorbisToTheRightLengthRateAndPitch) {
  auto clip = engine::AudioClip::DecodeOggFile(std::string(DL_TEST_DATA) + "/audio/tone440.ogg", "tone");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->frequency, 22050);
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  // Count rising zero crossings over the middle of the clip: 440 per second.
  int crossings = 0;
  // Starts 0.1 s into the clip, away from its edge, and spans 5512 frames or 0.25 s, which holds
  // 110 cycles of 440 Hz.
  const int from = 2205, to = from + 11025 / 2;
  for (int i = from + 1; i < to && i < clip->frames(); ++i)
    if (clip->samples[static_cast<size_t>(i - 1)] < 0 && clip->samples[static_cast<size_t>(i)] >= 0)
      ++crossings;
  EXPECT_NEAR(crossings, 110, 3);  // 0.25 s of 440 Hz
  // Decoding a missing file throws, unlike loading a missing asset by name, which gives null.
  EXPECT_THROW(engine::AudioClip::DecodeOggFile(std::string(DL_TEST_DATA) + "/audio/missing.ogg", "x"),
               std::runtime_error);
}
