#pragma once
// The master mixer: a tree of output groups, each with a volume (dB) and an optional low-pass
// cut-off; exposed parameters (dB) that scripts set by name; snapshots that move every group to
// stored values, at once or over a time in real seconds. A data asset ("Mixers/MasterMixer"):
//   { "groups": [ {"name": "Master"}, {"name": "Music", "parent": "Master", "volume": 0, "cutoff": 22000} ],
//     "exposed": [ {"name": "MusicVolume", "group": "Music"} ],
//     "snapshots": [ {"name": "Normal", "groups": {"Music": {"volume": 0, "cutoff": 22000}}} ],
//     "startSnapshot": "Normal" }
// Loaded mixers live for the whole process, so group and snapshot pointers stay valid.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/meta/TypeInfo.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  const std::string& name() const { return _name; }
  AudioMixer& mixer() const { return *_mixer; }
  AudioMixerGroup* parent() const { return _parent; }
  float volumeDb() const { return _volume + _exposedDb; }
  float cutoff() const { return _cutoff; }
  // Linear gain of this group and its ancestors together.
  float EffectiveGain() const;
  // The lowest cut-off along the chain to the master.
  float EffectiveCutoff() const;

 private:
  friend class AudioMixer;
  std::string _name;
  AudioMixer* _mixer = nullptr;
  AudioMixerGroup* _parent = nullptr;
  float _volume = 0;      // dB, moved by snapshots
  float _cutoff = 22000;  // Hz, moved by snapshots
  float _exposedDb = 0;   // dB, set through exposed parameters
  bool _exposedSet = false;
  // Snapshot transition.
  float _fromVolume = 0, _toVolume = 0, _fromCutoff = 22000, _toCutoff = 22000;
};

class AudioMixerSnapshot {
 public:
  const std::string& name() const { return _name; }
  // Moves the mixer to this snapshot over `seconds` of real time (0: at once).
  void TransitionTo(float seconds);

 private:
  friend class AudioMixer;
  struct Value {
    int group;
    float volume;
    float cutoff;
  };
  std::string _name;
  AudioMixer* _mixer = nullptr;
  std::vector<Value> _values;
};

class AudioMixer {
 public:
  AudioMixer();
  ~AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;
  // Advances the transitions of every mixer alive (the audio update, every frame).
  static void UpdateAll(float realSeconds);
  // Cached by path; null (and one logged error) when missing or malformed.
  static AudioMixer* Load(std::string_view path);
  // Throws std::invalid_argument on bad data.
  static std::unique_ptr<AudioMixer> FromJson(const nlohmann::json& json, std::string name);

  const std::string& name() const { return _name; }
  AudioMixerGroup* FindGroup(std::string_view name);
  AudioMixerGroup* master() { return _groups.empty() ? nullptr : _groups.front().get(); }
  AudioMixerSnapshot* FindSnapshot(std::string_view name);

  // Exposed parameters in dB; false for an unknown name.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  bool ClearFloat(std::string_view name);

  void TransitionTo(AudioMixerSnapshot& snapshot, float seconds);
  bool inTransition() const { return _transitionLeft > 0; }
  // Advances a running transition (the audio update calls it every frame with real seconds).
  void Update(float realSeconds);

  static float DbToGain(float db);

 private:
  struct Exposed {
    std::string name;
    int group;
  };
  void ApplyTransition(float t);

  std::string _name;
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> _snapshots;
  std::vector<Exposed> _exposed;
  float _transitionLength = 0, _transitionLeft = 0;
};

// In template fields a mixer group is "<mixer path>/<group>" ("Mixers/MasterMixer/Music").
void MetaToJson(meta::Json& out, AudioMixerGroup* const& value);
void MetaFromJson(const meta::Json& in, AudioMixerGroup*& value);

}  // namespace engine
