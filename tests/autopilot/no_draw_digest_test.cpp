// The draw-free mode runs the very same round as a drawn headless run: one table, one
// seed, the same cells burst in the same order and frames, the same score and end. The
// game itself is run both ways and its last line, the round's summary with its digest,
// compared. A one-table autoplay run also has to end by itself with exit code 0.
#include <ostream>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "support/DataFolder.h"

namespace {

struct GameRun {
  int exitCode = -1;
  std::string lastLine;
  std::string output;
};

GameRun RunGame(const std::string& args) {
  test_support::DataFolder data("blotball-digest-");  // the child inherits the folder
  GameRun r;
  const std::string cmd = std::string(BLOTBALL_PROGRAM) + " " + args + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf{};
  while (fgets(buf.data(), buf.size(), p)) {
    std::string line(buf.data());
    r.output += line;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    if (!line.empty()) r.lastLine = line;
  }
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

struct DigestCase {
  const char* style;
  const char* level;
  const char* seed;
};

class NoDrawDigest : public ::testing::TestWithParam<DigestCase> {};

TEST_P(NoDrawDigest, DrawnAndDrawFreeRoundsAreTheSame) {
  const DigestCase& c = GetParam();
  const std::string round = std::string("--autoplay --style ") + c.style + " --level " + c.level + " --seed " + c.seed;
  const GameRun drawn = RunGame("--headless " + round);
  const GameRun plain = RunGame("--headless --no-draw " + round);
  const std::string prefix = std::string("autoplay: ") + c.style + " " + c.level + " ";
  EXPECT_EQ(drawn.exitCode, 0) << drawn.lastLine;
  EXPECT_EQ(plain.exitCode, 0) << plain.lastLine;
  ASSERT_EQ(drawn.lastLine.rfind(prefix, 0), 0u) << drawn.lastLine;
  ASSERT_NE(drawn.lastLine.find(" digest "), std::string::npos) << drawn.lastLine;
  EXPECT_EQ(plain.lastLine, drawn.lastLine);
}

// A won round and a lost one (short ones: the drawn run is slow).
INSTANTIATE_TEST_SUITE_P(Tables, NoDrawDigest,
                         ::testing::Values(DigestCase{"wood", "boss", "1"}, DigestCase{"steam", "3", "1"}),
                         [](const auto& p) { return std::string(p.param.style) + "_" + p.param.level; });

struct BadLine {
  const char* args;
  int exitCode;
  const char* says;
};
void PrintTo(const BadLine& c, std::ostream* os) { *os << c.args; }

class CommandLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(CommandLine, RefusesWhatItCannotDoWithOneLine) {
  const BadLine& c = GetParam();
  const GameRun r = RunGame(c.args);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.lastLine;
  EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(Flags, CommandLine,
                         ::testing::Values(BadLine{"--no-draw --frames 1", 2, "--no-draw needs --headless"},
                                           BadLine{"--headless --no-draw --screenshot x.png", 2,
                                                   "--no-draw draws nothing"},
                                           BadLine{"--verify-tables --seeds 0", 2, "--seeds needs"},
                                           BadLine{"--verify-tables --style nowhere", 2, "no table matches"},
                                           BadLine{"--verify-tables --style wood --level 99", 2, "no table matches"}));

}  // namespace
