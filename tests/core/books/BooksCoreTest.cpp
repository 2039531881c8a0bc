/*
 * Loads JSON books from the test data folder and checks what comes back, what is logged and what
 * is thrown. The fixture points the assets folder at the test data, a static call reads a path
 * below it into a described struct, and a LogCapture made beforehand collects the errors of that
 * call. Bad content in a single book ends in logged errors and default values, while looking up an
 * absent entry or loading duplicate names throws BookError. Saving is checked in a temporary data
 * folder, and the last test covers path forms without the fixture.
 */
#include "core/books/BooksCore.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/books/Path.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"

namespace btest {

// The names double as book keys: indexing with Shotgun finds the entry "Shotgun". Rifle is in the
// enum but not in the Things book, which gives the failing lookup.
enum class EThing { Revolver = 0, Shotgun = 1, Rifle = 2 };
DL_ENUM_NAMES(EThing, Revolver, Shotgun, Rifle)

struct Price {
  int Amount = 0;
  bool Gems = false;
  static void Describe(engine::meta::Members<Price>& m) {
    m.Field("Amount", &Price::Amount);
    m.Field("Gems", &Price::Gems);
  }
};

// The defaults differ from the values in the good book, so a test can tell loaded from fallback:
// MaxEnergy 5 against 12, Levels {9} against {1, 2, 3}.
struct Settings {
  int MaxEnergy = 5;
  // The type is qualified because the member has the same name, and a plain Price would change its
  // meaning inside the class.
  btest::Price Price;
  std::vector<int> Levels{9};
  std::string Note = "n";
  static void Describe(engine::meta::Members<Settings>& m) {
    m.Field("MaxEnergy", &Settings::MaxEnergy);
    m.Field("Price", &Settings::Price);
    m.Field("Levels", &Settings::Levels);
    m.Field("Note", &Settings::Note).MayBeMissing();
  }
};

struct Thing {
  int Damage = 0;
  std::string Name;
  static void Describe(engine::meta::Members<Thing>& m) {
    m.Field("Damage", &Thing::Damage);
    m.Field("Name", &Thing::Name);
  }
};

using ThingBook = core::BookFromManyAssets<Thing>;

}  // namespace btest

namespace {

using core::BooksCore;
using engine::LogCapture;
using engine::LogLevel;

class BooksCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The assets folder is static state, so it is saved before the change and put back in TearDown
    // for the tests that follow.
    _saved = engine::Paths::AssetsDir();
    engine::Paths::SetAssetsDir(std::filesystem::path(DL_TEST_DATA) / "books");
  }
  void TearDown() override { engine::Paths::SetAssetsDir(_saved); }
  std::filesystem::path _saved;
};

TEST_F(BooksCoreTest, GoodJsonBookLoads) {
  LogCapture log;
  auto book = BooksCore::GetBookFromJson<btest::Settings>("Settings/Good");
  EXPECT_EQ(book.MaxEnergy, 12);
  EXPECT_EQ(book.Price.Amount, 40);
  EXPECT_TRUE(book.Price.Gems);
  EXPECT_EQ(book.Levels, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(book.Note, "n");  // may be missing: no error
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(BooksCore::GetBookFromAsset<btest::Settings>("Settings/Good").MaxEnergy, 12);
}

TEST_F(BooksCoreTest, BadBooksAreReportedWithFileAndFieldAndGiveDefaults) {
  // Each case gives the book path, the expected MaxEnergy and fragments the error log must hold.
  // Partial keeps the 7 it read although another field is missing; the others fall back to the
  // default 5.
  struct Case {
    const char* path;
    int maxEnergy;
    std::vector<std::string> parts;
  } cases[] = {
      {"Settings/Broken", 5, {"Settings/Broken.json", "parse error at line 3"}},
      {"Settings/WrongType", 5, {"Settings/WrongType.json", "MaxEnergy", "expected an integer"}},
      {"Settings/Partial", 7, {"Settings/Partial.json: missing field Price.Gems"}},
      {"Settings/Absent", 5, {"Book Books/Settings/Absent not found"}},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps an earlier message from satisfying a later check.
    LogCapture log;
    auto book = BooksCore::GetBookFromJson<btest::Settings>(c.path);
    EXPECT_EQ(book.MaxEnergy, c.maxEnergy) << c.path;
    for (const auto& part : c.parts)
      EXPECT_TRUE(log.Contains(part, LogLevel::Error)) << c.path << ": " << part;
  }
  LogCapture log;
  EXPECT_TRUE(log.Entries().empty());
  auto partial = BooksCore::GetBookFromJson<btest::Settings>("Settings/Partial");
  EXPECT_TRUE(log.Contains("missing field Levels", LogLevel::Error));
  EXPECT_EQ(partial.Levels, std::vector<int>{9});
  // The Try form tells the caller about the parse error through an empty result instead of handing
  // back defaults.
  EXPECT_FALSE(BooksCore::TryGetBookFromJson<btest::Settings>("Settings/Broken"));
}

TEST_F(BooksCoreTest, FolderBookIsKeyedByAssetNameAndLooksUpLoudly) {
  LogCapture log;
  auto book = BooksCore::GetBookFromManyAssets<btest::ThingBook>("Things");
  EXPECT_EQ(book.Count(), 2u);  // the broken asset is left out, and reported
  EXPECT_TRUE(log.Contains("Things/Broken.json", LogLevel::Error));
  EXPECT_EQ(book["Revolver"].Damage, 35);
  EXPECT_EQ(book[btest::EThing::Shotgun].Name, "Shotgun");
  // Find answers an absent key with null, while the index operator below throws and names both
  // book and key.
  EXPECT_EQ(book.Find("Rifle"), nullptr);
  try {
    (void)book[btest::EThing::Rifle];
    ADD_FAILURE();
  } catch (const core::BookError& e) {
    EXPECT_STREQ(e.what(), "Book \"Books/Things\" has no entry \"Rifle\"");
  }

  auto missions = BooksCore::GetBookFromManyAssets<btest::ThingBook>("Missions");
  // An integer works as a key too, and 1 and 10 reach different entries.
  EXPECT_EQ(missions[1].Name, "First");
  EXPECT_EQ(missions[10].Name, "Tenth");
  EXPECT_EQ(missions.GetDictionary().size(), 3u);
}

TEST_F(BooksCoreTest, MissingFolderGivesEmptyBookAndDuplicateNamesFail) {
  LogCapture log;
  auto empty = BooksCore::GetBookFromManyAssets<btest::ThingBook>("Nowhere");
  EXPECT_EQ(empty.Count(), 0u);
  EXPECT_THROW((void)empty["1"], core::BookError);
  EXPECT_TRUE(log.Contains("Book folder Books/Nowhere not found", LogLevel::Error));
  // A book authored later is empty without a word until its folder arrives.
  const int before = log.Count(LogLevel::Warning) + log.Count(LogLevel::Error);
  EXPECT_EQ(
      BooksCore::GetBookFromManyAssets<btest::ThingBook>("Later", BooksCore::Folder::ExpectedLater).Count(),
      0u);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), before);
  try {
    BooksCore::GetBookFromManyAssets<btest::ThingBook>("Dupes");
    ADD_FAILURE();
  } catch (const core::BookError& e) {
    EXPECT_NE(std::string(e.what()).find("two assets named \"A\""), std::string::npos) << e.what();
  }
  btest::ThingBook book;
  book.AddElementOnInit("x", {});
  EXPECT_THROW(book.AddElementOnInit("x", {}), core::BookError);
}

TEST_F(BooksCoreTest, SaveBookToJsonWritesIndentedTextBelowTheDataFolder) {
  auto savedData = engine::Paths::DataDir();
  // The process id in the name keeps test runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("dl_books_" + std::to_string(::getpid()));
  engine::Paths::SetDataDir(dir);
  btest::Settings s;
  s.MaxEnergy = 3;
  ASSERT_TRUE(BooksCore::SaveBookToJson(s, "Energy/Energy"));
  std::ifstream in(dir / "Resources/Books/Energy/Energy.json");
  std::stringstream text;
  text << in.rdbuf();
  // The searched text includes the line break, the two-space indent and the trailing comma, so it
  // checks layout as well as value.
  EXPECT_NE(text.str().find("\n  \"MaxEnergy\": 3,\n"), std::string::npos) << text.str();
  LogCapture log;
  // A path that climbs out of the data folder and an absolute one are both refused with false.
  EXPECT_FALSE(BooksCore::SaveBookToJson(s, "../escape"));
  EXPECT_FALSE(BooksCore::SaveBookToJson(s, "/etc/escape"));
  std::filesystem::remove_all(dir);
  engine::Paths::SetDataDir(savedData);
}

TEST(Path, BothForms) {
  // The resource form is relative to Assets/Resources: "Gists" gains that prefix in the project
  // form and loses it again in AtRes.
  auto res = core::PathBuilder::CreateAtResources("Gists");
  EXPECT_EQ(res.AtProject(), "Assets/Resources/Gists");
  EXPECT_EQ(res.AtRes(), "Gists");
  auto project = core::PathBuilder::CreateAtProject("Assets/Resources/Books/Mission");
  EXPECT_EQ(project.AtRes(), "Books/Mission");
  EXPECT_EQ(core::PathBuilder::CreateAtAssets("Resources/Gists").AtRes(), "Gists");
  LogCapture log;
  // A path outside Resources still has a project form, but its resource form is empty and an error
  // is logged.
  auto outside = core::PathBuilder::CreateAtAssets("Scenes/Menu");
  EXPECT_EQ(outside.AtProject(), "Assets/Scenes/Menu");
  EXPECT_EQ(outside.AtRes(), "");
  EXPECT_TRUE(log.Contains("not resources folder", LogLevel::Error));
}

}  // namespace
