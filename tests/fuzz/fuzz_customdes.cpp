// CustomDES.Decrypt of any text never crashes; Encrypt of any text deciphers back to it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/prefs/CustomDES.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string kPassword = "dreadlane-prefs-key-b5-v01";
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)core::CustomDES::Decrypt(text, kPassword);
  // Decrypt above takes input of any length, while the round trip runs only below 256 bytes. The
  // text is built from pointer and size, so zero bytes inside it count as content.
  if (size < 256) {
    const std::string cipher = core::CustomDES::Encrypt(text, kPassword);
    if (core::CustomDES::Decrypt(cipher, kPassword) != text) {
      std::fprintf(stderr, "Encrypt/Decrypt round trip failed\n");
      // Aborting is what makes the fuzzer report the input as a failure.
      std::abort();
    }
  }
  return 0;
}
