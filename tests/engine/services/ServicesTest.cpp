/*
 * Exercises the platform services behind the static Services front: system language, opening web
 * addresses, cloud storage and analytics. Services can be switched between a fake set, whose
 * fields the tests set and inspect, and the desktop set, and that choice is global. Tests that
 * install the fakes therefore finish with UseDesktop, so that the next test does not inherit them.
 * The folder cloud store and the JSON lines writer are built directly, in a temp folder that the
 * test deletes at its end.
 */
#include "engine/services/Services.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/meta/Calendar.h"
#include "engine/services/DesktopServices.h"

namespace {

using engine::Services;
using engine::SystemLanguage;

// Gives a path unique to this process and clears what an earlier run with the same id may have
// left. The folder itself is not created; a caller that needs it has to make it.
std::filesystem::path TempDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  return dir;
}

TEST(Services, TheDesktopLanguageComesFromTheLocaleAndTheFakeFromTheTest) {
  struct Case {
    const char* locale;
    SystemLanguage lang;
  };
  // Region and encoding do not change the answer: "es" and "es_ES.UTF-8" both mean Spanish. The C
  // locale and an empty one count as English, while a real language outside the supported ones
  // gives Unknown, not English.
  const Case cases[] = {{"ru_RU.UTF-8", SystemLanguage::Russian},
                        {"es_ES.UTF-8", SystemLanguage::Spanish},
                        {"es", SystemLanguage::Spanish},
                        {"en_GB.UTF-8", SystemLanguage::English},
                        {"C", SystemLanguage::English},
                        {"C.UTF-8", SystemLanguage::English},
                        {"", SystemLanguage::English},
                        {"de_DE.UTF-8", SystemLanguage::Unknown}};
  for (auto& c : cases) EXPECT_EQ(engine::DesktopSystemLanguage::FromLocale(c.locale), c.lang) << c.locale;
  // LC_ALL wins over LANG.
  const char* oldAll = std::getenv("LC_ALL");
  // Copied at once, because setenv below may invalidate the pointer that getenv returned.
  std::string keep = oldAll ? oldAll : "";
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  Services::UseDesktop();
  EXPECT_EQ(Services::GetSystemLanguage(), SystemLanguage::Russian);
  auto& fakes = Services::UseFakes();
  fakes.language.language = SystemLanguage::Spanish;
  EXPECT_EQ(Services::GetSystemLanguage(), SystemLanguage::Spanish);
  // An unset variable has to be unset again; setting it to the empty string would leave a
  // different environment for later tests.
  if (oldAll)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
  Services::UseDesktop();
}

// Only web addresses reach the opener, each as it was given; a headless run logs them instead.
TEST(Services, OpensOnlyWebAddresses) {
  auto& fakes = Services::UseFakes();
  engine::LogCapture log;
  EXPECT_TRUE(Services::OpenURL("https://example.org/privacy?lang=en&x=1"));
  EXPECT_TRUE(Services::OpenURL("http://example.org"));
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "", "https://a b",
                          "https://x\n; rm -rf /", "--help", "ftp://example.org"})
    EXPECT_FALSE(Services::OpenURL(bad)) << bad;
  // The list holds just the two accepted addresses, so the refused ones were stopped before the
  // opener and not merely reported as failures.
  EXPECT_EQ(fakes.urls.opened,
            (std::vector<std::string>{"https://example.org/privacy?lang=en&x=1", "http://example.org"}));
  EXPECT_TRUE(log.Contains("refused", engine::LogLevel::Error));
  fakes.urls.succeeds = false;
  EXPECT_FALSE(Services::OpenURL("https://example.org"));

  Services::UseDesktop(false);
  EXPECT_TRUE(Services::OpenURL("https://example.org/headless"));
  EXPECT_TRUE(log.Contains("https://example.org/headless"));
  Services::UseDesktop();
}

// The folder store keeps one file per key inside its folder, whatever the key says.
TEST(Services, TheFolderCloudStoreKeepsEachKeyInItsOwnFileInsideTheFolder) {
  const auto dir = TempDir("dl-cloud");
  // The store gets a subfolder, so a file written beside it instead of inside shows up in the walk
  // over dir below.
  engine::FolderCloudStore store(dir / "cloud");
  EXPECT_EQ(store.Get("missing"), std::nullopt);
  EXPECT_TRUE(store.Keys().empty());
  const std::vector<std::string> keys = {"FK7_v1", "../../escape", "a/b", "..", "k=+/", "plain"};
  for (const auto& k : keys) EXPECT_TRUE(store.Set(k, "value of " + k)) << k;
  EXPECT_TRUE(store.Set("plain", "second\nline"));  // replaced as a whole
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.path() == dir / "cloud") continue;
    EXPECT_EQ(entry.path().parent_path(), dir / "cloud") << entry.path();
    EXPECT_TRUE(entry.is_regular_file()) << entry.path();
  }
  EXPECT_EQ(store.Get("../../escape"), "value of ../../escape");
  EXPECT_EQ(store.Get("plain"), "second\nline");
  // Keys must come back exactly as given, so the stored names have to be reversible; "plain" was
  // set twice but is listed once.
  auto sorted = keys;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(store.Keys(), sorted);
  EXPECT_TRUE(store.Remove("a/b"));
  EXPECT_FALSE(store.Remove("a/b"));
  EXPECT_EQ(store.Get("a/b"), std::nullopt);
  std::filesystem::remove_all(dir);
}

TEST(Services, TheFakeCloudStoreRecordsChangesAndCanFail) {
  auto& fakes = Services::UseFakes();
  auto& cloud = Services::Cloud();
  EXPECT_TRUE(cloud.Set("a", "1"));
  EXPECT_TRUE(cloud.Remove("a"));
  fakes.cloud.failing = true;
  EXPECT_FALSE(cloud.Set("b", "2"));
  // The failed Set of "b" leaves no record; just the two successful changes are listed.
  EXPECT_EQ(fakes.cloud.changes, (std::vector<std::string>{"set a", "remove a"}));
  EXPECT_TRUE(cloud.Keys().empty());
  Services::UseDesktop();
}

// Analytics events are JSON lines stamped by the calendar; the fake keeps them in order.
TEST(Services, AnalyticsWritesOneJsonLinePerEvent) {
  const auto dir = TempDir("dl-analytics");
  std::filesystem::create_directories(dir);
  engine::Calendar::UseManual(*engine::meta::LocalDateTime::ParseIso("2026-05-01T10:00:00+02:00"));
  engine::JsonLinesAnalytics analytics(dir / "analytics.jsonl");
  analytics.Event("run_finished", {{"kills", "12"}, {"mission", "3"}});
  analytics.Event("shop \"opened\"", {});
  std::ifstream in(dir / "analytics.jsonl");
  std::vector<nlohmann::json> lines;
  // Read while the writer is still alive, so both lines must have reached the file without waiting
  // for its destructor.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["time"], "2026-05-01T10:00:00.0000000+02:00");
  EXPECT_EQ(lines[0]["event"], "run_finished");
  EXPECT_EQ(lines[0]["params"]["kills"], "12");
  EXPECT_EQ(lines[1]["event"], "shop \"opened\"");
  engine::Calendar::Reset();

  auto& fakes = Services::UseFakes();
  Services::Analytics().Event("a", {{"k", "v"}});
  ASSERT_EQ(fakes.analytics.events.size(), 1u);
  EXPECT_EQ(fakes.analytics.events[0].second.at("k"), "v");
  Services::UseDesktop();
  std::filesystem::remove_all(dir);
}

}  // namespace
