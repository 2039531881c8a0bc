#include "engine/services/Services.h"

#include "engine/base/Log.h"
#include "engine/services/DesktopServices.h"

namespace engine {
namespace {

struct Installed {
  std::shared_ptr<ISystemLanguage> language;
  std::shared_ptr<IUrlOpener> urls;
  std::shared_ptr<ICloudKeyValueStore> cloud;
  std::shared_ptr<IAnalytics> analytics;
  std::shared_ptr<FakeServices> fakes;  // owns the fakes while they are installed
  bool openAddresses = true;
};

Installed& S() {
  static Installed s;
  return s;
}

// A fake handed out as a shared_ptr that keeps the whole set alive.
template <class T>
std::shared_ptr<T> Part(const std::shared_ptr<FakeServices>& all, T& part) {
  // Aliasing constructor: the pointer addresses one member but shares ownership of the whole set,
  // so no member is freed on its own.
  return std::shared_ptr<T>(all, &part);
}

}  // namespace

void Services::UseDesktop(bool openAddresses) {
  S() = Installed{};
  S().openAddresses = openAddresses;
}

FakeServices& Services::UseFakes() {
  auto fakes = std::make_shared<FakeServices>();
  Installed s;
  s.language = Part(fakes, fakes->language);
  s.urls = Part(fakes, fakes->urls);
  s.cloud = Part(fakes, fakes->cloud);
  s.analytics = Part(fakes, fakes->analytics);
  s.fakes = fakes;
  S() = std::move(s);
  return *fakes;
}

void Services::Install(std::shared_ptr<ISystemLanguage> service) { S().language = std::move(service); }
void Services::Install(std::shared_ptr<IUrlOpener> service) { S().urls = std::move(service); }
void Services::Install(std::shared_ptr<ICloudKeyValueStore> service) { S().cloud = std::move(service); }
void Services::Install(std::shared_ptr<IAnalytics> service) { S().analytics = std::move(service); }

// The desktop stand-ins are made on first use, so they see the data folder and settings in force then.
ISystemLanguage& Services::Language() {
  auto& s = S().language;
  if (!s) s = std::make_shared<DesktopSystemLanguage>();
  return *s;
}
IUrlOpener& Services::UrlOpener() {
  auto& s = S().urls;
  if (!s) {
    if (S().openAddresses)
      s = std::make_shared<XdgUrlOpener>();
    else
      s = std::make_shared<LogUrlOpener>();
  }
  return *s;
}
ICloudKeyValueStore& Services::Cloud() {
  auto& s = S().cloud;
  if (!s) s = std::make_shared<FolderCloudStore>(FolderCloudStore::DefaultFolder());
  return *s;
}
IAnalytics& Services::Analytics() {
  auto& s = S().analytics;
  if (!s) s = std::make_shared<JsonLinesAnalytics>(JsonLinesAnalytics::DefaultFile());
  return *s;
}

bool Services::IsOpenableUrl(std::string_view url) {
  if (!(url.starts_with("http://") || url.starts_with("https://"))) return false;
  std::size_t scheme = url.find("://") + 3;
  if (url.size() <= scheme) return false;
  // Without the unsigned cast, a UTF-8 byte such as 0xC3 would be negative where char is signed,
  // and count as below 0x20.
  for (char c : url)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == ' ') return false;
  return true;
}

bool Services::OpenURL(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    Log::Error("OpenURL: refused address (only http and https addresses are opened)");
    return false;
  }
  return UrlOpener().Open(url);
}

}  // namespace engine
