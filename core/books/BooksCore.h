#pragma once
// Loads design-data books from the packaged resources below "Books/" (assets/Resources/Books/).
// A book is a JSON text (or a data asset, which is JSON too) of any described type, or a folder of
// such assets collected into a BookFromManyAssets by asset name. Bad data is reported once, as an
// error naming the file and the field: a syntax error or a value of the wrong shape leaves the book
// (or that folder element) out and the caller goes on with defaults; a missing field is reported and
// keeps its constructor value. Lookups that must succeed throw BookError (BookFromManyAssets).
#include <optional>
#include <string>

#include "core/books/BookError.h"
#include "core/books/BookFromManyAssets.h"
#include "engine/meta/Members.h"

namespace core {

class BooksCore {
 public:
  static constexpr const char* kRoot = "Books/";

  // Reads the resource `resourcePath` (full, e.g. "Books/Mission/1") into `target` (a default value
  // of `type`). False when it is missing or unreadable (logged); the target may then be partly set.
  static bool LoadInto(const std::string& resourcePath, const engine::meta::TypeInfo& type, void* target,
                       bool logMissing = true);

  // The book "Books/" + path as T; nothing when missing or unreadable (logged).
  template <class T>
  static std::optional<T> TryGetBookFromJson(const std::string& path) {
    std::optional<T> out(std::in_place);
    if (!LoadInto(kRoot + path, engine::meta::TypeOf<T>(), &*out)) out.reset();
    return out;
  }
  // As above, with T's defaults in place of a missing or unreadable book.
  template <class T>
  static T GetBookFromJson(const std::string& path) {
    auto book = TryGetBookFromJson<T>(path);
    return book ? std::move(*book) : T{};
  }
  // Data assets are JSON assets of the element type here; same rules as GetBookFromJson.
  template <class T>
  static T GetBookFromAsset(const std::string& path) {
    return GetBookFromJson<T>(path);
  }

  // Whether a book's folder must be there: a missing required folder is an error of the packaged
  // data; a book whose data is authored later is simply empty until then.
  enum class Folder { Required, ExpectedLater };

  // Every asset directly in the folder "Books/" + path + "/", each read as TElement and added under
  // its asset name. A missing folder gives an empty book (an error when it is Required); an
  // unreadable asset is left out (logged); two assets with the same name throw BookError.
  template <class TBook, class TElement = typename TBook::Element>
  static TBook GetBookFromManyAssets(const std::string& path, Folder folder = Folder::Required) {
    TBook book;
    book.SetSource(kRoot + path);
    for (const std::string& asset : ListFolder(path, folder)) {
      TElement element{};
      if (!LoadInto(asset, engine::meta::TypeOf<TElement>(), &element)) {
        ReportLeftOut(asset);
        continue;
      }
      book.AddElementOnInit(AssetName(asset), std::move(element));
    }
    return book;
  }

  // Writes `obj` as indented JSON to "Resources/Books/" + path + ".json" below the data folder (an
  // authoring aid; the running game never calls it). False (logged) when it cannot be written.
  static bool SaveBookToJson(const engine::meta::TypeInfo& type, const void* obj, const std::string& path);
  template <class T>
  static bool SaveBookToJson(const T& obj, const std::string& path) {
    return SaveBookToJson(engine::meta::TypeOf<T>(), &obj, path);
  }

  // Resource paths of the assets in "Books/" + path (sorted); logs a warning for a missing folder.
  // Throws BookError when two files share an asset name.
  static std::vector<std::string> ListFolder(const std::string& path, Folder folder);
  static void ReportLeftOut(const std::string& asset);
  // "Books/Mission/12" -> "12".
  static std::string AssetName(const std::string& resourcePath);
};

}  // namespace core
