/*
 * Checks two parts of the balance tool without starting a real batch: reading a run's output line
 * into a BalanceRun, and turning bad command line arguments into exit status 2.
 */
#include "game/app/BalanceTool.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(BalanceToolTest, ReadsTheRunLine) {
  const BalanceRun r = ParseRunLine(
      "{\"mission\":7,\"metres\":320,\"kills\":41,\"seconds\":95.250,\"died\":false,\"shots\":90,\"hits\":70,"
      "\"main_done\":true,\"side_done\":false,\"stars\":2}");
  EXPECT_TRUE(r.ended);
  EXPECT_EQ(r.mission, 7);
  EXPECT_EQ(r.kills, 41);
  EXPECT_DOUBLE_EQ(r.seconds, 95.25);
  EXPECT_TRUE(r.mainDone);
  EXPECT_FALSE(r.died);
  EXPECT_EQ(r.stars, 2);
  // Text without a run record leaves `ended` false, which is how a caller tells a finished run
  // from other output such as warnings.
  EXPECT_FALSE(ParseRunLine("").ended);
  EXPECT_FALSE(ParseRunLine("warning: something").ended);
}

TEST(BalanceToolTest, RefusesBadOptions) {
  // Each list is tried alone: a range that runs backwards (9 to 3), a count of zero, an option
  // without its value, an unknown option, and words where numbers belong.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--missions", "9-3"},
                                                                                    {"--runs", "0"},
                                                                                    {"--runs"},
                                                                                    {"--what"},
                                                                                    {"--missions", "x-y"},
                                                                                    {"--jobs", "0"},
                                                                                    {"--jobs", "two"}})
    EXPECT_EQ(RunBalance(args), 2);
}

}  // namespace
}  // namespace game
