#pragma once
// SubscribeInfo<T>: one subscription of the bus for event type T.
#include <functional>

#include "core/jet/Subscription.h"

namespace core {

template <class T>
struct SubscribeInfo {
  const void* Subscriber = nullptr;            // identity of the subscribing object; never followed
  std::function<void(const T&)> HandleAction;  // may be empty: then it is skipped
  int Priority = 0;                            // the order given at subscription; higher is called first
  HandlerId Id = 0;                            // 0 once unsubscribed during a publication

  // Sorts a higher priority first.
  friend bool operator<(const SubscribeInfo& a, const SubscribeInfo& b) { return a.Priority > b.Priority; }
};

}  // namespace core
