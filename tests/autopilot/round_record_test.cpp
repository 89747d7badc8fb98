// The round summary line is what the table verifier reads back from each played round.
#include <ostream>
#include <gtest/gtest.h>

#include "autopilot/RoundRecord.h"

namespace {

// The outcome and the numbers are compared only when parses is true; rejected lines just fill them
// with blanks and zeros.
struct SummaryCase {
  const char* text;
  bool parses;
  const char* outcome;
  int burst, total, launches, balls;
};
// GoogleTest calls this to print the parameter. The empty text is shown as "(empty)" so that its
// case stays visible.
void PrintTo(const SummaryCase& c, std::ostream* os) { *os << (*c.text ? c.text : "(empty)"); }

class RoundSummaryParse : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(RoundSummaryParse, ReadsTheLineOrRejectsIt) {
  const SummaryCase& c = GetParam();
  const auto s = ParseRoundSummary(c.text);
  ASSERT_EQ(s.has_value(), c.parses) << c.text;
  // A line rejected as expected has no value to read, so the test ends here.
  if (!s) return;
  EXPECT_EQ(s->outcome, c.outcome);
  EXPECT_EQ(s->cellsBurst, c.burst);
  EXPECT_EQ(s->cellsTotal, c.total);
  EXPECT_EQ(s->launches, c.launches);
  EXPECT_EQ(s->ballsLeft, c.balls);
}

// The "open" line has the full layout and fails only by its outcome word, while a digest of a
// single digit is accepted.
INSTANTIATE_TEST_SUITE_P(
    Lines, RoundSummaryParse,
    ::testing::Values(
        SummaryCase{"won 34/34 cells, 3 launches, 1 balls left, 41.20 s, score 1200, digest 00ff00ff00ff00ff", true,
                    "won", 34, 34, 3, 1},
        SummaryCase{"lost 10/34 cells, 3 launches, 0 balls left, 8.00 s, score 90, digest 0123456789abcdef", true,
                    "lost", 10, 34, 3, 0},
        SummaryCase{"timeout 2/5 cells, 1 launches, 2 balls left, 900.02 s, score 0, digest 1", true, "timeout", 2, 5,
                    1, 2},
        SummaryCase{"open 2/5 cells, 1 launches, 2 balls left, 9.00 s, score 0, digest 1", false, "", 0, 0, 0, 0},
        SummaryCase{"launch 1 at strength 75%", false, "", 0, 0, 0, 0},
        SummaryCase{"won 34/34 cells", false, "", 0, 0, 0, 0}, SummaryCase{"", false, "", 0, 0, 0, 0}));

// Writes a summary and parses it again, so a change to the format on one side only breaks this
// test.
TEST(RoundRecordSummary, AnUnstartedRecordReadsBackAsItsOwnLine) {
  RoundRecord r;
  r.Launched();
  r.Finish(RoundRecord::End::Lost, 250, 0, 12.5);
  const auto s = ParseRoundSummary(r.Summary());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->outcome, "lost");
  EXPECT_EQ(s->launches, 1);
  EXPECT_EQ(s->score, 250);
  EXPECT_DOUBLE_EQ(s->gameSeconds, 12.5);
  // The copy is finished again with the score raised from 250 to 251 and the other arguments
  // unchanged.
  RoundRecord other = r;
  other.Finish(RoundRecord::End::Lost, 251, 0, 12.5);
  EXPECT_NE(r.digest(), other.digest()) << "the score is part of the fingerprint";
}

}  // namespace
