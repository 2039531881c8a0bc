#pragma once
// BusEventHistoryStorage: the optional history of bus publications, for inspection in development and by
// scenario tests, and the stopwatch of the time spent inside publications. Off at start; nothing in the game
// switches it on. Main thread only.
#include <chrono>
#include <functional>
#include <map>
#include <typeindex>
#include <vector>

#include "core/bus/PublishRecord.h"

namespace core {

class BusEventHistoryStorage {
 public:
  // When set, every publication adds one PublishRecord under its event type (also when nobody subscribes).
  static inline bool IsEnable = false;

  // Records by event type, each list in publication order.
  static std::map<std::type_index, std::vector<PublishRecord>>& EventToPublishRecords();
  // The records of event type T (empty when there are none).
  template <class T>
  static const std::vector<PublishRecord>& RecordsOf() {
    return RecordsOf(std::type_index(typeid(T)));
  }
  static const std::vector<PublishRecord>& RecordsOf(std::type_index type);
  static void Clear();

  // Total time spent inside publications while the history was on (the stopwatch `sw`: it runs from the
  // start to the end of each outermost publication that began with the history on, and is never reset;
  // with the history off a publication reads no clock).
  static std::chrono::nanoseconds PublishingTime();

  // Used by BusEventManager: brackets one publication (nested ones count once) and stores a record.
  static void BeginPublish();
  static void EndPublish();
  static void AddRecord(std::type_index type, PublishRecord record);
};

}  // namespace core
