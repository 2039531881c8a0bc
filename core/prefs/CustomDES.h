#pragma once
// The cipher of stored preference entries: DES-CBC with PKCS#7 padding under a key derived with
// PBKDF2-HMAC-SHA1 (the entry's fresh initialisation vector as salt), the vector and cipher bytes
// in Base64, and a fixed rearrangement of the Base64 characters. Stateless; any thread.
#include <string>
#include <string_view>

namespace core {

class CustomDES {
 public:
  static constexpr unsigned _ITERATIONS = 200;

  // The enciphered form of `plainText` (UTF-8). Empty text for empty text; empty text, with the
  // error "Password is not valid. Returned empty", for an empty password.
  static std::string Encrypt(std::string_view plainText, std::string_view password);
  // The text enciphered by Encrypt. Empty for empty text (no message); empty with "Password is not
  // cannot empty. Returned empty" for an empty password; empty with "Exception: <why> from decrypt.
  // Returned empty" when the text cannot be deciphered (bad Base64, wrong password, damage).
  static std::string Decrypt(std::string_view cipherText, std::string_view password);
  // As Decrypt, but reports the failure in `error` instead of logging it (for callers that name the
  // record in their own message). `error` is empty on success.
  static std::string TryDecrypt(std::string_view cipherText, std::string_view password, std::string& error);

  // The fixed rearrangement of characters: keeps the length and the characters, and is its own
  // inverse. Blocks of eight swap positions 0-5, 1-3, 2-7 and 4-6; a shorter tail is reversed.
  static std::string Rearrange(std::string_view text);
};

}  // namespace core
