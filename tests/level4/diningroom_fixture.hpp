#pragma once
// The dining room continued from a save: the events given done, the room as the saved room.
#include <map>
#include <string>

#include "game/content/chapter4/rm_diningroom/rm_diningroom.hpp"
#include "game/widgets/interface.hpp"
#include "level4/chapter4_fixture.hpp"

namespace diningroomtest {

using chaptertest::kDone;
using game::RmDiningroom;

struct Room : level4test::Chapter4 {
  using Events = std::map<std::string, engine::Json>;
  // Every event of the quest order before `event` done, `more` on top, continued in the room.
  void start_before(const std::string& event, Events more = {}) {
    continue_in(Upto(event, std::move(more)), RmDiningroom::kName);
    ASSERT_EQ(room_on_screen(), RmDiningroom::kName);
  }
  RmDiningroom& room() { return *E().modules().get<RmDiningroom>(RmDiningroom::kName); }
  // The take as the item's click calls it.
  void take(const std::string& call) {
    E().run_text_call(std::string(RmDiningroom::kName) + "." + call);
    advance(1.5);
  }
  engine::Json prop(const std::string& o, const char* p) { return E().scene().get_prop(o, p); }
  double num(const std::string& o, const char* p) { return exists(o) ? prop(o, p).get<double>() : -1e9; }
  std::string text(const std::string& o) { return prop(o, "text").get<std::string>(); }
  bool interface_input() { return prop(game::Interface::kOriginHub, "input") == true; }
  engine::Json flags() { return h->get("/progress/ext/win_armchair/state"); }
  // What a player sees of the room and its zooms; the zoom frame, which stays with the zoom it
  // last framed, is left out.
  RoomLook room_look() {
    RoomLook l = look_of(RmDiningroom::kName, {RmDiningroom::kName, RmDiningroom::kArmchair,
                                               RmDiningroom::kFloorlamp, RmDiningroom::kShelves});
    std::erase_if(l.objects, [](const auto& o) { return o.first.find("_int_frame_subroom") != std::string::npos; });
    return l;
  }
  // The search's six finds, `gap` seconds apart.
  void find_all(double gap) {
    for (int i = 1; i <= RmDiningroom::kItems; ++i) {
      ASSERT_TRUE(click(RmDiningroom::Item(i))) << "item " << i;
      advance(gap);
    }
  }
};

}  // namespace diningroomtest
