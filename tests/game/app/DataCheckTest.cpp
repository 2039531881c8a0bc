// `dreadlane check`: the shipped design data loads without one error, and a copy with typos fails,
// naming the file, the component and the field of each.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "game/app/DataCheck.h"
#include "game/app/Registration.h"

namespace {

namespace fs = std::filesystem;

// Puts each error on its own line, so a failed expectation shows the whole list at once.
std::string Joined(const game::DataCheckResult& r) {
  std::string out;
  for (const auto& e : r.errors) out += e + "\n";
  return out;
}

TEST(DataCheck, TheShippedAssetsHaveNoErrors) {
  game::RegisterAll();
  game::DataCheckResult r = game::CheckData(engine::Paths::AssetsDir());
  // The lower bound keeps an empty or wrong folder from passing, since a check that reads no files
  // would find no errors either.
  EXPECT_GT(r.files, 20);
  EXPECT_TRUE(r.errors.empty()) << Joined(r);
}

TEST(DataCheck, ACopyWithTyposFailsNamingFileComponentAndField) {
  game::RegisterAll();
  // The process id keeps test processes running at the same time apart. A leftover folder with the
  // same id has to go first, because a recursive copy without an overwrite option fails on files
  // that already exist.
  fs::path copy = fs::temp_directory_path() / ("dreadlane-check-" + std::to_string(getpid()));
  fs::remove_all(copy);
  fs::copy(engine::Paths::AssetsDir(), copy, fs::copy_options::recursive);
  struct Typo {
    const char* file;  // below Resources/
    const char* from;
    const char* to;
    const char* error;
  };
  // Each row makes one edit in the copy and gives the error it must cause. `from` has to match the
  // shipped text exactly, spaces included.
  const Typo typos[] = {
      {"Weapons/AKA.json", "\"Duration\": 0.11", "\"Duraton\": 0.11",
       "Weapons/AKA: component 'Weapon': field 'Fire.Duraton': unknown field"},
      {"Scenes/Menu.json", "\"State\": \"Menu\"", "\"State\": \"Manu\"",
       "Scenes/Menu: component 'SetState': field 'State': \"Manu\" is not a member of EGameState"},
      {"Scenes/Run.json", "\"type\": \"ARun\"", "\"type\": \"ARun\", \"speed\": 2",
       "Scenes/Run: component 'ARun': field 'speed': unknown field"},
      // A book's misspelt key: the field it meant is missing, and the key itself is named.
      {"Books/EnergySettings/EnergySettings.json", "\"MaxEnergy\"", "\"MaxEnergi\"",
       "EnergySettings.json: missing field MaxEnergy"},
  };
  for (const Typo& t : typos) {
    fs::path file = copy / "Resources" / t.file;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    auto at = s.find(t.from);
    // Stops here when the shipped data has changed, because replacing at npos would throw instead
    // of saying which text is gone.
    ASSERT_NE(at, std::string::npos) << t.file << " no longer holds " << t.from;
    // Replaces the first occurrence alone, so a row plants a single typo even if the text appears
    // again further on.
    s.replace(at, std::string(t.from).size(), t.to);
    // The temporary stream closes at the end of this statement, so the edited text is on disk
    // before the check reads it.
    std::ofstream(file, std::ios::trunc) << s;
  }
  // Capturing has to begin before RunCheck, whose errors are read back from the log.
  engine::LogCapture log;
  EXPECT_EQ(game::RunCheck({"--assets", copy.string()}), 1);
  std::string errors;
  for (const auto& e : log.Entries())
    if (e.level == engine::LogLevel::Error) errors += e.text + "\n";
  for (const Typo& t : typos) EXPECT_NE(errors.find(t.error), std::string::npos) << t.error << "\n" << errors;
  EXPECT_NE(errors.find("EnergySettings.json: unknown field MaxEnergi"), std::string::npos) << errors;
  // The four rows give five errors: one for each of the first three, and two for the misspelt book
  // key, which is both a missing and an unknown field. A higher count would mean a false report.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), static_cast<int>(std::size(typos)) + 1) << errors;
  // Status 2 marks a folder that does not exist, as distinct from 1 for data that was read and
  // found wrong.
  EXPECT_EQ(game::RunCheck({"--assets", (copy / "Nowhere").string()}), 2);
  fs::remove_all(copy);
}

}  // namespace
