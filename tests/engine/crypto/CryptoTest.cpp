/*
 * Checks the Crypto functions against known vectors, round trips and malformed input. Binary
 * results pass through Hex and DES vector keys through Unhex, so the expectations can be written
 * as hex text. Refused input must surface as CryptoError, and the helpers keep no state between
 * tests.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

std::string Hex(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  // The byte must be unsigned: as a negative char, 0xff shifted right by four would index before
  // the table.
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 0xF];
  }
  return out;
}

std::string Unhex(std::string_view hex) {
  std::string out;
  // Two digits make one byte, so "1234" gives 0x12 0x34. An odd last digit is dropped without an
  // error.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return out;
}

TEST(CryptoTest, Md5KnownDigestsInUpperCase) {
  EXPECT_EQ(Crypto::Md5HexUpper(""), "D41D8CD98F00B204E9800998ECF8427E");
  EXPECT_EQ(Crypto::Md5HexUpper("The quick brown fox jumps over the lazy dog"),
            "9E107D9D372BB6826BD81D3542A419D6");
}

TEST(CryptoTest, Pbkdf2HmacSha1MatchesTheStandardVectors) {
  // RFC 6070.
  EXPECT_EQ(Hex(Crypto::Pbkdf2HmacSha1("password", "salt", 1, 20)),
            "0c60c80f961f0e71f3a9b524af6012062fe037a6");
  EXPECT_EQ(Hex(Crypto::Pbkdf2HmacSha1("password", "salt", 4096, 20)),
            "4b007901b765489abead49d926f721d065a429c1");
  // Zero iterations must throw and not return a key that no work went into.
  EXPECT_THROW(Crypto::Pbkdf2HmacSha1("password", "salt", 0, 8), CryptoError);
}

TEST(CryptoTest, DesCbcKnownVectorAndPadding) {
  // FIPS 81 CBC example: key 0123456789abcdef, IV 1234567890abcdef, "Now is the time for all ".
  const std::string key = Unhex("0123456789abcdef"), iv = Unhex("1234567890abcdef");
  const std::string cipher = Crypto::DesCbcEncrypt("Now is the time for all ", key, iv);
  ASSERT_EQ(cipher.size(), 32u);  // three blocks of text and one whole block of padding
  EXPECT_EQ(Hex(cipher.substr(0, 24)), "e5c7cdde872bf27c43e934008c389c0f683788499a7c05f6");
  EXPECT_EQ(Crypto::DesCbcDecrypt(cipher, key, iv), "Now is the time for all ");

  // The lengths lie on both sides of the 8-byte block edge. A full block still gets padding: 7
  // bytes give 8, 8 give 16 and 100 give 104.
  for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 100u}) {
    const std::string plain(length, 'x');
    const auto c = Crypto::DesCbcEncrypt(plain, key, iv);
    EXPECT_EQ(c.size(), (length / 8 + 1) * 8);
    EXPECT_EQ(Crypto::DesCbcDecrypt(c, key, iv), plain);
  }
}

TEST(CryptoTest, DesCbcRejectsBadInput) {
  const std::string key = "12345678", iv = "abcdefgh";
  const auto cipher = Crypto::DesCbcEncrypt("some text to hide", key, iv);
  EXPECT_THROW(Crypto::DesCbcDecrypt(cipher.substr(0, 15), key, iv), CryptoError);  // not whole blocks
  EXPECT_THROW(Crypto::DesCbcDecrypt("", key, iv), CryptoError);
  EXPECT_THROW(Crypto::DesCbcEncrypt("x", "short", iv), CryptoError);
  EXPECT_THROW(Crypto::DesCbcEncrypt("x", key, "short"), CryptoError);
  // A wrong key almost always breaks the padding; over many keys at least most must be refused.
  int refused = 0;
  // The first byte runs from 'A' to 'r' and never equals the real '1'. DES ignores the low bit of
  // a key byte, so neighbours such as 'B' and 'C' act as one key.
  for (int i = 0; i < 50; ++i) {
    std::string wrong = key;
    wrong[0] = static_cast<char>('A' + i);
    try {
      Crypto::DesCbcDecrypt(cipher, wrong, iv);
    } catch (const CryptoError&) {
      ++refused;
    }
  }
  EXPECT_GT(refused, 40);
}

TEST(CryptoTest, Base64RoundTripAndStrictDecoding) {
  struct Case {
    std::string plain, encoded;
  };
  // The last case passes a length because a plain literal would stop at its zero byte.
  for (const Case& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                        Case{"foobar", "Zm9vYmFy"}, Case{std::string("\0\xff", 2), "AP8="}}) {
    EXPECT_EQ(Crypto::Base64Encode(c.plain), c.encoded);
    EXPECT_EQ(Crypto::Base64Decode(c.encoded), c.plain);
  }
  // "Zh==" has the right shape, but its 'h' sets a bit beyond the one encoded byte, where "Zg=="
  // has zeros.
  for (const char* bad :
       {"Zm9", "Zm9vY", "Zm 9v", "Zm9v\n", "Zm9*", "=Zm9", "Zg=a", "Z===", "Zh==", "Zm9vYmFy===="}) {
    EXPECT_THROW(Crypto::Base64Decode(bad), CryptoError) << bad;
  }
}

TEST(CryptoTest, RandomBytesAreFresh) {
  const auto a = Crypto::RandomBytes(16), b = Crypto::RandomBytes(16);
  EXPECT_EQ(a.size(), 16u);
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace engine
