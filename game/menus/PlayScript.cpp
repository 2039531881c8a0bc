/*
 * Plays a text script of steps against the running game, feeding pointer and key input and waiting
 * for scenes, log lines or buttons. Load parses and checks the file into steps; Install hands them
 * to a Player whose Frame runs at the end of each engine frame. Frame calls Run on the current
 * step until it reports true, so a step may span many frames and several quick ones may share a
 * frame. A failed wait ends the game with exit code 3, a quit step with 0.
 */
#include "game/menus/PlayScript.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/meta/EnumNames.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/data/MissionPrefs_v1.h"
#include "game/data/Prefs.h"
#include "game/data/WeaponPrefs_v1.h"
#include "game/missions/TransactionManager.h"

namespace game::PlayScript {

namespace {

// Limits are counted in frames, not seconds: at the menu's 25 frames a second this is 144 seconds.
constexpr int kDefaultLimit = 3600;
constexpr int kFinger = 1;

bool IsNumber(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s)
    if ((c < '0' || c > '9') && c != '.' && c != '-') return false;
  return true;
}

bool Below(const engine::GameObject& go, const std::string& ancestor) {
  // Starts at the parent, so an object's own name doesn't count, and any level above it does.
  for (engine::Transform* t = go.transform().parent(); t; t = t->parent())
    if (t->gameObject().name() == ancestor) return true;
  return false;
}

// The shown, interactable button named by `path` ("Ancestor/Name" or "Name"), topmost (last drawn) first.
engine::Button* FindButton(const std::string& path) {
  std::string name = path, ancestor;
  // "Panel/Play" looks for Play somewhere below Panel. The split is at the last slash, and
  // everything before it is compared as one object name.
  if (auto slash = path.rfind('/'); slash != std::string::npos) {
    ancestor = path.substr(0, slash);
    name = path.substr(slash + 1);
  }
  // The rectangles read below, and in Centre, must reflect the current layout before a tap is
  // aimed at them.
  engine::Canvas::ForceUpdateCanvases();
  engine::Button* found = nullptr;
  for (engine::Button* b : engine::SceneManager::FindObjectsOfType<engine::Button>(false)) {
    if (b->gameObject().name() != name || !b->isActiveAndEnabled() || !b->IsInteractable()) continue;
    if (!ancestor.empty() && !Below(b->gameObject(), ancestor)) continue;
    auto* rt = b->gameObject().GetComponent<engine::RectTransform>();
    if (!rt || rt->worldRect.z <= 0 || rt->worldRect.w <= 0) continue;
    // There is no break: a later match replaces an earlier one, which makes the last in the
    // engine's order win.
    found = b;
  }
  return found;
}

// Expects a button from FindButton, which has checked that the rectangle exists. The rectangle is
// x, y, width, height: 100, 40, 200, 60 gives 200, 70.
glm::vec2 Centre(engine::Button& b) {
  const glm::vec4 r = b.gameObject().GetComponent<engine::RectTransform>()->worldRect;
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

// Script coordinates are fractions of the screen, so 0.5 0.5 on a 1280 by 720 screen is 640, 360
// and a script fits any size.
glm::vec2 ScreenPoint(const std::string& x, const std::string& y) {
  return {std::stof(x) * static_cast<float>(engine::Screen::width()),
          std::stof(y) * static_cast<float>(engine::Screen::height())};
}

class Player {
 public:
  explicit Player(std::vector<Step> steps) : _steps(std::move(steps)) {
    // The listener holds this object's address, so the player must stay in one place and the
    // destructor must remove the listener.
    _logId = engine::Log::AddListener([this](engine::LogLevel, std::string_view text) {
      if (!_waitText.empty() && text.find(_waitText) != std::string_view::npos) _seen = true;
    });
  }
  ~Player() { engine::Log::RemoveListener(_logId); }

  void Frame() {
    if (_done) return;
    // Press and release go out on separate frames so that the game sees both. The return leaves
    // the release a frame of its own; the next step starts one frame later.
    if (_releaseAt) {  // the second half of a tap
      engine::Input::FeedPointer(kFinger, *_releaseAt, engine::Input::PointerAction::Up);
      _releaseAt.reset();
      return;
    }
    if (_keyUp) {
      engine::Input::FeedKey(*_keyUp, false);
      _keyUp.reset();
      return;
    }
    while (_index < _steps.size()) {
      if (!Run(_steps[_index])) return;  // the step goes on next frame
      ++_index;
      // Everything counted or seen belongs to one step; leftovers would shorten the next step's
      // wait or end it at once.
      _frames = 0;
      _seen = false;
      _waitText.clear();
      if (_releaseAt || _keyUp) return;  // a tap or a key takes the next frame too
    }
    engine::Log::Info("Play script: all steps done");
    _done = true;
  }

 private:
  int Limit(const Step& s, size_t at) const {
    return s.args.size() > at && IsNumber(s.args[at]) ? std::stoi(s.args[at]) : kDefaultLimit;
  }
  // Returns false so that Run can return its result directly; with _done set, no further step
  // runs.
  bool Fail(const Step& s, const std::string& why) {
    engine::Log::Error("Play script line " + std::to_string(s.line) + " (" + s.op + "): " + why);
    _done = true;
    engine::Application::Quit(3);
    return false;
  }
  // True when the step is finished.
  bool Run(const Step& s) {
    ++_frames;
    // The first call counts as 1, so wait 0 ends at once and wait 2 ends on the third call, two
    // frames later.
    if (s.op == "wait") return _frames > std::stoi(s.args.at(0));
    if (s.op == "wait-scene") {
      auto* scene = engine::SceneManager::ActiveScene();
      if (scene && scene->name() == s.args.at(0)) return true;
      return _frames > Limit(s, 1) ? Fail(s, "the scene " + s.args[0] + " never came") : false;
    }
    if (s.op == "wait-log") {
      std::string textWanted;
      size_t words = s.args.size();
      // A number at the end is the limit, not part of the text: "wait-log Level loaded 200" waits
      // up to 200 frames for "Level loaded". A lone number is kept as the text.
      if (words > 1 && IsNumber(s.args.back())) --words;
      for (size_t i = 0; i < words; ++i) textWanted += (i ? " " : "") + s.args[i];
      // Matching starts here, so a line logged before this step began does not count.
      if (_frames == 1) _waitText = textWanted;
      if (_seen) return true;
      return _frames > Limit(s, words) ? Fail(s, "no log line with '" + textWanted + "'") : false;
    }
    if (s.op == "click") {
      engine::Button* b = FindButton(s.args.at(0));
      if (!b) return _frames > Limit(s, 1) ? Fail(s, "no button " + s.args[0] + " to tap") : false;
      const glm::vec2 at = Centre(*b);
      // Only for the log: it names what really lies on top at that point. The tap is sent even if
      // something covers the button.
      engine::GameObject* top = engine::EventSystem::RaycastTop(at);
      engine::Log::Info("Play script: tap " + s.args[0] + " at " + std::to_string(static_cast<int>(at.x)) +
                        "," + std::to_string(static_cast<int>(at.y)) + " (on " +
                        (top ? top->name() : "nothing") + ")");
      engine::Input::FeedPointer(kFinger, at, engine::Input::PointerAction::Down);
      _releaseAt = at;
      return true;
    }
    if (s.op == "wait-button") {
      if (FindButton(s.args.at(0))) return true;
      return _frames > Limit(s, 1) ? Fail(s, "no button " + s.args[0] + " came") : false;
    }
    if (s.op == "ready") {
      // Written to standard output at once, for timing a start from outside.
      std::printf("Play script: ready\n");
      std::fflush(stdout);
      return true;
    }
    if (s.op == "measure") {
      const int n = std::max(1, std::stoi(s.args.at(0)));
      if (_frames == 1) _measureStart = std::chrono::steady_clock::now();
      // The clock starts on the first call and stops on call n + 1, so exactly n frame intervals
      // lie between: 100 frames in 250 ms print 2.500.
      if (_frames <= n) return false;
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - _measureStart).count();
      std::printf("Play script: %d frames, %.3f ms per frame\n", n, ms / n);
      std::fflush(stdout);
      return true;
    }
    if (s.op == "report") {
      std::printf("Play script report: %s\n", SaveReport().c_str());
      std::fflush(stdout);
      return true;
    }
    if (s.op == "tap") {
      const glm::vec2 at = ScreenPoint(s.args.at(0), s.args.at(1));
      engine::Input::FeedPointer(kFinger, at, engine::Input::PointerAction::Down);
      _releaseAt = at;
      return true;
    }
    if (s.op == "drag") {
      const glm::vec2 a = ScreenPoint(s.args.at(0), s.args.at(1)),
                      b = ScreenPoint(s.args.at(2), s.args.at(3));
      const int n = std::max(1, std::stoi(s.args.at(4)));
      if (_frames == 1) {
        engine::Input::FeedPointer(kFinger, a, engine::Input::PointerAction::Down);
        return false;
      }
      // With n = 4 the press comes on the first call, then moves at 0.25, 0.5, 0.75 and 1, and the
      // release on the frame after.
      const float t = std::min(1.0f, static_cast<float>(_frames - 1) / static_cast<float>(n));
      engine::Input::FeedPointer(kFinger, a + (b - a) * t, engine::Input::PointerAction::Move);
      if (t < 1.0f) return false;
      _releaseAt = b;
      return true;
    }
    if (s.op == "key") {
      engine::Input::FeedKey(s.args.at(0), true);
      _keyUp = s.args.at(0);
      return true;
    }
    if (s.op == "shot") {
      // A failed screenshot is only a warning; the script goes on.
      if (!engine::RenderSystem::WriteScreenshot(s.args.at(0)))
        engine::Log::Warning("Play script: no screenshot");
      return true;
    }
    if (s.op == "quit") {
      engine::Application::Quit(0);
      // Setting _done and returning false ends the script without the "all steps done" line.
      _done = true;
      return false;
    }
    return Fail(s, "unknown step");
  }

  std::vector<Step> _steps;
  size_t _index = 0;
  // Calls of Run for the current step, counting the present one; 1 marks the step's first call.
  int _frames = 0;
  bool _done = false;
  bool _seen = false;
  std::string _waitText;
  std::optional<glm::vec2> _releaseAt;
  std::optional<std::string> _keyUp;
  std::chrono::steady_clock::time_point _measureStart;
  int _logId = 0;
};

}  // namespace

// Sums up the saved progress as JSON text, or an empty object when the prefs aren't loaded.
std::string SaveReport() {
  if (!Prefs::IsInited()) return "{}";
  nlohmann::json j;
  const MissionPrefs_v1& missions = *Prefs::Mission;
  j["won"] = missions.LastMissionIndexDone.Value();
  // Lists missions up to the one after the last won, and at least two: 0 won gives 1 and 2, 5 won
  // gives 1 to 6.
  for (int index = 1; index <= std::max(2, missions.LastMissionIndexDone.Value() + 1); ++index)
    j["stars"][std::to_string(index)] = missions.GetMissionStars(index).GetTotalStars();
  j["coins"] = TransactionManager::GetCoins();
  j["gems"] = TransactionManager::GetGems();
  // The "bought" key appears only once there is a weapon to add; "upgrades" behaves the same way.
  for (const auto& w : Prefs::Weapon->BoughtWeapons)
    j["bought"].push_back(engine::meta::EnumName(static_cast<EWeapon>(w.Value())));
  for (const auto& [weapon, level] : Prefs::Weapon->WeaponToUpgradeLevel)
    j["upgrades"][engine::meta::EnumName(weapon)] = level.Value();
  j["slots"] = {engine::meta::EnumName(Prefs::Weapon->FirstWeapon()),
                engine::meta::EnumName(Prefs::Weapon->SecondWeapon())};
  return j.dump();
}

// Returns an empty string on success, otherwise the message. Steps read before a bad line are
// already in the list by then, so a caller should not play them after an error.
std::string Load(const std::string& path, std::vector<Step>& steps) {
  std::ifstream in(path);
  if (!in) return "cannot read the play script " + path;
  // These are minimum counts; further words are accepted, which is how the waits and click take
  // their optional limit.
  const std::map<std::string, size_t> minArgs = {
      {"wait", 1},        {"wait-scene", 1}, {"wait-log", 1}, {"click", 1},  {"tap", 2},
      {"wait-button", 1}, {"ready", 0},      {"measure", 1},  {"report", 0}, {"drag", 5},
      {"key", 1},         {"shot", 1},       {"quit", 0}};
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    // A hash cuts the line wherever it stands, so a text to wait for cannot contain one.
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    Step s;
    s.line = number;
    // Blank and comment lines add no step but still count, so messages name the line as an editor
    // shows it.
    if (!(words >> s.op)) continue;
    for (std::string w; words >> w;) s.args.push_back(w);
    auto it = minArgs.find(s.op);
    if (it == minArgs.end()) return path + ":" + std::to_string(number) + ": unknown step '" + s.op + "'";
    if (s.args.size() < it->second)
      return path + ":" + std::to_string(number) + ": '" + s.op + "' needs more";
    steps.push_back(std::move(s));
  }
  return {};
}

void Install(engine::Engine& engine, std::vector<Step> steps) {
  engine::RenderSystem::SetKeepFrames(true);
  // The callback shares ownership, so the player and its log listener live as long as the callback
  // does.
  auto player = std::make_shared<Player>(std::move(steps));
  // After the platform's end of the input frame, so what is fed here is what the next frame sees.
  engine.AddEndFrame([player] { player->Frame(); });
}

}  // namespace game::PlayScript
