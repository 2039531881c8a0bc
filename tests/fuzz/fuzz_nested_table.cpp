// The nested table parser (core::utils::CSV) on any text: never crashes; what it reads writes
// back to text that it reads again.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core/serialization/utils/CSV.h"
#include "engine/base/Log.h"

namespace {

// The macro lists the member names, so that the enum can be handled by name.
enum class Kind { A = 0, B = 1 };
DL_ENUM_NAMES(Kind, A, B)

struct Leaf {
  int Id = 0;
  std::string Name;
  std::vector<float> Values;
  // Pairs each name used in the text with the member it fills; a new member has to be added here
  // as well.
  static void Describe(engine::meta::Members<Leaf>& m) {
    m.Field("Id", &Leaf::Id);
    m.Field("Name", &Leaf::Name);
    m.Field("Values", &Leaf::Values);
  }
};

// Holds a number, a flag, an enum, text, lists, a nested object, a list of objects and a map, so
// one input can reach many kinds of value.
struct Root {
  int Count = 0;
  bool Flag = false;
  Kind Type = Kind::A;
  std::string Text;
  std::vector<int> Numbers;
  Leaf Single;
  std::vector<Leaf> Many;
  std::map<std::string, int> Lookup;
  static void Describe(engine::meta::Members<Root>& m) {
    m.Field("Count", &Root::Count);
    m.Field("Flag", &Root::Flag);
    m.Field("Type", &Root::Type);
    m.Field("Text", &Root::Text);
    m.Field("Numbers", &Root::Numbers);
    m.Field("Single", &Root::Single);
    m.Field("Many", &Root::Many);
    m.Field("Lookup", &Root::Lookup);
  }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetLevel(engine::LogLevel::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  auto root = core::utils::CSV::Parse<Root>(text);
  // Text that does not parse is an ordinary result; the checks below apply only to text that does.
  if (!root) return 0;
  auto written = core::utils::CSV::Serialize(*root);
  if (!written) {
    std::fprintf(stderr, "a parsed object does not write\n");
    std::abort();
  }
  // Only the success of the second reading is checked; its values are not compared with the first
  // object.
  if (!core::utils::CSV::Parse<Root>(*written)) {
    std::fprintf(stderr, "written text does not read back:\n%s\n", written->c_str());
    std::abort();
  }
  return 0;
}
