#pragma once
// Standard cryptographic primitives for the preference storage: DES-CBC with PKCS#7 padding,
// PBKDF2-HMAC-SHA1, MD5 and strict Base64. Byte strings are carried in std::string.
// Cheap to include: the crypto library stays inside Crypto.cpp. Thread-safe (no shared state).
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Raised by the decoding and deciphering operations on bad input (invalid Base64, wrong key,
// damaged bytes); what() says what was wrong.
class CryptoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Crypto {
 public:
  static constexpr std::size_t kDesBlockSize = 8;
  static constexpr std::size_t kDesKeySize = 8;

  // DES in CBC mode with PKCS#7 padding. `key` and `iv` must be 8 bytes (CryptoError otherwise).
  static std::string DesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
  // Reverses DesCbcEncrypt. CryptoError when the length is not a whole number of blocks or the
  // padding is invalid (which is what a wrong key or damaged bytes usually give).
  static std::string DesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

  // PBKDF2 with HMAC-SHA1: `length` derived bytes.
  static std::string Pbkdf2HmacSha1(std::string_view password, std::string_view salt, unsigned iterations,
                                    std::size_t length);

  // MD5 digest of the bytes as 32 upper-case hexadecimal digits.
  static std::string Md5HexUpper(std::string_view bytes);

  // Standard Base64 with padding.
  static std::string Base64Encode(std::string_view bytes);
  // Strict: the text must be whole 4-character groups of the standard alphabet with at most two
  // '=' at the end and no stray bits; anything else (truncated, white space, foreign characters)
  // raises CryptoError.
  static std::string Base64Decode(std::string_view text);

  // `count` bytes from the operating system's random source.
  static std::string RandomBytes(std::size_t count);
};

}  // namespace engine
