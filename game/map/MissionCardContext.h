#pragma once
// One mission card on the map, created on its spot by the map's spawner: number (or the tutorial
// missions' names), stars, reward, locked / current / done looks, and the flip that opens the next
// mission the first time the player sees it (once per mission, remembered in the mission record).
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "core/gist/BaseGist.h"
#include "core/jet/BoolJet.h"
#include "core/jet/IntJet.h"
#include "core/jet/StringJet.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/base/Color.h"
#include "engine/meta/ColorMeta.h"
#include "engine/meta/GlmMeta.h"
#include "engine/scene/ChildRef.h"
#include "engine/scene/Routine.h"
#include "game/sound/SoundEffect.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class MissionMapGist;
class MissionStarsSubgist;
struct MissionParamsHolder;

class MissionCardContext final : public core::BaseItemContext {
 public:
  core::IntJet Index;
  core::IntJet Reward;
  core::BoolJet Unlocked;
  core::BoolJet IsCurrent;
  core::IntJet Stars;  // stars earned, 0..3 (the colour of the card)
  core::StringJet Place, PlaceLocalized, Name, Description;

  // Template parts.
  engine::ChildRef<engine::Button> ColorerButton;        // "." usually: the card's own button
  engine::ChildRef<engine::GameObject> _glow;            // shown on the current card
  engine::ChildRef<engine::Transform> _face;             // what the flip turns
  engine::ChildRef<engine::GameObject> _particleSystem;  // the burst shown on unlocking
  engine::ChildRef<MissionStarsSubgist> _starsSubgist;
  // The flip's angle (degrees) over its progress 0..1, as [progress, degrees] keys.
  std::vector<glm::vec2> _rotateKeys{{0.0f, 0.0f}, {1.0f, 180.0f}};
  float _rotateDuration = 0.8f;  // game seconds
  SoundClip _unlockClip;
  // Button colours by stars earned (0..3).
  std::vector<engine::Color> _colors;

  // Fills the card for mission `index` (1-based) and tries the unlock flip.
  void Init(int index);
  void UpdateInfo();
  void TryUnlockAnimation();
  // The card's button: opens the briefing when the card is unlocked.
  void HandlerShowStartDialog();
  void HandleShowStartDialogImmediate();
  // The scroll position that centres the spot at `input`.
  glm::vec2 ConvertToMapPos(glm::vec2 input) const;
  bool UnlockAnimationStarted() const { return _moveStarted || _flipStarted; }
  bool IsInited() const { return _inited; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  static void Describe(engine::meta::Members<MissionCardContext>& m);

 private:
  MissionMapGist* Map();
  const MissionParamsHolder* Mission() const;
  engine::Routine AnimationUnlock();
  engine::Routine Burst();
  void SetFaceTurn(float degrees);
  engine::AnimationCurve _rotateAnimation;
  std::vector<std::pair<engine::Handle<engine::Text>, float>>
      _faceTextAlpha;  // the face's texts, their alpha
  engine::Handle<MissionMapGist> _map;
  bool _mapSearched = false;
  bool _moveStarted = false;
  bool _flipStarted = false;
  bool _inited = false;
  bool _enabled = false;
  float _glowTime = 0;
};

}  // namespace game
