// Chapter 1 walked by its hints: the test bot plays on from saves at many points of the quest (the
// seeded saves and a few states a player reaches off the quest order), and every hint it is given
// must point at an object that exists and takes input then; a use's item must be in the bar and
// drops must be taken (no dialog under way).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/cheater/cheater_bot.hpp"
#include "level1/street_fixture.hpp"

namespace hint_walk_test {
namespace {

namespace fs = std::filesystem;
using streettest::kDone;
using Events = std::map<std::string, engine::Json>;

using chaptertest::kUndone;

struct Start {
  std::string name;
  // The save: a seeded one from tests/fixtures/level1_saves/<seed>, or the events and room below.
  std::string seed;
  Events events;
  std::string room;
  // What the player does before the bot takes over.
  std::function<void(level1test::Chapter1&)> before;
};

void PrintTo(const Start& s, std::ostream* os) { *os << s.name; }

Events Before(const std::string& event, Events changes) {
  Events all = level1test::Chapter1::DoneBefore(event);
  for (auto& [ev, rec] : changes) all[ev] = rec;
  return all;
}

// The seeded saves, and the states off the quest order that the bot does not reach by itself.
std::vector<Start> Starts() {
  std::vector<Start> starts;
  for (const auto& entry : fs::directory_iterator(harness::fixture("level1_saves"))) {
    // The police station's seed takes a shortcut for its scenario (the skull amulet taken and
    // used without the case's spinners), a state no play reaches: the station's entry stands in.
    if (!entry.is_directory() || entry.path().filename() == "policedepartment") continue;
    starts.push_back({.name = entry.path().filename().string(), .seed = entry.path().string()});
  }
  std::sort(starts.begin(), starts.end(), [](const Start& a, const Start& b) { return a.name < b.name; });
  starts.push_back({.name = "police station entry", .events = Before("opn_policedepartment", {}),
                    .room = "rm_policedepartment"});
  // The planks in the broken ladder, the shield's nails not taken yet: the ladder's close-up open.
  starts.push_back({.name = "ladder planks first",
                    .events = Before("use_nails", {{"use_clawhammer1", kUndone}, {"get_nails1", kUndone}, {"use_planks", kDone}}),
                    .room = "rm_neartowngates",
                    .before = [](level1test::Chapter1& t) {
                      t.services().flags().ShowComplexItem("brokenladder");
                      t.advance(1);
                    }});
  // Karen still holds out the photo while the canned food and then the tiles are ready: inside
  // each of the bridge's zooms.
  for (const char* zoom : {"onbridge", "rustycar"})
    starts.push_back({.name = std::string("photo held in zz_") + zoom,
                      .events = Before(std::string(zoom) == "onbridge" ? "use_sleepingcannedfood" : "use_tile",
                                       {{"get_mysteriousphoto", kUndone}}),
                      .room = "rm_bridge",
                      .before = [zoom](level1test::Chapter1& t) {
                        t.advance(1);
                        t.open(std::string("gzz_bridge_") + zoom, std::string("zz_") + zoom);
                      }});
  return starts;
}

struct HintWalk : level1test::Chapter1, ::testing::WithParamInterface<Start> {
  HintWalk() {
    harness::HarnessOptions opts;
    opts.cheater = true;
    opts.config = {"autobot.auto_start_lvl=\"1\""};
    h = std::make_unique<harness::Harness>(opts);
  }

  void Load(const Start& s) {
    h->add_fresh_profile("cheater");
    engine::Json& vy = h->vy_global();
    vy["gamemode"] = 1;
    if (!s.seed.empty()) {
      std::ifstream in(s.seed + "/profiles/tester.json");
      const engine::Json file = engine::Json::parse(in, nullptr, false);
      ASSERT_TRUE(file.is_object()) << s.seed;
      const engine::Json& seeded = file.contains("vy_global") ? file["vy_global"] : file;
      if (seeded.contains("gamemode")) vy["gamemode"] = seeded["gamemode"];
      vy["progress"]["std"] = seeded["progress"]["std"];
      ASSERT_TRUE(E().profiles().save());
    } else {
      store_events(s.events, s.room);
    }
    enter_chapter();
  }

  // Checks each hint as it is shown.
  void Watch() {
    watch_ = E().log().set_debug_output([this](std::string_view line) {
      E().log().engine_debug(line);
      Check(std::string(line));
    });
  }
  void Check(const std::string& line) {
    static const std::string kShown = "hint: comet to ", kMissing = "hint: no place ";
    if (line.rfind(kMissing, 0) == 0) {
      faults.insert(line);
      return;
    }
    if (line.rfind(kShown, 0) != 0) return;
    ++hints;
    const std::string rest = line.substr(kShown.size());
    const auto cut = rest.find(" for ");
    const std::string place = rest.substr(0, cut);
    const std::string event = cut == std::string::npos ? "" : rest.substr(cut + 5);
    const std::string where = " (" + room_on_screen() + (zoom().empty() ? "" : " " + zoom()) + ")";
    if (!takes_input(place)) faults.insert(place + (event.empty() ? "" : " for " + event) + " takes no input" + where);
    const auto r = tables().hint.find(event);
    if (r == tables().hint.end() || r->second.kind() != game::HintRecord::Kind::Use) return;
    const std::string& item = r->second.inv_obj;
    if (item.rfind("inv_", 0) == 0 && !has(item)) faults.insert(event + ": " + item + " is not in the bar" + where);
    if (!current_dialog().empty()) faults.insert(event + ": drops are refused during " + current_dialog() + where);
  }

  // The bot plays until the chapter hands over to chapter 2, whose own walk is not this one (or
  // until its run ends, or the time is up).
  void Play() {
    for (int i = 0; i < 3000 && !E().quit_requested() && E().current_start().level == "level1"; ++i) advance(1);
  }

  std::set<std::string> faults;  // each once
  int hints = 0;
  engine::Log::OutputId watch_ = 0;
};

TEST_P(HintWalk, EveryHintPointsAtAPlaceThatTakesInput) {
  const Start& s = GetParam();
  Load(s);
  Watch();
  if (s.before) s.before(*this);
  Play();
  E().log().restore_debug_output(watch_);
  EXPECT_GT(hints, 0);
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  EXPECT_TRUE(done("win_onbridge")) << "the walk ends before the chapter's end";
  EXPECT_FALSE(h->log_has(game::CheaterBot::kStallNotice));
}

INSTANTIATE_TEST_SUITE_P(Level1, HintWalk, ::testing::ValuesIn(Starts()), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
}  // namespace hint_walk_test
