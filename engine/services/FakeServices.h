#pragma once
// Recording fakes of the platform services, for tests: they answer what the test sets and keep
// what the game asked of them.
#include <utility>

#include "engine/services/PlatformServices.h"

namespace engine {

class FakeSystemLanguage final : public ISystemLanguage {
 public:
  SystemLanguage Language() override { return language; }
  SystemLanguage language = SystemLanguage::English;
};

class RecordingUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return succeeds;
  }
  std::vector<std::string> opened;
  bool succeeds = true;
};

// Keys in memory; every change is recorded ("set <key>", "remove <key>"); `failing` refuses writes.
class MemoryCloudStore final : public ICloudKeyValueStore {
 public:
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Remove(const std::string& key) override;
  std::vector<std::string> Keys() override;
  std::map<std::string, std::string> values;
  std::vector<std::string> changes;
  bool failing = false;
};

class RecordingAnalytics final : public IAnalytics {
 public:
  void Event(const std::string& name, const Params& params) override { events.emplace_back(name, params); }
  std::vector<std::pair<std::string, Params>> events;
};

// One of each, as Services::UseFakes installs them.
struct FakeServices {
  FakeSystemLanguage language;
  RecordingUrlOpener urls;
  MemoryCloudStore cloud;
  RecordingAnalytics analytics;
};

}  // namespace engine
