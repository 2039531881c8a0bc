/*
 * Turns text into a shuffled Base64 string and back. Encrypt draws a random IV, derives the key
 * from the password and that IV, puts the IV before the cipher bytes, encodes the whole and
 * rearranges it; TryDecrypt undoes this in reverse. Failures give an empty string, with the reason
 * logged by Encrypt and Decrypt but returned by TryDecrypt.
 */
#include "core/prefs/CustomDES.h"

#include <exception>
#include <utility>

#include "engine/base/Log.h"
#include "engine/crypto/Crypto.h"

namespace core {
namespace {

constexpr std::size_t kIvSize = engine::Crypto::kDesBlockSize;
constexpr int kSwap[8] = {5, 3, 7, 1, 6, 0, 4, 2};  // an involution: kSwap[kSwap[i]] == i

// The IV doubles as the salt, so the key differs from text to text under one password.
std::string DeriveKey(std::string_view password, std::string_view iv) {
  return engine::Crypto::Pbkdf2HmacSha1(password, iv, CustomDES::_ITERATIONS, engine::Crypto::kDesKeySize);
}

}  // namespace

// Applying it twice restores the text, so both directions share it. Full blocks of 8 are permuted
// and the remainder is reversed: "abcdefghXYZ" becomes "fdhbgaecZYX".
std::string CustomDES::Rearrange(std::string_view text) {
  std::string out(text);
  const std::size_t whole = text.size() / 8 * 8;
  for (std::size_t block = 0; block < whole; block += 8)
    for (int i = 0; i < 8; ++i) out[block + i] = text[block + kSwap[i]];
  for (std::size_t i = whole, j = text.size(); i < text.size(); ++i) out[i] = text[--j];
  return out;
}

std::string CustomDES::Encrypt(std::string_view plainText, std::string_view password) {
  if (plainText.empty()) return {};
  if (password.empty()) {
    engine::Log::Error("Password is not valid. Returned empty");
    return {};
  }
  try {
    const std::string iv = engine::Crypto::RandomBytes(kIvSize);
    std::string bytes = iv;
    bytes += engine::Crypto::DesCbcEncrypt(plainText, DeriveKey(password, iv), iv);
    return Rearrange(engine::Crypto::Base64Encode(bytes));
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("Exception: ") + e.what() + " from encrypt. Returned empty");
    return {};
  }
}

std::string CustomDES::TryDecrypt(std::string_view cipherText, std::string_view password,
                                  std::string& error) {
  error.clear();
  // Encrypt maps empty text to empty text, so this is a valid result and sets no error.
  if (cipherText.empty()) return {};
  if (password.empty()) {
    error = "Password is not cannot empty. Returned empty";
    return {};
  }
  try {
    const std::string bytes = engine::Crypto::Base64Decode(Rearrange(cipherText));
    // The bytes must hold the IV and at least one cipher block before they are split.
    if (bytes.size() < kIvSize + engine::Crypto::kDesBlockSize)
      throw engine::CryptoError("The enciphered text is too short");
    const std::string_view all(bytes);
    const auto iv = all.substr(0, kIvSize);
    return engine::Crypto::DesCbcDecrypt(all.substr(kIvSize), DeriveKey(password, iv), iv);
  } catch (const std::exception& e) {
    error = std::string("Exception: ") + e.what() + " from decrypt. Returned empty";
    return {};
  }
}

std::string CustomDES::Decrypt(std::string_view cipherText, std::string_view password) {
  std::string error;
  std::string plain = TryDecrypt(cipherText, password, error);
  if (!error.empty()) engine::Log::Error(error);
  return plain;
}

}  // namespace core
