/*
 * Turns the command line into an AppOptions, or into a reason to stop. ParseAppOptions walks the
 * arguments once from left to right, gives up at the first bad one, and checks combinations only
 * after the walk, so the order of options does not matter. ReadCommandLine wraps it for a
 * program's entry: it prints the error or the help text and picks the exit code, and an empty
 * result means the caller should end.
 */
#include "engine/app/AppOptions.h"

#include <charconv>
#include <cstdio>

namespace engine {
namespace {

// The whole text must be the number: "12" passes, while "12x" stops early at the x and fails, as
// do an empty text, a leading space or plus sign, and a number too large for T.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

// Written by hand, so an option added to the chain in ParseAppOptions needs its entry here too.
const char* AppUsage() {
  return "usage: blotball [--headless] [--frames N] [--screenshot FILE] [--style S --level L]\n"
         "                [--autoplay] [--levels N] [--make-previews] [--seed N] [--software]\n"
         "                [--size WxH] [--help] [--no-draw] [--verify-tables [--seeds K] [--report FILE]]";
}

// Expects the arguments without the program name. error may be null and is written only on
// failure. A repeated option overwrites its earlier value.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string* error) {
  AppOptions o;
  auto fail = [&](const std::string& why) -> std::optional<AppOptions> {
    if (error) *error = why;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the value, so the loop's own step then skips past it. The next argument is
    // taken as it stands, even when it begins with dashes; false means there was none.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--make-previews") {
      o.makePreviews = true;
    } else if (a == "--no-draw") {
      o.noDraw = true;
    } else if (a == "--verify-tables") {
      o.verifyTables = true;
    } else if (a == "--seeds") {
      if (!value(v) || !ParseNumber(v, o.seeds) || o.seeds < 1) return fail("--seeds needs a whole number >= 1");
    } else if (a == "--report") {
      if (!value(o.report) || o.report.empty()) return fail("--report needs a file name");
    } else if (a == "--software") {
      o.software = true;
    } else if (a == "--frames") {
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) return fail("--frames needs a whole number >= 0");
    } else if (a == "--levels") {
      if (!value(v) || !ParseNumber(v, o.levels) || o.levels < 0) return fail("--levels needs a whole number >= 0");
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) return fail("--seed needs a whole number");
    } else if (a == "--screenshot") {
      if (!value(o.screenshot) || o.screenshot.empty()) return fail("--screenshot needs a file name");
    } else if (a == "--style") {
      if (!value(o.style)) return fail("--style needs a style name");
    } else if (a == "--level") {
      if (!value(o.level)) return fail("--level needs a level name");
    } else if (a == "--size") {
      // "1080x1920" splits at position 4 into 1080 and 1920. A missing value and a missing x both
      // end as npos, which must be tested before the substr calls use it. "1x2x3" fails because
      // "2x3" is not a number.
      const auto x = value(v) ? v.find('x') : std::string::npos;
      if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) || !ParseNumber(v.substr(x + 1), o.height) ||
          o.width <= 0 || o.height <= 0)
        return fail("--size needs WIDTHxHEIGHT");
      o.sizeGiven = true;
    } else {
      return fail("unknown option " + a);
    }
  }
  // Without drawing, App::Init makes no renderer, and a screenshot has to be read back from one.
  if (o.noDraw && !o.headless) return fail("--no-draw needs --headless");
  if (o.noDraw && !o.screenshot.empty()) return fail("--no-draw draws nothing to take a --screenshot of");
  return o;
}

// On success exitCode is left untouched; it may also be null.
std::optional<AppOptions> ReadCommandLine(int argc, char** argv, const char* program, int* exitCode) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseAppOptions(args, &error);
  if (!options) {
    std::fprintf(stderr, "%s: %s\n%s\n", program, error.c_str(), AppUsage());
    if (exitCode) *exitCode = 2;
    return std::nullopt;
  }
  // Reached only when every argument parsed, so "--help" beside an unknown option still reports
  // the error with code 2.
  if (options->help) {
    std::printf("%s\n", AppUsage());
    if (exitCode) *exitCode = 0;
    return std::nullopt;
  }
  return options;
}

}  // namespace engine
