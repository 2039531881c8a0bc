/*
 * Drives the state-machine Animator and the simpler Animation player through a real Engine and
 * checks states, events, poses and loading. The fixture builds Zombie/Body/Leg and gives the
 * zombie a controller parsed from JSON. Tests set parameters, run frames, then read the state, the
 * listener log, the received events and the leg's angles. Frame counts assume 60 frames a second,
 * so 30 frames are 0.5 s. Triggers act on the next frame, while Play and re-enabling change the
 * state at once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationComponents.h"
#include "engine/anim/Animator.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"

namespace engine {
namespace {

// Records animation events it receives.
struct EventSink : Component {
  std::vector<std::string> calls;
  bool ReceiveMessage(const std::string& name, const std::string& arg) override {
    // Names that are not listed are reported as unhandled and leave no trace in calls.
    if (name != "AttackPlayer" && name != "PlaySoundEffectByTag" && name != "HitEnded") return false;
    // An event with a parameter is stored like a call, for example "PlaySoundEffectByTag(Step)",
    // so a test can compare name and argument in one string.
    calls.push_back(arg.empty() ? name : name + "(" + arg + ")");
    return true;
  }
};

// Attack1 alone leaves by itself, at the end of its clip; the other states last until a trigger
// moves them on. The walk's leg curve rises in a straight line at 60 degrees a second, from 0 to
// 30 in 0.5 s, which the pose checks rely on. Hit1 is the one state entered with a fade (0.1 s).
// Tests also address entries by index, so reordering states or parameters breaks them.
const char* kController = R"({
  "parameters": [{"name": "Move1", "type": "Trigger"}, {"name": "Attack1", "type": "Trigger"},
                 {"name": "Hit1", "type": "Trigger"}, {"name": "CommonSpeedMultiplier", "type": "Float", "default": 1},
                 {"name": "Mirror", "type": "Bool"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"length": 1, "wrapMode": "Loop"}},
    {"name": "Move1", "speedParameter": "CommonSpeedMultiplier",
     "clip": {"wrapMode": "Loop", "length": 1, "bindings": [{"path": "Body/Leg", "property": "localEulerAngles.x",
              "curve": [[0, 0, 0, 60], [0.5, 30, 60, 0]]}],
              "events": [{"time": 0.5, "function": "PlaySoundEffectByTag", "parameter": "Step"}]}},
    {"name": "Attack1", "clip": {"length": 0.5, "events": [{"time": 0.25, "function": "AttackPlayer"}]}},
    {"name": "Hit1", "clip": {"length": 0.2, "events": [{"time": 0.2, "function": "HitEnded"}]}}],
  "transitions": [
    {"from": "Any", "to": "Move1", "conditions": [{"parameter": "Move1"}]},
    {"from": "Any", "to": "Attack1", "conditions": [{"parameter": "Attack1"}]},
    {"from": "Any", "to": "Hit1", "duration": 0.1, "conditions": [{"parameter": "Hit1"}]},
    {"from": "Attack1", "to": "Idle", "hasExitTime": true, "exitTime": 1}]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_ = std::make_unique<Engine>(EngineConfig{});
    SceneManager::RegisterBuilder("AnimTest", [](Scene&) {});
    SceneManager::LoadScene("AnimTest");
    engine_->Frame();
    go_ = GameObject::Create("Zombie");
    // Body and Leg must keep these names and this nesting, because the walk's binding finds the
    // leg by the path "Body/Leg" below the animator's object.
    auto* body = GameObject::Create("Body");
    body->transform().SetParent(&go_->transform(), false);
    leg_ = GameObject::Create("Leg");
    leg_->transform().SetParent(&body->transform(), false);
    sink_ = go_->AddComponent<EventSink>();
    animator_ = go_->AddComponent<Animator>();
    animator_->SetController(AnimatorController::FromJson(nlohmann::json::parse(kController)));
    // The listeners are added after the controller is set and still hear "enter Idle", because the
    // first entry is reported on the next frame and not by SetController.
    animator_->AddStateEnterListener(
        [this](Animator&, const AnimatorState& s) { log_.push_back("enter " + s.name); });
    animator_->AddStateExitListener(
        [this](Animator&, const AnimatorState& s) { log_.push_back("exit " + s.name); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
  }

  // The raw pointers below are not deleted by the fixture; they refer to objects in the engine's
  // scene.
  std::unique_ptr<Engine> engine_;
  GameObject* go_ = nullptr;
  GameObject* leg_ = nullptr;
  EventSink* sink_ = nullptr;
  Animator* animator_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(AnimatorTest, TriggersDriveStatesAndAreConsumedOnce) {
  Frames(1);
  EXPECT_EQ(animator_->currentStateName(), "Idle");
  EXPECT_EQ(log_, (std::vector<std::string>{"enter Idle"}));

  animator_->SetTrigger("Move1");
  EXPECT_TRUE(animator_->GetTrigger("Move1"));  // latched until a transition uses it
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Move1"));
  // Taking the transition consumed the trigger.
  EXPECT_FALSE(animator_->GetTrigger("Move1"));
  EXPECT_EQ(animator_->currentStateHash(), Animator::StringToHash("Move1"));

  // A trigger for the current state with no self transition stays latched and changes nothing.
  animator_->SetTrigger("Move1");
  Frames(3);
  EXPECT_TRUE(animator_->IsInState("Move1"));
  EXPECT_TRUE(animator_->GetTrigger("Move1"));
  // The latched trigger has to be cleared by hand, or it would still be pending when the attack is
  // started below.
  animator_->ResetTrigger("Move1");
  EXPECT_FALSE(animator_->GetTrigger("Move1"));

  // Exit-time transition back to Idle when the attack clip ends (0.5 s = 30 frames).
  animator_->SetTrigger("Attack1");
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Attack1"));
  // After 29 more frames the clip is just short of 0.5 s; the two frames that follow leave room
  // for rounding.
  Frames(29);
  EXPECT_TRUE(animator_->IsInState("Attack1"));
  Frames(2);
  EXPECT_TRUE(animator_->IsInState("Idle"));
  EXPECT_EQ(log_, (std::vector<std::string>{"enter Idle", "exit Idle", "enter Move1", "exit Move1",
                                            "enter Attack1", "exit Attack1", "enter Idle"}));
  // The walk ran for only a few frames, far from its step event at 0.5 s, so just the attack's
  // event is expected.
  EXPECT_EQ(sink_->calls, (std::vector<std::string>{"AttackPlayer"}));
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndClipsPoseChildrenBySpeed) {
  animator_->SetTrigger("Move1");
  Frames(1);
  Frames(15);                                                        // 0.25 s into the walk
  // 0.25 s at 60 degrees a second is 15 degrees. One frame turns the leg by 1 degree, so the
  // tolerance of 0.6 would catch a pose that is a frame off.
  EXPECT_NEAR(leg_->transform().localEulerAngles().x, 15.0f, 0.6f);  // tangents of the straight line
  EXPECT_TRUE(sink_->calls.empty());
  Frames(16);  // past 0.5 s
  EXPECT_EQ(sink_->calls, (std::vector<std::string>{"PlaySoundEffectByTag(Step)"}));
  // 60 frames are one full pass of the 1 s clip, which crosses the event at 0.5 s once more
  // wherever the pass began.
  Frames(60);  // one more loop
  EXPECT_EQ(sink_->calls.size(), 2u);

  // Double speed through the speed parameter and the animator's own multiplier.
  sink_->calls.clear();
  animator_->SetFloat("CommonSpeedMultiplier", 2);
  animator_->speed = 2;
  // The two factors multiply: 2 * 2 = 4, so one second of frames covers four seconds of clip and
  // four events.
  Frames(60);  // 4 loops of the walk
  EXPECT_EQ(sink_->calls.size(), 4u);
  EXPECT_NEAR(animator_->GetFloat("CommonSpeedMultiplier"), 2, 0);
}

TEST_F(AnimatorTest, PausedStatesFireTheirStartEventsOnce) {
  auto json = nlohmann::json::parse(kController);
  // Index 2 is Attack1. The new event at time 0 is appended behind the one at 0.25 s, so the list
  // is not in time order.
  json["states"][2]["clip"]["events"].push_back({{"time", 0}, {"function", "HitEnded"}});
  animator_->SetController(AnimatorController::FromJson(json));
  animator_->speed = 0;  // paused, as the game's pause does
  animator_->SetTrigger("Attack1");
  // Transitions still happen at speed 0, but the clip stays at time 0. The start event must fire
  // on entry and not again on each of the ten frames.
  Frames(10);
  EXPECT_TRUE(animator_->IsInState("Attack1"));
  EXPECT_EQ(sink_->calls, (std::vector<std::string>{"HitEnded"}));
  animator_->speed = 1;
  // 20 frames are 0.33 s: past the event at 0.25 s, but before the clip ends at 0.5 s and the
  // state returns to Idle. The start event must not repeat when time begins to move.
  Frames(20);
  EXPECT_EQ(sink_->calls, (std::vector<std::string>{"HitEnded", "AttackPlayer"}));
}

TEST_F(AnimatorTest, ChannelsAStateDoesNotAnimateGoBackToRest) {
  // This is set before the animator has run a frame, so 5 degrees, not the angle the leg was
  // created with, is what it must return to.
  leg_->transform().SetLocalEulerAngles({5, 0, 0});  // the rest pose
  animator_->SetTrigger("Move1");
  Frames(20);
  // The walk has turned the leg to about 20 degrees by now, clearly away from the rest angle.
  EXPECT_GT(std::abs(leg_->transform().localEulerAngles().x - 5), 1.0f);
  animator_->SetTrigger("Attack1");  // no leg curve, no cross-fade
  Frames(2);
  // Attack1 has no curve for the leg, so without the return to rest the leg would stay where the
  // walk left it.
  EXPECT_NEAR(leg_->transform().localEulerAngles().x, 5, 1e-3f);
}

TEST_F(AnimatorTest, DisableFreezesAndReEnableResetsToDefault) {
  animator_->SetTrigger("Move1");
  animator_->SetBool("Mirror", true);
  Frames(2);
  animator_->SetEnabled(false);
  // Read after disabling, so the ten frames that follow show whether anything still moves the leg.
  float angle = leg_->transform().localEulerAngles().x;
  Frames(10);
  EXPECT_EQ(leg_->transform().localEulerAngles().x, angle);
  EXPECT_TRUE(animator_->IsInState("Move1"));
  animator_->SetEnabled(true);
  // No frame has run since enabling: the state and the parameters are reset at once, while the
  // listeners hear of the new entry on the next frame.
  EXPECT_TRUE(animator_->IsInState("Idle"));
  EXPECT_FALSE(animator_->GetBool("Mirror"));
  log_.clear();
  Frames(1);
  EXPECT_EQ(log_, (std::vector<std::string>{"enter Idle"}));
}

TEST_F(AnimatorTest, CrossFadeBlendsAndUnknownNamesAreHarmless) {
  animator_->SetTrigger("Hit1");
  Frames(1);
  EXPECT_TRUE(animator_->IsInState("Hit1"));
  EXPECT_TRUE(animator_->isInTransition());
  // 12 frames are 0.2 s, longer than the 0.1 s fade. They also reach Hit1's event, which lies
  // exactly on the end of its clip and must be neither lost nor repeated.
  Frames(12);
  EXPECT_FALSE(animator_->isInTransition());
  EXPECT_EQ(sink_->calls, (std::vector<std::string>{"HitEnded"}));
  LogCapture log;
  animator_->SetTrigger("NoSuchTrigger");  // logged once, ignored
  animator_->SetTrigger("NoSuchTrigger");
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  animator_->Play("NoSuchState");
  EXPECT_TRUE(log.Contains("no state named NoSuchState", LogLevel::Error));
  // A failed Play leaves the current state as it was.
  EXPECT_TRUE(animator_->IsInState("Hit1"));
  // The second argument is a normalized start time, and it can be read back without running a
  // frame.
  animator_->Play("Move1", 0.5f);
  EXPECT_NEAR(animator_->normalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, LegacyPlayerPlaysQueuesAndCrossFades) {
  // Builds a clip that holds the height at one constant value, so the camera's y tells which clip,
  // or which mix of clips, is posing it. The curve in the parsed text is a placeholder that is
  // replaced by two keys at 0 and at the clip's length.
  auto clip = [](const char* name, float length, const char* wrap, float value) {
    auto j = nlohmann::json::parse(
        R"({"bindings": [{"path": "", "property": "localPosition.y", "curve": [[0, 0], [1, 0]]}]})");
    j["name"] = name;
    j["length"] = length;
    j["wrapMode"] = wrap;
    j["bindings"][0]["curve"] =
        nlohmann::json::array({nlohmann::json::array({0, value}), nlohmann::json::array({length, value})});
    return AnimationClip::FromJson(j);
  };
  auto* cam = GameObject::Create("Camera");
  auto* anim = cam->AddComponent<Animation>();
  // Switched off so that no clip starts before the test asks for it.
  anim->playAutomatically = false;
  anim->AddClip(clip("CameraRun", 0.5f, "Loop", 1));
  anim->AddClip(clip("CameraIdle", 0.5f, "Loop", 3));
  anim->AddClip(clip("Shot", 0.25f, "Once", 5));
  EXPECT_FLOAT_EQ(anim->GetClipLength("Shot"), 0.25f);
  EXPECT_EQ(anim->GetClipLength("Missing"), 0);

  ASSERT_TRUE(anim->Play("Shot"));
  anim->PlayQueued("CameraRun");
  // The state of a queued clip can be changed before its turn comes.
  anim->GetState("CameraRun")->speed = 2;
  Frames(1);
  EXPECT_NEAR(cam->transform().localPosition().y, 5, 1e-4f);
  Frames(15);  // the shot ends after 0.25 s, then the queued clip runs
  EXPECT_FALSE(anim->IsPlaying("Shot"));
  EXPECT_TRUE(anim->IsPlaying("CameraRun"));
  Frames(1);
  EXPECT_NEAR(cam->transform().localPosition().y, 1, 1e-4f);

  anim->CrossFade("CameraIdle", 1.0f);
  // 30 of the fade's 60 frames give each clip weight 0.5: 0.5 * 1 + 0.5 * 3 = 2. One frame shifts
  // the height by about 0.03, well inside the tolerance.
  Frames(30);  // halfway: equal weights
  EXPECT_NEAR(cam->transform().localPosition().y, 2, 0.1f);
  Frames(31);
  // A clip that has been faded out completely is stopped, not left running with no weight.
  EXPECT_FALSE(anim->IsPlaying("CameraRun"));
  EXPECT_NEAR(cam->transform().localPosition().y, 3, 1e-4f);
  anim->Stop();
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimatorTest, TemplatesAndAssetsLoad) {
  // The component types must be registered before a template that names them is instantiated.
  RegisterAnimationComponents();
  auto desc = nlohmann::json::parse(R"({"name": "Bob", "components": [
      {"type": "Animation", "clips": ["Animations/Camera/CameraRun", "Animations/Camera/CameraIdle"]}]})");
  GameObject* go = Templates::InstantiateJson(desc, nullptr, "test");
  ASSERT_NE(go, nullptr);
  auto* anim = go->GetComponent<Animation>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->clipCount(), 2);
  Frames(1);
  // No default clip is written, so the first one listed is played automatically.
  EXPECT_TRUE(anim->IsPlaying("CameraRun"));
  EXPECT_THROW(AnimationClip::Load("Animations/Missing"), std::runtime_error);
  // A controller needs at least one state, and each transition must lead to a state that exists:
  // "B" below is not defined.
  EXPECT_THROW(AnimatorController::FromJson(nlohmann::json::parse(R"({"states": []})")),
               std::invalid_argument);
  EXPECT_THROW(AnimatorController::FromJson(
                   nlohmann::json::parse(R"({"states": [{"name": "A"}], "transitions": [{"to": "B"}]})")),
               std::invalid_argument);
}

// The described fields of both components arrive from a template, next to the hand-read ones; a
// written "defaultClip" wins over the first clip added, and a value of the wrong shape is logged by name.
TEST_F(AnimatorTest, TemplateFieldsOfBothPlayersArrive) {
  RegisterAnimationComponents();
  nlohmann::json desc = nlohmann::json::parse(R"({"name": "Cam", "components": [
      {"type": "Animator", "speed": 0.5},
      {"type": "Animation", "clips": ["Animations/Camera/CameraRun", "Animations/Camera/CameraIdle"],
       "defaultClip": "CameraIdle", "playAutomatically": false, "speed": 2}]})");
  // The controller is placed in the template as a whole JSON object, which spares the test an
  // asset file.
  desc["components"][0]["controller"] = nlohmann::json::parse(kController);
  GameObject* go = Templates::InstantiateJson(desc, nullptr, "test");
  ASSERT_NE(go, nullptr);
  auto* animator = go->GetComponent<Animator>();
  auto* anim = go->GetComponent<Animation>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(animator->speed, 0.5f);
  ASSERT_NE(animator->controller(), nullptr);
  EXPECT_EQ(anim->clipCount(), 2);
  EXPECT_EQ(anim->defaultClip, "CameraIdle");
  EXPECT_FALSE(anim->playAutomatically);
  EXPECT_EQ(anim->speed, 2.0f);
  // A frame is run first, because automatic playback would show by then.
  Frames(1);
  EXPECT_FALSE(anim->isPlaying());

  auto bad =
      nlohmann::json::parse(R"({"name": "Bad", "components": [{"type": "Animation", "speed": "fast"}]})");
  LogCapture log;
  // The wrong type is logged and does not throw, so one bad field does not abort the call.
  Templates::InstantiateJson(bad, nullptr, "test");
  EXPECT_TRUE(log.Contains("field 'speed'", LogLevel::Error));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A state with a mirror parameter plays its clip for the other side when the bool is set as it is
// entered: the left leg's swing goes to the right leg, sideways moves and turns about Y and Z change
// sign, turns about X stay; entering without the bool plays the clip as authored.
TEST_F(AnimatorTest, MirroredStatesSwapSidesAndReverseSidewaysChannels) {
  // Each curve holds one constant value, so the checks do not depend on how many frames have run
  // since the state was entered.
  auto json = nlohmann::json::parse(R"({
    "parameters": [{"name": "Step1", "type": "Trigger"}, {"name": "Idle1", "type": "Trigger"},
                   {"name": "Mirror", "type": "Bool"}],
    "defaultState": "Idle1",
    "states": [{"name": "Idle1"},
      {"name": "Step1", "mirrorParameter": "Mirror", "clip": {"length": 1, "wrapMode": "ClampForever", "bindings": [
        {"path": "Body/LegL", "property": "localEulerAngles.x", "curve": [[0, 20, 0, 0], [1, 20, 0, 0]]},
        {"path": "Body/LegL", "property": "localEulerAngles.z", "curve": [[0, 10, 0, 0], [1, 10, 0, 0]]},
        {"path": "Body", "property": "localPosition.x", "curve": [[0, 0.3, 0, 0], [1, 0.3, 0, 0]]}]}}],
    "transitions": [{"from": "Any", "to": "Step1", "conditions": [{"parameter": "Step1"}]},
                    {"from": "Any", "to": "Idle1", "conditions": [{"parameter": "Idle1"}]}]})");
  animator_->SetController(AnimatorController::FromJson(json));
  Transform* body = go_->transform().Find("Body");
  // These legs are created after the controller is set and are still found by path when the state
  // plays. Their names differ only in the final L and R, which is how the two sides are paired.
  auto* legL = GameObject::Create("LegL");
  auto* legR = GameObject::Create("LegR");
  legL->transform().SetParent(body, false);
  legR->transform().SetParent(body, false);
  struct Case {
    bool mirror;
    // The plain case is repeated after the mirrored one to show that mirroring does not stick and
    // that the right leg goes back to 0.
    float lx, lz, rx, rz, bodyX;
  } cases[] = {{false, 20, 10, 0, 0, 0.3f}, {true, 0, 0, 20, -10, -0.3f}, {false, 20, 10, 0, 0, 0.3f}};
  for (const Case& c : cases) {
    // Step1 must be left first, since the bool is read on entry. The two frames also let the
    // channels return to rest, so that each case starts from the same pose.
    animator_->Play("Idle1");
    Frames(2);
    // Set before the trigger, so that the value is in place when the transition enters Step1.
    animator_->SetBool("Mirror", c.mirror);
    animator_->SetTrigger("Step1");
    Frames(3);
    EXPECT_EQ(animator_->isMirrored(), c.mirror);
    auto angle = [](GameObject* g, int axis) {
      float a = g->transform().localEulerAngles()[axis];
      // Angles may be reported in 0..360; this maps them to -180..180, so 350 becomes the expected
      // -10.
      return a > 180 ? a - 360 : a;
    };
    EXPECT_NEAR(angle(legL, 0), c.lx, 1e-3f) << c.mirror;
    EXPECT_NEAR(angle(legL, 2), c.lz, 1e-3f) << c.mirror;
    EXPECT_NEAR(angle(legR, 0), c.rx, 1e-3f) << c.mirror;
    EXPECT_NEAR(angle(legR, 2), c.rz, 1e-3f) << c.mirror;
    EXPECT_NEAR(body->localPosition().x, c.bodyX, 1e-4f) << c.mirror;
  }
  // Only a bool may mirror.
  json["parameters"][2]["type"] = "Float";
  // Index 2 is Mirror, which Step1 still names as its mirror parameter, so the controller is
  // rejected while loading.
  EXPECT_THROW(AnimatorController::FromJson(json), std::invalid_argument);
}

}  // namespace
}  // namespace engine
