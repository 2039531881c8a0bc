/*
 * Ties a listener on the object's Animator to a sound: enabling registers it, disabling removes
 * it, and a nonzero _listener means one is registered, so a repeated enable adds no second one.
 */
#include "game/sound/AnimationStateSound.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "game/sound/SoundExtension.h"

namespace game {

void AnimationStateSound::OnEnable() {
  auto* animator = gameObject().GetComponent<engine::Animator>();
  if (!animator || _listener) return;
  _listener = animator->AddStateEnterListener(
      [self = engine::Handle<AnimationStateSound>(this)](engine::Animator&, const engine::AnimatorState& s) {
        // The handle is tested first because the component may be gone by then. stateName is read
        // on each entry, so a changed name takes effect without registering again.
        if (self && s.name == self->stateName) self->OnStateEnter();
      });
}

void AnimationStateSound::OnDisable() {
  if (!_listener) return;
  if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->RemoveListener(_listener);
  _listener = 0;
}

void AnimationStateSound::OnStateEnter() {
  auto* source = gameObject().GetComponentInParent<engine::AudioSource>();
  if (!source) return;
  if (stopOnStart && source->isPlaying()) source->Stop();
  if (looped) source->loop = true;
  SoundExtension::Play(*source, &stateSound);
}

}  // namespace game
