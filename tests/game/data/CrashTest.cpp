// A process that saves records in a loop is killed with SIGKILL at random moments. Saves are handed to
// the store's writer thread, and every few saves the process waits for it (a flush). After every kill
// each stored entry must decipher and fit its record, no record may be torn from the version saved
// with it, the stored version must be at least the last flushed one, and only the saves handed over
// in the last moments before the kill may be missing. DL_CRASH_KILLS sets the number of kills (40).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <random>

#include "core/prefs/CustomDES.h"
#include "tests/game/data/PrefsFixture.h"

namespace game {
namespace {

using core::PrefsCore;

// What the child reports for each save: its version, and whether the store was flushed after it.
struct Report {
  std::int64_t version;
  std::int64_t flushed;
};

// The child: load the store as the game does, then save two records in turn for ever, reporting
// each save once it is handed over, and flushing after every fifth. The money record holds the
// version it was saved with, the mission record too, so a torn save would show as a mismatch.
[[noreturn]] void SaveForever(int fd) {
  engine::PrefStore::Reopen();
  core::PrefsCore::Clear();
  core::PrefsCore::SavingAllow(false);
  Prefs::Init();
  core::PrefsCore::SavingAllow(true);
  for (std::int64_t i = 0;; ++i) {
    const std::int64_t next = PrefsCore::Version() + 1;
    core::BasePrefs* record;
    if (i % 2 == 0) {
      Prefs::Money->Coins = next;
      record = Prefs::Money;
    } else {
      Prefs::Mission->LastMissionIndexDone = static_cast<int>(next);
      Prefs::Mission->SideMissionsDone.push_back(static_cast<int>(next % 1000));
      if (Prefs::Mission->SideMissionsDone.size() > 50) Prefs::Mission->SideMissionsDone.clear();
      record = Prefs::Mission;
    }
    if (!Prefs::Save(*record)) _exit(3);
    Report r{PrefsCore::Version(), 0};
    if (i % 5 == 4) {
      if (!PrefsCore::Store().Flush()) _exit(5);
      r.flushed = 1;
    }
    if (write(fd, &r, sizeof r) != sizeof r) _exit(4);
  }
}

TEST_F(PrefsFixture, KilledWhileSavingLosesNothingSaved) {
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rnd(seed);
  std::uniform_int_distribution<int> killAfterMs(2, 120);

  // Entry name -> a default record of its type, to check what each entry holds.
  std::map<std::string, std::unique_ptr<core::BasePrefs>> byEntry;
  for (auto& r : Prefs::CreateAllDefaults()) {
    auto name = PrefsCore::EntryName(r->PrefsKey() + Prefs::kPostfix);
    byEntry.emplace(std::move(name), std::move(r));
  }

  const char* killsSetting = std::getenv("DL_CRASH_KILLS");
  const int wantedKills = killsSetting && std::atoi(killsSetting) > 0 ? std::atoi(killsSetting) : 40;
  std::int64_t lastFlushed = 0, lastStored = 0;
  int kills = 0, reportedSaves = 0, lostSaves = 0;
  std::chrono::steady_clock::duration worstLoss{};
  const auto start = std::chrono::steady_clock::now();
  while (kills < wantedKills &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(15 + wantedKills / 4)) {
    core::PrefsCore::Clear();
    engine::PrefStore::Reopen();  // no connection and no writer thread is carried into the child
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      SaveForever(fds[1]);
    }
    close(fds[1]);

    // Collect reports until the kill moment, then kill and drain what was already reported. Each
    // handed-over save is remembered with the moment its report arrived.
    std::map<std::int64_t, std::chrono::steady_clock::time_point> handedOver;
    const auto killAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(killAfterMs(rnd));
    auto readReports = [&](int timeoutMs) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, timeoutMs) <= 0) return false;
      Report r;
      const ssize_t n = read(fds[0], &r, sizeof r);
      if (n != sizeof r) return false;
      EXPECT_GT(r.version, handedOver.empty() ? lastStored : handedOver.rbegin()->first);
      handedOver.emplace(r.version, std::chrono::steady_clock::now());
      if (r.flushed) lastFlushed = r.version;
      ++reportedSaves;
      return true;
    };
    while (std::chrono::steady_clock::now() < killAt) readReports(1);
    ASSERT_EQ(kill(child, SIGKILL), 0);
    const auto killedAt = std::chrono::steady_clock::now();
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself, status " << status;
    while (readReports(0)) {
    }
    close(fds[0]);
    ++kills;

    // Every entry deciphers and fits its record; nothing needed a backup.
    engine::PrefStore store(_dir / engine::PrefStore::kFileName);
    ASSERT_TRUE(store.IsOpen());
    const std::string password = PrefsCore::Password();
    for (const auto& name : store.Keys()) {
      ASSERT_EQ(name.find(PrefsCore::kBackupInfix), std::string::npos) << name;
      auto it = byEntry.find(name);
      ASSERT_NE(it, byEntry.end()) << name;
      std::string error;
      const std::string json = core::CustomDES::TryDecrypt(*store.Get(name), password, error);
      ASSERT_FALSE(json.empty()) << it->second->PrefsKey() << ": " << error;
      ASSERT_TRUE(it->second->CreateDefault()->FromJson(json, error))
          << it->second->PrefsKey() << ": " << error;
    }
    // The stored version never falls behind a finished save, and matches the newest record.
    core::PrefsCore::UseStore(&store);
    const auto version = PrefsCore::Load<core::VersionPrefs>()->Version;
    const auto money = PrefsCore::Load<MoneyPrefs_v1>()->Coins.Value();
    const auto mission = PrefsCore::Load<MissionPrefs_v1>()->LastMissionIndexDone.Value();
    core::PrefsCore::UseStore(nullptr);
    ASSERT_GE(version, lastFlushed) << "a flushed save was lost after kill " << kills;
    ASSERT_GE(version, lastStored) << "the version went back after kill " << kills;
    ASSERT_EQ(version, std::max<std::int64_t>(money, mission)) << "a save was torn after kill " << kills;
    // Only saves handed over in the last moments may be missing.
    if (auto lost = handedOver.upper_bound(version); lost != handedOver.end()) {
      lostSaves += static_cast<int>(std::distance(lost, handedOver.end()));
      worstLoss = std::max(worstLoss, killedAt - lost->second);
    }
    EXPECT_LT(worstLoss, std::chrono::seconds(1)) << "saves handed over long before the kill were lost";
    lastStored = version;  // the next child goes on from the stored version
  }
  EXPECT_GE(kills, std::min(10, wantedKills));
  EXPECT_GT(reportedSaves, kills);
  std::cout << "[          ] " << kills << " kills, " << reportedSaves << " saves handed over, " << lostSaves
            << " lost in the moments before a kill (the oldest "
            << std::chrono::duration_cast<std::chrono::microseconds>(worstLoss).count()
            << " us before it), last version " << lastStored << "\n";
}

}  // namespace
}  // namespace game
