#pragma once
// PublishRecord: one publication kept by the bus history (BusEventHistoryStorage) while it is switched on.
#include <string>
#include <vector>

#include "engine/meta/LocalDateTime.h"

namespace core {

struct PublishRecord {
  const void* Publisher = nullptr;          // identity only
  std::vector<const void*> Subscribers;     // in calling order
  std::string EventToString;                // the event's text form
  engine::meta::LocalDateTime PublishTime;  // when it was recorded (local date and time)
};

}  // namespace core
