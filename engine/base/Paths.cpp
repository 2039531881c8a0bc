/*
 * Resolves two process-wide folders, one for packaged assets and one for user data, and keeps each
 * in a static slot. An empty slot means "not chosen yet" and is filled by the first read. The
 * getters return references to the slots, so a later setter call changes what an earlier caller's
 * reference shows.
 */
#include "engine/base/Paths.h"

#include <unistd.h>
#include <cstdlib>
#include <system_error>

#include "engine/base/Log.h"

namespace engine::Paths {
namespace {

std::filesystem::path& AssetsSlot() {
  static std::filesystem::path p;
  return p;
}
std::filesystem::path& DataSlot() {
  static std::filesystem::path p;
  return p;
}

// Empty when the link cannot be read, which makes FindAssets skip its folder search and go
// straight to the fallback.
std::filesystem::path ExecutableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path FindAssets() {
  if (const char* env = std::getenv("DREADLANE_ASSETS"); env && *env) return env;
  auto dir = ExecutableDir();
  // Four tries: for /a/b/c/game they are /a/b/c, /a/b, /a and /. The parent of / is / itself, so
  // the count ends the loop there, not the empty test.
  for (int up = 0; up < 4 && !dir.empty(); ++up) {
    if (std::filesystem::exists(dir / "assets" / "Resources")) return dir / "assets";
    dir = dir.parent_path();
  }
#ifdef DL_SOURCE_ASSETS
  return DL_SOURCE_ASSETS;
#else
  return "assets";
#endif
}

}  // namespace

const std::filesystem::path& AssetsDir() {
  auto& p = AssetsSlot();
  if (p.empty()) p = FindAssets();
  return p;
}

void SetAssetsDir(const std::filesystem::path& dir) { AssetsSlot() = dir; }

std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "dreadlane";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "dreadlane";
  return std::filesystem::current_path() / "dreadlane-data";
}

const std::filesystem::path& DataDir() {
  auto& p = DataSlot();
  // Passing false keeps a plain read from creating anything on disk.
  if (p.empty()) SetDataDir(DefaultDataDir(), false);
  return p;
}

void SetDataDir(const std::filesystem::path& dir, bool create) {
  std::error_code ec;
  DataSlot() = std::filesystem::absolute(dir, ec);
  // absolute() gives an empty path on error; storing the given path keeps the caller's choice in
  // the slot.
  if (ec) DataSlot() = dir;
  if (create) {
    if (std::string problem = EnsureDataDir(); !problem.empty()) Log::Error(problem);
  }
}

std::string EnsureDataDir() {
  const auto& dir = DataDir();
  std::error_code ec;
  if (std::filesystem::is_directory(dir, ec)) return {};
  if (std::filesystem::exists(dir, ec)) return "The data folder " + dir.string() + " is not a folder";
  std::filesystem::create_directories(dir, ec);
  if (ec) return "The data folder " + dir.string() + " cannot be created: " + ec.message();
  return {};
}

}  // namespace engine::Paths
