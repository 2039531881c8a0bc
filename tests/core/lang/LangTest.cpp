/*
 * Checks the path from a word key to the text on show. LangConverter calls an installed lookup
 * function, LangConvertFunc supplies one that reads the current book and language, and KeyHolder
 * and LangBnd build on that to change case and to follow language changes. Book, language and
 * lookup function are static, so the fixture sets them before each of its tests and resets them
 * afterwards, while the LangConverterTest cases arrange their own state. A lookup function must be
 * installed before Localized is called, or it throws. TextCase is checked on its own as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/lang/KeyHolder.h"
#include "core/lang/LangBnd.h"
#include "core/lang/LangConvertFunc.h"
#include "core/lang/LangConverter.h"
#include "core/lang/TextCase.h"
#include "engine/base/Log.h"

namespace core {
namespace {

// Installs a small book and the game's conversion; restores a clean state afterwards.
class LangFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto book = std::make_shared<LangBook>();
    book->Words["Ok"] = {"Ok", "Хорошо", "Vale"};
    book->Words["Tree"] = {"Tree", "ёлка", "árbol"};
    // Texts stand in the order English, Russian, Spanish. The nullopt here is an absent text and
    // the "" in the next entry an empty one; both must end up as a blank.
    book->Words["NoSpanish"] = {"Only English", "Только русский", std::nullopt};
    book->Words["EmptyRussian"] = {"Empty", "", "Vacío"};
    LangConvertFunc::SetBook(book);
    LangConvertFunc::SetLanguage(ELanguage::English);
    // Init installs its function only into an empty slot, so one left behind by another test has
    // to be cleared first.
    LangConverter::LocalizeFunc() = nullptr;
    LangConvertFunc::Init();
  }
  void TearDown() override {
    LangConvertFunc::SetLanguage(ELanguage::English);
    LangConvertFunc::SetBook(nullptr);
    LangConverter::LocalizeFunc() = nullptr;
  }
};

// The letter ё needs its own case: its capital lies 0x50 code points below it (U+0451 to U+0401),
// while а to я sit 0x20 above theirs. Digits, № and punctuation pass through unchanged, as does a
// letter already in the wanted case.
TEST(TextCaseTest, UpperAndLowerCaseOfRussianAndSpanish) {
  struct Case {
    const char* text;
    const char* upper;
    const char* lower;
  };
  const Case cases[] = {
      {"ёлка", "ЁЛКА", "ёлка"},
      {"mañana", "MAÑANA", "mañana"},
      {"ÁRBOL", "ÁRBOL", "árbol"},
      {"Щит и меч, №5!", "ЩИТ И МЕЧ, №5!", "щит и меч, №5!"},
      {"¿Dónde está el pingüino?", "¿DÓNDE ESTÁ EL PINGÜINO?", "¿dónde está el pingüino?"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TextCase::ToUpper(c.text), c.upper) << c.text;
    EXPECT_EQ(TextCase::ToLower(c.text), c.lower) << c.text;
  }
}

TEST(TextCaseTest, KeepsMarkupTagsAndInvalidBytes) {
  EXPECT_EQ(TextCase::ToUpper("убей <color=#f5f>30</color> зомби"), "УБЕЙ <color=#f5f>30</color> ЗОМБИ");
  EXPECT_EQ(TextCase::ToLower("<b>ALTO</b> <size=40>YA</size>"), "<b>alto</b> <size=40>ya</size>");
  // A '<' that opens no known tag is ordinary text.
  EXPECT_EQ(TextCase::ToUpper("a < b <tag>"), "A < B <TAG>");
  // 0xff never occurs in UTF-8, and 0xd0 opens a two-byte letter whose second byte is missing at
  // the end of the string. Both must be copied as they are, while the letters around them still
  // change.
  const std::string broken = std::string("ab") + '\xff' + "c" + '\xd0';
  EXPECT_EQ(TextCase::ToUpper(broken), std::string("AB") + '\xff' + "C" + '\xd0');
}

TEST_F(LangFixture, LooksUpTheTextOfEachLanguage) {
  struct Case {
    ELanguage language;
    const char* ok;
    const char* tree;
  };
  const Case cases[] = {
      {ELanguage::English, "Ok", "Tree"},
      {ELanguage::Russian, "Хорошо", "ёлка"},
      {ELanguage::Spanish, "Vale", "árbol"},
  };
  for (const Case& c : cases) {
    LangConvertFunc::SetLanguage(c.language);
    EXPECT_EQ(LangConverter::Localized("Ok"), c.ok);
    EXPECT_EQ(KeyHolder("Tree").ToString(), c.tree);
    // This goes through the implicit conversion to std::string, which must give the same localized
    // text as ToString().
    std::string implicitText = KeyHolder("Ok");
    EXPECT_EQ(implicitText, c.ok);
  }
}

TEST_F(LangFixture, MissingKeyShowsItselfAndLogsAnError) {
  engine::LogCapture log;
  // The text shown and the text logged differ by the word "key", and both are compared exactly,
  // spelling included.
  EXPECT_EQ(LangConverter::Localized("NoSuchKey"), "Not finded: NoSuchKey");
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_EQ(log.Entries().back().text, "Not finded key: NoSuchKey");
}

// The blank is a single space, not an empty string. A text missing in the current language does
// not fall back to English, and neither that nor an empty key counts as an error.
TEST_F(LangFixture, MissingOrEmptyTextGivesABlank) {
  engine::LogCapture log;
  LangConvertFunc::SetLanguage(ELanguage::Spanish);
  EXPECT_EQ(LangConverter::Localized("NoSpanish"), " ");
  LangConvertFunc::SetLanguage(ELanguage::English);
  EXPECT_EQ(LangConverter::Localized("NoSpanish"), "Only English");
  LangConvertFunc::SetLanguage(ELanguage::Russian);
  EXPECT_EQ(LangConverter::Localized("NoSpanish"), "Только русский");
  EXPECT_EQ(LangConverter::Localized("EmptyRussian"), " ");
  EXPECT_EQ(LangConverter::Localized(""), " ");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LangFixture, UnknownLanguageValueAnswersNotFoundWithoutLog) {
  engine::LogCapture log;
  // The value 7 matches none of the three languages in the book. The key itself exists, so the
  // caller gets the not-found text but no missing-key error is logged.
  LangConvertFunc::SetLanguage(static_cast<ELanguage>(7));
  EXPECT_EQ(LangConverter::Localized("Ok"), "Not finded: Ok");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(LangFixture, WithoutABookEveryKeyIsMissing) {
  // A null book is allowed and acts like an empty one: the lookup logs the missing key instead of
  // failing.
  LangConvertFunc::SetBook(nullptr);
  engine::LogCapture log;
  EXPECT_EQ(LangConverter::Localized("Ok"), "Not finded: Ok");
  EXPECT_TRUE(log.Contains("Not finded key: Ok", engine::LogLevel::Error));
}

// The lookup comes first and the case change is applied to its result: "Ok" becomes "Хорошо" in
// Russian, then "ХОРОШО".
TEST_F(LangFixture, KeyHolderCases) {
  LangConvertFunc::SetLanguage(ELanguage::Russian);
  EXPECT_EQ(KeyHolder("Ok").ToUpper(), "ХОРОШО");
  EXPECT_EQ(KeyHolder("Tree").ToUpper(), "ЁЛКА");
  LangConvertFunc::SetLanguage(ELanguage::Spanish);
  EXPECT_EQ(KeyHolder("Ok").ToUpper(), "VALE");
  EXPECT_EQ(KeyHolder("Tree").ToUpper(), "ÁRBOL");
  EXPECT_EQ(KeyHolder("Ok").ToLower(), "vale");
}

TEST(LangConverterTest, InitLogsAndInstallsOnlyWhenEmpty) {
  LangConverter::LocalizeFunc() = nullptr;
  EXPECT_THROW(LangConverter::Localized("Ok"), std::logic_error);
  {
    engine::LogCapture log;
    LangConverter::LocalizeFunc() = [](const std::string& key) { return "custom " + key; };
    // Init logs its line even when it leaves the installed function alone.
    LangConvertFunc::Init();
    EXPECT_TRUE(log.Contains("INIT LANG", engine::LogLevel::Info));
    EXPECT_EQ(LangConverter::Localized("Ok"), "custom Ok");  // an installed function is kept
  }
  LangConverter::LocalizeFunc() = nullptr;
  LangConvertFunc::Init();
  // This test sets no book, so the empty key, which needs no entry, shows that Init installed a
  // working function.
  EXPECT_EQ(LangConverter::Localized(""), " ");
  LangConverter::LocalizeFunc() = nullptr;
}

TEST(LangConverterTest, LanguageListenersAndSubscriptionLifetime) {
  // Setting a language notifies listeners only on a change, so the start must be known for the
  // switch to Russian to count as one.
  LangConvertFunc::SetLanguage(ELanguage::English);
  int calls = 0;
  // Declared before the first listener, which captures it by reference, and filled only after that
  // listener is subscribed.
  LangSubscription second;
  auto first = LangConverter::SubscribeLanguageChanged([&] {
    ++calls;
    second.Reset();  // a listener may end another subscription while being called
  });
  second = LangConverter::SubscribeLanguageChanged([&] { calls += 100; });
  LangConvertFunc::SetLanguage(ELanguage::Russian);
  // The first listener adds 1 and ends the second before its turn; 101 would mean the ended one
  // was still called.
  EXPECT_EQ(calls, 1);
  LangConvertFunc::SetLanguage(ELanguage::Russian);  // no change, no call
  EXPECT_EQ(calls, 1);
  {
    // The move carries the live subscription along: the listener still runs once for Spanish, and
    // leaving this scope ends it.
    LangSubscription moved = std::move(first);
    EXPECT_FALSE(first.Active());
    LangConvertFunc::SetLanguage(ELanguage::Spanish);
    EXPECT_EQ(calls, 2);
  }
  LangConvertFunc::SetLanguage(ELanguage::English);  // the moved subscription has ended
  EXPECT_EQ(calls, 2);
}

TEST_F(LangFixture, LangBndShowsAndFollowsTheLanguage) {
  // The sinks capture these locals by reference, so each is declared before the binding that
  // writes to it.
  std::vector<std::string> shown;
  LangBnd normal("Tree", WordType::Normal);
  normal.SetSink([&](const std::string& text) { shown.push_back(text); });
  std::string upper;
  auto bnd = std::make_unique<LangBnd>("Tree", WordType::ToUpper);
  bnd->SetSink([&](const std::string& text) { upper = text; });

  normal.Start();
  bnd->Start();
  // Exactly one entry: setting the sink and starting must together deliver the text once.
  EXPECT_EQ(shown, std::vector<std::string>{"Tree"});
  EXPECT_EQ(upper, "TREE");

  LangConvertFunc::SetLanguage(ELanguage::Russian);
  EXPECT_EQ(shown.back(), "ёлка");
  EXPECT_EQ(upper, "ЁЛКА");

  // Two ways to end the updates are checked side by side: an explicit Stop and destruction while
  // still started.
  normal.Stop();
  bnd.reset();  // a destroyed binding is no longer called
  LangConvertFunc::SetLanguage(ELanguage::Spanish);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(upper, "ЁЛКА");
  // Stop ends only the pushing; Text() still looks the key up in the current language.
  EXPECT_EQ(normal.Text(), "árbol");
}

}  // namespace
}  // namespace core
