/*
 * Loads each JSON file of an assets folder once in a headless engine and turns what reaches the
 * error log into a report and an exit status. RunCheck reads the options and calls CheckData,
 * which lists the files, picks a loader for each by its folder and gathers messages through a log
 * listener. Loaders that log and loaders that throw end in the same list, because Guarded logs
 * what it catches. The process-wide state is reset before and after the check, so it cannot share
 * a process with a game in progress.
 */
#include "game/app/DataCheck.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/app/GlobalState.h"
#include "game/app/Registration.h"
#include "game/books/Books.h"
#include "game/spawning/DailyConfiguration.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Resource paths ("Weapons/AKA") of every JSON file below `root`, sorted.
std::vector<std::string> JsonAssets(const fs::path& root) {
  // "<root>/Weapons/AKA.json" becomes "Weapons/AKA". The generic form keeps forward slashes on
  // every platform, which Under relies on. Sorting makes the order of the reports independent of
  // the order in which the disk lists the files.
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file() || it->path().extension() != ".json") continue;
    fs::path rel = fs::relative(it->path(), root, ec);
    rel.replace_extension();
    out.push_back(rel.generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The slash test makes this match whole folder names: "Books/Perks" is under "Books", while
// "BooksOld/Perks" and plain "Books" are not.
bool Under(const std::string& path, std::string_view folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

// Loads one asset by its loader; a loader that throws is reported naming the file.
template <class Load>
void Guarded(const std::string& path, Load load) {
  // Logging instead of rethrowing lets the check go on to the next file, so one run reports all
  // the broken ones. The log listener in CheckData counts the line.
  try {
    load();
  } catch (const std::exception& e) {
    engine::Log::Error(path + ": " + e.what());
  }
}

}  // namespace

DataCheckResult CheckData(const fs::path& assets) {
  DataCheckResult result;
  // Read before the reset, so that it is the caller's folder that comes back at the end.
  const fs::path previous = engine::Paths::AssetsDir();
  GlobalState::Reset();
  engine::Paths::SetAssetsDir(assets);
  // The listener writes into the local result by reference, so it must be removed before this
  // function returns. It is added before the engine starts, so start-up errors count too.
  int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view text) {
    if (level >= engine::LogLevel::Error) result.errors.emplace_back(text);
  });
  {
    // The engine is given a scene name to start with; this empty builder supplies one that needs
    // no file.
    engine::SceneManager::RegisterBuilder("DataCheck", [](engine::Scene&) {});
    engine::EngineConfig config;
    config.mode = engine::RunMode::Headless;
    config.firstScene = "DataCheck";
    engine::Engine eng(config);
    eng.Frame();
    engine::Scene* scene = engine::SceneManager::ActiveScene();
    // Built under an inactive holder: the objects are complete, and none of their hooks run.
    engine::GameObject* holder = engine::GameObject::Create("DataCheck", scene);
    holder->SetActive(false);

    // All books together count as one file: with three book files and ten other files the total is
    // 11.
    Books::Load();
    ++result.files;
    for (const std::string& path : JsonAssets(assets / "Resources")) {
      if (Under(path, "Books")) continue;  // loaded above, book by book
      ++result.files;
      if (Under(path, "Scenes")) {
        Guarded(path, [&] { engine::Templates::LoadSceneData(*scene, path, &holder->transform()); });
      } else if (Under(path, "Animations")) {
        // Controllers lie in a folder inside Animations, so they are told apart here, within the
        // wider match.
        Guarded(path, [&] {
          if (Under(path, "Animations/Controllers"))
            engine::AnimatorController::Load(path);
          else
            engine::AnimationClip::Load(path);
        });
      } else if (path == DailyConfiguration::kPath) {
        // This path is matched as a whole and must be tested before the template fallback. The
        // figures go into a local object that is dropped at once; only the errors matter.
        Guarded(path, [&] {
          DailyConfiguration config;
          DailyConfiguration::LoadInto(config);
        });
      } else if (Under(path, "Mixers")) {
        Guarded(path, [&] { engine::AudioMixer::Load(path); });
      } else {
        // A file in none of the folders above is taken for a template, so a new kind of data needs
        // its own branch before this one.
        Guarded(path, [&] { engine::Templates::Instantiate(path, &holder->transform()); });
      }
    }
    engine::Destroy(holder);
    eng.Frame();
  }
  // Removed only after the engine's scope has closed, so errors logged while objects and engine
  // are taken down are also in the result.
  engine::Log::RemoveListener(listener);
  GlobalState::Reset();
  // Set after the reset, so the caller's folder stands whatever the reset does to the paths.
  engine::Paths::SetAssetsDir(previous);
  return result;
}

int RunCheck(const std::vector<std::string>& args) {
  fs::path assets = engine::Paths::AssetsDir();
  for (std::size_t i = 0; i < args.size(); ++i) {
    // "--assets" as the last word has no folder after it and falls through to the usage text. When
    // the option is repeated, the last folder counts.
    if (args[i] == "--assets" && i + 1 < args.size()) {
      assets = args[++i];
    } else {
      std::fprintf(stderr, "Usage: dreadlane check [--assets DIR]\n");
      return 2;
    }
  }
  std::error_code ec;
  // Tested before CheckData, so a mistyped folder is refused before any state is reset.
  if (!fs::is_directory(assets / "Resources", ec)) {
    std::fprintf(stderr, "dreadlane check: %s has no Resources folder\n", assets.string().c_str());
    return 2;
  }
  const engine::LogLevel level = engine::Log::Level();
  engine::Log::SetLevel(engine::LogLevel::Error);  // the errors, each on its own line
  DataCheckResult r = CheckData(assets);
  engine::Log::Flush();
  engine::Log::SetLevel(level);
  if (r.errors.empty()) {
    std::printf("dreadlane check: %d files under %s, no errors\n", r.files, assets.string().c_str());
    return 0;
  }
  std::printf("dreadlane check: %zu error%s in %d files under %s\n", r.errors.size(),
              r.errors.size() == 1 ? "" : "s", r.files, assets.string().c_str());
  return 1;
}

}  // namespace game
