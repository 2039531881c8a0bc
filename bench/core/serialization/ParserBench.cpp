// Cost of writing and reading a save-record-sized object through Parser and the nested table.
#include <benchmark/benchmark.h>

#include <map>
#include <nlohmann/json.hpp>

#include "bench/Baseline.h"
#include "core/serialization/Parser.h"
#include "core/serialization/utils/CSV.h"
#include "engine/meta/Json.h"

namespace {

enum class EKind { A = 0, B = 1, C = 2 };
DL_ENUM_NAMES(EKind, A, B, C)

struct Entry {
  int Level = 3;
  float Progress = 0.7f;
  std::string Name = "entry";
  static void Describe(engine::meta::Members<Entry>& m) {
    m.Field("Level", &Entry::Level);
    m.Field("Progress", &Entry::Progress);
    m.Field("Name", &Entry::Name);
  }
};

struct Record {
  int Coins = 1200;
  bool Flag = true;
  std::vector<int> Stars;
  std::vector<Entry> Entries;
  std::map<EKind, int> Counts{{EKind::A, 1}, {EKind::C, 3}};
  // Ties each name to its member; a field added to Record needs its own line here to be described.
  static void Describe(engine::meta::Members<Record>& m) {
    m.Field("Coins", &Record::Coins);
    m.Field("Flag", &Record::Flag);
    m.Field("Stars", &Record::Stars);
    m.Field("Entries", &Record::Entries);
    m.Field("Counts", &Record::Counts);
  }
};

// The content is fixed, so runs stay comparable: 60 stars cycling through 0, 1, 2, 3 and 20
// entries from "weapon0" to "weapon19".
Record Sample() {
  Record r;
  for (int i = 0; i < 60; ++i) r.Stars.push_back(i % 4);
  // The braces fill Entry in declaration order (Level, Progress, Name), so reordering its members
  // would break this line. For i = 7 the entry is 7, about 0.7 and "weapon7".
  for (int i = 0; i < 20; ++i) r.Entries.push_back({i, i * 0.1f, "weapon" + std::to_string(i)});
  return r;
}

// Writing a save-record-sized object, against a plain dump of the same document already built.
void BM_ParserSerialize(benchmark::State& state) {
  Record r = Sample();
  for (auto _ : state) benchmark::DoNotOptimize(core::Parser::Serialize(r));
  // Built once, outside the timing, from the serializer's own text. The bare side therefore only
  // writes a finished document, and the ratio also shows what it costs to get from the record to
  // one.
  engine::meta::Json doc = engine::meta::Json::parse(core::Parser::Serialize(r));
  bench::Report(state, bench::Compare([&] { benchmark::DoNotOptimize(core::Parser::Serialize(r)); },
                                      [&] { benchmark::DoNotOptimize(doc.dump()); }));
}
BENCHMARK(BM_ParserSerialize);

// Reading it, against a plain parse of the same text.
void BM_ParserDeserialize(benchmark::State& state) {
  // The text is made once, so only reading is timed. The bare parse stops at the JSON tree, while
  // the path goes on to a filled Record.
  std::string text = core::Parser::Serialize(Sample());
  for (auto _ : state) benchmark::DoNotOptimize(core::Parser::Deserialize<Record>(text));
  bench::Report(state,
                bench::Compare([&] { benchmark::DoNotOptimize(core::Parser::Deserialize<Record>(text)); },
                               [&] { benchmark::DoNotOptimize(engine::meta::Json::parse(text)); }));
}
BENCHMARK(BM_ParserDeserialize);

// One iteration writes the record and reads it back, so the reported time is the sum of both
// directions.
void BM_NestedTableRoundTrip(benchmark::State& state) {
  Record r = Sample();
  for (auto _ : state) {
    auto text = core::utils::CSV::Serialize(r);
    benchmark::DoNotOptimize(core::utils::CSV::Parse<Record>(*text));
  }
}
BENCHMARK(BM_NestedTableRoundTrip);

}  // namespace
