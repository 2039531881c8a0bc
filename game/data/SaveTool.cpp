#include "game/data/SaveTool.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "core/prefs/CustomDES.h"
#include "core/serialization/Parser.h"
#include "engine/base/Paths.h"
#include "engine/crypto/Crypto.h"
#include "engine/meta/Json.h"
#include "engine/settings/Settings.h"
#include "engine/storage/PrefStore.h"
#include "game/data/Prefs.h"

namespace game {
namespace {

using core::PrefsCore;

constexpr const char* kUsage =
    "usage: dreadlane save show [--data-dir DIR]\n"
    "       dreadlane save export FILE\n"
    "       dreadlane save import FILE\n";

int Usage(const std::string& problem) {
  std::cerr << "dreadlane save: " << problem << "\n" << kUsage;
  return 2;
}

// A stored record read for the tool: nothing when there is no entry; `error` names what is wrong.
struct StoredRecord {
  std::string key;   // logical key with the postfix
  std::string json;  // the deciphered text, when readable
  std::string error;
};

std::optional<StoredRecord> ReadStored(const core::BasePrefs& defaults) {
  StoredRecord r;
  r.key = defaults.PrefsKey() + Prefs::kPostfix;
  auto value = PrefsCore::Store().Get(PrefsCore::EntryName(r.key));
  if (!value) return std::nullopt;
  std::string error;
  r.json = core::CustomDES::TryDecrypt(*value, PrefsCore::Password(), error);
  if (r.json.empty()) {
    r.error = error.empty() ? "the entry is empty" : error;
  } else if (!defaults.CreateDefault()->FromJson(r.json, error)) {
    r.error = error;
  }
  return r;
}

int Show() {
  engine::meta::Json out = engine::meta::Json::object();
  int failures = 0;
  for (const auto& defaults : Prefs::CreateAllDefaults()) {
    auto stored = ReadStored(*defaults);
    if (!stored) continue;
    if (!stored->error.empty()) {
      std::cerr << "dreadlane save: " << stored->key << " cannot be read: " << stored->error << "\n";
      ++failures;
      continue;
    }
    out[defaults->PrefsKey()] = core::Parser::ParseJson(stored->json);
  }
  std::cout << core::Parser::Dump(out, true) << "\n";
  // Damaged entries kept aside by the game, for whoever wants to recover them by hand.
  for (const auto& name : PrefsCore::Store().Keys()) {
    const auto at = name.find(PrefsCore::kBackupInfix);
    if (at == std::string::npos) continue;
    std::string of = name.substr(0, at);
    for (const auto& defaults : Prefs::CreateAllDefaults())
      if (PrefsCore::EntryName(defaults->PrefsKey() + Prefs::kPostfix) == of) of = defaults->PrefsKey();
    std::cerr << "dreadlane save: kept damaged entry " << name << " (of " << of << ")\n";
  }
  return failures ? 1 : 0;
}

bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
  auto temp = file;
  temp += ".tmp";
  {
    std::ofstream o(temp, std::ios::binary | std::ios::trunc);
    o << text;
    o.flush();
    if (!o) {
      error = "cannot write " + temp.string();
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    error = "cannot write " + file.string() + ": " + ec.message();
    return false;
  }
  return true;
}

int Export(const std::filesystem::path& file) {
  engine::meta::Json map = engine::meta::Json::object();
  int count = 0;
  for (const auto& defaults : Prefs::CreateAllDefaults()) {
    if (!defaults->IsSync()) continue;
    auto stored = ReadStored(*defaults);
    if (!stored) continue;
    if (!stored->error.empty()) {
      std::cerr << "dreadlane save: nothing exported: " << stored->key << " cannot be read: " << stored->error
                << "\n";
      return 1;
    }
    map[engine::Crypto::Base64Encode(stored->key)] = engine::Crypto::Base64Encode(stored->json);
    ++count;
  }
  std::string error;
  if (!WriteFileAtomically(file, core::Parser::Dump(map, false), error)) {
    std::cerr << "dreadlane save: " << error << "\n";
    return 1;
  }
  std::cout << "Exported " << count << " records to " << file.string() << "\n";
  return 0;
}

int Import(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cerr << "dreadlane save: cannot read " << file.string() << "\n";
    return 1;
  }
  std::stringstream text;
  text << in.rdbuf();
  // A file that holds no record of this game is refused rather than "restored" as nothing.
  bool anyKnown = false;
  try {
    const auto map = core::Parser::ParseJson(text.str());
    if (map.is_object()) {
      for (const auto& defaults : Prefs::CreateAllDefaults()) {
        const auto key = engine::Crypto::Base64Encode(defaults->PrefsKey() + Prefs::kPostfix);
        anyKnown = anyKnown || (defaults->IsSync() && map.contains(key));
      }
    }
  } catch (const std::exception&) {
  }
  if (!anyKnown) {
    std::cerr << "dreadlane save: " << file.string() << " holds no saved record; nothing was changed\n";
    return 1;
  }
  // Register every record (nothing is written while saving is not allowed) so that the cloud text
  // is checked against the game's own records.
  PrefsCore::SavingAllow(false);
  Prefs::Init();
  const bool ok = PrefsCore::PathFromSyncString(text.str());
  if (!ok) {
    std::cerr << "dreadlane save: " << file.string() << " is not a valid save export; nothing was changed\n";
    return 1;
  }
  std::cout << "Imported " << file.string() << "\n";
  return 0;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& argsIn) {
  std::vector<std::string> args = argsIn;
  if (!args.empty() && args.front() == "save") args.erase(args.begin());
  std::vector<std::string> positional;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--data-dir") {
      if (i + 1 >= args.size()) return Usage("--data-dir needs a folder");
      engine::Paths::SetDataDir(args[++i]);
      engine::PrefStore::Reopen();
      engine::Settings::Reload();
    } else if (args[i].rfind("--", 0) == 0) {
      return Usage("unknown option " + args[i]);
    } else {
      positional.push_back(args[i]);
    }
  }
  if (positional.empty()) return Usage("no command");
  const std::string& command = positional[0];
  if (command == "show") {
    if (positional.size() != 1) return Usage("show takes no file");
    return Show();
  }
  if (command == "export" || command == "import") {
    if (positional.size() != 2) return Usage(command + " needs one FILE");
    return command == "export" ? Export(positional[1]) : Import(positional[1]);
  }
  return Usage("unknown command " + command);
}

}  // namespace game
