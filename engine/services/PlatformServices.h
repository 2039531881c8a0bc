#pragma once
// The services the device's platform gives the game, each behind a small interface: the system
// language, opening an address, the cloud key-value store and analytics. Rewarded video, local
// notifications and the store follow the same pattern: an interface here, a desktop stand-in in
// DesktopServices.h, a recording fake in FakeServices.h, chosen at start-up through Services.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class SystemLanguage { English, Russian, Spanish, Unknown };

// The language the device's user chose for the system.
class ISystemLanguage {
 public:
  virtual ~ISystemLanguage() = default;
  virtual SystemLanguage Language() = 0;
};

// Opens an address in the system browser. Services::OpenURL checks the address first, so an
// opener only ever sees http and https addresses without control characters or spaces.
class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // Whether the browser was started.
  virtual bool Open(const std::string& url) = 0;
};

// Texts under keys, kept beside the device and shared between the player's devices. Failures are
// logged by the store and answered with the default (nothing, false).
class ICloudKeyValueStore {
 public:
  virtual ~ICloudKeyValueStore() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual bool Remove(const std::string& key) = 0;
  // Every key held, sorted.
  virtual std::vector<std::string> Keys() = 0;
};

// Named events with text parameters, for the game's analytics.
class IAnalytics {
 public:
  using Params = std::map<std::string, std::string>;
  virtual ~IAnalytics() = default;
  virtual void Event(const std::string& name, const Params& params) = 0;
};

}  // namespace engine
