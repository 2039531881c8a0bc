// Cost of saving one record end to end (JSON, key derivation, cipher, Base64, SQLite durable
// commit) against the key derivation and cipher alone, and of loading all fifteen records.
#include <benchmark/benchmark.h>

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

// A data folder of its own with every record stored once. Arg 0: on the temporary folder's disk,
// where every commit waits for the device; arg 1: on /dev/shm (memory), where the sync is free, so
// the rest of the save's cost shows on its own.
struct Store {
  explicit Store(bool inMemory) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    const auto base = inMemory && std::filesystem::exists("/dev/shm")
                          ? std::filesystem::path("/dev/shm")
                          : std::filesystem::temp_directory_path();
    dir = base / "dl_prefs_bench";
    std::filesystem::remove_all(dir);
    engine::Paths::SetDataDir(dir);
    engine::PrefStore::Reopen();
    PrefsCore::Clear();
    PrefsCore::SavingAllow(true);
    Prefs::Init();  // saving allowed: every record's defaults are written
  }
  ~Store() {
    PrefsCore::Clear();
    engine::PrefStore::Reopen();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

Store& TheStore(bool inMemory = false) {
  static std::unique_ptr<Store> store;
  static bool current = false;
  if (!store || current != inMemory) {
    store.reset();
    store = std::make_unique<Store>(inMemory);
    current = inMemory;
  }
  return *store;
}

void BM_CipherOneText(benchmark::State& state) {
  TheStore();
  const std::string json = Prefs::Money->ToJson();
  const std::string password = PrefsCore::Password();
  for (auto _ : state) benchmark::DoNotOptimize(core::CustomDES::Encrypt(json, password));
}
BENCHMARK(BM_CipherOneText);

// What a save enciphers: the record and the version record, each with its own key derivation.
void BM_CipherOfOneSave(benchmark::State& state) {
  TheStore();
  const std::string json = Prefs::Money->ToJson();
  const std::string version = PrefsCore::Pref<core::VersionPrefs>().ToJson();
  const std::string password = PrefsCore::Password();
  for (auto _ : state) {
    benchmark::DoNotOptimize(core::CustomDES::Encrypt(json, password));
    benchmark::DoNotOptimize(core::CustomDES::Encrypt(version, password));
  }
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

void BM_SaveOneRecord(benchmark::State& state) {
  TheStore(state.range(0) != 0);
  std::int64_t coins = 0;
  for (auto _ : state) {
    Prefs::Money->Coins = ++coins;
    benchmark::DoNotOptimize(Prefs::Save(*Prefs::Money));
  }
}
BENCHMARK(BM_SaveOneRecord)->Arg(0)->Arg(1);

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
