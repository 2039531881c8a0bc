// `dreadlane check`: the shipped design data loads without one error, and a copy with typos fails,
// naming the file, the component and the field of each.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/base/Paths.h"
#include "game/app/DataCheck.h"
#include "game/app/Registration.h"

namespace {

namespace fs = std::filesystem;

std::string Joined(const game::DataCheckResult& r) {
  std::string out;
  for (const auto& e : r.errors) out += e + "\n";
  return out;
}

TEST(DataCheck, TheShippedAssetsHaveNoErrors) {
  game::RegisterAll();
  game::DataCheckResult r = game::CheckData(engine::Paths::AssetsDir());
  EXPECT_GT(r.files, 20);
  EXPECT_TRUE(r.errors.empty()) << Joined(r);
}

TEST(DataCheck, ACopyWithTyposFailsNamingFileComponentAndField) {
  game::RegisterAll();
  fs::path copy = fs::temp_directory_path() / ("dreadlane-check-" + std::to_string(getpid()));
  fs::remove_all(copy);
  fs::copy(engine::Paths::AssetsDir(), copy, fs::copy_options::recursive);
  struct Typo {
    const char* file;  // below Resources/
    const char* from;
    const char* to;
    const char* error;
  };
  const Typo typos[] = {
      {"Weapons/AKA.json", "\"Duration\": 0.11", "\"Duraton\": 0.11",
       "Weapons/AKA: component 'Weapon': field 'Fire.Duraton': unknown field"},
      {"Scenes/Menu.json", "\"State\": \"Menu\"", "\"State\": \"Manu\"",
       "Scenes/Menu: component 'SetState': field 'State': \"Manu\" is not a member of EGameState"},
      {"Scenes/Run.json", "\"type\": \"ARun\"", "\"type\": \"ARun\", \"speed\": 2",
       "Scenes/Run: component 'ARun': field 'speed': unknown field"},
  };
  for (const Typo& t : typos) {
    fs::path file = copy / "Resources" / t.file;
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    auto at = s.find(t.from);
    ASSERT_NE(at, std::string::npos) << t.file << " no longer holds " << t.from;
    s.replace(at, std::string(t.from).size(), t.to);
    std::ofstream(file, std::ios::trunc) << s;
  }
  game::DataCheckResult r = game::CheckData(copy);
  EXPECT_EQ(r.errors.size(), std::size(typos)) << Joined(r);
  for (const Typo& t : typos)
    EXPECT_NE(Joined(r).find(t.error), std::string::npos) << t.error << "\n" << Joined(r);
  EXPECT_EQ(game::RunCheck({"--assets", copy.string()}), 1);
  EXPECT_EQ(game::RunCheck({"--assets", (copy / "Nowhere").string()}), 2);
  fs::remove_all(copy);
  EXPECT_EQ(game::RunCheck({}), 0);
}

}  // namespace
