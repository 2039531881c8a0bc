/*
 * Tests the localisation book at three levels. Small inline books show how parsing treats missing
 * and malformed texts; the packaged book is installed in the global converter and checked key by
 * key and language by language; and a Python checker is run as a separate process on the packaged
 * book and on test data. Book, language and localise hook are global, so the fixture sets them up
 * and clears them around each test.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "core/lang/KeyHolder.h"
#include "core/lang/LangConvertFunc.h"
#include "core/lang/LangConverter.h"
#include "engine/base/Log.h"
#include "engine/base/Paths.h"
#include "game/lang/LangBookLoader.h"
#include "game/lang/LangKeys.h"

namespace game {
namespace {

const std::string kRepo = std::string(DL_SOURCE_ASSETS) + "/..";

// An empty string counts as blank too, because the search then finds nothing. Tabs and line breaks
// do not count as blank.
bool IsBlank(const std::string* text) {
  return text == nullptr || text->find_first_not_of(' ') == std::string::npos;
}

TEST(LangBookLoaderTest, ParsesEntriesWithMissingTexts) {
  engine::LogCapture log;
  // "Half" has a null Russian text and no Spanish entry; both must come out as an absent value,
  // not as an empty string, and neither is logged as an error.
  auto book = LangBookLoader::Parse(R"({"Words": {
      "Ok": {"Eng": "OK", "Rus": "ОК", "Spa": "Vale"},
      "Half": {"Eng": "Half", "Rus": null}}})",
                                    "test-book");
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->Find("Ok")->Rus, "ОК");
  EXPECT_EQ(book->Find("Half")->Eng, "Half");
  EXPECT_FALSE(book->Find("Half")->Rus.has_value());
  EXPECT_FALSE(book->Find("Half")->Spa.has_value());
  EXPECT_EQ(book->Find("Ok")->ToString(), "Ru: ОК, En: OK");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(LangBookLoaderTest, ReportsBadBooks) {
  engine::LogCapture log;
  struct Case {
    const char* text;
    bool kept;
  };
  const Case cases[] = {
      {"{not json", false},
      {R"({"Words": []})", false},
      {R"({"Words": {"Bad": {"Eng": 5}}})", false},
      {R"({"words": {}})", true},  // a book without words is kept, and reported
  };
  for (const Case& c : cases) {
    // Without clearing, the error from an earlier case would satisfy the check for the next one.
    log.Clear();
    EXPECT_EQ(LangBookLoader::Parse(c.text, "bad-book") != nullptr, c.kept) << c.text;
    EXPECT_TRUE(log.Contains("bad-book: the localisation book", engine::LogLevel::Error)) << c.text;
  }
  log.Clear();
  engine::Paths::SetAssetsDir(DL_SOURCE_ASSETS);
  EXPECT_EQ(LangBookLoader::Load("Localization/NoSuchBook"), nullptr);
  EXPECT_TRUE(log.Contains("Books/Localization/NoSuchBook", engine::LogLevel::Error));
}

// The packaged book, installed as at start-up.
class PackagedBook : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine::Paths::SetAssetsDir(DL_SOURCE_ASSETS); }
  void SetUp() override {
    // Cleared first so that the hook in use afterwards comes from Install and not from an earlier
    // test.
    core::LangConverter::LocalizeFunc() = nullptr;
    LangBookLoader::Install();
    book = core::LangConvertFunc::Book();
    ASSERT_NE(book, nullptr);
  }
  // Goes back to English with no book and no hook, so later tests do not depend on which language
  // ran last.
  void TearDown() override {
    core::LangConvertFunc::SetLanguage(core::ELanguage::English);
    core::LangConvertFunc::SetBook(nullptr);
    core::LangConverter::LocalizeFunc() = nullptr;
  }
  std::shared_ptr<const core::LangBook> book;
};

TEST_F(PackagedBook, HasEveryKeyInEveryLanguage) {
  // ASSERT_NE leaves only this lambda, so a missing key is reported without a null access and the
  // loops below carry on with the next key.
  auto checkKey = [&](const std::string& key) {
    const core::WordsHolder* words = book->Find(key);
    ASSERT_NE(words, nullptr) << key;
    EXPECT_FALSE(IsBlank(words->For(core::ELanguage::English))) << key << " English";
    EXPECT_FALSE(IsBlank(words->For(core::ELanguage::Russian))) << key << " Russian";
    EXPECT_FALSE(IsBlank(words->For(core::ELanguage::Spanish))) << key << " Spanish";
  };
  for (const auto& e : LangKeys::All()) checkKey(e.Key);
  for (const auto& k : LangKeys::DataKeys()) checkKey(k);
}

TEST_F(PackagedBook, LooksUpGameTextsInEachLanguage) {
  engine::LogCapture log;
  struct Case {
    core::ELanguage language;
    const char* ok;
    const char* okUpper;
  };
  for (const Case& c :
       {Case{core::ELanguage::English, "OK", "OK"}, Case{core::ELanguage::Russian, "ОК", "ОК"},
        Case{core::ELanguage::Spanish, "Vale", "VALE"}}) {
    core::LangConvertFunc::SetLanguage(c.language);
    EXPECT_EQ(LangKeys::Ok.ToString(), c.ok);
    EXPECT_EQ(LangKeys::Ok.ToUpper(), c.okUpper);
    // A missing key yields "Not finded: " plus its name, so this shows that the tip was found
    // without fixing its wording.
    EXPECT_NE(LangKeys::TipKey(3).ToString(), "Not finded: Tip3");
  }
  core::LangConvertFunc::SetLanguage(core::ELanguage::Russian);
  EXPECT_EQ(LangKeys::SettingsLangRu.ToString(), "Русский");
  EXPECT_EQ(LangKeys::KindNameKey("Man").ToString(), "Зомби");
  // Must stay ahead of the next lookup, which asks for an unknown key on purpose and logs an
  // error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(core::LangConverter::Localized("NoSuchKey"), "Not finded: NoSuchKey");
  EXPECT_TRUE(log.Contains("Not finded key: NoSuchKey", engine::LogLevel::Error));
}

// Returns the script's exit code, or -1 if it did not exit normally, for instance when a signal
// ended it. Output is thrown away, so a failing test shows just the code; args go to the shell as
// they are, so callers quote their own paths.
int RunChecker(const std::string& args) {
  std::string cmd = "python3 '" + kRepo + "/tools/check_localization.py' " + args + " > /dev/null 2>&1";
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LocalizationCheckTest, PackagedBookPassesTheContentCheck) {
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  EXPECT_EQ(RunChecker(""), 0) << "run tools/check_localization.py to see the problems";
}

TEST(LocalizationCheckTest, CheckerCatchesMissingTextsPlaceholdersAndTags) {
  // Without python3 the shell's own failure code would look like a checker result, so the test is
  // skipped instead.
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  const std::string data = std::string(DL_TEST_DATA) + "/lang/";
  const std::string keys = "--keys '" + data + "keys.h' ";
  EXPECT_EQ(RunChecker(keys + "--book '" + data + "good_book.json'"), 0);
  EXPECT_EQ(RunChecker(keys + "--book '" + data + "broken_book.json'"), 1);
  // A book that cannot be found gives the same code 1 as a faulty one.
  EXPECT_EQ(RunChecker(keys + "--book '" + data + "no_such_book.json'"), 1);
}

}  // namespace
}  // namespace game
