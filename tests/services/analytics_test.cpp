// The analytics wrapper: start-up waits for the asynchronous dependency check and
// switches collection on only when it succeeds; typed event parameters; and the local
// SDK's session and event records.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/ScratchFolder.h"
#include "services/Analytics.h"
#include "services/LocalAnalytics.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Records set-up calls as short texts in call order, so one list comparison checks both content
// and sequence; events go to their own list. The dependency check is not answered here. Its
// callback waits in pendingCheck until a test runs it through AnalyticsStart::Answer.
struct FakeAnalyticsSdk : analytics::AnalyticsSdk {
  std::function<void(analytics::DependencyStatus)> pendingCheck;
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, std::vector<analytics::Parameter>>> events;
  void CheckAndFixDependenciesAsync(std::function<void(analytics::DependencyStatus)> done) override {
    calls.push_back("check");
    pendingCheck = std::move(done);
  }
  void SetAnalyticsCollectionEnabled(bool on) override { calls.push_back(on ? "collect:on" : "collect:off"); }
  void SetUserProperty(const std::string& n, const std::string& v) override { calls.push_back("user:" + n + "=" + v); }
  void SetMinimumSessionDuration(std::chrono::milliseconds d) override {
    calls.push_back("min:" + std::to_string(d.count()));
  }
  void SetSessionTimeoutDuration(std::chrono::milliseconds d) override {
    calls.push_back("timeout:" + std::to_string(d.count()));
  }
  // Stored with an empty parameter list, so an event sent through either overload can be read from
  // the same vector.
  void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
  void LogEvent(const std::string& name, const std::vector<analytics::Parameter>& p) override {
    events.push_back({name, p});
  }
};

// Builds a scene with one Analytics component wired to the fake SDK and runs a single frame. Each
// test therefore begins with the dependency check requested but unanswered.
class AnalyticsStart : public ::testing::Test {
 protected:
  void SetUp() override {
    // The event is static and outlives the fixture, while the subscriber captures this. Clearing
    // it here and in TearDown keeps a callback from one test from running against a destroyed
    // fixture in the next.
    Analytics::OnAnalyticsInit.Clear();
    Analytics::OnAnalyticsInit.Subscribe([this] { ++inits; });
    world.CreateScene("Menu");
    sdk = std::make_shared<FakeAnalyticsSdk>();
    analyticsObj = world.CreateWith<Analytics>("Analytics");
    // The fake must be in place before the first frame, because by the end of that frame the check
    // is expected to have been requested from it.
    analyticsObj->SetSdk(sdk);
    world.Tick(0.02);
  }
  void TearDown() override { Analytics::OnAnalyticsInit.Clear(); }
  // Delivers the answer from another thread and joins it, so the callback has finished by the time
  // this returns and the by-reference capture of status stays valid. Tests still tick the world
  // before looking at the outcome. The ASSERT leaves only this helper, not the calling test.
  void Answer(analytics::DependencyStatus status) {
    ASSERT_TRUE(sdk->pendingCheck);
    std::thread([&] { sdk->pendingCheck(status); }).join();  // the SDK's own thread
  }

  World world;
  std::shared_ptr<FakeAnalyticsSdk> sdk;
  Analytics* analyticsObj = nullptr;
  int inits = 0;
};

}  // namespace

TEST_F(AnalyticsStart, CollectionStartsOnlyAfterASuccessfulCheck) {
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"check"}));
  // A further frame without an answer must neither finish the start-up nor ask again.
  world.Tick(0.02);
  EXPECT_FALSE(analyticsObj->analyticsInitialized);  // still waiting for the answer

  Answer(analytics::DependencyStatus::Available);
  world.Tick(0.02);
  // The order is part of the expectation: collection goes on before the user property and the
  // session limits are set. Durations are in milliseconds, so 10000 is 10 seconds and 1800000 is
  // 30 minutes.
  const std::vector<std::string> expected = {
      "check", "collect:on", std::string("user:sign_up_method=") + SDL_GetPlatform(), "min:10000", "timeout:1800000"};
  EXPECT_EQ(sdk->calls, expected);
  EXPECT_TRUE(analyticsObj->analyticsInitialized);
  EXPECT_EQ(analyticsObj->dependencyStatus, analytics::DependencyStatus::Available);
  EXPECT_EQ(inits, 1);
  // The init event fires once per start-up. A later frame must not raise it again.
  world.Tick(0.02);
  EXPECT_EQ(inits, 1);
}

TEST_F(AnalyticsStart, AFailedCheckLogsItsStatusAndCollectsNothing) {
  std::vector<std::string> lines;
  // The capture has to exist before the answer is delivered, otherwise the single status line
  // could be missed.
  test_support::LogCapture linesLog(engine::LogLevel::Info);
  Answer(analytics::DependencyStatus::UnavailableMissing);
  world.Tick(0.02);
  lines = linesLog.Texts();
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"check"}));
  EXPECT_FALSE(analyticsObj->analyticsInitialized);
  EXPECT_EQ(analyticsObj->dependencyStatus, analytics::DependencyStatus::UnavailableMissing);
  EXPECT_EQ(inits, 0);
  // Asserted, because the next line indexes the first entry. An exact count of one also catches a
  // status that is logged repeatedly.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("UnavailableMissing"), std::string::npos);
}

TEST(AnalitycsEventTest, TypedParametersConvertOrRefuse) {
  // The values arrive as text together with the type they should become. The negative number lies
  // outside the 32-bit range, so a conversion that narrows to 32 bits would show up here.
  AnalitycsEvent e("level_done", {{"score", "1500", ParameterValueType::Long},
                                  {"ratio", "0.75", ParameterValueType::Double},
                                  {"style", "wood", ParameterValueType::String},
                                  {"negative", "-9000000000", ParameterValueType::Long}});
  // The explicit std::int64_t and std::string spell out the type each parameter must hold, not
  // just its printed value.
  const std::vector<analytics::Parameter> expected = {{"score", std::int64_t{1500}},
                                                      {"ratio", 0.75},
                                                      {"style", std::string("wood")},
                                                      {"negative", std::int64_t{-9000000000}}};
  EXPECT_EQ(e.GetParameters(), expected);

  // Four ways for an integer to be refused: trailing letters, no digits at all, a fraction, and a
  // 20-digit number above the 64-bit maximum of about 9.22e18. The whole text must convert; a
  // valid prefix such as the 12 in 12abc is not enough.
  for (const char* bad : {"12abc", "", "1.5", "99999999999999999999"})
    EXPECT_THROW(AnalitycsEvent("x", {{"n", bad, ParameterValueType::Long}}), std::invalid_argument) << bad;
  EXPECT_THROW(AnalitycsEvent("x", {{"d", "fast", ParameterValueType::Double}}), std::invalid_argument);

  const analytics::Parameter a{"a", std::int64_t{1}};
  // Null entries in the pointer list are skipped, so of three pointers one parameter remains.
  AnalitycsEvent fromSdk("y", std::vector<const analytics::Parameter*>{nullptr, &a, nullptr});
  EXPECT_EQ(fromSdk.parameters, (std::vector<analytics::Parameter>{a}));
}

// The dependency check stays unanswered in this test, yet both events arrive: AddLog forwards
// without waiting for start-up to finish.
TEST_F(AnalyticsStart, EventsGoToTheSdkWithParametersOnlyWhenThereAreSome) {
  analyticsObj->AddLog(AnalitycsEvent("open_menu"));
  AnalitycsEvent withParams("buy");
  withParams.AddParameter({"coins", std::int64_t{200}});
  analyticsObj->AddLog(withParams);
  ASSERT_EQ(sdk->events.size(), 2u);
  EXPECT_EQ(sdk->events[0].first, "open_menu");
  EXPECT_TRUE(sdk->events[0].second.empty());
  EXPECT_EQ(sdk->events[1].second.size(), 1u);
}

namespace {

// Runs LocalAnalytics on a clock the test moves by hand and reads its output back from disk. Each
// record is one JSON object on its own line.
class LocalAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder, which
    // TearDown deletes with everything in it.
    dir = std::filesystem::temp_directory_path() / ("blotball_analytics_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    file = (dir / "analytics.jsonl").string();
    std::filesystem::remove(file);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // A file that does not exist gives an empty list, since the first getline fails. A line that is
  // not valid JSON makes parse throw, which fails the test.
  std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
    return out;
  }
  std::vector<std::string> Types() {
    std::vector<std::string> t;
    for (auto& l : Lines()) t.push_back(l["type"]);
    return t;
  }
  std::filesystem::path dir;
  std::string file;
  // Seconds. The SDK reads it through a lambda, so adding to it moves time without any waiting.
  double now = 1000;
};

}  // namespace

TEST_F(LocalAnalyticsTest, RecordsNothingUntilCollectionIsOn) {
  LocalAnalytics sdk(file, [this] { return now; });
  sdk.LogEvent("early");
  sdk.SetUserProperty("sign_up_method", "Linux");
  // Time passes and Pump runs, so a session record would have had its chance to appear; the file
  // must still hold nothing.
  now += 20;
  sdk.Pump();
  EXPECT_TRUE(Types().empty());
}

TEST_F(LocalAnalyticsTest, SessionCountsAfterItsMinimumAndEndsAfterTheTimeout) {
  {
    // The inner block ends the SDK's lifetime before the file is read for the last time, because
    // the closing session_end of the second session is expected by then.
    LocalAnalytics sdk(file, [this] { return now; });
    sdk.SetMinimumSessionDuration(std::chrono::seconds(10));
    sdk.SetSessionTimeoutDuration(std::chrono::minutes(30));
    sdk.SetAnalyticsCollectionEnabled(true);
    sdk.LogEvent("tap", {{"x", std::int64_t{3}}, {"name", std::string("pop")}});
    // The session opens at 1000. At 1009 it is 9 seconds old, one short of the minimum, so just
    // the event is on file; at 1010 it reaches 10 seconds and session_start is written.
    now += 9;
    sdk.Pump();
    EXPECT_EQ(Types(), (std::vector<std::string>{"event"}));  // too short to count yet
    now += 1;
    sdk.Pump();
    EXPECT_EQ(Types(), (std::vector<std::string>{"event", "session_start"}));

    // 31 minutes is 1860 seconds, past the 1800-second timeout, so the pump at 2870 closes the old
    // session. The next pump, 10 seconds later, lets the new one reach its minimum.
    now += 31 * 60;  // asleep past the timeout
    sdk.Pump();
    now += 10;
    sdk.Pump();
  }
  const auto lines = Lines();
  EXPECT_EQ(Types(),
            (std::vector<std::string>{"event", "session_start", "session_end", "session_start", "session_end"}));
  EXPECT_EQ(lines[0]["params"]["x"], 3);
  EXPECT_EQ(lines[0]["params"]["name"], "pop");
  // The 1860 idle seconds are not counted: activity ran from 1000 to 1010, which gives 10.
  EXPECT_EQ(lines[2]["duration"], 10.0);  // the first session ended at its last activity
  EXPECT_NE(lines[1]["session"], lines[3]["session"]);
}

TEST_F(LocalAnalyticsTest, DependencyCheckAnswersFromAnotherThreadAndFailsOnAnUnwritableFile) {
  struct Case {
    std::string path;
    analytics::DependencyStatus expected;
  };
  for (const Case& c :
       {Case{file, analytics::DependencyStatus::Available},
        Case{(dir / "missing" / "deeper" / "a.jsonl").string(), analytics::DependencyStatus::UnavailablePermission}}) {
    LocalAnalytics sdk(c.path, [this] { return now; });
    // Being optional, it tells a callback that did not run apart from one that reported a status.
    std::optional<analytics::DependencyStatus> got;
    std::thread::id answeredOn;
    sdk.CheckAndFixDependenciesAsync([&](analytics::DependencyStatus s) {
      got = s;
      answeredOn = std::this_thread::get_id();
    });
    // The callback writes got and answeredOn on another thread, so both may be read only after
    // this wait.
    sdk.WaitForCheck();
    ASSERT_TRUE(got) << c.path;
    EXPECT_EQ(*got, c.expected) << c.path;
    EXPECT_NE(answeredOn, std::this_thread::get_id());
  }
}

// A file that cannot be written (a missing folder, a full disk that shows only when the
// buffer is flushed) is told once, not once per event, and never as success.
TEST_F(LocalAnalyticsTest, WriteErrorsAreLoggedOnce) {
  struct Case {
    std::string path;
    const char* cause;
  };
  for (const Case& c : {Case{(dir / "missing" / "a.jsonl").string(), "No such file"}, Case{"/dev/full", "No space"}}) {
    // The full-disk device does not exist on every platform; where it is absent that case is
    // skipped.
    if (c.path == "/dev/full" && !std::filesystem::exists(c.path)) continue;
    test_support::LogCapture log;
    LocalAnalytics sdk(c.path, [this] { return now; });
    // With no minimum length, session records need not wait either. Whatever is attempted
    // alongside the five events, the failures together must produce one line.
    sdk.SetMinimumSessionDuration(std::chrono::seconds(0));
    sdk.SetAnalyticsCollectionEnabled(true);
    for (int i = 0; i < 5; ++i) sdk.LogEvent("tap");
    ASSERT_EQ(log.CountContaining("analytics: could not write"), 1) << c.path;
    EXPECT_EQ(log.CountContaining(c.cause), 1) << c.path << ": " << log.Texts().front();
    EXPECT_EQ(log.CountContaining(c.path), 1) << c.path;
  }
}
