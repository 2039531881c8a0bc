#pragma once
// BusEventManager<T>: the subscriber list of bus event type T (one independent list per type, created on
// first use, living for the whole process). Subscribers are identified by object identity (a pointer that is
// never followed); each can hold one subscription per type. Publications call the subscribers by priority,
// highest first; equal priorities in the order they subscribed. Main thread only; handlers run inside
// Publish.
//
// A subscriber's handler usually captures the subscriber. So that a destroyed object is never called, objects
// of a run subscribe through SubscribeScoped and keep the returned BusSubscription as a member: it
// unsubscribes when the object is destroyed, or when reset (pooled objects reset it when they return to the
// pool).
//
// Changes of the list during a publication of T (from a handler):
// - a subscriber unsubscribed (itself or another) is not called afterwards, also not later in that
// publication;
//   a handler that unsubscribes itself finishes its call normally;
// - a subscription made during a publication is not called by it (nor by nested publications of T); it takes
//   its place by priority once the outermost publication of T has finished;
// - RemoveAllSubscribers stops the rest of the publication.
// A handler that throws stops the publication (later subscribers are not called) and the exception
// propagates.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/bus/AllBuses.h"
#include "core/bus/BusEventHistoryStorage.h"
#include "core/bus/IGlobalEvent.h"
#include "core/bus/SubscribeInfo.h"
#include "core/jet/Subscription.h"
#include "engine/base/Log.h"

namespace core {

// Keeps one bus subscription alive; see BusEventManager.
using BusSubscription = Subscription;

template <class T>
class BusEventManager {
  static_assert(std::is_base_of_v<IGlobalEvent, T>, "bus events derive from core::IGlobalEvent");

 public:
  using Handler = std::function<void(const T&)>;

  // Adds a subscription of `subscriber` with priority `order`. A second subscription of the same subscriber
  // is refused with the logged error "Subscriber already exist" (the first one stays).
  static void Subscribe(const void* subscriber, Handler action, int order = 0) {
    Add(subscriber, std::move(action), order);
  }
  // As Subscribe, and the subscription ends with the returned handle (empty when refused).
  [[nodiscard]] static BusSubscription SubscribeScoped(const void* subscriber, Handler action,
                                                       int order = 0) {
    HandlerId id = Add(subscriber, std::move(action), order);
    if (id == 0) return {};
    return BusSubscription(ListPtr(), id);
  }
  // Removes the subscription of `subscriber`; logs the error "Subscriber not exist" when it has none.
  static void Unsubscribe(const void* subscriber) {
    if (!GetList().RemoveWhere([&](const SubscribeInfo<T>& s) { return s.Subscriber == subscriber; }))
      engine::Log::Error("Subscriber not exist");
  }
  // Empties the list of T; afterwards anyone may subscribe again.
  static void RemoveAllSubscribers() { GetList().RemoveAll(); }

  // Delivers `data` to every subscriber of T, then records the publication when the history is on.
  static void Publish(const void* publisher, const T& data) {
    List& list = GetList();
    {
      typename List::PublishScope scope(list);
      const std::size_t n = list.infos.size();  // infos neither grows nor shrinks during a publication
      for (std::size_t i = 0; i < n; ++i) {
        const SubscribeInfo<T>& info = list.infos[i];
        if (info.Id != 0 && info.HandleAction) info.HandleAction(data);
      }
    }
    if (BusEventHistoryStorage::IsEnable) Record(publisher, data);
  }

  static bool IsSubscribed(const void* subscriber) {
    const List& list = GetList();
    auto match = [&](const SubscribeInfo<T>& s) { return s.Id != 0 && s.Subscriber == subscriber; };
    return std::any_of(list.infos.begin(), list.infos.end(), match) ||
           std::any_of(list.pending.begin(), list.pending.end(), match);
  }
  static std::size_t Count() { return Subscribers().size(); }
  // The subscribers in calling order (those waiting for a publication to end come last).
  static std::vector<const void*> Subscribers() {
    const List& list = GetList();
    std::vector<const void*> out;
    for (const auto& s : list.infos)
      if (s.Id != 0) out.push_back(s.Subscriber);
    for (const auto& s : list.pending) out.push_back(s.Subscriber);
    return out;
  }

 private:
  struct List final : detail::HandlerOwner {
    std::vector<SubscribeInfo<T>> infos;    // `_subscribtionInfos`: sorted by priority, highest first
    std::vector<SubscribeInfo<T>> pending;  // subscribed during a publication
    HandlerId lastId = 0;
    int depth = 0;
    bool dirty = false;

    struct PublishScope {
      List& list;
      const bool timed = BusEventHistoryStorage::IsEnable;  // the stopwatch runs with the history only
      explicit PublishScope(List& l) : list(l) {
        if (timed) BusEventHistoryStorage::BeginPublish();
        ++list.depth;
      }
      ~PublishScope() {
        if (--list.depth == 0) list.Settle();
        if (timed) BusEventHistoryStorage::EndPublish();
      }
    };

    void Insert(SubscribeInfo<T> info) {
      auto at = std::upper_bound(infos.begin(), infos.end(), info);  // after the equal priorities
      infos.insert(at, std::move(info));
    }
    // Erases the subscriptions ended during the publication and places the new ones.
    void Settle() {
      if (dirty) {
        std::erase_if(infos, [](const SubscribeInfo<T>& s) { return s.Id == 0; });
        dirty = false;
      }
      for (auto& info : pending) Insert(std::move(info));
      pending.clear();
    }
    template <class Pred>
    bool RemoveWhere(Pred pred) {
      for (auto it = infos.begin(); it != infos.end(); ++it) {
        if (it->Id == 0 || !pred(*it)) continue;
        if (depth > 0) {
          it->Id = 0;
          dirty = true;
        } else {
          infos.erase(it);
        }
        return true;
      }
      for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (pred(*it)) {
          pending.erase(it);
          return true;
        }
      }
      return false;
    }
    void RemoveAll() {
      pending.clear();
      if (depth > 0) {
        for (auto& s : infos) s.Id = 0;
        dirty = true;
      } else {
        infos.clear();
      }
    }
    bool RemoveHandler(HandlerId id) override {
      return id != 0 && RemoveWhere([id](const SubscribeInfo<T>& s) { return s.Id == id; });
    }
    bool HasHandler(HandlerId id) const override {
      auto match = [id](const SubscribeInfo<T>& s) { return id != 0 && s.Id == id; };
      return std::any_of(infos.begin(), infos.end(), match) ||
             std::any_of(pending.begin(), pending.end(), match);
    }
  };

  static const std::shared_ptr<List>& ListPtr() {
    static auto* list = [] {
      auto* made = new std::shared_ptr<List>(std::make_shared<List>());  // never destroyed
      AllBuses::Add([l = made->get()] { l->RemoveAll(); });
      return made;
    }();
    return *list;
  }
  static List& GetList() { return *ListPtr(); }

  static HandlerId Add(const void* subscriber, Handler action, int order) {
    if (IsSubscribed(subscriber)) {
      engine::Log::Error("Subscriber already exist");
      return 0;
    }
    List& list = GetList();
    SubscribeInfo<T> info{subscriber, std::move(action), order, ++list.lastId};
    HandlerId id = info.Id;
    if (list.depth > 0)
      list.pending.push_back(std::move(info));
    else
      list.Insert(std::move(info));
    return id;
  }

  static void Record(const void* publisher, const T& data) {
    PublishRecord record;
    record.Publisher = publisher;
    record.Subscribers = Subscribers();
    if constexpr (requires { data.ToString(); }) record.EventToString = data.ToString();
    BusEventHistoryStorage::AddRecord(std::type_index(typeid(T)), std::move(record));
  }
};

// The forms the game calls, reading as "this subscribes to T", "this publishes data".
template <class T>
void Subscribe(const void* subscriber, typename BusEventManager<T>::Handler action, int order = 0) {
  BusEventManager<T>::Subscribe(subscriber, std::move(action), order);
}
template <class T>
[[nodiscard]] BusSubscription SubscribeScoped(const void* subscriber,
                                              typename BusEventManager<T>::Handler action, int order = 0) {
  return BusEventManager<T>::SubscribeScoped(subscriber, std::move(action), order);
}
template <class T>
void Unsubscribe(const void* subscriber) {
  BusEventManager<T>::Unsubscribe(subscriber);
}
template <class T>
void Publish(const void* publisher, const T& data) {
  BusEventManager<T>::Publish(publisher, data);
}
// Publishes a default-constructed T.
template <class T>
void Publish(const void* publisher) {
  BusEventManager<T>::Publish(publisher, T{});
}

}  // namespace core
