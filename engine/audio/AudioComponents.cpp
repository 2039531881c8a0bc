#include "engine/audio/AudioComponents.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/DescribedFields.h"
#include "engine/scene/Templates.h"

namespace engine {

void RegisterAudioComponents() {
  Templates::RegisterComponent<AudioSource>("AudioSource", [](Component& c, const nlohmann::json& j) {
    auto& s = static_cast<AudioSource&>(c);
    if (auto it = j.find("clip"); it != j.end() && it->is_string())
      s.clip = AudioClip::Load(it->get<std::string>());
    ReadDescribedFields(meta::TypeOf<AudioSource>(), &s, j);
    // "output": "<mixer path>/<group>".
    if (auto it = j.find("output"); it != j.end() && it->is_string()) {
      std::string out = it->get<std::string>();
      auto slash = out.rfind('/');
      if (slash == std::string::npos) throw std::invalid_argument("output must be \"<mixer path>/<group>\"");
      AudioMixer* m = AudioMixer::Load(out.substr(0, slash));
      if (!m) throw std::invalid_argument("no mixer " + out.substr(0, slash));
      s.outputAudioMixerGroup = m->FindGroup(out.substr(slash + 1));
      if (!s.outputAudioMixerGroup) throw std::invalid_argument("no mixer group " + out);
    }
  });
  Templates::RegisterComponent<AudioLowPassFilter>(
      "AudioLowPassFilter", [](Component& c, const nlohmann::json& j) {
        auto& f = static_cast<AudioLowPassFilter&>(c);
        f.SetCutoffFrequency(j.value("cutoffFrequency", f.cutoffFrequency()));
      });
}

}  // namespace engine
