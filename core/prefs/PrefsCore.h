#pragma once
#include <functional>
// Preference storage: every save record is one entry of the engine's preference store, named
// "CRY-" + MD5(logical key + postfix) in upper-case hex, holding the record's compact JSON
// enciphered by CustomDES under the storage password (the "storage_password" setting). A version
// record grows by one with every versioned save. All synchronised records can be packed into one
// cloud text and unpacked from it.
//
// Records are owned here; Pref<T>() and RegisterAndLoad<T>() hand out references that stay valid
// until the record is replaced (RegisterAndLoad of the same type) or Clear(). Main thread only.
//
// Durability: every save is one store transaction (the record and the version together), handed to
// the store's writer thread so that the device sync never stalls a frame. The writer commits saves
// in order; a crash loses at most the saves of the last moments and never leaves a record torn or
// the version behind the records. SavePrefsMarkedAutoSave (quit) waits until all is on the device.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/prefs/BasePrefs.h"
#include "core/prefs/VersionPrefs.h"

namespace engine {
class PrefStore;
}

namespace core {

class PrefsCore {
 public:
  // A registered record and its type.
  struct Entry {
    std::type_index type;
    std::unique_ptr<BasePrefs> record;
  };

  static constexpr const char* _CRYPTO_IDENTIFIER = "CRY-";
  // The storage password's setting name and its shipped value (26 characters).
  static constexpr const char* kPasswordSetting = "storage_password";
  static constexpr const char* kDefaultPassword = "dreadlane-prefs-key-b5-v01";
  // Damaged entries are kept under their entry name + this + 8 hex digits of the damaged value.
  static constexpr const char* kBackupInfix = "_BAK_";

  // Stores the postfix ("_b5"), then registers and loads the version record.
  static void Init(std::string_view postfix);

  // Loads T and registers it, replacing an earlier record of that type (which keeps its place).
  template <class T>
  static T& RegisterAndLoad() {
    return static_cast<T&>(Register(typeid(T), Load<T>()));
  }
  // The registered record of type T; registers and loads it first when missing.
  template <class T>
  static T& Pref() {
    if (BasePrefs* found = Find(typeid(T))) return static_cast<T&>(*found);
    return RegisterAndLoad<T>();
  }
  // Loads T without registering it: the stored record, or its defaults when there is no entry
  // (saved at once while saving is allowed) or the entry cannot be read (logged, and the entry is
  // kept aside under a backup name).
  template <class T>
  static std::unique_ptr<T> Load() {
    return std::unique_ptr<T>(static_cast<T*>(LoadRecord(std::make_unique<T>()).release()));
  }
  static std::unique_ptr<BasePrefs> LoadRecord(std::unique_ptr<BasePrefs> defaults);

  // Saves `prefs`: nothing while saving is not allowed unless `immediate`; with `incrementVersion`
  // the version grows by one and is written in the same transaction. True when handed to the
  // store's writer (Store().Flush() waits for it).
  static bool Save(BasePrefs& prefs, bool incrementVersion, bool immediate);
  // Saves every registered record carrying the autosave marker (each raising the version), all in
  // one transaction, then flushes the store. True when everything handed over is on the device.
  static bool SavePrefsMarkedAutoSave();
  static void SavingAllow(bool status) { _savingAllow = status; }
  // Saves refused since the start of the process: not handed over (store not writable, cipher
  // failure) or handed over and not committed by the store's writer.
  static std::size_t RefusedSaves();
  // Empty when the storage password can be used on the store; otherwise the one-line reason: the
  // setting is not a text, or the store holds records and none of them deciphers with it (a wrong
  // password, which must not start a new game over the old one).
  static std::string CheckPassword();
  static bool IsSavingAllowed() { return _savingAllow; }

  // The version record's Version; setting it does not save. 0 before Init.
  static std::int64_t Version();
  static void SetVersion(std::int64_t version);

  // Forgets all registered records.
  static void Clear();
  // Called by every Clear() after the records are gone, so holders of pointers into them (the game's
  // record table) forget those pointers too. One listener; set it again to replace it, or to nullptr.
  static void SetClearListener(std::function<void()> listener) { _onCleared = std::move(listener); }
  static const std::vector<Entry>& AllPrefses() { return _allPrefses; }
  static const std::string& Postfix() { return _postfix; }

  // The cloud text: {Base64(key + postfix): Base64(compact JSON)} of every registered record with
  // IsSync, in registration order. Logged as "To cloud data\n" + text.
  static std::string AllPrefsToSyncString();
  // Writes the records of a cloud text into the store, regardless of whether saving is allowed:
  // only entries of registered synchronised records (others are skipped with a warning), and all
  // of them or none. A text that is not such a map, bad Base64, or a value that is not valid JSON
  // for its record refuses the whole text (logged) before anything is written. Records in memory
  // are not touched; reload them afterwards. True when written.
  // `why` (when given) receives the reason of a refusal.
  static bool PathFromSyncString(std::string_view str, std::string* why = nullptr);

  // One entry by logical key (postfix included): enciphered on writing, deciphered on reading.
  // LoadData of a missing or unreadable entry gives empty text.
  static bool SaveData(std::string_view key, std::string_view value);
  static std::string LoadData(std::string_view key);
  static bool HasKey(std::string_view key);
  // "CRY-" + MD5(key) as upper-case hex: the store's name of the entry for a logical key.
  static std::string EntryName(std::string_view key);

  static std::string GenerateMD5(std::string_view text);
  static std::string Base64Encode(std::string_view text);
  // Empty text (and a logged error) when `text` is not valid Base64.
  static std::string Base64Decode(std::string_view text);

  // The storage password in force (setting "storage_password", env DREADLANE_STORAGE_PASSWORD).
  static std::string Password();
  // The store used; the engine's default store unless a test or tool sets another (not owned;
  // nullptr returns to the default).
  static engine::PrefStore& Store();
  static void UseStore(engine::PrefStore* store) { _store = store; }

 private:
  static BasePrefs& Register(std::type_index type, std::unique_ptr<BasePrefs> record);
  static BasePrefs* Find(std::type_index type);
  static BasePrefs* FindByKey(std::string_view keyWithPostfix);
  static void KeepDamagedEntry(const std::string& entryName, const std::string& value);

  static inline std::vector<Entry> _allPrefses;
  static inline VersionPrefs* _versionPref = nullptr;
  static inline bool _savingAllow = false;
  static inline std::string _postfix;
  static inline engine::PrefStore* _store = nullptr;
  static inline std::size_t _refusedSaves = 0;
  static inline std::function<void()> _onCleared;
};

}  // namespace core
