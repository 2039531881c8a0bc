/*
 * Checks two table formats that fill described types. The grid reader takes rows of cells already
 * split up and turns them into a list or a single record. The nested table serializer writes an
 * object graph as tab-separated text and reads it back. Both rely on the Describe functions of the
 * types below, and both report trouble through the log and an empty result instead of an
 * exception, so most failure tests open a LogCapture before they parse.
 */
#include <gtest/gtest.h>

#include <map>

#include "core/serialization/CSV.h"
#include "core/serialization/utils/CSV.h"
#include "engine/base/Log.h"

namespace ctest {

// The gap before Brute keeps a value from being mistaken for a position in the list of names:
// Brute is third but has the value 7.
enum class EKind { Walker = 0, Runner = 1, Brute = 7 };
DL_ENUM_NAMES(EKind, Walker, Runner, Brute)

struct Row {
  int Id = -1;
  std::string Name = "default";
  float Speed = 0;
  bool Boss = false;
  EKind Kind = EKind::Walker;
  // Starts non-empty so that a cell which is present but blank can be told from a column that is
  // missing: the first must clear the list.
  std::vector<int> Waves{9};
  std::vector<EKind> Mix;
  std::int64_t Big = 5;              // not a simple type for the tables
  std::map<std::string, int> Table;  // maps are not read from a grid
  int Secret = 3;
  static void Describe(engine::meta::Members<Row>& m) {
    m.Field("Id", &Row::Id);
    m.Field("Name", &Row::Name);
    m.Field("Speed", &Row::Speed);
    m.Field("Boss", &Row::Boss);
    m.Field("Kind", &Row::Kind);
    m.Field("Waves", &Row::Waves);
    m.Field("Mix", &Row::Mix);
    m.Field("Big", &Row::Big);
    m.Field("Table", &Row::Table);
    m.Field("Secret", &Row::Secret).CsvIgnore();
  }
};

// The smallest type with both kinds of output: two simple members share the header and value
// lines, while the list gets a line of its own.
struct Tagged {
  int Id = 0;
  std::string Name;
  std::vector<int> Tags;
  static void Describe(engine::meta::Members<Tagged>& m) {
    m.Field("Id", &Tagged::Id);
    m.Field("Name", &Tagged::Name);
    m.Field("Tags", &Tagged::Tags);
  }
};

struct Point {
  float X = 0;
  float Y = 0;
  static void Describe(engine::meta::Members<Point>& m) {
    m.Field("X", &Point::X);
    m.Field("Y", &Point::Y);
  }
};

// As a list element it carries a nested object and a list, which forces indented blocks inside an
// element. At is described before Marks, yet the text has Marks first, because simple lists are
// written ahead of grouped objects.
struct Leaf {
  int Hp = 1;
  Point At;
  std::vector<int> Marks;
  static void Describe(engine::meta::Members<Leaf>& m) {
    m.Field("Hp", &Leaf::Hp);
    m.Field("At", &Leaf::At);
    m.Field("Marks", &Leaf::Marks);
  }
};

struct Holder {
  std::vector<int> Counts;
  Point Start;
  Point End;
  std::vector<Point> Path;
  std::vector<Leaf> Leaves;
  std::map<EKind, Point> Spawns;
  std::map<std::string, int> Weights;
  bool Flag = false;
  static void Describe(engine::meta::Members<Holder>& m) {
    m.Field("Counts", &Holder::Counts);
    m.Field("Start", &Holder::Start);
    m.Field("End", &Holder::End);
    m.Field("Path", &Holder::Path);
    m.Field("Leaves", &Holder::Leaves);
    m.Field("Spawns", &Holder::Spawns);
    m.Field("Weights", &Holder::Weights);
    // Described last but written first, since simple members make up the opening two lines of the
    // text.
    m.Field("Flag", &Holder::Flag);
  }
};

struct NoSimple {
  std::vector<int> Only;
  static void Describe(engine::meta::Members<NoSimple>& m) { m.Field("Only", &NoSimple::Only); }
};

struct WithOptional {
  std::optional<int> Maybe;
  static void Describe(engine::meta::Members<WithOptional>& m) { m.Field("Maybe", &WithOptional::Maybe); }
};

}  // namespace ctest

namespace {

using ctest::EKind;
using engine::LogCapture;
using engine::LogLevel;

// ---- grid reader ----

TEST(GridReader, ListSkipsMarkedRowsAndReadsEveryKindOfCell) {
  // Row 0 names the columns. Rows whose first cell starts with # or $, or is blank, are skipped,
  // which leaves rows 1 and 5. The doubled backslashes put a backslash and a letter into the cell,
  // and the reader turns these into a tab, a line break and a single backslash.
  core::CSV::Grid grid = {
      {"Id", "Name", "Speed", "Boss", "Kind", "Waves", "Mix", "Unknown"},
      {"1", "Bob\\tthe\\nfirst\\\\", "1.5", "true", "Runner", "1,2,3", "Brute,Walker", "x"},
      {"#comment", "", "", "", "", "", "", ""},
      {"$meta", "", "", "", "", "", "", ""},
      {"", "skipped", "", "", "", "", "", ""},
      {"2", "", "-0.25", "False", "Brute", "", "", "y"},
  };
  LogCapture log;
  auto rows = core::CSV::Parse<std::vector<ctest::Row>>(grid);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 2u);
  const auto& a = (*rows)[0];
  EXPECT_EQ(a.Id, 1);
  EXPECT_EQ(a.Name, "Bob\tthe\nfirst\\");
  EXPECT_EQ(a.Speed, 1.5f);
  EXPECT_TRUE(a.Boss);
  EXPECT_EQ(a.Kind, EKind::Runner);
  EXPECT_EQ(a.Waves, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a.Mix, (std::vector<EKind>{EKind::Brute, EKind::Walker}));
  const auto& b = (*rows)[1];
  EXPECT_EQ(b.Id, 2);
  EXPECT_FALSE(b.Boss);
  // The blank cell replaced the constructor's list of one 9.
  EXPECT_TRUE(b.Waves.empty());
  // The unknown column is reported for each row read, with the row number, and the rest is read.
  EXPECT_TRUE(log.Contains("Error on line1\nField or Property Unknown not found", LogLevel::Error));
  EXPECT_TRUE(log.Contains("Error on line5\nField or Property Unknown not found", LogLevel::Error));
}

TEST(GridReader, SingleRecordComesFromRowOne) {
  // The columns stand in another order than in Describe, so cells must be matched by header name.
  // The row after the first record is not read.
  core::CSV::Grid grid = {{"Name", "Id"}, {"Solo", "42"}, {"Ignored", "7"}};
  auto row = core::CSV::Parse<ctest::Row>(grid);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->Id, 42);
  EXPECT_EQ(row->Name, "Solo");
  EXPECT_EQ(row->Speed, 0.0f);  // not in the table: constructor value
}

TEST(GridReader, UnsupportedMembersAreReportedAndLeftOut) {
  // Another described type with the same unsupported members, so the type map is built here.
  struct Odd {
    std::int64_t Big = 5;
    std::map<std::string, int> Table;
    double Ratio = 0.5;
    std::optional<int> Maybe;
    ctest::Point P;
    static void Describe(engine::meta::Members<Odd>& m) {
      m.Field("Big", &Odd::Big);
      m.Field("Table", &Odd::Table);
      m.Field("Ratio", &Odd::Ratio);
      m.Field("Maybe", &Odd::Maybe);
      m.Field("P", &Odd::P);
    }
  };
  LogCapture log;
  // Only Big has a column, yet the other unsupported members are reported as well, because the
  // complaint comes from mapping the type and not from reading cells. Big is then missing from
  // that map, so its column counts as not found and the value stays 5.
  auto odd = core::CSV::Parse<Odd>({{"Big"}, {"9"}});
  ASSERT_TRUE(odd);
  EXPECT_EQ(odd->Big, 5);
  EXPECT_TRUE(log.Contains("Not supported primitive type Int64"));
  EXPECT_TRUE(log.Contains("Not implemented"));
  EXPECT_TRUE(log.Contains("Not supported primitive type Double"));
  EXPECT_TRUE(log.Contains("Non supported generic type Nullable<Int32>"));
  EXPECT_TRUE(log.Contains("Not supported type Point"));
  EXPECT_TRUE(log.Contains("Field or Property Big not found"));
}

TEST(GridReader, BadCellFailsTheWholeTable) {
  struct Case {
    // The list flag selects whether the grid is read as a vector of records or as one record.
    core::CSV::Grid grid;
    bool list;
    const char* message;
  } cases[] = {
      {{{"Id"}, {"1"}, {"x1"}}, true, "Error on line2\nInput string was not in a correct format"},
      {{{"Kind"}, {"runner"}}, false, "Error on line1\nRequested value 'runner' was not found"},
      {{{"Id"}}, false, "Error on line1\nThe table has no row 1"},
      {{}, false, "The table has no header row"},
  };
  // One bad cell discards everything: in the first case row 1 is valid, but the x1 in row 2 still
  // leaves no list. The second case shows that enumeration names are case-sensitive, and the last
  // has no line number because there is no row to name.
  for (const auto& c : cases) {
    LogCapture log;
    bool read = c.list ? core::CSV::Parse<std::vector<ctest::Row>>(c.grid).has_value()
                       : core::CSV::Parse<ctest::Row>(c.grid).has_value();
    EXPECT_FALSE(read) << c.message;
    EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.message;
  }
}

// ---- nested table serializer ----

using core::utils::CSV;

TEST(NestedTable, WritesTheDocumentedExample) {
  ctest::Tagged t{7, "Bob", {1, 2}};
  // Text is quoted and numbers are not. The list line starts with the member name and a colon,
  // followed by the values separated by tabs.
  EXPECT_EQ(CSV::Serialize(t), std::string("Id\tName\n7\t\"Bob\"\nTags:\t1\t2"));
}

TEST(NestedTable, TwelveIntsWrapAfterEveryFifth) {
  ctest::Tagged t{1, "", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
  auto text = CSV::Serialize(t);
  ASSERT_TRUE(text);
  // Twelve values split into 5, 5 and 2. A continuation line starts with a tab where the member
  // name would stand, which is how the reader knows that it belongs to the same list.
  EXPECT_EQ(*text, "Id\tName\n1\t\"\"\nTags:\t1\t2\t3\t4\t5\n\t6\t7\t8\t9\t10\n\t11\t12");
  auto back = CSV::Parse<ctest::Tagged>(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Tags, t.Tags);
  // Empty text is written as two quotes, so it stays distinct from a missing value, which is an
  // error.
  EXPECT_EQ(back->Name, "");
}

TEST(NestedTable, TextEscapesRoundTrip) {
  // The third text holds a real backslash followed by n, which must not come back as a line break,
  // so backslashes need escaping themselves. The last one contains the pilcrow that marks blocks
  // elsewhere in the format.
  for (std::string name :
       {"a\tb\nc", "back\\slash", "literal \\n stays", "quote \" inside", "\xC2\xB6 pilcrow"}) {
    ctest::Tagged t{3, name, {}};
    auto text = CSV::Serialize(t);
    ASSERT_TRUE(text);
    auto back = CSV::Parse<ctest::Tagged>(*text);
    ASSERT_TRUE(back) << *text;
    EXPECT_EQ(back->Name, name);
  }
  ctest::Tagged t{3, "a\tb\n", {}};
  // Raw tabs and line breaks would split the cell or the row, so they are written as a backslash
  // and a letter. The empty list still writes its name.
  EXPECT_EQ(*CSV::Serialize(t), "Id\tName\n3\t\"a\\tb\\n\"\nTags:");
}

TEST(NestedTable, TypeWithoutSimpleMembersWritesTwoPilcrows) {
  ctest::NoSimple n{{4}};
  // The pilcrow pairs fill both the header and the value line, so the list still begins on the
  // third line, where the reader looks for blocks.
  EXPECT_EQ(*CSV::Serialize(n), "\xC2\xB6\xC2\xB6\n\xC2\xB6\xC2\xB6\nOnly:\t4");
  auto back = CSV::Parse<ctest::NoSimple>(*CSV::Serialize(n));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Only, std::vector<int>{4});
}

TEST(NestedTable, ObjectGraphWritesGroupedBlocksAndReadsBack) {
  ctest::Holder h;
  h.Counts = {5};
  h.Start = {1.5f, -2};
  h.End = {0.1f, 3};
  h.Path = {{1, 1}, {2, 0.7f}};
  // The second leaf has no marks, which checks that an empty list inside an element still gets its
  // line and does not shift what follows.
  h.Leaves = {{10, {4, 4}, {1, 2, 3}}, {20, {5, 5}, {}}};
  h.Spawns = {{EKind::Runner, {7, 8}}};
  h.Weights = {{"a", 1}, {"b", 2}};
  h.Flag = true;
  auto text = CSV::Serialize(h);
  ASSERT_TRUE(text);
  const std::string P = "\xC2\xB6";
  // Blocks are grouped by element type: Start, End and Path share one Point header even though
  // they are separate members. Inside a leaf or a map entry the header is repeated one tab deeper.
  // Map entries are written as a KV type with a Key column, and the value joins it as a column
  // only when it is simple. Enumerations are written as numbers, so Runner appears as 1, and true
  // is written as 1.
  EXPECT_EQ(*text,
            "Flag\n"
            "1\n"
            "Counts:\t5\n" +
                P +
                "Point\tX\tY\n"
                "Start:\t1.5\t-2\n"
                "End:\t0.1\t3\n"
                "Path:\t1\t1\n"
                "\t2\t0.7\n" +
                P +
                "Leaf\tHp\n"
                "Leaves:\t10\n"
                "\tMarks:\t1\t2\t3\n"
                "\t" +
                P +
                "Point\tX\tY\n"
                "\tAt:\t4\t4\n"
                "\t20\n"
                "\tMarks:\n"
                "\t" +
                P +
                "Point\tX\tY\n"
                "\tAt:\t5\t5\n" +
                P +
                "KV<EKind,Point>\tKey\n"
                "Spawns:\t1\n"
                "\t" +
                P +
                "Point\tX\tY\n"
                "\tValue:\t7\t8\n" +
                P +
                "KV<String,Int32>\tKey\tValue\n"
                "Weights:\t\"a\"\t1\n"
                "\t\"b\"\t2");
  auto back = CSV::Parse<ctest::Holder>(*text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Counts, h.Counts);
  EXPECT_EQ(back->Start.X, 1.5f);
  // Exact comparison is intended: the short decimal 0.1 must read back to the same float that was
  // written.
  EXPECT_EQ(back->End.X, 0.1f);
  ASSERT_EQ(back->Path.size(), 2u);
  EXPECT_EQ(back->Path[1].Y, 0.7f);
  ASSERT_EQ(back->Leaves.size(), 2u);
  EXPECT_EQ(back->Leaves[0].Marks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(back->Leaves[1].At.X, 5.0f);
  // Asserted before the index below, because operator[] on a map would insert a default entry and
  // hide a missing key.
  ASSERT_EQ(back->Spawns.count(EKind::Runner), 1u);
  EXPECT_EQ(back->Spawns[EKind::Runner].Y, 8.0f);
  EXPECT_EQ(back->Weights, h.Weights);
  EXPECT_TRUE(back->Flag);
  // Windows line ends read the same.
  std::string crlf;
  for (char c : *text) {
    // Puts a carriage return before each line feed, which turns the same text into its Windows
    // form.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  auto again = CSV::Parse<ctest::Holder>(crlf);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Weights, h.Weights);
}

TEST(NestedTable, ListAsRootWritesElementBodies) {
  std::vector<ctest::Point> points{{1, 2}, {3, 4}};
  // A root list has no member name to print, so one header is followed by the elements' value
  // lines without a pilcrow or a label.
  EXPECT_EQ(*CSV::Serialize(points), "X\tY\n1\t2\n3\t4");
}

TEST(NestedTable, UnknownNamesWarnAndTheRestIsRead) {
  const std::string P = "\xC2\xB6";
  LogCapture log;
  // Each unknown name stands before something known: Gone shares its lines with Flag, Old comes
  // before the Point block, and Nope comes before Start in that block. Reading Start as 3 and 4
  // shows that the lines of Nope were passed over without losing the place.
  auto t = CSV::Parse<ctest::Holder>("Flag\tGone\n1\t5\nCounts:\t1\nOld:\t2\n" + P +
                                     "Point\tX\tY\nNope:\t1\t2\nStart:\t3\t4");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->Flag);
  EXPECT_EQ(t->Counts, std::vector<int>{1});
  EXPECT_EQ(t->Start.X, 3.0f);
  EXPECT_TRUE(log.Contains("Field or Property Gone not found", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Array Old not finded", LogLevel::Warning));
  EXPECT_TRUE(log.Contains("Member Nope not finded", LogLevel::Warning));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST(NestedTable, FailuresAreLoggedAndGiveNothing) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"Id\tName\nx\t\"a\"",
       "String not parse. Return default value\nInput string was not in a correct format"},
      {"Id\tName\n1\tunquoted", "String not parse. Return default value\nText value is not in double quotes"},
      {"Id\tName", "String not parse. Return default value\nThe text has no body"},
      {"Id\tName\n1", "String not parse. Return default value\nNo value for Name"},
  };
  // The first line of the message is the same for these cases and the second gives the cause. The
  // last text has two columns but one value, so Name is the one reported.
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_FALSE(CSV::Parse<ctest::Tagged>(c.text)) << c.text;
    EXPECT_TRUE(log.Contains(c.message, LogLevel::Error)) << c.text;
  }
  LogCapture log;
  EXPECT_FALSE(CSV::Parse<std::vector<int>>("1"));
  EXPECT_TRUE(log.Contains("This type not implemented, return default value"));
  EXPECT_FALSE(CSV::Serialize(5));
  EXPECT_TRUE(log.Contains("Object not serialize. Returned null\nThis type as ROOT not implemented: Int32"));
  // An unsupported member makes the whole call fail here, unlike in the grid reader, which leaves
  // such a member out and carries on.
  EXPECT_FALSE(CSV::Serialize(ctest::WithOptional{}));
  EXPECT_TRUE(log.Contains("Non supported generic type Nullable<Int32>"));
}

TEST(NestedTable, ArbitraryTextNeverEscapes) {
  const char* inputs[] = {"",
                          "\n",
                          "\xC2\xB6",
                          "a\n\xC2\xB6",
                          "Flag\n\xC2\xB6Point\n:\n\t\n::",
                          "Flag\n1\n\xC2\xB6X\nLeaves:\n\t\xC2\xB6\xC2\xB6",
                          "Flag\n1\n\xC2\xB6KV<A,B>\tKey\nSpawns:\t99999999999\n\t1"};
  // No result is checked: the loop passes as long as no exception leaves Parse. Among the inputs
  // are stray markers, labels without a name and a key too large for a 32-bit integer.
  for (const char* in : inputs) {
    LogCapture log;
    (void)CSV::Parse<ctest::Holder>(in);
  }
  std::string deep = "Flag\n1\n\xC2\xB6Leaf\tHp\n";
  // The 2000 lines share one indent, so they repeat the same member under a single header instead
  // of nesting, and the text must still parse.
  for (int i = 0; i < 2000; ++i) deep += "Leaves:\t1\n";
  LogCapture log;
  EXPECT_TRUE(CSV::Parse<ctest::Holder>(deep));
}

}  // namespace
