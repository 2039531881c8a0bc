#include "core/root/BaseA.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "core/timing/RoutineHelper.h"
#include "engine/base/Log.h"

namespace core {
namespace {
std::string Demangle(const std::string& raw) {
  int status = 0;
  char* d = abi::__cxa_demangle(raw.c_str(), nullptr, nullptr, &status);
  std::string out = status == 0 && d ? d : raw;
  std::free(d);
  return out;
}
}  // namespace

std::vector<std::pair<std::type_index, std::unique_ptr<BaseLogic>>>& BaseA::_logics() {
  static std::vector<std::pair<std::type_index, std::unique_ptr<BaseLogic>>> logics;
  return logics;
}

void BaseA::AddLogic(std::type_index type, std::unique_ptr<BaseLogic> logic, const std::string& label) {
  if (TryLogic(type)) throw std::logic_error("Logic already registered: " + Demangle(label));
  if (!logic) throw std::logic_error("Null logic registered as " + Demangle(label));
  _logics().emplace_back(type, std::move(logic));
}

BaseLogic* BaseA::TryLogic(std::type_index type) {
  for (auto& [t, l] : _logics())
    if (t == type) return l.get();
  return nullptr;
}

BaseLogic& BaseA::FindLogic(std::type_index type, const std::string& label) {
  if (auto* l = TryLogic(type)) return *l;
  throw std::logic_error("Logic not registered: " + Demangle(label));
}

void BaseA::RemoveLogic(std::type_index type, const std::string& label) {
  auto& logics = _logics();
  auto it = std::find_if(logics.begin(), logics.end(), [&](auto& p) { return p.first == type; });
  if (it == logics.end()) throw std::logic_error("Logic not registered: " + Demangle(label));
  // The logic stays registered while it shuts down, so its HandleUninit (and whatever it hands
  // itself to) can still look it up; a second unregister asked for meanwhile is a no-op.
  static std::vector<std::type_index> removing;
  if (std::find(removing.begin(), removing.end(), type) != removing.end()) return;
  removing.push_back(type);
  BaseLogic* logic = it->second.get();
  try {
    logic->Uninit();
  } catch (const std::exception& e) {
    engine::Log::Error("Uninit of " + Demangle(label) + " failed: " + e.what());
  } catch (...) {
    engine::Log::Error("Uninit of " + Demangle(label) + " failed");
  }
  removing.erase(std::find(removing.begin(), removing.end(), type));
  // HandleUninit may have registered or removed others: find the entry again before erasing.
  auto again = std::find_if(logics.begin(), logics.end(), [&](auto& p) { return p.first == type; });
  if (again == logics.end()) return;
  std::unique_ptr<BaseLogic> owned = std::move(again->second);
  logics.erase(again);
}

std::vector<BaseLogic*> BaseA::Logics() {
  std::vector<BaseLogic*> out;
  for (auto& [t, l] : _logics()) out.push_back(l.get());
  return out;
}

void BaseA::ResetForTests() {
  _logics().clear();
  _gameInited = false;
  _clearLinks = nullptr;
}

engine::Routine BaseA::HandleInitGame() { co_return; }

void BaseA::Awake() {
  if (!_gameInited) {
    HandlePreInitGame();
    // On the game holder: a sequence that follows the one-time initialisation must outlive the
    // start scene, which is left three frames later.
    RoutineHelper::RunIenumerator(HandleInitGame(), ERoutineHolder::Game);
  }
  if (_clearLinks) {
    auto previous = std::move(_clearLinks);
    // A failing release of the previous scene must not keep this scene from being wired.
    try {
      previous();
    } catch (const std::exception& e) {
      engine::Log::Error(std::string("Release of the previous scene root failed: ") + e.what());
    }
  }
  _clearLinks = ClearLinksAction();
  HandleInitGameState();
}

// Index walk: a logic must not (un)register logics while it is driven; if one does, the walk stays
// safe. A logic that throws is logged by name and the logics after it are still driven.
template <class F>
void BaseA::DriveLogics(const char* hook, F&& f) {
  auto& logics = _logics();
  for (size_t i = 0; i < logics.size(); ++i) {
    BaseLogic* logic = logics[i].second.get();
    try {
      f(*logic);
    } catch (const std::exception& e) {
      engine::Log::Error("Exception in " + Demangle(typeid(*logic).name()) + "." + hook + ": " + e.what());
    }
  }
}

void BaseA::Update() {
  HandleUpdate();
  DriveLogics("HandleUpdate", [](BaseLogic& l) { l.ExecuteUpdate(); });
}

void BaseA::FixedUpdate() {
  HandleFixedUpdate();
  DriveLogics("HandleFixedUpdate", [](BaseLogic& l) { l.ExecuteFixedUpdate(); });
}

void BaseA::OnApplicationQuit() { HandleUninitGame(); }

}  // namespace core
