// Parser.Deserialize of every save record type. The first byte picks the record, the rest is the
// text. Whatever the text, reading never crashes; a text that reads writes back to a text that
// reads to the same record.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/serialization/Parser.h"
#include "engine/base/Log.h"
#include "game/data/Prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const auto kinds = game::Prefs::CreateAllDefaults();
  if (size == 0) return 0;
  const auto& kind = *kinds[data[0] % kinds.size()];
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  auto record = kind.CreateDefault();
  try {
    if (!core::Parser::DeserializeInto(text, record->Type(), record->Self())) return 0;
  } catch (const core::ParseError&) {
    return 0;
  }
  const std::string once = record->ToJson();
  auto again = kind.CreateDefault();
  std::string error;
  if (!again->FromJson(once, error)) {
    std::fprintf(stderr, "written text does not read back: %s\n%s\n", error.c_str(), once.c_str());
    std::abort();
  }
  if (again->ToJson() != once) {
    std::fprintf(stderr, "round trip changed the record:\n%s\n%s\n", once.c_str(), again->ToJson().c_str());
    std::abort();
  }
  return 0;
}
