/*
 * Turns resource names into files below Resources/ and reads or lists them. LoadText and Exists go
 * through Locate, while List applies the same path check to its folder. Nothing is cached, so each
 * call looks at the disk again.
 */
#include "engine/base/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/Paths.h"

namespace engine::Resources {
namespace {
// Order decides between files that share a name: "Map" finds Map.json before Map.txt.
const char* kExtensions[] = {"", ".json", ".txt", ".png", ".ogg", ".wav"};

std::filesystem::path Root() { return Paths::AssetsDir() / "Resources"; }

bool Safe(std::string_view path) {
  // Resource paths come from design data: keep them inside Resources/.
  std::filesystem::path p(path);
  // Joining an absolute path with operator/ would discard Root() altogether.
  if (p.is_absolute()) return false;
  // Compares whole components, so "a..b" passes and "a/../b" is refused.
  for (auto& part : p)
    if (part == "..") return false;
  return true;
}
}  // namespace

std::filesystem::path Locate(std::string_view path) {
  if (!Safe(path)) return {};
  auto base = Root() / std::filesystem::path(path);
  for (const char* ext : kExtensions) {
    auto candidate = base;
    // Appends plain text, so "v1.2" becomes "v1.2.json"; replace_extension would cut it to
    // "v1.json".
    candidate += ext;
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return {};
}

std::optional<std::string> LoadText(std::string_view path) {
  auto file = Locate(path);
  if (file.empty()) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> List(std::string_view folder) {
  std::vector<std::string> out;
  if (!Safe(folder)) return out;
  std::error_code ec;
  auto dir = Root() / std::filesystem::path(folder);
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    // Only the last extension is dropped. Files a.json and a.png in one folder therefore list as
    // the same name twice.
    auto rel = std::filesystem::path(folder) / it->path().stem();
    out.push_back(rel.generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

bool Exists(std::string_view path) { return !Locate(path).empty(); }

}  // namespace engine::Resources
