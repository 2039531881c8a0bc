#pragma once
// The platform services in force, chosen at start-up: main() installs the desktop stand-ins
// (headless runs log addresses instead of opening them), tests install the fakes. The state reset
// (engine::GlobalState) puts the desktop stand-ins back. Main thread only.
#include <memory>

#include "engine/services/FakeServices.h"
#include "engine/services/PlatformServices.h"

namespace engine {

struct Services {
  // The desktop stand-ins; `openAddresses` false logs addresses instead of starting a browser.
  static void UseDesktop(bool openAddresses = true);
  // A fresh set of fakes, installed; the reference stays valid until the next Use*.
  static FakeServices& UseFakes();
  // One service replaced (null: its desktop stand-in).
  static void Install(std::shared_ptr<ISystemLanguage> service);
  static void Install(std::shared_ptr<IUrlOpener> service);
  static void Install(std::shared_ptr<ICloudKeyValueStore> service);
  static void Install(std::shared_ptr<IAnalytics> service);

  static ISystemLanguage& Language();
  static IUrlOpener& UrlOpener();
  static ICloudKeyValueStore& Cloud();
  static IAnalytics& Analytics();

  // The system language, through the installed service.
  static SystemLanguage GetSystemLanguage() { return Language().Language(); }
  // Opens an http or https address through the installed opener. Other schemes, empty addresses
  // and addresses with control characters or spaces are refused with an error in the log.
  static bool OpenURL(const std::string& url);
  // True when OpenURL would hand the address on.
  static bool IsOpenableUrl(std::string_view url);
};

}  // namespace engine
