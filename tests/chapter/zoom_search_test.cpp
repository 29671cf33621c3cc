// The search inside a zoom on a small room of its own (rm_ks): two pages (two items, then one)
// in the record of win_ksbox, opened for play by opn_ksbox, with a counter text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/room_module.hpp"
#include "game/kit/zoom_search.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "kit_room.hpp"

namespace zoom_search_test {
namespace {

constexpr double kFind = 0.5;

class RmKs : public game::RoomModule {
 public:
  explicit RmKs(game::Runtime& rt) : RoomModule("rm_ks", rt) {
    expose("find", [this](const engine::Args& a) {
      if (auto n = a.empty() ? std::nullopt : engine::to_int(a[0])) search_->Find(*n);
      return engine::Json();
    });
  }
  std::optional<game::ZoomSearch> search_;
  std::vector<int> pages_done;
  int wins = 0;

 protected:
  void Register() override {
    search_.reset();
    search_.emplace(runtime(),
                    game::ZoomSearchDesc{
                        .record = "win_ksbox",
                        .opener = "opn_ksbox",
                        .pages = {2, 1},
                        .item = [](int p, int n) { return "spr_ks_find_" + std::to_string(p) + "_" + std::to_string(n); },
                        .counter = "txt_ks_counter",
                        .counter_text = "tsk_ks_left",
                        .find = [](game::Sequence& s, int p, int n) {
                          s.Animate("spr_ks_find_" + std::to_string(p) + "_" + std::to_string(n), engine::Prop::Alpha,
                                    {{0, 1}, {kFind, 0}});
                        },
                        .draw_found = [this](int p, int n) { SetAlpha("spr_ks_find_" + std::to_string(p) + "_" + std::to_string(n), 0); },
                        .page_done = [this](int p) { pages_done.push_back(p); },
                        .won = [this] {
                          ++wins;
                          MarkDone("win_ksbox");
                        }});
    Hint("win_ksbox", {.type = "click", .zz = "zz_ks_box", .zz_gate = "gzz_ks_box", .use_place = search_->Item(1, 1)});
    search_->Install(Zoom("zz_ks_box"));
  }
  void Load() override { search_->Ensure(); }
};

struct ZoomSearchTest : ::testing::Test {
  void SetUp() override { Boot(); }
  void Boot() {
    h = kittest::BootRoom("rm_ks", {"opn_ksbox", "win_ksbox"}, [](game::Runtime& rt) { return std::make_unique<RmKs>(rt); });
  }
  // A state as a saved game brings it: read through the record at the next use.
  void Seed(const char* saved) { h->vy_global()["progress"]["std"]["win_ksbox"]["state"] = engine::Json::parse(saved); }
  engine::Engine& E() { return h->engine(); }
  RmKs& room() { return *E().modules().get<RmKs>("rm_ks"); }
  game::ZoomSearch& search() { return *room().search_; }
  game::Cmn& cmn() { return room().runtime().ctx->cmn; }
  void Open(bool opener = true) {
    if (opener) cmn().flags().SetEventDone("opn_ksbox");
    ASSERT_TRUE(h->click("gzz_ks_box"));
    h->advance(1);
    ASSERT_EQ(cmn().current_zz, "zz_ks_box");
  }
  void Close() {
    room().common().CloseSubRoom();
    h->advance(1);
  }
  bool interface_input() { return E().scene().get_prop(game::Interface::kOriginHub, "input") == true; }
  bool input(const std::string& o) { return E().scene().get_prop(o, "input") == true; }
  std::string hint() { return room().runtime().ctx->game->hint["win_ksbox"].use_place; }
  std::string counter() { return E().scene().get_prop("txt_ks_counter", "text").get<std::string>(); }
  engine::Json state() { return h->get("/progress/std/win_ksbox/state"); }
  std::unique_ptr<harness::Harness> h;
};

// Finds overlap: the interface stays off until the last one's animation ends; then the hint
// names the first item missing and the page turns once it is complete.
TEST_F(ZoomSearchTest, FindsHoldTheInterfaceUntilTheLastEndsAndThePageTurns) {
  Open();
  EXPECT_EQ(state(), engine::Json::parse("[1, [0, 0], [0]]")) << "the start state written at load";
  EXPECT_EQ(counter(), E().strings().get("tsk_ks_left") + " x 2");
  ASSERT_TRUE(h->click("spr_ks_find_1_2"));
  EXPECT_EQ(state(), engine::Json::parse("[1, [0, 1], [0]]")) << "each find saved at once";
  EXPECT_FALSE(input("spr_ks_find_1_2"));
  EXPECT_EQ(counter(), E().strings().get("tsk_ks_left") + " x 1");
  h->advance(kFind / 2);
  ASSERT_TRUE(h->click("spr_ks_find_1_1"));
  EXPECT_EQ(search().in_flight(), 2);
  h->advance(kFind / 2 + 0.05);
  EXPECT_FALSE(interface_input()) << "the second find still runs";
  EXPECT_TRUE(room().pages_done.empty());
  h->advance(kFind / 2);
  EXPECT_TRUE(interface_input());
  EXPECT_EQ(room().pages_done, std::vector<int>{1});
  EXPECT_EQ(search().page(), 2) << "the next page stored at once";
  EXPECT_EQ(hint(), "spr_ks_find_2_1");
  ASSERT_TRUE(h->click("spr_ks_find_2_1"));
  h->advance(kFind + 0.05);
  EXPECT_EQ(room().wins, 1);
}

TEST_F(ZoomSearchTest, OneFindLeavesTheHintOnTheFirstMissingItem) {
  Open();
  ASSERT_TRUE(h->click("spr_ks_find_1_1"));
  h->advance(kFind + 0.05);
  EXPECT_EQ(hint(), "spr_ks_find_1_2");
  EXPECT_TRUE(room().pages_done.empty());
}

// The zoom closed during a find gives the interface its input back; the find stays saved and the
// next opening draws it and runs the win test.
TEST_F(ZoomSearchTest, AZoomClosedMidFindReleasesTheInterface) {
  Open();
  ASSERT_TRUE(h->click("spr_ks_find_1_1"));
  h->advance(0.1);
  Close();
  EXPECT_EQ(search().in_flight(), 0);
  EXPECT_TRUE(interface_input());
  Open();
  EXPECT_EQ(E().scene().get_prop("spr_ks_find_1_1", "alpha"), 0);
  EXPECT_FALSE(input("spr_ks_find_1_1"));
  EXPECT_EQ(hint(), "spr_ks_find_1_2");
}

// After a load the found items take no input, so none counts twice; the counter counts the rest.
TEST_F(ZoomSearchTest, ALoadDrawsTheFoundItemsWithoutInput) {
  Seed("[1, [1, 0], [0]]");
  Open();
  EXPECT_FALSE(input("spr_ks_find_1_1"));
  EXPECT_TRUE(input("spr_ks_find_1_2"));
  EXPECT_EQ(counter(), E().strings().get("tsk_ks_left") + " x 1");
  EXPECT_EQ(hint(), "spr_ks_find_1_2");
  EXPECT_FALSE(search().Find(1)) << "found already";
}

// A page found to its end before a load turns as the zoom opens; a damaged state starts over.
TEST_F(ZoomSearchTest, AnOpeningOnAFinishedPageTurnsItAndADamagedStateStartsOver) {
  struct Case {
    const char* saved;
    int page;
    std::vector<int> turned;
  };
  for (const Case& c : {Case{"[1, [1, 1], [0]]", 2, {1}}, Case{"[4, [1, 1], [0]]", 1, {}}, Case{"[1, [1], [0]]", 1, {}}}) {
    SCOPED_TRACE(c.saved);
    Boot();
    Seed(c.saved);
    Open();
    EXPECT_EQ(search().page(), c.page);
    EXPECT_EQ(room().pages_done, c.turned);
  }
}

TEST_F(ZoomSearchTest, FindsOutsideTheSearchAreRefused) {
  Open(false);
  EXPECT_FALSE(search().Find(1)) << "not opened for play";
  cmn().flags().SetEventDone("opn_ksbox");
  EXPECT_FALSE(search().Find(3)) << "no such item on the page";
  EXPECT_FALSE(search().Find(0));
  EXPECT_EQ(search().in_flight(), 0);
  EXPECT_EQ(state(), engine::Json::parse("[1, [0, 0], [0]]"));
  // A search whose record the chapter does not hold finds, draws and checks nothing.
  game::ZoomSearch none(room().runtime(), {.record = "win_nosuch", .pages = {2}, .item = [](int, int) { return std::string("spr_ks_find_1_1"); }});
  EXPECT_EQ(none.page(), 0);
  EXPECT_FALSE(none.Find(1));
  none.Draw();
  none.Check();
  EXPECT_TRUE(input("spr_ks_find_1_1"));
}

TEST_F(ZoomSearchTest, SearchesThatCannotWorkAreRefused) {
  game::Runtime& rt = room().runtime();
  auto item = [](int, int) { return std::string("spr_x"); };
  EXPECT_THROW(game::ZoomSearch(rt, {.record = "", .pages = {1}, .item = item}), std::invalid_argument);
  EXPECT_THROW(game::ZoomSearch(rt, {.record = "win_x", .pages = {1}}), std::invalid_argument);
  EXPECT_THROW(game::ZoomSearch(rt, {.record = "win_x", .pages = {}, .item = item}), std::invalid_argument);
  EXPECT_THROW(game::ZoomSearch(rt, {.record = "win_x", .pages = {2, 0}, .item = item}), std::invalid_argument);
}

}  // namespace
}  // namespace zoom_search_test
