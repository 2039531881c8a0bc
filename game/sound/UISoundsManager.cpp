/*
 * Keeps one current manager that plays interface sounds as one-shots, and lets small components
 * trigger it on enabling or on a button click. They look the manager up at the moment of playing
 * and stay silent when there is none.
 */
#include "game/sound/UISoundsManager.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

namespace {
// A function-local static is built on first use, so it does not depend on initialization order
// between source files.
engine::Handle<UISoundsManager>& CurrentHandle() {
  static engine::Handle<UISoundsManager> current;
  return current;
}
}  // namespace

UISoundsManager* UISoundsManager::Current() { return CurrentHandle().Get(); }

// The manager that woke last becomes the current one.
void UISoundsManager::Awake() { CurrentHandle() = this; }

void UISoundsManager::OnDestroy() {
  // If a newer manager woke before this one is destroyed, the newer one stays current.
  if (CurrentHandle().Get() == this) CurrentHandle().Reset();
}

engine::AudioSource* UISoundsManager::Source() {
  if (!_source) _source = gameObject().GetComponent<engine::AudioSource>();
  return _source.Get();
}

void UISoundsManager::PlayUISound(EUISound sound) {
  switch (sound) {
    case EUISound::ButtonPress:
      PlayUIClip(_buttonPressClip.clip);
      break;
    case EUISound::BuySound:
      PlayUIClip(_buySound.clip);
      break;
    case EUISound::Wooh:
      PlayUIClip(_woohSound.clip);
      break;
    case EUISound::SelectWeapon:
      PlayUIClip(_selectWeapon.clip);
      break;
  }
}

void UISoundsManager::PlayUIClip(const engine::AudioClipPtr& clip) {
  if (!clip) return;
  if (auto* s = Source()) s->PlayOneShot(clip);
}

// Uses only the drawn clip: the definition may draw silence, and its pitch variation is not
// applied.
void UISoundsManager::PlayUIClip(SoundEffect& effect) { PlayUIClip(effect.GetClip()); }

void UISoundsManager::Stop() {
  if (auto* s = Source()) s->Stop();
}

void ActivationSound::OnEnable() {
  if (auto* m = UISoundsManager::Current()) m->PlayUISound(sound);
}

void PlayButtonSound::Start() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.AddListener([self = engine::Handle<PlayButtonSound>(this)] {
    // The button keeps this listener and may outlive the component, so the handle is tested before
    // use.
    if (!self) return;
    if (auto* m = UISoundsManager::Current()) m->PlayUISound(self->sound);
  });
}

void PlayButtonClip::Start() {
  auto* button = gameObject().GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.AddListener([self = engine::Handle<PlayButtonClip>(this)] {
    if (!self) return;
    // Plays the component's own clip instead of one of the manager's; a null clip is ignored
    // there.
    if (auto* m = UISoundsManager::Current()) m->PlayUIClip(self->clip.clip);
  });
}

}  // namespace game
