#pragma once
// The state machine an Animator runs: parameters, states with clips, and transitions with
// conditions. Data (assets/Resources/Animations/Controllers/<name>.json), shared and immutable once
// loaded.
//
// JSON:
//   { "parameters": [ {"name": "Move1", "type": "Trigger"}, {"name": "CommonSpeedMultiplier", "type":
//   "Float",
//                      "default": 1}, {"name": "Mirror", "type": "Bool"}, {"name": "Variant", "type": "Int"}
//                      ],
//     "defaultState": "Idle" (default: the first state),
//     "states": [ {"name": "Walk", "clip": "Animations/Zombie/Walk", "speed": 1,
//                  "speedParameters": ["CommonSpeedMultiplier", "MoveSpeedMultiplier"],
//                  "mirrorParameter": "Mirror" (optional: a bool that mirrors the clip, see
//                  AnimationClip::Mirrored)} ],
//     "transitions": [ {"from": "Any" | "<state>", "to": "<state>", "duration": 0.1 (cross-fade seconds),
//                       "hasExitTime": false, "exitTime": 1 (normalised), "canTransitionToSelf": false,
//                       "conditions": [ {"parameter": "Move1", "mode": "If" | "IfNot" | "Greater" | "Less" |
//                                        "Equals" | "NotEqual", "threshold": 0} ]} ] }
// A trigger condition is met while its trigger is set; the transition that fires consumes it.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/meta/TypeInfo.h"

namespace engine {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
  enum Mode { If, IfNot, Greater, Less, Equals, NotEqual } mode = If;
  int parameter = -1;  // index into parameters
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // -1: any state
  int to = 0;
  float duration = 0;
  bool hasExitTime = false;
  float exitTime = 1;
  bool canTransitionToSelf = false;
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
  std::string name;
  int hash = 0;
  std::shared_ptr<const AnimationClip> clip;  // may be null (an empty state)
  float speed = 1;
  std::vector<int> speedParameters;  // float parameters multiplied into the speed
  // A bool parameter that, when set as the state is entered, plays the clip mirrored (left and right
  // parts swapped, sideways moves and turns reversed); -1: never mirrored.
  int mirrorParameter = -1;
  std::shared_ptr<const AnimationClip> mirroredClip;
};

class AnimatorController {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  int defaultState = 0;

  int FindState(std::string_view name) const;
  int FindStateByHash(int hash) const;
  int FindParameter(int hash) const;

  // Throws std::invalid_argument on bad data (unknown state or parameter names included).
  static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& json);
  // Loaded once by resource path and cached; throws std::runtime_error naming the path.
  static std::shared_ptr<const AnimatorController> Load(std::string_view path);
};

// In template fields a controller is its resource path, or the controller itself written inline
// (written back as null).
void MetaToJson(meta::Json& out, const std::shared_ptr<const AnimatorController>& value);
void MetaFromJson(const meta::Json& in, std::shared_ptr<const AnimatorController>& value);

}  // namespace engine
