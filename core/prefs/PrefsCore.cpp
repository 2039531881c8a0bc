/*
 * Moves registered records between memory and enciphered store entries. A save runs from ToJson
 * through AddEntry into a Batch handed to the store in one piece; a load runs back through
 * LoadRecord, which falls back to defaults when the entry is missing or unreadable. The registry,
 * version pointer, postfix and saving switch are unlocked static state. Init comes before any load
 * or save, because the postfix is part of the logical key and so decides the entry name. Cloud
 * texts carry plain JSON and are enciphered again on arrival.
 */
#include "core/prefs/PrefsCore.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/prefs/CustomDES.h"
#include "core/serialization/Parser.h"
#include "engine/base/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/meta/Json.h"
#include "engine/settings/Settings.h"
#include "engine/storage/PrefStore.h"

namespace core {
namespace {

using Batch = std::vector<std::pair<std::string, std::string>>;

std::string KeyOf(const BasePrefs& prefs) { return prefs.PrefsKey() + PrefsCore::Postfix(); }

// Adds the enciphered entry of a logical key and its JSON text to `batch`; false (logged) when
// the text cannot be enciphered, so that an empty value never replaces a good entry.
bool AddEntry(Batch& batch, const std::string& key, std::string_view json, const std::string& password) {
  std::string value = CustomDES::Encrypt(json, password);
  if (value.empty()) {
    engine::Log::Error("Prefs data not saved: " + key + " (cannot encipher it)");
    return false;
  }
  batch.emplace_back(PrefsCore::EntryName(key), std::move(value));
  return true;
}

}  // namespace

void PrefsCore::Init(std::string_view postfix) {
  _postfix = std::string(postfix);
  // Left null while the version record loads; on a second Init, Register destroys the record this
  // used to point to.
  _versionPref = nullptr;
  _versionPref = &RegisterAndLoad<VersionPrefs>();
}

engine::PrefStore& PrefsCore::Store() { return _store ? *_store : engine::PrefStore::Default(); }

std::string PrefsCore::Password() { return engine::Settings::Get(kPasswordSetting, kDefaultPassword); }

BasePrefs& PrefsCore::Register(std::type_index type, std::unique_ptr<BasePrefs> record) {
  for (auto& entry : _allPrefses) {
    if (entry.type == type) {
      // Repointed before the assignment below destroys the old record; otherwise later saves would
      // raise a freed version record.
      if (entry.record.get() == _versionPref) _versionPref = static_cast<VersionPrefs*>(record.get());
      entry.record = std::move(record);
      return *entry.record;
    }
  }
  // Growing the vector moves only the owning pointers, so references to records already handed out
  // stay valid.
  _allPrefses.push_back({type, std::move(record)});
  return *_allPrefses.back().record;
}

BasePrefs* PrefsCore::Find(std::type_index type) {
  for (auto& entry : _allPrefses)
    if (entry.type == type) return entry.record.get();
  return nullptr;
}

BasePrefs* PrefsCore::FindByKey(std::string_view keyWithPostfix) {
  for (auto& entry : _allPrefses)
    if (KeyOf(*entry.record) == keyWithPostfix) return entry.record.get();
  return nullptr;
}

// The entry itself stays in place, but the next save of that record overwrites it, so this copy is
// what preserves the old value.
void PrefsCore::KeepDamagedEntry(const std::string& entryName, const std::string& value) {
  // Named after the damaged value, so the same damage is kept once however often it is met.
  const std::string backup = entryName + kBackupInfix + engine::Crypto::Md5HexUpper(value).substr(0, 8);
  auto& store = Store();
  if (store.HasKey(backup)) return;
  if (store.Set(backup, value))
    engine::Log::Warning("The unreadable entry " + entryName + " was kept as " + backup);
}

std::unique_ptr<BasePrefs> PrefsCore::LoadRecord(std::unique_ptr<BasePrefs> defaults) {
  const std::string key = KeyOf(*defaults);
  const std::string entryName = EntryName(key);
  auto& store = Store();
  std::unique_ptr<BasePrefs> result;
  if (std::optional<std::string> stored = store.Get(entryName)) {
    std::string error;
    const std::string json = CustomDES::TryDecrypt(*stored, Password(), error);
    // Empty text stands for two cases, and only `error` separates an empty entry from a failed
    // decipherment.
    if (json.empty()) {
      if (!error.empty()) engine::Log::Error(error);
      error = error.empty() ? "the entry is empty" : "the entry cannot be deciphered";
    } else {
      // Parsed into a separate object, so a parse that fails halfway cannot spoil the defaults
      // still needed as the fallback.
      auto candidate = defaults->CreateDefault();
      if (candidate->FromJson(json, error)) result = std::move(candidate);
    }
    if (!result) {
      engine::Log::Error("Prefs data not parsed: " + key + ". Load default.");
      engine::Log::Error("The stored record " + key + " is unreadable: " + error);
      if (!stored->empty()) KeepDamagedEntry(entryName, *stored);
    }
  } else {
    // No entry yet: the defaults become the stored record as soon as saving is allowed. The
    // version record is written as it is (there is no other version to raise yet).
    const bool isVersion = dynamic_cast<VersionPrefs*>(defaults.get()) != nullptr;
    // With saving allowed and version 7 in memory, a new ordinary record raises it to 8 and posts
    // both entries. The result is ignored: the caller gets the defaults either way.
    Save(*defaults, !isVersion, false);
  }
  if (!result) result = std::move(defaults);
  // Runs after the defaults were saved, so changes made by Init reach the store only with a later
  // save.
  result->Init();
  return result;
}

bool PrefsCore::Save(BasePrefs& prefs, bool incrementVersion, bool immediate) {
  if (!_savingAllow && !immediate) return false;
  const std::string password = Password();
  const std::string key = KeyOf(prefs);
  // Compared by address: a version record raised through its own save is written once, as `prefs`,
  // not a second time.
  const bool isVersion = &prefs == _versionPref;
  const bool raise = incrementVersion && _versionPref != nullptr;
  if (raise) ++_versionPref->Version;

  Batch batch;
  bool ok = true;
  if (raise && !isVersion) ok = AddEntry(batch, KeyOf(*_versionPref), _versionPref->ToJson(), password);
  if (ok) {
    const std::string json = prefs.ToJson();
    if (json.empty()) {
      engine::Log::Error("Serialize prefs data is null: " + key);
    } else {
      ok = AddEntry(batch, key, json, password);
    }
  }
  // The writer commits the record and the version together, after every earlier save.
  const bool any = !batch.empty();
  // `any` was taken beforehand because the batch is moved from here.
  if (ok && any) ok = Store().Post(std::move(batch));
  if (!ok) {
    // Nothing was handed over: keep the version in memory equal to the stored one.
    if (raise) --_versionPref->Version;
    ++_refusedSaves;
    // A store opened read-only said once that nothing is kept; each refusal is counted only.
    if (!Store().IsReadOnly()) engine::Log::Error("Prefs data not saved: " + key);
    return false;
  }
  return any;
}

bool PrefsCore::SavePrefsMarkedAutoSave() {
  bool ok = true;
  if (_savingAllow) {
    const std::string password = Password();
    const std::int64_t before = Version();
    Batch batch;
    for (auto& entry : _allPrefses) {
      BasePrefs& prefs = *entry.record;
      if (!prefs.IsAutoSave()) continue;
      // Each record raises the number, but the version entry is added once after the loop: from
      // 10, three records give a single entry holding 13.
      if (_versionPref) ++_versionPref->Version;
      // AddEntry stands left of && so that it runs even after a failure; one bad record does not
      // keep the others out of the batch.
      ok = AddEntry(batch, KeyOf(prefs), prefs.ToJson(), password) && ok;
    }
    if (_versionPref && Version() != before)
      ok = AddEntry(batch, KeyOf(*_versionPref), _versionPref->ToJson(), password) && ok;
    if (!batch.empty() && !Store().Post(std::move(batch))) {
      ok = false;
      if (_versionPref) _versionPref->Version = before;
    }
    if (!ok) ++_refusedSaves;
  }
  // Quitting waits for the writer: everything handed over is on the device after this.
  if (!Store().Flush()) ok = false;
  if (!ok && !Store().IsReadOnly()) engine::Log::Error("Prefs data not saved on quit");
  return ok;
}

std::size_t PrefsCore::RefusedSaves() { return _refusedSaves + Store().RefusedWrites(); }

std::string PrefsCore::CheckPassword() {
  if (std::string problem = engine::Settings::NotATextProblem(kPasswordSetting); !problem.empty())
    return problem;
  const std::string password = Password();
  int records = 0;
  for (const auto& name : Store().Keys()) {
    // Backups hold damaged values, so counting them could blame a correct password.
    if (name.rfind(_CRYPTO_IDENTIFIER, 0) != 0 || name.find(kBackupInfix) != std::string::npos) continue;
    ++records;
    std::string error;
    const std::string json = CustomDES::TryDecrypt(Store().GetString(name), password, error);
    // A wrong password can yield valid padding by chance, so the text must also parse as a JSON
    // object. One such record suffices: with four damaged and one readable, the password passes.
    if (!json.empty() && nlohmann::json::parse(json, nullptr, false).is_object()) return {};
  }
  if (records == 0) return {};
  return "none of the " + std::to_string(records) + " saved records in " + Store().File().string() +
         " can be deciphered with the storage password in force (setting " + kPasswordSetting + " or " +
         engine::Settings::EnvName(kPasswordSetting) + "); nothing was changed";
}

std::int64_t PrefsCore::Version() { return _versionPref ? _versionPref->Version : 0; }

void PrefsCore::SetVersion(std::int64_t version) {
  if (_versionPref) _versionPref->Version = version;
}

void PrefsCore::Clear() {
  _allPrefses.clear();
  // Only Init sets this pointer again, so until then saves raise no version and Version() gives 0.
  _versionPref = nullptr;
  if (_onCleared) _onCleared();
}

std::string PrefsCore::AllPrefsToSyncString() {
  engine::meta::Json map = engine::meta::Json::object();
  for (const auto& entry : _allPrefses) {
    if (!entry.record->IsSync()) continue;
    // Taken from the records in memory, so unsaved changes are included. The JSON is encoded but
    // not enciphered, which lets a device with another storage password read it.
    map[Base64Encode(KeyOf(*entry.record))] = Base64Encode(entry.record->ToJson());
  }
  std::string text = Parser::Dump(map, false);
  engine::Log::Info("To cloud data\n" + text);
  return text;
}

bool PrefsCore::PathFromSyncString(std::string_view str, std::string* why) {
  const auto refuse = [why](const std::string& reason) {
    engine::Log::Error("Cloud data refused, nothing written: " + reason);
    if (why) *why = reason;
    return false;
  };
  engine::meta::Json map;
  try {
    map = Parser::ParseJson(str);
  } catch (const std::exception& e) {
    return refuse(std::string("the text is not JSON (") + e.what() + ")");
  }
  if (!map.is_object()) return refuse("the text is not a JSON object");

  const std::string password = Password();
  Batch batch;
  std::vector<std::pair<std::string, std::string>> written;  // record key, JSON
  for (auto it = map.begin(); it != map.end(); ++it) {
    const std::string& encodedKey = it.key();
    std::string key, json;
    try {
      // Calls Crypto directly because Base64Decode of this class turns a failure into empty text,
      // which would hide the reason.
      key = engine::Crypto::Base64Decode(encodedKey);
    } catch (const std::exception& e) {
      return refuse("the key " + encodedKey + " is not Base64 (" + e.what() + ")");
    }
    // Records are named by their key in every message, never by its encoded form.
    if (!it->is_string()) return refuse("the value of " + key + " is not a text");
    BasePrefs* known = FindByKey(key);
    if (!known || !known->IsSync()) {
      engine::Log::Warning("Cloud data: skipped " + key + ", not a synchronised record");
      continue;
    }
    try {
      json = engine::Crypto::Base64Decode(it->get<std::string>());
    } catch (const std::exception& e) {
      return refuse("the value of " + key + " is not Base64 (" + e.what() + ")");
    }
    std::string error;
    // A trial parse into a throwaway object checks the value without touching the registered
    // record.
    if (!known->CreateDefault()->FromJson(json, error))
      return refuse("the value of " + key + " does not fit: " + error);
    if (!AddEntry(batch, key, json, password)) return refuse("cannot encipher " + key);
    written.emplace_back(key, std::move(json));
  }
  // The only write, placed after the loop so that a refusal at the last record leaves the store as
  // it was. When all records were skipped, nothing is written and the result is still true.
  if (!batch.empty() && !Store().SetAll(batch))
    return refuse("the store " + Store().File().string() + " did not take the records" +
                  (Store().Error().empty() ? "" : ": " + Store().Error()));
  for (const auto& [key, json] : written) engine::Log::Info("From cloud data: " + key + "\n" + json);
  Store().Flush();
  return true;
}

// Bypasses the saving switch and leaves the version unchanged.
bool PrefsCore::SaveData(std::string_view key, std::string_view value) {
  Batch batch;
  return AddEntry(batch, std::string(key), value, Password()) && Store().SetAll(batch);
}

std::string PrefsCore::LoadData(std::string_view key) {
  auto stored = Store().Get(EntryName(key));
  if (!stored) return {};
  return CustomDES::Decrypt(*stored, Password());
}

bool PrefsCore::HasKey(std::string_view key) { return Store().HasKey(EntryName(key)); }

// Four characters of prefix and 32 hex digits make 36. Changing the prefix or the hash would
// orphan the entries already stored.
std::string PrefsCore::EntryName(std::string_view key) { return _CRYPTO_IDENTIFIER + GenerateMD5(key); }

std::string PrefsCore::GenerateMD5(std::string_view text) { return engine::Crypto::Md5HexUpper(text); }

std::string PrefsCore::Base64Encode(std::string_view text) { return engine::Crypto::Base64Encode(text); }

std::string PrefsCore::Base64Decode(std::string_view text) {
  try {
    return engine::Crypto::Base64Decode(text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Base64 decode failed: ") + e.what());
    return {};
  }
}

}  // namespace core
