/*
 * Turns a controller's JSON description into the indexed, read-only form that an Animator runs.
 * Parsing goes in dependency order: parameters, then states, then the default state and the
 * transitions, so each name is turned into a vector index by searching what has already been
 * added, and an unknown one throws. Resource paths go through a cache that gives callers of the
 * same path the same controller, while inline objects in template fields are parsed anew on each
 * read.
 */
#include "engine/anim/AnimatorController.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/base/Resources.h"

namespace engine {

// The first match wins, so with duplicate names the later state cannot be reached by name; -1
// means there is none.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindStateByHash(int hash) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int hash) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& j) {
  auto c = std::make_shared<AnimatorController>();
  // Sees only the parameters already added to c, so the loop over parameters has to finish before
  // states or conditions are read.
  auto paramIndex = [&](const std::string& name) {
    int i = c->FindParameter(Animator::StringToHash(name));
    if (i < 0) throw std::invalid_argument("unknown parameter \"" + name + "\"");
    return i;
  };
  for (auto& p : j.value("parameters", nlohmann::json::array())) {
    AnimatorParameter param;
    param.name = p.at("name").get<std::string>();
    param.hash = Animator::StringToHash(param.name);
    std::string type = p.value("type", std::string("Float"));
    if (type == "Float")
      param.type = AnimatorParameterType::Float;
    else if (type == "Int")
      param.type = AnimatorParameterType::Int;
    else if (type == "Bool")
      param.type = AnimatorParameterType::Bool;
    else if (type == "Trigger")
      param.type = AnimatorParameterType::Trigger;
    else
      throw std::invalid_argument("parameter " + param.name + ": unknown type \"" + type + "\"");
    // Values of every type are kept as a float: true becomes 1, false 0, and an omitted default
    // stays 0.
    if (p.contains("default")) {
      auto& d = p.at("default");
      param.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
    }
    c->parameters.push_back(std::move(param));
  }
  auto states = j.value("states", nlohmann::json::array());
  if (states.empty()) throw std::invalid_argument("a controller needs at least one state");
  for (auto& s : states) {
    AnimatorState st;
    st.name = s.at("name").get<std::string>();
    st.hash = Animator::StringToHash(st.name);
    // A string is a resource path; any other value is parsed in place under the state's name.
    // Without the key the clip stays null.
    if (auto it = s.find("clip"); it != s.end()) {
      if (it->is_string())
        st.clip = AnimationClip::Load(it->get<std::string>());
      else
        st.clip = AnimationClip::FromJson(*it, st.name);
    }
    st.speed = s.value("speed", 1.0f);
    if (auto it = s.find("speedParameters"); it != s.end())
      for (auto& n : *it) st.speedParameters.push_back(paramIndex(n.get<std::string>()));
    // Adds to the same list as the plural key, so a state may use both; a parameter named in both
    // is listed twice.
    if (auto it = s.find("speedParameter"); it != s.end())
      st.speedParameters.push_back(paramIndex(it->get<std::string>()));
    if (auto it = s.find("mirrorParameter"); it != s.end()) {
      st.mirrorParameter = paramIndex(it->get<std::string>());
      if (c->parameters[st.mirrorParameter].type != AnimatorParameterType::Bool)
        throw std::invalid_argument("mirror parameter \"" + it->get<std::string>() + "\" is not a bool");
      if (st.clip) st.mirroredClip = AnimationClip::Mirrored(*st.clip);
    }
    c->states.push_back(std::move(st));
  }
  // Defined after the loop over states because the default and the transitions may name any of
  // them, whatever their order.
  auto stateIndex = [&](const std::string& name) {
    int i = c->FindState(name);
    if (i < 0) throw std::invalid_argument("unknown state \"" + name + "\"");
    return i;
  };
  if (j.contains("defaultState")) c->defaultState = stateIndex(j.at("defaultState").get<std::string>());
  for (auto& t : j.value("transitions", nlohmann::json::array())) {
    AnimatorTransition tr;
    std::string from = t.value("from", std::string("Any"));
    // The word Any is taken for -1 before names are looked up, so a state called Any cannot be
    // named as a source.
    tr.from = from == "Any" ? -1 : stateIndex(from);
    tr.to = stateIndex(t.at("to").get<std::string>());
    tr.duration = t.value("duration", 0.0f);
    tr.hasExitTime = t.value("hasExitTime", false);
    tr.exitTime = t.value("exitTime", 1.0f);
    tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
    for (auto& cond : t.value("conditions", nlohmann::json::array())) {
      AnimatorCondition co;
      co.parameter = paramIndex(cond.at("parameter").get<std::string>());
      std::string mode = cond.value("mode", std::string("If"));
      static const std::map<std::string, AnimatorCondition::Mode> kModes = {
          {"If", AnimatorCondition::If},           {"IfNot", AnimatorCondition::IfNot},
          {"Greater", AnimatorCondition::Greater}, {"Less", AnimatorCondition::Less},
          {"Equals", AnimatorCondition::Equals},   {"NotEqual", AnimatorCondition::NotEqual}};
      auto m = kModes.find(mode);
      if (m == kModes.end()) throw std::invalid_argument("unknown condition mode \"" + mode + "\"");
      co.mode = m->second;
      co.threshold = cond.value("threshold", 0.0f);
      tr.conditions.push_back(co);
    }
    c->transitions.push_back(std::move(tr));
  }
  return c;
}

// The map's std::less<> lets a string_view be looked up without building a string. Only a
// successful parse is stored, so a failed path is read again on the next call; stored controllers
// stay alive until the program ends.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto text = Resources::LoadText(path);
  if (!text) throw std::runtime_error("Animator controller not found: " + std::string(path));
  std::shared_ptr<const AnimatorController> c;
  // Adds the path to parse errors and bad names, whose own messages do not tell which resource
  // they came from.
  try {
    c = FromJson(nlohmann::json::parse(*text));
  } catch (const std::exception& e) {
    throw std::runtime_error("Animator controller " + std::string(path) + ": " + e.what());
  }
  cache.emplace(std::string(path), c);
  return c;
}

void MetaToJson(meta::Json& out, const std::shared_ptr<const AnimatorController>&) {
  out = nullptr;  // controllers do not keep their path
}
void MetaFromJson(const meta::Json& in, std::shared_ptr<const AnimatorController>& value) {
  if (in.is_object()) {
    // Converts to the plain json type that FromJson takes. The result bypasses Load's cache, so
    // two equal inline objects give two controllers.
    value = AnimatorController::FromJson(nlohmann::json(in));
    return;
  }
  if (in.is_null()) {
    value = nullptr;
    return;
  }
  if (!in.is_string()) throw std::invalid_argument("expected a controller path or object");
  value = AnimatorController::Load(in.get<std::string>());
}

}  // namespace engine
