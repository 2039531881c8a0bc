/*
 * Turns a tree of mixer groups into one gain and one low-pass cut-off per group for the sources
 * that play through it. FromJson builds groups first, since exposed parameters and snapshots refer
 * to them by index. A group's level is its snapshot-driven volume plus its exposed offset in dB,
 * so scripts and snapshots do not overwrite each other. TransitionTo records start and end values,
 * and Update moves between them as time passes. Load keeps its mixers for good, which keeps raw
 * group pointers valid.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/Resources.h"

namespace engine {

namespace {
// Mixers add and remove themselves here, including one that FromJson drops when it throws.
// UpdateAll walks the list directly, so no mixer may be created or destroyed during that walk.
std::vector<AudioMixer*>& All() {
  static auto* v = new std::vector<AudioMixer*>();
  return *v;
}
}  // namespace

AudioMixer::AudioMixer() { All().push_back(this); }
AudioMixer::~AudioMixer() { All().erase(std::remove(All().begin(), All().end(), this), All().end()); }
void AudioMixer::UpdateAll(float realSeconds) {
  for (AudioMixer* m : All()) m->Update(realSeconds);
}

// 0 dB gives 1, -20 dB gives 0.1, and -80 dB or less becomes true silence instead of 0.0001.
float AudioMixer::DbToGain(float db) { return db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f); }

float AudioMixerGroup::EffectiveGain() const {
  float g = 1;
  // Multiplying gains adds decibels: -6 dB under a -14 dB parent gives about 0.5 * 0.2 = 0.1, or
  // -20 dB. A silent group mutes everything below it.
  for (const AudioMixerGroup* p = this; p; p = p->_parent) g *= AudioMixer::DbToGain(p->volumeDb());
  return g;
}

float AudioMixerGroup::EffectiveCutoff() const {
  float c = 22000;
  for (const AudioMixerGroup* p = this; p; p = p->_parent) c = std::min(c, p->_cutoff);
  return c;
}

void AudioMixerSnapshot::TransitionTo(float seconds) { _mixer->TransitionTo(*this, seconds); }

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
  for (auto& g : _groups)
    if (g->_name == name) return g.get();
  return nullptr;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) {
  for (auto& s : _snapshots)
    if (s->_name == name) return s.get();
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  for (auto& e : _exposed)
    if (e.name == name) {
      _groups[e.group]->_exposedDb = std::max(value, -80.0f);
      _groups[e.group]->_exposedSet = true;
      return true;
    }
  return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  for (auto& e : _exposed)
    if (e.name == name) {
      value = _groups[e.group]->_exposedDb;
      return true;
    }
  return false;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  for (auto& e : _exposed)
    if (e.name == name) {
      _groups[e.group]->_exposedDb = 0;
      _groups[e.group]->_exposedSet = false;
      return true;
    }
  return false;
}

// Starts from the current values, so a transition begun halfway through another carries on without
// a jump. Exposed offsets are not touched. With zero or negative seconds the targets are applied
// here, because Update returns early when no time is left.
void AudioMixer::TransitionTo(AudioMixerSnapshot& s, float seconds) {
  for (auto& g : _groups) {
    g->_fromVolume = g->_toVolume = g->_volume;
    g->_fromCutoff = g->_toCutoff = g->_cutoff;
  }
  for (auto& v : s._values) {
    _groups[v.group]->_toVolume = v.volume;
    _groups[v.group]->_toCutoff = v.cutoff;
  }
  _transitionLength = std::max(seconds, 0.0f);
  _transitionLeft = _transitionLength;
  if (_transitionLength <= 0) ApplyTransition(1);
}

void AudioMixer::ApplyTransition(float t) {
  for (auto& g : _groups) {
    g->_volume = g->_fromVolume + (g->_toVolume - g->_fromVolume) * t;
    // Cut-offs move on a log scale, as the ear hears them.
    float a = std::log(std::max(g->_fromCutoff, 10.0f)), b = std::log(std::max(g->_toCutoff, 10.0f));
    // Halfway from 22000 to 220 Hz gives sqrt(22000 * 220) = 2200 Hz, not the linear 11110. The
    // floor of 10 keeps log away from zero and negative cut-offs.
    g->_cutoff = std::exp(a + (b - a) * t);
  }
}

void AudioMixer::Update(float realSeconds) {
  if (_transitionLeft <= 0) return;
  _transitionLeft -= realSeconds;
  // Finishing on exactly t = 1 keeps a long frame from overshooting the targets. Before that, 1.5
  // of 2 seconds left gives t = 0.25.
  if (_transitionLeft <= 0) {
    _transitionLeft = 0;
    ApplyTransition(1);
  } else {
    ApplyTransition(1 - _transitionLeft / _transitionLength);
  }
}

std::unique_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& j, std::string name) {
  auto m = std::make_unique<AudioMixer>();
  m->_name = std::move(name);
  auto groups = j.value("groups", nlohmann::json::array());
  if (groups.empty()) throw std::invalid_argument("a mixer needs at least the master group");
  for (auto& g : groups) {
    auto grp = std::make_unique<AudioMixerGroup>();
    grp->_name = g.at("name").get<std::string>();
    grp->_mixer = m.get();
    grp->_volume = g.value("volume", 0.0f);
    grp->_cutoff = g.value("cutoff", 22000.0f);
    if (g.contains("parent")) {
      std::string parent = g.at("parent").get<std::string>();
      // Only groups already read can be found, so a parent must come before its children in the
      // file. This also rules out cycles, which would keep the parent walks in EffectiveGain and
      // EffectiveCutoff from ending.
      grp->_parent = m->FindGroup(parent);
      if (!grp->_parent) throw std::invalid_argument("group " + grp->_name + ": unknown parent " + parent);
    } else if (!m->_groups.empty()) {
      // A later group without a parent hangs below the first one, which acts as the master.
      grp->_parent = m->_groups.front().get();
    }
    m->_groups.push_back(std::move(grp));
  }
  auto groupIndex = [&](const std::string& n) {
    for (std::size_t i = 0; i < m->_groups.size(); ++i)
      if (m->_groups[i]->_name == n) return static_cast<int>(i);
    throw std::invalid_argument("unknown group " + n);
  };
  for (auto& e : j.value("exposed", nlohmann::json::array()))
    m->_exposed.push_back({e.at("name").get<std::string>(), groupIndex(e.at("group").get<std::string>())});
  for (auto& s : j.value("snapshots", nlohmann::json::array())) {
    auto snap = std::make_unique<AudioMixerSnapshot>();
    snap->_name = s.at("name").get<std::string>();
    snap->_mixer = m.get();
    // Groups a snapshot does not name go back to their authored values.
    std::map<int, AudioMixerSnapshot::Value> values;
    // Groups were pushed in JSON order, so index i means the same group in both lists. Each
    // snapshot ends up with one value per group; naming only a volume leaves the authored cut-off.
    for (std::size_t i = 0; i < groups.size(); ++i)
      values[static_cast<int>(i)] = {static_cast<int>(i), groups[i].value("volume", 0.0f),
                                     groups[i].value("cutoff", 22000.0f)};
    const nlohmann::json named = s.value("groups", nlohmann::json::object());
    for (auto& [gname, v] : named.items()) {
      int gi = groupIndex(gname);
      values[gi].volume = v.value("volume", values[gi].volume);
      values[gi].cutoff = v.value("cutoff", values[gi].cutoff);
    }
    for (auto& [i, v] : values) snap->_values.push_back(v);
    m->_snapshots.push_back(std::move(snap));
  }
  if (j.contains("startSnapshot")) {
    auto* s = m->FindSnapshot(j.at("startSnapshot").get<std::string>());
    if (!s) throw std::invalid_argument("unknown startSnapshot");
    m->TransitionTo(*s, 0);
  }
  return m;
}

AudioMixer* AudioMixer::Load(std::string_view path) {
  static auto* cache = new std::map<std::string, std::unique_ptr<AudioMixer>, std::less<>>();
  if (auto it = cache->find(path); it != cache->end()) return it->second.get();
  auto text = Resources::LoadText(path);
  if (!text) {
    Log::Error("Audio mixer not found: " + std::string(path));
    return nullptr;
  }
  try {
    // The path becomes the mixer's name, which MetaToJson writes back as the first part of a group
    // reference. A mixer that fails to load is not cached.
    auto m = FromJson(nlohmann::json::parse(*text), std::string(path));
    AudioMixer* raw = m.get();
    cache->emplace(std::string(path), std::move(m));
    return raw;
  } catch (const std::exception& e) {
    Log::Error("Audio mixer " + std::string(path) + ": " + e.what());
    return nullptr;
  }
}

void MetaToJson(meta::Json& out, AudioMixerGroup* const& value) {
  if (value)
    out = value->mixer().name() + "/" + value->name();
  else
    out = nullptr;
}
void MetaFromJson(const meta::Json& in, AudioMixerGroup*& value) {
  if (in.is_null()) {
    value = nullptr;
    return;
  }
  if (!in.is_string()) throw std::invalid_argument("expected \"<mixer path>/<group>\"");
  const std::string& out = in.get_ref<const std::string&>();
  // Splits at the last slash because mixer paths contain slashes themselves:
  // "Mixers/MasterMixer/Music" gives "Mixers/MasterMixer" and "Music".
  auto slash = out.rfind('/');
  if (slash == std::string::npos)
    throw std::invalid_argument("expected \"<mixer path>/<group>\", found \"" + out + "\"");
  AudioMixer* m = AudioMixer::Load(out.substr(0, slash));
  if (!m) throw std::invalid_argument("no mixer \"" + out.substr(0, slash) + "\"");
  value = m->FindGroup(out.substr(slash + 1));
  if (!value) throw std::invalid_argument("no mixer group \"" + out + "\"");
}

}  // namespace engine
