/*
 * Reads design data from resources into described types and writes such data back as JSON. For a
 * folder book, ListFolder yields the resource paths and LoadInto then reads them one by one.
 * Trouble with a single file is logged and answered with false, while a duplicate name throws
 * BookError and so ends the load of the whole folder.
 */
#include "core/books/BooksCore.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/serialization/Parser.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "engine/base/Resources.h"
#include "engine/meta/Json.h"

namespace core {

bool BooksCore::LoadInto(const std::string& resourcePath, const engine::meta::TypeInfo& type, void* target,
                         bool logMissing) {
  auto file = engine::Resources::Locate(resourcePath);
  auto text = file.empty() ? std::nullopt : engine::Resources::LoadText(resourcePath);
  if (!text) {
    if (logMissing) engine::Log::Error("Book " + resourcePath + " not found; using defaults");
    return false;
  }
  const std::string name = file.generic_string();
  try {
    engine::meta::Json json = Parser::ParseJson(*text);
    if (json.is_null()) {
      engine::Log::Error("Book file " + name + " is empty; using defaults");
      return false;
    }
    engine::meta::FromJson(type, target, json);
    // Neither missing nor unknown fields fail the load: they are logged one by one and the result
    // is still true.
    for (const std::string& field : engine::meta::MissingMembers(type, json)) {
      engine::Log::Error("Book file " + name + ": missing field " + field + "; it keeps its default value");
    }
    for (const std::string& field : engine::meta::UnknownMembers(type, json)) {
      engine::Log::Error("Book file " + name + ": unknown field " + field + "; it is ignored");
    }
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error("Book file " + name + " cannot be read as " + type.Name() + ": " + e.what() +
                       "; using defaults");
    return false;
  }
}

std::vector<std::string> BooksCore::ListFolder(const std::string& path, Folder need) {
  std::string folder = kRoot + path;
  auto files = engine::Resources::List(folder);
  // An empty list alone does not tell an empty folder from a missing one, so the disk is asked;
  // only a missing folder is logged.
  if (files.empty() && !std::filesystem::is_directory(engine::Paths::AssetsDir() / "Resources" / folder)) {
    if (need == Folder::Required)
      engine::Log::Error("Book folder " + folder + " not found; the book is empty");
    else
      engine::Log::Debug("Book folder " + folder + " is not authored yet; the book is empty");
  }
  // Compares neighbours only, so it relies on the list being sorted, which puts equal paths side
  // by side.
  for (std::size_t i = 1; i < files.size(); ++i) {
    if (files[i] == files[i - 1]) {
      throw BookError("Book folder " + folder + " has two assets named \"" + AssetName(files[i]) + "\"");
    }
  }
  return files;
}

void BooksCore::ReportLeftOut(const std::string& asset) {
  engine::Log::Error("Book asset " + asset + " is left out of its book");
}

std::string BooksCore::AssetName(const std::string& resourcePath) {
  auto slash = resourcePath.rfind('/');
  return slash == std::string::npos ? resourcePath : resourcePath.substr(slash + 1);
}

bool BooksCore::SaveBookToJson(const engine::meta::TypeInfo& type, const void* obj, const std::string& path) {
  std::filesystem::path rel(path);
  bool safe = !path.empty() && !rel.is_absolute();
  // Compares whole path parts: "a/../b" is refused, while "a..b" passes as an ordinary name.
  for (const auto& part : rel) {
    if (part == "..") safe = false;
  }
  if (!safe) {
    engine::Log::Error("Book path \"" + path + "\" must stay inside the books folder");
    return false;
  }
  auto file = engine::Paths::DataDir() / "Resources" / "Books" / rel;
  // Appends instead of replacing an extension, so "Mission/1.5" becomes "Mission/1.5.json".
  file += ".json";
  std::error_code ec;
  // The error code is not checked here because a folder that could not be made shows up when the
  // file fails to open.
  std::filesystem::create_directories(file.parent_path(), ec);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    engine::Log::Error("Cannot write book file " + file.generic_string());
    return false;
  }
  out << Parser::Serialize(type, obj, true);
  // Closing flushes the buffered text, so a late write error, such as a full disk, is seen by the
  // check below.
  out.close();
  if (!out) {
    engine::Log::Error("Cannot write book file " + file.generic_string());
    return false;
  }
  return true;
}

}  // namespace core
