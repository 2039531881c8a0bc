#pragma once
// Holds several sublogics of the same type, told apart by a random token.
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/root/AbstractLogicContainer.h"

namespace core {

class BaseSublogic : public AbstractLogicContainer {
 public:
  BaseSublogic();
  // A random GUID in its 36-character hyphenated lower-case form, fixed at construction.
  const std::string& Token() const { return _token; }

 private:
  std::string _token;
};

// A new random GUID text, e.g. "3f2b8c1e-9a4d-4e6f-8b21-7c5d0e9f1a23" (version 4).
std::string NewGuid();

class SublogicContainer {
 public:
  ~SublogicContainer();

  // Takes ownership, files it under T and its token, then calls its Init.
  template <class T>
  T* RegisterSublogic(std::unique_ptr<T> logic) {
    T* raw = logic.get();
    auto& inner = _sublogics[std::type_index(typeid(T))];
    inner[raw->Token()] = std::move(logic);
    raw->Init();
    return raw;
  }
  // The sublogic of type T with that token; throws std::out_of_range when there is none.
  template <class T>
  T& Sublogic(const std::string& token) {
    return static_cast<T&>(*_sublogics.at(std::type_index(typeid(T))).at(token));
  }
  // Token -> sublogic for T (empty when none of T is registered).
  template <class T>
  std::map<std::string, T*> SublogicsList() {
    std::map<std::string, T*> out;
    auto it = _sublogics.find(std::type_index(typeid(T)));
    if (it != _sublogics.end())
      for (auto& [token, l] : it->second) out[token] = static_cast<T*>(l.get());
    return out;
  }
  // Drive every sublogic, type by type in map order. A sublogic may unregister itself or others
  // meanwhile: removed ones are skipped and freed once the walk is over.
  void ExecuteUpdate();
  void ExecuteFixedUpdate();
  // Finds the first sublogic with that token, runs its HandleUninit and removes it; logs
  // "not finded sublogic" when none matches.
  void UnregisterSublogic(const std::string& token);
  // HandleUninit on every sublogic, then drops them all; the container is not used afterwards.
  void UnregisterAll();

 private:
  template <class F>
  void Walk(F&& f);
  void Retire(std::unique_ptr<BaseSublogic> logic);

  std::map<std::type_index, std::map<std::string, std::unique_ptr<BaseSublogic>>> _sublogics;
  int _walking = 0;                                     // nesting depth of Execute* walks
  std::vector<std::unique_ptr<BaseSublogic>> _retired;  // removed during a walk, freed after it
  bool _closed = false;
};

}  // namespace core
