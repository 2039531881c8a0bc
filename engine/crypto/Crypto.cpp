/*
 * Wraps Nettle's DES, PBKDF2, MD5 and Base64 functions, plus the system's random source, as calls
 * that take and return byte strings. Sizes and characters are checked before the library sees
 * them, because its functions take raw pointers and lengths. Bad input ends in a CryptoError,
 * never in a partial result. Each call keeps its context on the stack, so calls do not affect one
 * another.
 */
#include "engine/crypto/Crypto.h"

#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/des.h>
#include <nettle/md5.h>
#include <nettle/pbkdf2.h>
#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

const uint8_t* Bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }
uint8_t* Bytes(std::string& s) { return reinterpret_cast<uint8_t*>(s.data()); }

void SetDesKey(des_ctx& ctx, std::string_view key) {
  if (key.size() != Crypto::kDesKeySize) throw CryptoError("DES key must be 8 bytes");
  // The result only tells whether the key is one of the few weak keys; such a key still works
  // and must, since the key is derived and has to be usable for every stored entry.
  (void)des_set_key(&ctx, Bytes(key));
}

void CheckIv(std::string_view iv) {
  if (iv.size() != Crypto::kDesBlockSize) throw CryptoError("Initialisation vector must be 8 bytes");
}

constexpr bool IsBase64Char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Crypto::DesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
  des_ctx ctx;
  SetDesKey(ctx, key);
  CheckIv(iv);
  // Between 1 and 8, never 0: 13 bytes get 3 bytes of value 3, and 16 bytes get a full extra block
  // of 8s. Decryption can then always read the count from the last byte.
  const std::size_t pad = kDesBlockSize - plain.size() % kDesBlockSize;
  std::string buffer(plain);
  buffer.append(pad, static_cast<char>(pad));
  std::string out(buffer.size(), '\0');
  uint8_t chain[kDesBlockSize];
  // cbc_encrypt overwrites its vector with the last cipher block, so it works on a copy and the
  // caller's iv stays unchanged.
  std::memcpy(chain, iv.data(), kDesBlockSize);
  // The cast is needed because des_encrypt takes a des_ctx pointer where the generic cipher type
  // takes a const void pointer. The length must be a whole number of blocks, which the padding
  // above ensures.
  cbc_encrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_encrypt), kDesBlockSize, chain, buffer.size(),
              Bytes(out), Bytes(buffer));
  return out;
}

std::string Crypto::DesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
  des_ctx ctx;
  SetDesKey(ctx, key);
  CheckIv(iv);
  // Padding adds at least one byte, so even an empty plain text encrypts to one block; empty
  // cipher text cannot come from DesCbcEncrypt. This also makes out.back() below valid.
  if (cipher.empty() || cipher.size() % kDesBlockSize != 0)
    throw CryptoError("Length of the data to decrypt is invalid");
  std::string out(cipher.size(), '\0');
  uint8_t chain[kDesBlockSize];
  std::memcpy(chain, iv.data(), kDesBlockSize);
  cbc_decrypt(&ctx, reinterpret_cast<nettle_cipher_func*>(des_decrypt), kDesBlockSize, chain, cipher.size(),
              Bytes(out), Bytes(cipher));
  const auto pad = static_cast<unsigned char>(out.back());
  // The range test comes first, so the loop reads at most 8 bytes of a buffer that holds at least
  // 8. An ending of 03 03 03 passes and loses three bytes; 02 03 03 fails at the third byte from
  // the end.
  bool valid = pad >= 1 && pad <= kDesBlockSize;
  for (std::size_t i = 0; valid && i < pad; ++i)
    valid = static_cast<unsigned char>(out[out.size() - 1 - i]) == pad;
  // Passing this test does not prove the key was right: a wrong key can by chance leave a last
  // byte of 01.
  if (!valid) throw CryptoError("Padding is invalid and cannot be removed");
  out.resize(out.size() - pad);
  return out;
}

std::string Crypto::Pbkdf2HmacSha1(std::string_view password, std::string_view salt, unsigned iterations,
                                   std::size_t length) {
  // Checked here so that a zero count reaches the caller as a CryptoError.
  if (iterations == 0) throw CryptoError("PBKDF2 needs at least one iteration");
  std::string out(length, '\0');
  pbkdf2_hmac_sha1(password.size(), Bytes(password), iterations, salt.size(), Bytes(salt), length,
                   Bytes(out));
  return out;
}

std::string Crypto::Md5HexUpper(std::string_view bytes) {
  md5_ctx ctx;
  md5_init(&ctx);
  md5_update(&ctx, bytes.size(), Bytes(bytes));
  uint8_t digest[MD5_DIGEST_SIZE];
  md5_digest(&ctx, MD5_DIGEST_SIZE, digest);
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(2 * MD5_DIGEST_SIZE, '0');
  for (int i = 0; i < MD5_DIGEST_SIZE; ++i) {
    // The high half comes first: byte 0x3F becomes "3F".
    out[2 * i] = kHex[digest[i] >> 4];
    out[2 * i + 1] = kHex[digest[i] & 0xF];
  }
  return out;
}

std::string Crypto::Base64Encode(std::string_view bytes) {
  // Four characters for every started group of three bytes, so 4 bytes give 8 characters. The raw
  // encoder writes no terminating zero, so this size is exact.
  std::string out(BASE64_ENCODE_RAW_LENGTH(bytes.size()), '\0');
  base64_encode_raw(reinterpret_cast<char*>(out.data()), bytes.size(), Bytes(bytes));
  return out;
}

std::string Crypto::Base64Decode(std::string_view text) {
  // Empty text passes this test and decodes to an empty string.
  if (text.size() % 4 != 0) throw CryptoError("The input is not a valid Base-64 string: truncated");
  std::size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  // At most two trailing '=' were counted as padding, so a third one or one further forward fails
  // here. The loop also refuses white space, which Nettle's decoder would skip.
  for (std::size_t i = 0; i < text.size() - padding; ++i)
    if (!IsBase64Char(text[i]))
      throw CryptoError("The input is not a valid Base-64 string: invalid character");
  base64_decode_ctx ctx;
  base64_decode_init(&ctx);
  // An upper limit, not the final size: "TQ==" reserves 3 bytes, decodes to 1 and is cut to that
  // by the resize below.
  std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
  std::size_t written = out.size();
  if (!base64_decode_update(&ctx, &written, Bytes(out), text.size(), text.data()) ||
      !base64_decode_final(&ctx))
    throw CryptoError("The input is not a valid Base-64 string");
  out.resize(written);
  // Reject texts whose unused low bits are set: they are not what an encoder writes.
  if (padding > 0 && Base64Encode(out) != text)
    throw CryptoError("The input is not a valid Base-64 string: stray bits");
  return out;
}

std::string Crypto::RandomBytes(std::size_t count) {
  std::string out(count, '\0');
  std::size_t filled = 0;
  while (filled < count) {
    // getrandom may deliver fewer bytes than asked for, so each round continues at the first
    // unfilled position.
    const ssize_t n = getrandom(out.data() + filled, count - filled, 0);
    if (n < 0) {
      // A signal arrived before any bytes were delivered; asking again is enough. Other errors
      // throw, so the caller never gets a string still partly filled with zeros.
      if (errno == EINTR) continue;
      throw CryptoError(std::string("No random bytes: ") + std::strerror(errno));
    }
    filled += static_cast<std::size_t>(n);
  }
  return out;
}

}  // namespace engine
