/*
 * Derives the resource form of a path by cutting it after the resource marker; a path without the
 * marker gets none.
 */
#include "core/books/Path.h"

#include "engine/base/Log.h"

namespace core {

const std::string& Path::AtRes() const {
  static const std::string kEmpty;
  if (!_atRes) {
    engine::Log::Error("not resources folder");
    return kEmpty;
  }
  return *_atRes;
}

Path PathBuilder::CreateAtResources(const std::string& path) {
  return Path(kResourcesAtProject + path, path);
}

Path PathBuilder::CreateAtProject(const std::string& path) {
  std::string marker = kResourcesAtProject;
  auto at = path.find(marker);
  if (at == std::string::npos) return Path(path, std::nullopt);
  // For "Assets/Resources/Gists", `at` is 0 and the marker has 17 characters, which leaves
  // "Gists".
  return Path(path, path.substr(at + marker.size()));
}

Path PathBuilder::CreateAtAssets(const std::string& path) { return CreateAtProject("Assets/" + path); }

}  // namespace core
