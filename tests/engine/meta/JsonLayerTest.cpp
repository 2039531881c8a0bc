// The JSON library stays an engine detail: headers of core/ and game/ name JSON values only through
// the engine's value type (engine::meta::Json, declared by engine/meta/TypeInfo.h), so none of them
// includes the library. Their .cpp files that build or inspect JSON values (value hooks, the Parser,
// books, the save tool) may include it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(JsonLayer, NoHeaderOfCoreOrGameIncludesTheJsonLibrary) {
  const std::filesystem::path repo = std::filesystem::path(DL_SOURCE_ASSETS).parent_path();
  std::string offenders;
  for (const char* layer : {"core", "game"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(repo / layer)) {
      if (entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      for (std::string line; std::getline(in, line);)
        if (line.rfind("#include", 0) == 0 && line.find("nlohmann/") != std::string::npos)
          offenders += std::filesystem::relative(entry.path(), repo).generic_string() + ": " + line + "\n";
    }
  }
  EXPECT_TRUE(offenders.empty()) << "use engine::meta::Json (engine/meta/TypeInfo.h) instead:\n" << offenders;
}

}  // namespace
