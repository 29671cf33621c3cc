// The expansion-file download screen: the service's answer on entry, the downloader's messages
// while a download runs, the subscriptions ended on leaving, the hide on to the intro, and the
// layout for the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/content/menu/rm_obb/rm_obb.hpp"
#include "game/core/common.hpp"
#include "harness/harness.hpp"

namespace obb_test {
namespace {

using engine::Json;
using game::RmObb;

// Drives the download screen from outside and judges it by scene properties, log lines and the
// number of bus subscribers. A test first boots the menu level, then sets the phone service's
// answer and switches to the screen, and from there either lets time pass or sends the
// downloader's messages on the bus. The harness is shared by all the helpers and exists only after
// Boot, so Boot has to come first. Time moves only when a test advances it, which lets the checks
// fall in the middle of a fade or just after it.
constexpr double kSwitchHalf = 0.5;  // a room switch's black fade in, then out

class Obb : public ::testing::Test {
 protected:
  // The main menu of a return from a chapter, with the download screen loaded as the menu loader
  // loads its rooms.
  void Boot(harness::HarnessOptions opts = {}) {
    // The new harness is built before the assignment destroys the old one, and engine, scene or
    // module references taken earlier are dead after this line. Tests that boot once per case must
    // fetch them again.
    h = std::make_unique<harness::Harness>(std::move(opts));
    ASSERT_TRUE(h->start_level("menu", "game"));
    // Load and Init go together: when the level already brought the module in, both are skipped,
    // so it is not initialised a second time here.
    if (!E().modules().find(RmObb::kName)) {
      engine::Module* m = E().load_module(RmObb::kPath);
      ASSERT_NE(m, nullptr);
      m->Init();
    }
    h->advance(1.1);
    ASSERT_EQ(room(), "rm_menu");
  }
  void Enter(const std::string& answer) {
    // The answer has to be in place before the switch, since the screen acts on it while opening.
    E().phone().set_expansion_state(answer);
    Goto(RmObb::kName);
  }
  void Goto(const std::string& where) {
    E().guard([&] { E().modules().get<game::Common>("common")->GotoRoom(where); });
    // Stops 0.02 s after the black fade in, when the new room has just opened. The fade out is
    // still running, and so is any hide the room began on entry.
    h->advance(kSwitchHalf + 0.02);
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  RmObb& obb() { return *E().modules().get<RmObb>(RmObb::kName); }
  std::string room() {
    // An absent or non-string answer becomes an empty name, so a room comparison fails with a
    // readable message instead of throwing.
    auto r = E().modules().call("room", "GetCurrentRoom");
    return r && r->is_string() ? r->get<std::string>() : "";
  }
  // Counts everyone on the bus, not just this screen. The expected 3, 1 and 0 therefore also
  // require that no other module listens to these messages.
  std::size_t subscribers() {
    return E().bus().subscribers(engine::msg::DownloadStateChanged) + E().bus().subscribers(engine::msg::DownloadCompleted) +
           E().bus().subscribers(engine::msg::DownloadProgress);
  }
  // What the page shows: its texts and its hub.
  Json page() {
    // Three objects by four properties, compared as one value, so a change in any of the twelve
    // breaks the equality.
    Json out;
    for (const char* o : {RmObb::kStateText, RmObb::kProgressText, RmObb::kHub})
      for (const char* p : {"text", "alpha", "visible", "input"}) out[o][p] = scene().get_prop(o, p);
    return out;
  }
  void send(const char* id, const Json& payload = Json::object()) {
    E().guard([&] { E().bus().send(id, payload); });
  }

  std::unique_ptr<harness::Harness> h;
};

TEST_F(Obb, TheServicesAnswerDecidesBetweenTheIntroAndThePage) {
  struct Case {
    const char* answer;
    bool to_intro;
    std::size_t subscriptions;
    const char* shown;
  };
  // Of these answers, "download" alone subscribes, and "error" alone puts a text on the page. Both
  // stay on the page, while the others go on to the intro.
  for (const Case& c : {Case{"ready", true, 0, ""}, Case{"something else", true, 0, ""}, Case{"", true, 0, ""},
                        Case{"download", false, 3, ""}, Case{"error", false, 0, RmObb::kErrorText}}) {
    SCOPED_TRACE(c.answer);
    Boot();
    // Cleared after booting, so that the log checks below can be met only by this entry.
    h->clear_log();
    Enter(c.answer);
    EXPECT_EQ(obb().need_download_obb(), c.answer);
    EXPECT_TRUE(h->log_has(std::string("[menu::obb] [Open] need_download ") + c.answer));
    EXPECT_EQ(subscribers(), c.subscriptions);
    if (c.to_intro) {
      // The hub fades from 0.1 to 0 in 0.1 s, then the switch to the intro begins.
      const double alpha = scene().get_prop(RmObb::kHub, "alpha").get<double>();
      EXPECT_GT(alpha, 0);
      EXPECT_LT(alpha, 0.1);
      EXPECT_EQ(scene().get_prop(RmObb::kHub, "input"), false);
      // With the 0.02 s already spent in Goto this makes 0.12 s, just past the 0.1 s hide, so its
      // end handler has run.
      h->advance(0.1);
      EXPECT_TRUE(h->log_has("[menu::obb] [EndAnimHide]"));
      EXPECT_TRUE(h->log_has("[menu::obb] [StopTimerProgress]"));
      EXPECT_EQ(scene().get_prop(RmObb::kProgressText, "text"), "");
      h->advance(kSwitchHalf + 0.1);
      EXPECT_EQ(room(), "rm_intro");
      EXPECT_EQ(subscribers(), 0u);
    } else {
      // Far longer than the hide and the switch together, so a move to the intro would have shown
      // by now.
      h->advance(5);
      EXPECT_EQ(room(), RmObb::kName) << "the page stays";
      EXPECT_EQ(scene().get_prop(RmObb::kStateText, "text"), c.shown);
      EXPECT_TRUE(h->log_has("[menu::obb] [StartTimerProgress]"));
      EXPECT_TRUE(h->log_has("[menu::obb] [UpdateTimerProgress] 0"));
    }
  }
}

TEST_F(Obb, WhileDownloadingOnlyDeveloperModeShowsTheStatesAndProgressChangesNothingOnScreen) {
  struct Case {
    bool cheater;
    bool editor;
  };
  // Either flag alone is enough for developer mode; the first case has neither and stands for a
  // player.
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    const bool dev = c.cheater || c.editor;
    SCOPED_TRACE(dev ? "developer mode" : "player");
    harness::HarnessOptions opts;
    opts.cheater = c.cheater;
    opts.editor = c.editor;
    Boot(opts);
    Enter("download");
    // Taken after entry and before the first message, so it is the state that all four payloads
    // must leave as it was, including the one with a text for a number and the empty one.
    const Json before = page();
    for (const Json& m : {Json{{"total", 100}, {"progress", 0}}, Json{{"total", 100}, {"progress", 30}, {"speed", 5}},
                          Json{{"progress", "lots"}}, Json::object()})
      send(engine::msg::DownloadProgress, m);
    EXPECT_EQ(page(), before) << "progress messages change nothing on the screen";
    EXPECT_EQ(obb().str_progress(), "...");
    EXPECT_TRUE(h->log_has("[menu::obb] [UpdateProgress] ..."));

    struct State {
      Json message;
      const char* name;  // as the screen takes it
    };
    // The first three names are taken as sent. The fourth is not a known state and the fifth
    // message has no name, so both fall back to the unknown state, whose spelling must match the
    // string table.
    for (const State& s : {State{{{"stateCode", 4}, {"state", "OBB_STATE_DOWNLOADING"}}, "OBB_STATE_DOWNLOADING"},
                           State{{{"stateCode", 17}, {"state", "OBB_STATE_FAILED_SDCARD_FULL"}}, "OBB_STATE_FAILED_SDCARD_FULL"},
                           State{{{"stateCode", 42}, {"state", "OBB_STATE_UNKOWN"}}, "OBB_STATE_UNKOWN"},
                           State{{{"stateCode", 43}, {"state", "../../x\nforged line"}}, "OBB_STATE_UNKOWN"},
                           State{{{"stateCode", 44}}, "OBB_STATE_UNKOWN"}}) {
      SCOPED_TRACE(s.message.dump());
      h->clear_log();
      send(engine::msg::DownloadStateChanged, s.message);
      EXPECT_TRUE(h->log_has(std::string("[menu::obb] [DownloadStateChanged] state= ") + s.name));
      // The label receives the string's id, for example str_rm_obb_progress_OBB_STATE_DOWNLOADING,
      // while the log line carries the text looked up under it.
      const std::string id = std::string("str_rm_obb_progress_") + s.name;
      EXPECT_EQ(scene().get_prop(RmObb::kStateText, "text"), dev ? id : "");
      ASSERT_TRUE(E().strings().has(id)) << "every state name has its text";
      const std::string text = E().strings().get(id);
      if (std::string(s.name) == RmObb::kUnknownState) {
        // The name says nothing for an unknown state, so the log line gives the number too: code
        // 43 must appear as "stateCode= 43" before the text.
        const std::string code = std::to_string(s.message.value("stateCode", 0));
        EXPECT_EQ(h->log_has("[DownloadStateChanged] UNKOWN UNKOWN stateCode= " + code + " " + text), dev);
      } else {
        EXPECT_EQ(h->log_has("[DownloadStateChanged] STATE text = " + text), dev);
      }
      // The name from the message must not be copied into any line, in either mode; the screen
      // logs the name it settled on.
      for (const auto& line : E().log().lines()) EXPECT_EQ(line.find("forged"), std::string::npos);
    }
    EXPECT_EQ(room(), RmObb::kName);
  }
}

TEST_F(Obb, TheCompletionEndsTwoSubscriptionsAndOnlyLeavingEndsTheRest) {
  Boot();
  // Both entries run in one harness, so the second shows that the flags and subscriptions start
  // over after a leave.
  for (int entry = 1; entry <= 2; ++entry) {
    SCOPED_TRACE(entry);
    Enter("download");
    ASSERT_TRUE(obb().subscribed_state() && obb().subscribed_completed() && obb().subscribed_progress());
    EXPECT_EQ(subscribers(), 3u) << "each entry subscribes again";
    send(engine::msg::DownloadCompleted);
    EXPECT_TRUE(obb().subscribed_state());
    EXPECT_FALSE(obb().subscribed_completed());
    EXPECT_FALSE(obb().subscribed_progress());
    // The state subscription is the one left, which is why the state message sent below is still
    // logged.
    EXPECT_EQ(subscribers(), 1u);
    h->advance(3);
    EXPECT_EQ(room(), RmObb::kName) << "the completion does not leave the page";
    send(engine::msg::DownloadStateChanged, {{"stateCode", 5}, {"state", "OBB_STATE_COMPLETED"}});
    EXPECT_TRUE(h->log_has("[menu::obb] [DownloadStateChanged] state= OBB_STATE_COMPLETED"));

    Goto("rm_menu");
    EXPECT_TRUE(h->log_has("[menu::obb] [PreClose]"));
    EXPECT_EQ(subscribers(), 0u) << "leaving ends every subscription";
    // Lets the switch back finish before the next pass enters the screen again.
    h->advance(kSwitchHalf + 0.1);
    ASSERT_EQ(room(), "rm_menu");
  }
}

TEST_F(Obb, ThePageIsLaidOutInScreenPixels) {
  struct Case {
    int w, h;
    double scale;  // the interface scale
  };
  // The interface scale is the smaller of width / 1024 and height / 768: 1280x1024 gives 1.25 and
  // 1.333, so 1.25, and 1366x768 gives 1.334 and 1, so 1. The screen is not entered here; the
  // layout must already stand after booting.
  for (const Case& c : {Case{1024, 768, 1}, Case{1366, 768, 1}, Case{2048, 1536, 2}, Case{1280, 1024, 1.25}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    harness::HarnessOptions opts;
    opts.screen_w = c.w;
    opts.screen_h = c.h;
    Boot(opts);
    auto num = [&](const char* o, const char* p) { return scene().get_prop(o, p).get<double>(); };
    EXPECT_DOUBLE_EQ(num(RmObb::kBack, "x"), c.w / 2.0);
    EXPECT_DOUBLE_EQ(num(RmObb::kBack, "y"), c.h / 2.0);
    // The background is stretched on each axis separately, unlike the progress group, which uses
    // the one interface scale.
    EXPECT_DOUBLE_EQ(num(RmObb::kBack, "scale_x"), c.w / 1024.0);
    EXPECT_DOUBLE_EQ(num(RmObb::kBack, "scale_y"), c.h / 768.0);
    EXPECT_DOUBLE_EQ(num(RmObb::kProgressGroup, "x"), c.w / 2.0);
    EXPECT_DOUBLE_EQ(num(RmObb::kProgressGroup, "y"), c.h);
    EXPECT_DOUBLE_EQ(num(RmObb::kProgressGroup, "scale_x"), c.scale);
    // The room's own scale is the inverse of the background's: 0.8 by 0.75 at 1280x1024.
    EXPECT_DOUBLE_EQ(num(RmObb::kName, "scale_x"), 1024.0 / c.w);
    EXPECT_DOUBLE_EQ(num(RmObb::kName, "scale_y"), 768.0 / c.h);
    EXPECT_EQ(scene().get_prop(RmObb::kHub, "input_rect"), (Json{{"x", 0}, {"y", 0}, {"w", c.w}, {"h", c.h}}));
    EXPECT_DOUBLE_EQ(num(RmObb::kHub, "alpha"), 0);
  }
}

}  // namespace
}  // namespace obb_test
