/*
 * Keeps publication records by event type and sums the time spent publishing, all in one shared
 * state. BeginPublish and EndPublish must come in pairs, or the depth never returns to zero and
 * the clock runs on.
 */
#include "core/bus/BusEventHistoryStorage.h"

#include <utility>

#include "engine/meta/Calendar.h"

namespace core {
namespace {

struct HistoryState {
  std::map<std::type_index, std::vector<PublishRecord>> records;
  std::chrono::steady_clock::time_point started;
  std::chrono::nanoseconds elapsed{0};
  int depth = 0;
};

HistoryState& State() {
  static HistoryState* state =
      new HistoryState();  // never destroyed: publications may run at static teardown
  return *state;
}

}  // namespace

std::map<std::type_index, std::vector<PublishRecord>>& BusEventHistoryStorage::EventToPublishRecords() {
  return State().records;
}

const std::vector<PublishRecord>& BusEventHistoryStorage::RecordsOf(std::type_index type) {
  static const std::vector<PublishRecord> none;
  auto& records = State().records;
  auto it = records.find(type);
  return it == records.end() ? none : it->second;
}

void BusEventHistoryStorage::Clear() { State().records.clear(); }

std::chrono::nanoseconds BusEventHistoryStorage::PublishingTime() {
  auto& s = State();
  auto total = s.elapsed;
  // Adds the running part, so a handler asking in mid-publication gets an up-to-date total.
  if (s.depth > 0) total += std::chrono::steady_clock::now() - s.started;
  return total;
}

void BusEventHistoryStorage::BeginPublish() {
  auto& s = State();
  // Only the outermost call starts the clock: a 5 ms publication with a nested one of 2 ms counts
  // as 5, not 7.
  if (s.depth++ == 0) s.started = std::chrono::steady_clock::now();
}

void BusEventHistoryStorage::EndPublish() {
  auto& s = State();
  if (--s.depth == 0) s.elapsed += std::chrono::steady_clock::now() - s.started;
}

void BusEventHistoryStorage::AddRecord(std::type_index type, PublishRecord record) {
  auto& s = State();
  // BusEventManager stores the record after delivery, so this time follows the handlers, and a
  // nested publication is recorded before its outer one.
  record.PublishTime = engine::Calendar::Now();
  s.records[type].push_back(std::move(record));
}

}  // namespace core
