#pragma once
// The first launch's privacy notice. While it is up it counts frames against the monotonic clock;
// Continue plays mission 1's comic and then (ToGame) chooses the graphics quality from the frame
// rate measured and starts mission 1.
#include <cstdint>

#include "core/gist/BaseGist.h"
#include "game/data/EQualityLevel.h"

namespace game {

class PrivacyPolicyGist final : public core::AddonGist {
 public:
  static constexpr int kTargetFrameRate = 60;
  // The address opened by the privacy button, from the setting "privacy_url".
  static constexpr const char* kPrivacySetting = "privacy_url";
  static constexpr const char* kPrivacyDefault = "https://privacy.example.com/grave-sprint";

  void HandleContinue();
  void HandleShowPrivacy();
  void ToGame();
  // The quality for the frames counted since the notice was made, stored in the settings record.
  EQualityLevel ChooseQuality();

  // Best above 30 frames per second, Medium above 18, else Low; no time measured counts as Low.
  static EQualityLevel QualityForFrames(double frames, double seconds);
  double FrameCounter() const { return _frameCounter; }

  void Update() override;
  static void Describe(engine::meta::Members<PrivacyPolicyGist>&) {}

 protected:
  void HandleAwake() override;

 private:
  double _startTime = 0;  // the monotonic clock's seconds when the notice was initialised
  double _frameCounter = 0;
  std::int64_t _startFrame = 0;
  bool _toGameDone = false;
};

}  // namespace game
