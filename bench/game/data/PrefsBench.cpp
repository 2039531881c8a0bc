// Cost of saving one record (JSON, key derivation, cipher, Base64, hand-over to the store's writer)
// on the game thread, against the cipher work of a save done plainly in the same run; the durable
// save end to end (waiting for the writer's commit); the store's commit alone; loading all records.
// Arg 0: the store on the temporary folder's disk, where every commit waits for the device; arg 1:
// on /dev/shm (memory), where the sync is free.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <time.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "core/prefs/CustomDES.h"
#include "core/prefs/PrefsCore.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/crypto/Crypto.h"
#include "engine/storage/PrefStore.h"
#include "game/data/Prefs.h"

namespace {

using core::PrefsCore;
using game::Prefs;

// A data folder of its own with every record stored once; removed when the store is closed.
struct Store {
  explicit Store(bool inMemory) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    const auto base = inMemory && std::filesystem::exists("/dev/shm")
                          ? std::filesystem::path("/dev/shm")
                          : std::filesystem::temp_directory_path();
    dir = base / ("dl_prefs_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    engine::Paths::SetDataDir(dir);
    engine::PrefStore::Reopen();
    PrefsCore::Clear();
    PrefsCore::SavingAllow(true);
    Prefs::Init();  // saving allowed: every record's defaults are written
    PrefsCore::Store().Flush();
  }
  ~Store() {
    PrefsCore::Clear();
    engine::PrefStore::Reopen();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

// The one store of the run; closed by main() before the statics of the libraries go.
std::unique_ptr<Store>& Slot() {
  static std::unique_ptr<Store> store;
  return store;
}
bool g_inMemory = false;

Store& TheStore(bool inMemory = false) {
  auto& store = Slot();
  if (!store || g_inMemory != inMemory) {
    store.reset();
    store = std::make_unique<Store>(inMemory);
    g_inMemory = inMemory;
  }
  return *store;
}

// What a save enciphers, done plainly: the record and the version record, each with its own key
// derivation.
void CipherOfOneSave(const std::string& json, const std::string& version, const std::string& password) {
  benchmark::DoNotOptimize(core::CustomDES::Encrypt(json, password));
  benchmark::DoNotOptimize(core::CustomDES::Encrypt(version, password));
}

// Nanoseconds of the plain cipher work of one save, measured now (for the ratio counters).
double CipherNanosPerSave() {
  const std::string json = Prefs::Money->ToJson();
  const std::string version = PrefsCore::Pref<core::VersionPrefs>().ToJson();
  const std::string password = PrefsCore::Password();
  constexpr int kRounds = 300;  // BM_SaveOneRecord divides by this too
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) CipherOfOneSave(json, version, password);
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kRounds;
}

void BM_CipherOneText(benchmark::State& state) {
  TheStore();
  const std::string json = Prefs::Money->ToJson();
  const std::string password = PrefsCore::Password();
  for (auto _ : state) benchmark::DoNotOptimize(core::CustomDES::Encrypt(json, password));
}
BENCHMARK(BM_CipherOneText);

void BM_CipherOfOneSave(benchmark::State& state) {
  TheStore();
  const std::string json = Prefs::Money->ToJson();
  const std::string version = PrefsCore::Pref<core::VersionPrefs>().ToJson();
  const std::string password = PrefsCore::Password();
  for (auto _ : state) CipherOfOneSave(json, version, password);
}
BENCHMARK(BM_CipherOfOneSave);

void BM_KeyDerivationOnly(benchmark::State& state) {
  const std::string iv = engine::Crypto::RandomBytes(8);
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::Crypto::Pbkdf2HmacSha1("dreadlane-prefs-key-b5-v01", iv, 200, 8));
}
BENCHMARK(BM_KeyDerivationOnly);

// The store's durable commit of two entries alone (one transaction, one sync of the log).
void BM_StoreCommitTwoEntries(benchmark::State& state) {
  TheStore(state.range(0) != 0);
  std::string value(120, 'x');
  std::size_t i = 0;
  for (auto _ : state) {
    value[i++ % value.size()]++;  // a new value every time, as a save writes
    if (!PrefsCore::Store().SetAll({{"bench-a", value}, {"bench-b", value}}))
      state.SkipWithError("commit failed");
  }
}
BENCHMARK(BM_StoreCommitTwoEntries)->Arg(0)->Arg(1);

// The calling thread's own processor time, in nanoseconds.
double ThreadNanos() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// A save as the game thread pays for it: everything up to the hand-over to the writer, which
// commits meanwhile. x_cipher is the time per save over the plain cipher work of a save, measured
// in the same run; x_cipher_cpu the same for the game thread's processor time.
void BM_SaveOneRecord(benchmark::State& state) {
  TheStore(state.range(0) != 0);
  const double cipherStart = ThreadNanos();
  const double cipher = CipherNanosPerSave();
  const double cipherCpu = (ThreadNanos() - cipherStart) / 300;
  std::int64_t coins = 0;
  const auto start = std::chrono::steady_clock::now();
  const double cpuStart = ThreadNanos();
  for (auto _ : state) {
    Prefs::Money->Coins = ++coins;
    if (!Prefs::Save(*Prefs::Money)) state.SkipWithError("save refused");
  }
  const double perSaveCpu = (ThreadNanos() - cpuStart) / static_cast<double>(state.iterations());
  const double perSave =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations());
  state.counters["x_cipher_cpu"] = perSaveCpu / cipherCpu;
  // After the timed loop: what was handed over is committed before the next benchmark.
  if (!PrefsCore::Store().Flush()) state.SkipWithError("the writer failed");
  state.counters["x_cipher"] = perSave / cipher;
}
BENCHMARK(BM_SaveOneRecord)->Arg(0)->Arg(1);

// A save that waits until it is on the device (what every save cost before the writer thread).
void BM_SaveOneRecordAndFlush(benchmark::State& state) {
  TheStore(state.range(0) != 0);
  const double cipher = CipherNanosPerSave();
  std::int64_t coins = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    Prefs::Money->Coins = ++coins;
    if (!Prefs::Save(*Prefs::Money) || !PrefsCore::Store().Flush()) state.SkipWithError("save refused");
  }
  state.counters["x_cipher"] =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
      static_cast<double>(state.iterations()) / cipher;
}
BENCHMARK(BM_SaveOneRecordAndFlush)->Arg(0)->Arg(1);

void BM_LoadAllRecords(benchmark::State& state) {
  TheStore();
  PrefsCore::SavingAllow(false);
  for (auto _ : state) {
    PrefsCore::Clear();
    Prefs::Init();
  }
  PrefsCore::SavingAllow(true);
}
BENCHMARK(BM_LoadAllRecords);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The store closes (and its folder goes) while everything it uses is still alive.
  Slot().reset();
  return 0;
}
