#include "core/prefs/CustomDES.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/crypto/Crypto.h"

namespace core {
namespace {

using engine::LogCapture;
using engine::LogLevel;

constexpr const char* kPassword = "twenty-six-characters-long";

TEST(CustomDESTest, RoundTripsAndEveryCipherTextIsFresh) {
  for (const std::string& plain : {std::string("x"), std::string(R"({"Coins":{"r":1,"h":2}})"),
                                   std::string("Привет, ¡hola! 😀"), std::string(1000, 'q')}) {
    const auto a = CustomDES::Encrypt(plain, kPassword);
    const auto b = CustomDES::Encrypt(plain, kPassword);
    EXPECT_NE(a, b);  // a fresh initialisation vector each time
    EXPECT_EQ(CustomDES::Decrypt(a, kPassword), plain);
    EXPECT_EQ(CustomDES::Decrypt(b, kPassword), plain);
    // The stored text consists of Base64 characters only.
    EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
              std::string::npos);
  }
}

TEST(CustomDESTest, RearrangementKeepsCharactersAndIsItsOwnInverse) {
  for (std::size_t length : {0u, 1u, 4u, 7u, 8u, 12u, 16u, 44u, 45u}) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('A' + i % 26);
    const auto once = CustomDES::Rearrange(text);
    EXPECT_EQ(once.size(), text.size());
    EXPECT_TRUE(std::is_permutation(once.begin(), once.end(), text.begin()));
    EXPECT_EQ(CustomDES::Rearrange(once), text) << length;
    if (length >= 8) {
      EXPECT_NE(once, text);
    }
  }
  // The stored text is not plain Base64 of the vector and cipher bytes.
  const auto stored = CustomDES::Encrypt("some text", kPassword);
  EXPECT_EQ(engine::Crypto::Base64Decode(CustomDES::Rearrange(stored)).size(), 8u + 16u);
}

TEST(CustomDESTest, FailuresGiveEmptyTextWithTheirMessages) {
  struct Case {
    const char* what;
    std::string cipher;
    std::string password;
    const char* message;  // nullptr: no message at all
  };
  const auto good = CustomDES::Encrypt("{\"a\":1}", kPassword);
  const Case cases[] = {
      {"empty text", "", kPassword, nullptr},
      {"empty password", good, "", "Password is not cannot empty. Returned empty"},
      {"truncated Base64", good.substr(0, good.size() - 3), kPassword, "Exception: "},
      {"not Base64", "@@@@****", kPassword, "Exception: "},
      {"too short", CustomDES::Rearrange(engine::Crypto::Base64Encode("12345678")), kPassword, "too short"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(CustomDES::Decrypt(c.cipher, c.password), "") << c.what;
    if (c.message) {
      EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.what;
    } else {
      EXPECT_EQ(log.Entries().size(), 0u) << c.what;
    }
  }
  LogCapture log;
  EXPECT_EQ(CustomDES::Encrypt("", kPassword), "");
  EXPECT_EQ(log.Entries().size(), 0u);
}

// A wrong key is caught by the padding check nearly always, but not always: about one decryption in
// 256 ends in bytes that look like valid padding and gives garbage. It must never give the text back,
// and the record layer then refuses the garbage as JSON.
TEST(CustomDESTest, AWrongPasswordNeverGivesTheTextBack) {
  int refused = 0;
  for (int i = 0; i < 64; ++i) {
    const auto cipher = CustomDES::Encrypt("{\"a\":1}", kPassword);
    LogCapture log;
    const auto plain = CustomDES::Decrypt(cipher, "another password entirely");
    EXPECT_NE(plain, "{\"a\":1}");
    if (plain.empty()) {
      ++refused;
      EXPECT_TRUE(log.Contains(" from decrypt. Returned empty", LogLevel::Error));
    }
  }
  EXPECT_GE(refused, 56);
}

TEST(CustomDESTest, EncryptRefusesAnEmptyPassword) {
  LogCapture log;
  EXPECT_EQ(CustomDES::Encrypt("text", ""), "");
  EXPECT_TRUE(log.Contains("Password is not valid. Returned empty", LogLevel::Error));
}

TEST(CustomDESTest, DamagedBytesNeverCrashAndMostlyFail) {
  const auto good = CustomDES::Encrypt(std::string(40, 'z'), kPassword);
  LogCapture log;
  int failed = 0;
  for (std::size_t i = 0; i < good.size(); ++i) {
    std::string bad = good;
    bad[i] = bad[i] == 'A' ? 'B' : 'A';
    const auto plain = CustomDES::Decrypt(bad, kPassword);
    if (plain.empty()) ++failed;
    EXPECT_NE(plain, std::string(40, 'z')) << i;
  }
  EXPECT_GT(failed, 0);
}

}  // namespace
}  // namespace core
