#pragma once
// Packaged assets by path below assets/Resources/, the way the game names them ("Books/Mission/1").
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Resources {

// The file for a resource path: tries the path as given, then with ".json", ".txt", ".png", ".ogg",
// ".wav". Empty when none exists.
std::filesystem::path Locate(std::string_view path);
// The text of a text or data asset; nothing (and no log) when missing. Callers that need the asset
// log their own error naming what they wanted.
std::optional<std::string> LoadText(std::string_view path);
// Resource paths (without extension, '/'-separated, relative to Resources/) of every file directly
// inside `folder`, sorted by name. Empty when the folder does not exist.
std::vector<std::string> List(std::string_view folder);
bool Exists(std::string_view path);

}  // namespace engine::Resources
