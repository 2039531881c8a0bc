/*
 * Lets a person list, export, import and recover save records from the command line. RunSaveTool
 * parses the arguments into a Command, and Dispatch selects the data folder before it runs one
 * command. Each command opens the store through OpenStore, which lends it to PrefsCore until the
 * command returns. Show, Export and RestoreKept decipher entries with ReadValue, against the
 * default records of Known; Import instead loads the game's records and lets PrefsCore apply the
 * text. Results go to standard output and problems to standard error.
 */
#include "game/data/SaveTool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "core/prefs/CustomDES.h"
#include "core/serialization/Parser.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/crypto/Crypto.h"
#include "engine/meta/Json.h"
#include "engine/settings/Settings.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/PrefStore.h"
#include "game/data/Prefs.h"

namespace game {
namespace {

using core::PrefsCore;
namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: dreadlane save show [options]          every stored record, deciphered\n"
    "       dreadlane save export FILE [options]   the synchronised records as a cloud text\n"
    "       dreadlane save import FILE [options]   restores the records of such a text, all or nothing\n"
    "       dreadlane save restore-kept [options]  puts back entries kept aside as unreadable that\n"
    "                                              the storage password in force can read\n"
    "options: --data-dir DIR      the game's data folder (default $XDG_DATA_HOME/dreadlane or\n"
    "                             ~/.local/share/dreadlane)\n"
    "         --log-level LEVEL   debug, info, warning, error or off (default off: the tool's\n"
    "                             own line names the file and the reason of a failure)\n"
    "         --help              this text\n";

// No save export comes near this; anything larger is not one (and is not read whole).
constexpr std::uintmax_t kMaxImportBytes = 4u << 20;

// Code 2 marks a command line that does not fit, and code 1 from Fail a command that was
// understood but did not succeed.
int Usage(const std::string& problem) {
  std::cerr << "dreadlane save: " << problem << "\n" << kUsage;
  return 2;
}

int Fail(const std::string& reason) {
  std::cerr << "dreadlane save: " << reason << "\n";
  return 1;
}

std::string SystemError(int error) { return std::strerror(error); }

// What Parse found. An unset dataDir leaves the folder as it is, and an unset logLevel means Off.
// After a successful Parse, files holds exactly one name for export and import, so Dispatch reads
// files[0] without a check.
struct Command {
  std::string name;
  std::vector<std::string> files;
  std::optional<fs::path> dataDir;
  std::optional<engine::LogLevel> logLevel;
};

// The one parser of the tool's arguments; a usage message when they do not fit.
std::optional<std::string> Parse(const std::vector<std::string>& args, Command& c) {
  // Options and plain words are separated first, so options may stand anywhere: "--data-dir d
  // export f" gives the command export with the file f.
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--data-dir" || a == "--log-level") {
      if (i + 1 >= args.size()) return a + " needs a value";
      // The next argument is taken as the value whatever it looks like, even if it begins with two
      // dashes.
      const std::string& v = args[++i];
      if (a == "--data-dir") {
        c.dataDir = v;
      } else if (engine::LogLevel level; engine::ParseLogLevel(v, level)) {
        c.logLevel = level;
      } else {
        return "unknown log level '" + v + "'";
      }
    } else if (a == "--help" || a == "-h") {
      // Ends the parsing at once: arguments after --help are not checked, but a mistake before it
      // is still reported.
      c.name = "help";
      return std::nullopt;
    } else if (a.rfind("--", 0) == 0) {
      return "unknown option " + a;
    } else {
      // A word with a single dash, other than -h, also lands here, so it can serve as a file name.
      positional.push_back(a);
    }
  }
  if (positional.empty()) return std::string("no command");
  c.name = positional[0];
  c.files.assign(positional.begin() + 1, positional.end());
  // An unknown command gets 0 here too, but the name is checked before the count, so its message
  // is about the name.
  const std::size_t files = c.name == "export" || c.name == "import" ? 1 : 0;
  if (c.name != "show" && c.name != "export" && c.name != "import" && c.name != "restore-kept")
    return "unknown command " + c.name;
  if (c.files.size() != files) return files ? c.name + " needs one FILE" : c.name + " takes no file";
  return std::nullopt;
}

// The records the tool knows, by store entry name, in registration order. Messages name a record by
// its key with the postfix ("FK7_v1_b5"), as the game's log does.
struct Known {
  // Used for keys, sync flags and types; stored values are not loaded into these objects.
  std::vector<std::unique_ptr<core::BasePrefs>> records = Prefs::CreateAllDefaults();
  static std::string KeyOf(const core::BasePrefs& r) { return r.PrefsKey() + Prefs::kPostfix; }
  // Compares the entry name derived from each record's key. The result belongs to this Known and
  // must not outlive it; null when no record has that entry.
  const core::BasePrefs* ByEntry(std::string_view entry) const {
    for (const auto& r : records)
      if (PrefsCore::EntryName(KeyOf(*r)) == entry) return r.get();
    return nullptr;
  }
};

// An entry's value deciphered and checked against its record; the reason when it does not read.
std::optional<std::string> ReadValue(const core::BasePrefs& record, const std::string& value,
                                     std::string& error) {
  std::string json = core::CustomDES::TryDecrypt(value, PrefsCore::Password(), error);
  // Empty text counts as a failure even when TryDecrypt gives no reason, so callers have a message
  // to print.
  if (json.empty()) {
    if (error.empty()) error = "the entry is empty";
    return std::nullopt;
  }
  // The text is read into a throwaway default record just to prove that it fits; the caller gets
  // the deciphered text itself, not a rewritten form of it.
  if (!record.CreateDefault()->FromJson(json, error)) return std::nullopt;
  return json;
}

// The store of the data folder in force, in use by PrefsCore until the tool returns.
class OpenStore {
 public:
  // The body runs before the members are destroyed, so PrefsCore lets go of the store while it
  // still exists.
  ~OpenStore() { PrefsCore::UseStore(nullptr); }
  // Reading: the folder must hold a store; nothing on disk changes.
  bool ForReading(std::string& why) {
    const fs::path& dir = engine::Paths::DataDir();
    std::error_code ec;
    // The comma expression fills in the reason and returns false. With an error_code the file
    // checks do not throw; a folder that cannot be examined counts as missing.
    if (!fs::exists(dir, ec)) return why = "there is no data folder " + dir.string(), false;
    if (!fs::is_directory(dir, ec)) return why = dir.string() + " is not a folder", false;
    // Checked before the store is opened, so a bad password setting is reported as such and not as
    // a row of unreadable entries.
    if (why = engine::Settings::NotATextProblem(PrefsCore::kPasswordSetting); !why.empty()) return false;
    return Open(engine::PrefStore::Access::ReadOnly, why);
  }
  // Writing: the folder is created when missing (with `create`) and locked against a running game.
  bool ForWriting(bool create, std::string& why) {
    const fs::path& dir = engine::Paths::DataDir();
    std::error_code ec;
    // Without `create` a missing store ends the attempt here, before EnsureDataDir could make an
    // empty folder.
    if (!create && !fs::exists(dir / engine::PrefStore::kFileName, ec))
      return why = "there is no store at " + (dir / engine::PrefStore::kFileName).string(), false;
    if (std::string problem = engine::Paths::EnsureDataDir(); !problem.empty()) return why = problem, false;
    std::string error;
    // Taken before the store is opened and held in a member, so the lock covers the whole command
    // and not just the opening.
    _lock = engine::FolderLock::TryAcquire(engine::Paths::DataDir(), error);
    if (!_lock) return why = error + "; quit the game first", false;
    if (!Open(engine::PrefStore::Access::ReadWrite, why)) return false;
    // A store asked for as writable may still open read-only; this stops the command before it
    // changes anything.
    if (_store->IsReadOnly()) return why = _store->File().string() + " cannot be written (read-only)", false;
    // An empty answer means the password check passed, so `why` doubles as the result.
    why = PrefsCore::CheckPassword();
    return why.empty();
  }
  engine::PrefStore& Store() { return *_store; }

 private:
  bool Open(engine::PrefStore::Access access, std::string& why) {
    // PrefsCore is given the store only after it has opened; on failure it is left without this
    // one.
    _store =
        std::make_unique<engine::PrefStore>(engine::Paths::DataDir() / engine::PrefStore::kFileName, access);
    if (!_store->IsOpen()) return why = _store->Error(), false;
    PrefsCore::UseStore(_store.get());
    return true;
  }
  // Declared before _store because members are destroyed in reverse order: the store closes first
  // and the lock is released last.
  std::unique_ptr<engine::FolderLock> _lock;
  std::unique_ptr<engine::PrefStore> _store;
};

int Show() {
  OpenStore open;
  std::string why;
  if (!open.ForReading(why)) return Fail("cannot read the saves: " + why);
  const Known known;
  engine::meta::Json out = engine::meta::Json::object();
  int failures = 0;
  for (const auto& record : known.records) {
    const auto value = open.Store().Get(PrefsCore::EntryName(Known::KeyOf(*record)));
    // A record that was not saved yet is no failure; it is just left out of the output.
    if (!value) continue;
    std::string error;
    const auto json = ReadValue(*record, *value, error);
    if (!json) {
      std::cerr << "dreadlane save: " << Known::KeyOf(*record) << " cannot be read: " << error << "\n";
      // One unreadable entry does not stop the listing: the others are still printed, and the exit
      // code becomes 1 at the end.
      ++failures;
      continue;
    }
    out[record->PrefsKey()] = core::Parser::ParseJson(*json);
  }
  // Only the JSON goes to standard output, so it can be piped on while the messages stay visible.
  std::cout << core::Parser::Dump(out, true) << "\n";
  // Damaged entries kept aside by the game, for `restore-kept` or whoever recovers them by hand.
  for (const auto& name : open.Store().Keys()) {
    const auto at = name.find(PrefsCore::kBackupInfix);
    if (at == std::string::npos) continue;
    // The part of the name before the infix is the entry the copy came from; it is printed as it
    // stands when no known record matches.
    const auto* of = known.ByEntry(name.substr(0, at));
    std::cerr << "dreadlane save: kept damaged entry " << name << " (of "
              << (of ? Known::KeyOf(*of) : name.substr(0, at)) << ")\n";
  }
  return failures ? 1 : 0;
}

// Why `file` must not be written by an export: the store itself, its journal files or the lock.
std::string ExportTargetProblem(const fs::path& file) {
  std::error_code ec;
  if (fs::is_directory(file, ec)) return "cannot write " + file.string() + ": it is a folder";
  const fs::path store = engine::Paths::DataDir() / engine::PrefStore::kFileName;
  // The target need not exist yet: weakly_canonical resolves the part of the path that does, links
  // included, and keeps the rest.
  const fs::path target = fs::weakly_canonical(file, ec);
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const fs::path p = store.string() + suffix;
    // Two tests, because comparing paths misses a hard link to the store under another name, while
    // equivalent() needs files that exist.
    if (fs::weakly_canonical(p, ec) == target || (fs::exists(p, ec) && fs::equivalent(p, file, ec)))
      return "will not write " + file.string() + ": it is the save store " + (*suffix ? "journal " : "") +
             "itself; choose another file";
  }
  return {};
}

// Writes `text` to a new file beside `file`, synced, then renames it over `file`; the reason names
// `file` and the system's error.
bool WriteFileAtomically(const fs::path& file, const std::string& text, std::string& error) {
  // Placed in the same folder so that the rename stays within one file system. mkstemp replaces
  // the X's in place, so `temp` then holds the real name.
  std::string temp = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return error = "cannot write " + file.string() + ": " + SystemError(errno), false;
  // Takes the error as an argument because close and unlink may overwrite errno before the message
  // is built.
  const auto fail = [&](int why) {
    ::close(fd);
    ::unlink(temp.c_str());
    error = "cannot write " + file.string() + ": " + SystemError(why);
    return false;
  };
  for (std::size_t done = 0; done < text.size();) {
    // write may accept only part of the text: if 4096 of 10000 bytes are taken, the next round
    // continues at offset 4096.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) {
      // Interrupted by a signal before anything was written; the same piece is tried again.
      if (errno == EINTR) continue;
      return fail(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  // mkstemp creates the file for its owner only, so the usual mode is set here. Syncing before the
  // rename keeps a crash from leaving the final name on incomplete data.
  if (::fchmod(fd, 0644) != 0 || ::fsync(fd) != 0) return fail(errno);
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    return error = "cannot write " + file.string() + ": " + SystemError(errno), false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    // Saved first, because unlink may overwrite errno.
    const int why = errno;
    ::unlink(temp.c_str());
    return error = "cannot write " + file.string() + ": " + SystemError(why), false;
  }
  return true;
}

int Export(const fs::path& file) {
  // Checked before the store is opened, since the rename in WriteFileAtomically would replace
  // whatever has that name.
  if (std::string problem = ExportTargetProblem(file); !problem.empty()) return Fail(problem);
  OpenStore open;
  std::string why;
  if (!open.ForReading(why)) return Fail("nothing exported: cannot read the saves: " + why);
  engine::meta::Json map = engine::meta::Json::object();
  int count = 0;
  // The loop's reference to the member keeps the temporary Known alive until the loop ends.
  for (const auto& record : Known().records) {
    if (!record->IsSync()) continue;
    const auto value = open.Store().Get(PrefsCore::EntryName(Known::KeyOf(*record)));
    if (!value) continue;
    std::string error;
    const auto json = ReadValue(*record, *value, error);
    // Unlike Show, a single unreadable record ends the command, and no file is written, so an
    // export does not quietly lack a damaged record.
    if (!json) return Fail("nothing exported: " + Known::KeyOf(*record) + " cannot be read: " + error);
    // Name and text are both Base64, and the name includes the postfix; Import looks for the same
    // encoded names.
    map[engine::Crypto::Base64Encode(Known::KeyOf(*record))] = engine::Crypto::Base64Encode(*json);
    ++count;
  }
  if (count == 0)
    return Fail("nothing exported: " + open.Store().File().string() + " holds no synchronised record");
  std::string error;
  if (!WriteFileAtomically(file, core::Parser::Dump(map, false), error)) return Fail(error);
  std::cout << "Exported " << count << " records to " << file.string() << "\n";
  return 0;
}

// The whole of a regular file no larger than `limit`; the reason names the file.
std::optional<std::string> ReadSmallFile(const fs::path& file, std::uintmax_t limit, std::string& error) {
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang; with it the open
  // returns and the regular file test below refuses the pipe.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return error = "cannot read " + file.string() + ": " + SystemError(errno), std::nullopt;
  struct stat st {};
  std::optional<std::string> text;
  // Examines the open descriptor and not the path, so the file checked is the one that is read.
  if (::fstat(fd, &st) != 0) {
    error = "cannot read " + file.string() + ": " + SystemError(errno);
  } else if (!S_ISREG(st.st_mode)) {
    error = "cannot read " + file.string() + ": it is not a regular file";
  } else if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    // Shifting by 20 turns bytes into MB: 4194304 becomes 4.
    error = file.string() + " is " + std::to_string(st.st_size) + " bytes, more than any save export (" +
            std::to_string(limit >> 20) + " MB)";
  } else {
    text.emplace();
    char buffer[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        error = "cannot read " + file.string() + ": " + SystemError(errno);
        text.reset();
        break;
      }
      if (n == 0) break;
      text->append(buffer, static_cast<std::size_t>(n));
      // The size seen by fstat can be outdated if the file is still growing, so the limit is
      // enforced again; at most one buffer of 65536 bytes is held beyond it.
      if (text->size() > limit) {
        error = file.string() + " grew past " + std::to_string(limit >> 20) + " MB while being read";
        text.reset();
        break;
      }
    }
  }
  ::close(fd);
  return text;
}

// The file is read and recognised before the store is opened, so a wrong file does not even cause
// a data folder to be created.
int Import(const fs::path& file) {
  std::string error;
  const auto text = ReadSmallFile(file, kMaxImportBytes, error);
  if (!text) return Fail(error + "; nothing was changed");
  // A file that holds no record of this game is refused rather than "restored" as nothing.
  bool anyKnown = false;
  // Parsing without exceptions: malformed text gives a discarded value, which is not an object,
  // and so ends in the refusal below.
  const auto map = nlohmann::json::parse(*text, nullptr, false);
  if (map.is_object()) {
    for (const auto& record : Known().records)
      anyKnown =
          anyKnown || (record->IsSync() && map.contains(engine::Crypto::Base64Encode(Known::KeyOf(*record))));
  }
  if (!anyKnown) return Fail(file.string() + " holds no saved record; nothing was changed");
  OpenStore open;
  std::string why;
  if (!open.ForWriting(true, why)) return Fail("cannot import into the saves: " + why);
  // Register every record (nothing is written while saving is not allowed) so that the cloud text
  // is checked against the game's own records.
  PrefsCore::SavingAllow(false);
  Prefs::Init();
  const bool ok = PrefsCore::PathFromSyncString(*text, &why);
  // Drops the records loaded for the check, and through the listener set by Prefs::Init also
  // empties the pointers in Prefs.
  PrefsCore::Clear();
  if (!ok) return Fail("nothing was changed: " + file.string() + ": " + why);
  std::cout << "Imported " << file.string() << "\n";
  return 0;
}

int RestoreKept() {
  OpenStore open;
  std::string why;
  if (!open.ForWriting(false, why)) return Fail("cannot restore kept entries: " + why);
  auto& store = open.Store();
  const Known known;
  // Readable kept copies of each record, by entry name.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> readable;
  int kept = 0;
  for (const auto& name : store.Keys()) {
    const auto at = name.find(PrefsCore::kBackupInfix);
    if (at == std::string::npos) continue;
    // Counts every kept entry, including unreadable ones and those of unknown records, so the
    // messages can tell "none kept" from "none usable".
    ++kept;
    const auto* record = known.ByEntry(name.substr(0, at));
    std::string error;
    const auto value = store.Get(name);
    if (record && value && ReadValue(*record, *value, error))
      readable[name.substr(0, at)].emplace_back(name, *value);
  }
  if (kept == 0) return Fail("there is no kept entry in " + store.File().string());
  // Changes are gathered first and handed over in one SetAll; the lines in `restored` are printed
  // only once that has succeeded.
  engine::PrefStore::Entries batch;
  std::vector<std::string> restored;
  for (const auto& record : known.records) {
    const std::string entry = PrefsCore::EntryName(Known::KeyOf(*record));
    auto it = readable.find(entry);
    if (it == readable.end()) continue;
    // With several readable copies nothing tells which one is wanted, so this record is left alone
    // while the others go on.
    if (it->second.size() > 1) {
      std::cerr << "dreadlane save: " << Known::KeyOf(*record) << " has " << it->second.size()
                << " readable kept copies; restore one by hand\n";
      continue;
    }
    const auto& [backup, value] = it->second.front();
    // The entry it replaces is kept aside in turn, so restoring never loses anything.
    if (auto current = store.Get(entry); current && *current != value && !current->empty()) {
      // The name ends in the first 8 characters of the content's MD5, so equal content gets the
      // same name again. An empty entry, or one equal to the copy being restored, is not kept.
      batch.emplace_back(entry + PrefsCore::kBackupInfix + engine::Crypto::Md5HexUpper(*current).substr(0, 8),
                         *current);
    }
    // The kept copy stays in the store under its own name; only its value is put back.
    batch.emplace_back(entry, value);
    restored.push_back(Known::KeyOf(*record) + " from " + backup);
  }
  if (restored.empty())
    return Fail("none of the " + std::to_string(kept) + " kept entries in " + store.File().string() +
                " can be restored with the storage password in force; nothing was changed");
  if (!store.SetAll(batch)) return Fail("cannot write " + store.File().string() + ": " + store.Error());
  for (const auto& line : restored) std::cout << "Restored " << line << "\n";
  return 0;
}

int Dispatch(const Command& c) {
  // The folder is named, never created, by choosing it: only writing commands create it.
  if (c.dataDir) engine::Paths::SetDataDir(*c.dataDir, false);
  // Settings and store are refreshed after the folder has been chosen, so that the command works
  // on that folder.
  engine::Settings::Reload();
  engine::PrefStore::Reopen();
  if (c.name == "show") return Show();
  if (c.name == "export") return Export(c.files[0]);
  if (c.name == "import") return Import(c.files[0]);
  // Parse lets only four command names through, and help was handled earlier, so restore-kept is
  // what remains.
  return RestoreKept();
}

}  // namespace

const char* SaveToolUsage() { return kUsage; }

int RunSaveTool(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  if (!args.empty() && args.front() == "save") args.erase(args.begin());
  Command c;
  if (auto problem = Parse(args, c)) return Usage(*problem);
  if (c.name == "help") {
    std::cout << kUsage;
    return 0;
  }
  // The log stays quiet unless asked for: the tool's own line names the file and the reason.
  const engine::LogLevel level = engine::Log::Level();
  engine::Log::SetLevel(c.logLevel.value_or(engine::LogLevel::Off));
  const int code = Dispatch(c);
  // Gives a caller in the same process its own log level back.
  engine::Log::SetLevel(level);
  return code;
}

}  // namespace game
