#pragma once
// The legacy clip player: named clips played, stopped, queued and cross-faded on its object,
// with a speed per clip. Advances every frame by scaled time; clip events call named operations on
// the object's components. Used for simple rigs such as the camera bob ("CameraRun", "CameraIdle").
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/meta/Members.h"
#include "engine/scene/Component.h"

namespace engine {

enum class QueueMode { CompleteOthers, PlayNow };

// The playback of one clip inside an Animation.
struct AnimationState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1;
  float time = 0;
  float weight = 0;
  bool enabled = false;
  ClipWrap wrap = ClipWrap::Once;
  float length() const { return clip ? clip->length : 0; }

  // Internal: fading.
  bool fresh = true;  // not advanced since it started: events at time 0 are still due
  float targetWeight = 0;
  float fadeRate = 0;  // weight per second; 0 = jump
  std::vector<Handle<Transform>> targets;
};

class Animation final : public Component {
 public:
  // Adds (or replaces) a clip under `name` (the clip's own name when empty). The first clip added
  // becomes the default clip.
  void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name = {});
  // Loads clips by resource path ("Animations/Camera/CameraRun"), logging missing ones.
  void AddClip(std::string_view path, std::string name = {});
  void RemoveClip(std::string_view name);
  // The template loader: adds the clips the template names (throws naming a missing one).
  void OnFieldsRead();
  int clipCount() const { return static_cast<int>(_states.size()); }

  std::string defaultClip;
  bool playAutomatically = true;
  float speed = 1;  // multiplies every clip's speed (0 pauses)
  // Template fields; "clips" are resource paths, added after the fields are read (a written
  // "defaultClip" wins over the first clip).
  static void Describe(meta::Members<Animation>& m) {
    m.Field("clips", &Animation::_clipPaths);
    m.Field("defaultClip", &Animation::defaultClip);
    m.Field("playAutomatically", &Animation::playAutomatically);
    m.Field("speed", &Animation::speed);
  }

  // Plays `name` from its start at full weight and stops every other clip. False when unknown.
  bool Play(std::string_view name);
  bool Play() { return Play(defaultClip); }
  // Fades `name` in and every other clip out over `fadeLength` seconds (restarting `name` when it is
  // not playing).
  void CrossFade(std::string_view name, float fadeLength = 0.3f);
  // Plays `name` after the clips now playing have finished (CompleteOthers) or at once (PlayNow).
  void PlayQueued(std::string_view name, QueueMode mode = QueueMode::CompleteOthers);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;
  AnimationState* GetState(std::string_view name);
  // Clip length in seconds; 0 (and a logged error) for an unknown name.
  float GetClipLength(std::string_view name) const;

  // Advances by `dt` scaled seconds and poses.
  void Tick(float dt);
  void Start() override;
  void Update() override;
  std::string TypeName() const override { return "Animation"; }

 private:
  std::vector<std::string> _clipPaths;  // as the template wrote them
  AnimationState* Find(std::string_view name);
  const AnimationState* Find(std::string_view name) const;

  std::vector<std::unique_ptr<AnimationState>> _states;
  std::vector<std::string> _queue;
  PoseBuffer _pose;
};

}  // namespace engine
