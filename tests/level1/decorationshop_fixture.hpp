#pragma once
// Chapter 1 in the courtyard just before the decoration shop: a stored profile with every event
// before the shop's win done, and helpers to play the shop's scene by clicks and drags.
#include <map>
#include <string>
#include <vector>

#include "chapter1_fixture.hpp"
#include "engine/media.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/content/chapter1/ho_decorationshop/ho_decorationshop.hpp"
#include "game/widgets/interface.hpp"

namespace shoptest {

using game::HoDecorationshop;

struct Shop : level1test::Chapter1 {
  explicit Shop(harness::HarnessOptions opts = {}) : level1test::Chapter1(std::move(opts)) {}
  static std::map<std::string, engine::Json> BeforeTheShop() { return DoneBefore("win_decorationshop"); }
  // A profile (advanced mode: no tutorials) stored in the courtyard; `shop` is the scene's record.
  void start(const engine::Json& shop = engine::Json(), const std::string& room = "rm_courtyard") {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    auto all = BeforeTheShop();
    if (!shop.is_null()) all["win_decorationshop"] = shop;
    store_events(all, room);
    enter_chapter();
  }
  void reload() {
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.2);
    enter_chapter();
  }
  void enter_shop() {
    ASSERT_TRUE(h->click(HoDecorationshop::kHostGate));
    h->advance(1.5);
    ASSERT_EQ(room_on_screen(), HoDecorationshop::kName);
  }
  void leave_shop() {
    ASSERT_TRUE(h->click(HoDecorationshop::kGate));
    h->advance(1.5);
    ASSERT_EQ(room_on_screen(), "rm_courtyard");
  }

  HoDecorationshop& shop() { return *E().modules().get<HoDecorationshop>(HoDecorationshop::kName); }
  bool input_flag(const std::string& o) { return exists(o) && E().scene().get_prop(o, "input") == true; }
  double num(const std::string& o, const char* p) { return exists(o) ? E().scene().get_prop(o, p).get<double>() : -1; }
  engine::Point at(const std::string& o) { return {num(o, "x"), num(o, "y")}; }
  engine::Json& record(const std::string& type = "std") { return h->vy_global()["progress"][type]["win_decorationshop"]; }
  int stage(const std::string& type = "std") { return record(type)["stage"].value("current", 0); }
  int task_countdown() { return E().modules().get<game::InterfaceImpl>("interface_impl")->panels().taskpanel_countdown; }
  std::string note() { return services().texts().GetCurrentNote(); }

  // Clicks an item and lets its find and piece flights end.
  void find(const std::string& item, double wait = 1.5) {
    ASSERT_TRUE(takes_input(HoDecorationshop::Item(item))) << item;
    ASSERT_TRUE(h->click(HoDecorationshop::Item(item))) << item;
    h->advance(wait);
  }
  void find_all_items() {
    for (const char* item : HoDecorationshop::kListOrder) find(item);
    h->advance(2);  // the stage turn: the layer's fade, the panel change and the lock's timer
  }
  // Drags pair n onto its own light and lets the glide and the panel's flight end.
  void set_pair(int n, double wait = 1.5) {
    ASSERT_TRUE(takes_input(HoDecorationshop::Pair(n))) << n;
    ASSERT_TRUE(h->drag(HoDecorationshop::Pair(n), HoDecorationshop::Light(n))) << n;
    h->advance(wait);
  }
  void close_win_dialog() {
    ASSERT_TRUE(h->click("obj_int_dialog_ho_get"));
    h->advance(1.5);
  }
  // A record at a given stage with the given items found and pairs set, as a save holds it.
  static engine::Json Record(int stage, const std::vector<int>& items, const std::vector<int>& pairs) {
    engine::Json state = engine::Json::array(), complete = engine::Json::array(), found = engine::Json::array();
    for (int n = 1; n <= HoDecorationshop::kItems; ++n) state.push_back(0);
    for (int n = 1; n <= HoDecorationshop::kPairs; ++n) complete.push_back(0);
    for (int n : items) {
      state[n - 1] = 1;
      const std::string item = HoDecorationshop::kItemNames[n - 1];
      found.push_back({{"item", "itm_decorationshop_" + item}, {"object", HoDecorationshop::Item(item)}});
    }
    for (int n : pairs) {
      complete[n - 1] = 1;
      found.push_back({{"task", "pairs"}, {"object", HoDecorationshop::PairTask(n)}});
    }
    return {{"done", 0}, {"start", 1}, {"stage", {{"current", stage}, {"last", 3}}}, {"state", state},
            {"complete", complete}, {"found", found}, {"unmark", engine::Json::object()}};
  }
};

}  // namespace shoptest
