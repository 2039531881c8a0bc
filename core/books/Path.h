#pragma once
// A resource path known in two forms: from the project root (AtProject, "Assets/Resources/Gists")
// and relative to the resource folder (AtRes, "Gists"), the form the resource loader takes.
#include <optional>
#include <string>

namespace core {

class Path {
 public:
  Path() = default;
  Path(std::string atProject, std::optional<std::string> atRes)
      : _atProject(std::move(atProject)), _atRes(std::move(atRes)) {}

  const std::string& AtProject() const { return _atProject; }
  // The resource form; logs "not resources folder" and answers "" when the path is not below it.
  const std::string& AtRes() const;
  bool HasRes() const { return _atRes.has_value(); }

 private:
  std::string _atProject;
  std::optional<std::string> _atRes;
};

// Builds paths in both forms.
class PathBuilder {
 public:
  // `path` relative to the resource folder ("Gists").
  static Path CreateAtResources(const std::string& path);
  // `path` from the project root ("Assets/Resources/Gists"); the resource form only when the path
  // contains "Assets/Resources/".
  static Path CreateAtProject(const std::string& path);
  // `path` relative to the project's assets folder ("Resources/Gists" gives "Assets/Resources/Gists").
  static Path CreateAtAssets(const std::string& path);

  static constexpr const char* kResourcesAtProject = "Assets/Resources/";
};

}  // namespace core
