#pragma once
// A named way from some states to a target state (or back through the history, when it has no target).
// Created and owned by the machine (FSM::AddTransition, FSM::AddTransitionBack); the caller may restrict
// its source states with OnlyFrom or ExcludeFrom while the machine is being built.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/fsm/StateName.h"

namespace core {

class FSMTransition {
 public:
  // The empty transition: from every state, no target.
  FSMTransition() = default;
  explicit FSMTransition(std::optional<std::string> toState) : ToState(std::move(toState)) {}

  // Target state name; none for a back transition.
  std::optional<std::string> ToState;

  // The listed states become the only allowed sources (an empty list allows every state).
  template <class K>
  FSMTransition& OnlyFrom(std::initializer_list<K> states) {
    return OnlyFromNames(Names(states));
  }
  template <class K>
  FSMTransition& OnlyFrom(const std::vector<K>& states) {
    return OnlyFromNames(Names(states));
  }
  FSMTransition& OnlyFrom(std::initializer_list<std::string_view> states) {
    return OnlyFromNames(Names(states));
  }
  // Every state but the listed ones is an allowed source.
  template <class K>
  FSMTransition& ExcludeFrom(std::initializer_list<K> states) {
    return ExcludeFromNames(Names(states));
  }
  template <class K>
  FSMTransition& ExcludeFrom(const std::vector<K>& states) {
    return ExcludeFromNames(Names(states));
  }
  FSMTransition& ExcludeFrom(std::initializer_list<std::string_view> states) {
    return ExcludeFromNames(Names(states));
  }
  FSMTransition& OnlyFromNames(std::vector<std::string> states);
  FSMTransition& ExcludeFromNames(std::vector<std::string> states);

  // Whether the transition may be taken while `current` is the current state.
  template <class K>
  bool CheckTransiteFrom(const K& current) const {
    return CheckTransiteFromName(FSMStateName(current));
  }
  bool CheckTransiteFromName(std::string_view current) const;
  // True when there is no source list.
  bool AllowFromAll() const { return _statesFrom.empty(); }
  bool IsBack() const { return !ToState.has_value(); }

  bool StatesFromIncluded() const { return _statesFromIncluded; }
  const std::vector<std::string>& StatesFrom() const { return _statesFrom; }

  // "ALL > Dead", "[Move,Hit] > Attack", "ALL except [Dead] > BACK".
  std::string ToString() const;

 private:
  template <class Range>
  static std::vector<std::string> Names(const Range& states) {
    std::vector<std::string> out;
    for (const auto& s : states) out.push_back(FSMStateName(s));
    return out;
  }

  bool _statesFromIncluded = true;
  std::vector<std::string> _statesFrom;
};

}  // namespace core
