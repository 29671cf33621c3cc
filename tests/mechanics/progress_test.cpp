// Progress flags: done and started events under the progress type in play, events without a
// record, the usage events of phones, the setter of the progress type and the menu's records.
#include <gtest/gtest.h>

#include "engine/services.hpp"
#include "harness/flags_fixture.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace progress_test {
namespace {

using engine::Json;
using flagstest::FlagsWorld;

// Checks progress flags by writing event records into the saved state, calling the flags object
// and reading the records back. The calls go in through impl() or hub(), and both must act on the
// same records. The progress type in play selects the set of records used, so tests with several
// sets give the same event different values in them. The usage tests boot a world for a given
// platform, and the chapter test builds its own harness to follow a flag through saving and
// reloading a profile.
struct Flags : FlagsWorld {};

TEST_F(Flags, ReadsFollowTheRecordsDoneAndStartFields) {
  struct Case {
    const char* event;
    Json rec;
    bool done, started;
  };
  const std::vector<Case> cases{
      {"get_a", {{"done", 0}, {"start", 0}}, false, false},
      {"get_b", {{"done", 0}, {"start", 1}}, false, true},
      {"get_c", {{"done", 1}, {"start", 1}}, true, true},
      {"get_d", {{"done", 1}}, true, false},  // a field that is missing reads 0
      {"get_e", {{"done", 2}, {"start", 2}}, false, true},  // done means exactly 1, start above 0
  };
  std::map<std::string, Json> recs;
  for (const auto& c : cases) recs[c.event] = c.rec;
  records(recs);
  for (const auto& c : cases) {
    EXPECT_EQ(impl().flags().IsEventDone(c.event), c.done) << c.event;
    EXPECT_EQ(impl().flags().IsEventStart(c.event), c.started) << c.event;
    // The hub is asked the same questions as the implementation, so the two cannot drift apart
    // unnoticed.
    EXPECT_EQ(hub().flags().IsEventDone(c.event), c.done) << c.event;
    EXPECT_EQ(hub().flags().IsEventStart(c.event), c.started) << c.event;
  }
}

// A walk over many events reads the records of the type in play once: each answer is the one
// IsEventDone gives, for odd records too, and follows the type in play when read again.
TEST_F(Flags, AWalkReadsEachDoneFlagAsIsEventDoneFromTheRecordsReadOnce) {
  struct Case {
    const char* event;
    Json rec;  // null: no record
    bool done;
  };
  // True, 1.0 and an unsigned 1 count as done, while 2, null and the text "1" do not. The name
  // "common" reads false even though its record says done.
  const std::vector<Case> cases{
      {"get_a", {{"done", 1}}, true},
      {"get_b", {{"done", 0}, {"start", 1}}, false},
      {"get_c", {{"done", true}}, true},
      {"get_d", {{"done", "1"}}, false},
      {"get_e", {{"done", 1.0}}, true},
      {"get_f", Json::array({1}), false},  // not a record
      {"get_h", {{"done", false}}, false},
      {"get_i", {{"done", 2}}, false},
      {"get_j", {{"done", Json()}}, false},
      {"get_k", {{"start", 1}}, false},  // no done field
      {"get_l", {{"done", 1u}}, true},
      {"get_m", {{"complete", 1}, {"done", 1}}, true},  // done not the first field
      {"get_n", {{"complete", 1}, {"done", 0}}, false},
      {"get_o", {{"done_x", 1}}, false},
      {"get_p", Json::object(), false},
      {"get_g", Json(), false},
      {"common", {{"done", 1}}, false},
      {"", Json(), false},
  };
  std::map<std::string, Json> recs;
  // A null rec is left out instead of being stored, so "get_g" and the empty name really have no
  // record.
  for (const auto& c : cases)
    if (!c.rec.is_null()) recs[c.event] = c.rec;
  // The std values are the opposite of the secret ones for get_a and get_b, so an answer taken
  // from the wrong set shows up at once.
  records({{"get_a", {{"done", 0}}}, {"get_b", {{"done", 1}}}}, "std");
  records(recs, "secret");  // in play
  auto& flags = impl().flags();
  // Fetched once for the whole walk. The pointer belongs to the type in play at this moment and
  // does not follow a later switch, which is why it is fetched again after SetCurrentProgress.
  const Json* progress = flags.ProgressInPlay();
  ASSERT_NE(progress, nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    EXPECT_EQ(flags.IsEventDone(c.event), c.done);
    EXPECT_EQ(game::ProgressFlags::IsEventDoneIn(progress, c.event), c.done);
  }
  flags.SetCurrentProgress("std");
  progress = flags.ProgressInPlay();
  EXPECT_FALSE(game::ProgressFlags::IsEventDoneIn(progress, "get_a"));
  EXPECT_TRUE(game::ProgressFlags::IsEventDoneIn(progress, "get_b"));
  // The type's name stays in play but its records are gone, so the answer is null. The pointer
  // fetched earlier must not be used after this erase.
  h->vy_global()["progress"].erase("std");
  EXPECT_EQ(flags.ProgressInPlay(), nullptr);
  EXPECT_FALSE(game::ProgressFlags::IsEventDoneIn(nullptr, "get_b"));
  // The array contains the event's name as an element, which must not be mistaken for a record of
  // that name.
  const Json not_records = Json::array({"get_b"});
  EXPECT_FALSE(game::ProgressFlags::IsEventDoneIn(&not_records, "get_b"));
}

TEST_F(Flags, WritesSetOneFieldAndLeaveTheOther) {
  records({{"get_pin", {{"done", 0}, {"start", 0}}}, {"opn_box", {{"done", 0}, {"start", 0}}}});
  impl().flags().SetEventDone("get_pin");
  // Done does not imply started: start stays 0 when only the done flag is written.
  EXPECT_EQ(record("get_pin"), (Json{{"done", 1}, {"start", 0}}));
  hub().flags().SetEventStart("opn_box");
  EXPECT_EQ(record("opn_box"), (Json{{"done", 0}, {"start", 1}}));
  hub().flags().SetEventDone("opn_box");
  EXPECT_EQ(record("opn_box"), (Json{{"done", 1}, {"start", 1}}));
  EXPECT_EQ(E().log().warnings(), 0);
}

TEST_F(Flags, TheProgressTypeInPlayChoosesTheRecord) {
  records({{"win_ruins", {{"done", 1}, {"start", 1}}}}, "std");
  records({{"win_ruins", {{"done", 0}, {"start", 0}}}}, "secret");
  EXPECT_FALSE(impl().flags().IsEventDone("win_ruins"));
  impl().flags().SetEventDone("win_ruins");
  // The write lands in the secret set, which was filled last and is therefore in play.
  EXPECT_EQ(record("win_ruins", "secret")["done"], 1);
  impl().flags().SetCurrentProgress("std");
  EXPECT_EQ(progress_in_play(), "std");
  EXPECT_TRUE(impl().flags().IsEventDone("win_ruins"));

  // A name that is not a progress type is refused and the type in play stays.
  impl().flags().SetCurrentProgress("bonus");
  EXPECT_EQ(progress_in_play(), "std");
  EXPECT_TRUE(h->log_has("SetCurrentProgress: 'bonus' is not a progress type"));
}

TEST_F(Flags, AnEventWithoutARecordReadsNotDoneAndWritesChangeNothing) {
  records({{"get_pin", {{"done", 0}, {"start", 0}}}});
  // A full copy, so the later comparisons notice any key added to the saved state and not just a
  // changed flag.
  const Json before = vy();
  struct Case {
    const char* why;
    std::string event;
    std::string type;  // the progress type in play
  };
  const std::vector<Case> cases{
      {"unknown event", "get_nothing", "std"},
      {"empty name", "", "std"},
      {"the common record", "common", "std"},
      {"no record under the type in play", "get_pin", "ext"},
      {"no type in play", "get_pin", ""},
  };
  for (const auto& c : cases) {
    // Assigned directly, without the setter and its check of the name, so that an empty type can
    // be in play too.
    progress_in_play() = c.type;
    // Counted anew for each case, since the log keeps the warnings of the cases before it.
    const int warnings = E().log().warnings();
    EXPECT_FALSE(impl().flags().IsEventDone(c.event)) << c.why;
    EXPECT_FALSE(impl().flags().IsEventStart(c.event)) << c.why;
    EXPECT_EQ(E().log().warnings(), warnings) << c.why << ": reads are quiet";
    impl().flags().SetEventDone(c.event);
    impl().flags().SetEventStart(c.event);
    // Two more warnings: one from SetEventDone and one from SetEventStart.
    EXPECT_EQ(E().log().warnings(), warnings + 2) << c.why << ": each write is logged";
    // Json's operator[] inserts a missing key, so a write that reached for the record that way
    // would leave a trace here.
    EXPECT_EQ(vy(), before) << c.why << ": no record is made or changed";
  }
  EXPECT_TRUE(h->log_has("SetEventDone: the event 'get_nothing' has no record under the progress 'std'"));

  // A saved state without any progress at all.
  vy() = Json::object();
  // The type in play is kept outside the saved state, so naming it here leaves the state empty for
  // the comparison below.
  progress_in_play() = "std";
  EXPECT_FALSE(impl().flags().IsEventDone("get_pin"));
  impl().flags().SetEventDone("get_pin");
  EXPECT_EQ(vy(), Json::object());
}

TEST_F(Flags, ATextCallWithAMissingEventNameIsLoggedNotCrashed) {
  records({{"get_pin", {{"done", 0}, {"start", 0}}}});
  EXPECT_EQ(E().run_text_call("common_impl.IsEventDone()"), false);
  E().run_text_call("common_impl.SetEventDone(nil)");
  EXPECT_EQ(record("get_pin")["done"], 0);
  // The same call with a proper name does write, which shows that the record stayed at 0 because
  // of the nil and not because text calls have no effect.
  E().run_text_call("common_impl.SetEventDone(\"get_pin\")");
  EXPECT_EQ(record("get_pin")["done"], 1);
}

// --- usage events on phones -------------------------------------------------------------------------

struct UsageCase {
  const char* platform;
  const char* event;
  // The expected reports as an event number with its arguments. A "get_" name gives 16 and an
  // "opn_" name 13, with the rest of the name as the argument: "opn_old_box" sends 13 with
  // "old_box". An empty list means that nothing may be sent.
  std::vector<std::pair<int, Json>> sent;
};

// FlagsWorld already is a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
struct UsageEvents : FlagsWorld, ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageEvents, OpeningsAndPickUpsAreReportedOnPhonesOnly) {
  const UsageCase& c = GetParam();
  harness::HarnessOptions o;
  o.platform = c.platform;
  // The platform is a boot option, so the world is booted first and the record is then written
  // into it.
  boot(o);
  records({{c.event, {{"done", 0}, {"start", 0}}}});
  impl().flags().SetEventDone(c.event);
  // The flag is set on all the platforms listed; the platform decides just whether a report goes
  // out.
  EXPECT_EQ(record(c.event)["done"], 1);
  EXPECT_EQ(E().phone().usage_events(), c.sent);
}

INSTANTIATE_TEST_SUITE_P(
    Platforms, UsageEvents,
    ::testing::Values(UsageCase{"android", "get_pin", {{16, Json::array({"pin"})}}},
                      UsageCase{"ios", "opn_story", {{13, Json::array({"story"})}}},
                      UsageCase{"android", "opn_old_box", {{13, Json::array({"old_box"})}}},  // first "_" only
                      UsageCase{"android", "clk_door", {}}, UsageCase{"ios", "getpin", {}},
                      UsageCase{"pc", "get_pin", {}}, UsageCase{"mac", "opn_story", {}}),
    [](const auto& info) { return std::string(info.param.platform) + "_" + std::to_string(info.index); });

// --- the menu's records for the replays -----------------------------------------------------------

TEST_F(Flags, MenuRecordsAreMadeOnceAndExistingOnesKeepTheirMarks) {
  // A reference to the game's own list, so assigning to it changes what CreateMenuProgress works
  // from.
  auto& names = common().runtime().ctx->game->progress_names;
  records({{"win_ruins", {{"done", 1}, {"start", 1}}}}, "secret");
  names = {"win_ruins", "win_target", "win_fight"};
  impl().flags().CreateMenuProgress("secret");
  EXPECT_EQ(record("win_ruins", "secret"), (Json{{"done", 1}, {"start", 1}}));
  EXPECT_EQ(record("win_target", "secret"), (Json{{"done", 0}, {"start", 0}}));
  EXPECT_EQ(record("win_fight", "secret"), (Json{{"done", 0}, {"start", 0}}));

  impl().flags().SetEventDone("win_target");
  // The second call finds the three records in place. Were it to write them afresh, the done mark
  // just set on win_target would fall back to 0.
  impl().flags().CreateMenuProgress("secret");
  EXPECT_EQ(record("win_target", "secret")["done"], 1);
  EXPECT_EQ(record("win_ruins", "secret"), (Json{{"done", 1}, {"start", 1}}));
}

TEST_F(Flags, MenuRecordsNeedAListAndTheTypesRecord) {
  auto& names = common().runtime().ctx->game->progress_names;
  // Leaves an existing but empty set for std, so the quiet return below comes from the empty list
  // of names and not from a missing set.
  records({}, "std");
  const Json before = vy();
  names.clear();
  impl().flags().CreateMenuProgress("std");  // no list: nothing, quietly
  EXPECT_EQ(vy(), before);

  names = {"win_ruins"};
  // A name that is no progress type and a type without a set in the saved state end alike: a log
  // line and no new set.
  impl().flags().CreateMenuProgress("bonus");
  impl().flags().CreateMenuProgress("ext");  // the saved state holds no "ext" record
  EXPECT_EQ(vy(), before);
  EXPECT_TRUE(h->log_has("CreateMenuProgress: the saved state holds no progress record 'bonus'"));
  EXPECT_TRUE(h->log_has("CreateMenuProgress: the saved state holds no progress record 'ext'"));
}

// --- in a loaded chapter ----------------------------------------------------------------------------

TEST(ChapterFlags, AChaptersRecordsAreReadWrittenAndSavedUnderItsProgress) {
  // Declared before the harness because the before_boot callback fills it by reference.
  std::shared_ptr<fixture::Journal> journal;
  harness::HarnessOptions opts;
  opts.extra_asset_roots = {harness::fixture("chapter")};
  opts.before_boot = [&](engine::Engine& e) { journal = fixture::install(e, {}); };
  harness::Harness h(opts);
  auto& E = h.engine();
  // Looks the module up at every call, so no reference to it is carried across the level switch.
  auto common = [&E]() -> game::Common& { return *E.modules().get<game::Common>("common"); };
  ASSERT_TRUE(E.profiles().add("Tester"));
  ASSERT_TRUE(E.profiles().set_current("Tester"));
  common().ProfileInit();
  ASSERT_TRUE(E.profiles().save());
  common().LevelSwitch("level1");
  h.advance(1.2);

  // Fetched after the switch to level1, so the flags are those of the loaded chapter.
  auto& impl = *E.modules().get<game::CommonImpl>("common_impl");
  game::Cmn& hub = impl.runtime().ctx->cmn;
  EXPECT_FALSE(hub.flags().IsEventDone("get_fxcoin"));
  hub.flags().SetEventStart("get_fxcoin");
  hub.flags().SetEventDone("get_fxcoin");
  EXPECT_TRUE(hub.flags().IsEventDone("get_fxcoin"));
  EXPECT_EQ(h.get("/progress/std/get_fxcoin"), (Json{{"done", 1}, {"start", 1}}));

  // The next black point saves it with the profile.
  common().GotoRoom("rm_fxb");
  h.advance(1.1);
  // Reads the profile back from storage, so the check below sees what was saved. Without this the
  // value still in memory would satisfy it.
  ASSERT_TRUE(E.profiles().load_current());
  EXPECT_EQ(h.get("/progress/std/get_fxcoin/done"), 1);
}

}  // namespace
}  // namespace progress_test
