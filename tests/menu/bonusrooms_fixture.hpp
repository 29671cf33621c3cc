#pragma once
// The achievements, collectables and picture-puzzle rooms entered from chapter 1's courtyard (a
// stored game just after the courtyard's first entry) or from the menu level.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/input_lock.hpp"
#include "game/content/menu/rm_achievements/rm_achievements.hpp"
#include "game/content/menu/rm_collectable/rm_collectable.hpp"
#include "game/content/menu/rm_collectable2/rm_collectable2.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "game/core/room.hpp"
#include "harness/harness.hpp"
#include "level1/chapter1_fixture.hpp"

namespace bonusrooms {

// The widgets a bonus room takes the input of, and the five it fades out.
inline const char* const kInputWidgets[] = {
    game::widget::InterfaceWidget_Achiev,  game::widget::InterfaceWidget_Bonus,   game::widget::InterfaceWidget_Inventory,
    game::widget::InterfaceWidget_BtnHint, game::widget::InterfaceWidget_BtnGuide, game::widget::InterfaceWidget_BtnMap,
    game::widget::InterfaceWidget_BtnMenu};
inline const char* const kFadedWidgets[] = {game::widget::InterfaceWidget_Inventory, game::widget::InterfaceWidget_BtnHint,
                                            game::widget::InterfaceWidget_BtnGuide, game::widget::InterfaceWidget_BtnMap,
                                            game::widget::InterfaceWidget_BtnMenu};

struct BonusRooms : level1test::Chapter1 {
  BonusRooms() : Chapter1(Options()) {}
  static harness::HarnessOptions Options() {
    harness::HarnessOptions o;
    o.before_boot = [](engine::Engine& e) { e.phone().set_consent(true); };
    return o;
  }

  // A stored game in the courtyard; `seed` writes the bonus data into the saved state first.
  void start_in_courtyard(const std::function<void(engine::Json&)>& seed = {}) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;
    if (seed) seed(h->vy_global());
    store_events(DoneBefore("get_cheesefigurine"), "rm_courtyard");
    enter_chapter();
    h->advance(0.5);
    ASSERT_EQ(room_on_screen(), "rm_courtyard");
  }
  // The menu level (its room list holds the three rooms), back from a chapter.
  void start_in_menu(const std::function<void(engine::Json&)>& seed = {}) {
    h->add_fresh_profile();
    if (seed) seed(h->vy_global());
    ASSERT_TRUE(E().profiles().save());
    ASSERT_TRUE(h->start_level("menu", "game"));
    h->advance(1.5);
  }

  // Entries as the chapter's notice panels and map buttons make them.
  void enter(const std::string& module, const std::string& op, const engine::Args& args = {}) {
    ASSERT_TRUE(E().modules().call(module, op, args));
    h->advance(1.5);
  }
  void enter_room(const std::string& room) {
    if (room == "rm_achievements") enter("int_map_impl", "GotoAchievements");
    else if (room == "rm_collectable") enter("int_achiev", "GotoCollectable");
    else enter("int_map_impl", "GotoCollectable", {3});
  }
  // Into a room from the menu level by the extras room's buttons.
  void enter_from_extras(const std::string& room) {
    if (room_on_screen() != "rm_extra") {
      common().GotoRoom("rm_extra");
      h->advance(1.5);
    }
    const char* button = room == "rm_achievements" ? "AchDown" : room == "rm_collectable" ? "BonusroomDown" : "BonusroomDown2";
    ASSERT_TRUE(E().modules().call("rm_extra", button));
    h->advance(1.5);
  }

  game::CommonImpl& services() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  game::RmAchievements& achievements() { return *E().modules().get<game::RmAchievements>("rm_achievements"); }
  game::RmCollectable& collectables() { return *E().modules().get<game::RmCollectable>("rm_collectable"); }
  game::RmCollectable2& puzzle() { return *E().modules().get<game::RmCollectable2>("rm_collectable2"); }

  engine::Json prop(const std::string& object, const std::string& p) { return E().scene().get_prop(object, p); }
  double alpha(const std::string& object) { return prop(object, "alpha").get<double>(); }
  bool input(const std::string& object) { return prop(object, "input").get<bool>(); }
  // The widget's root object (its input and its alpha).
  std::string widget_root(const char* id) { return ui().WidgetName(id); }
  // Copies of the sound playing on the effects channel now (an effect lasts 1 s).
  int effects(const std::string& path) {
    int n = 0;
    for (const auto& p : E().sound().playing(engine::Channel::Effects)) n += p.path == path ? 1 : 0;
    return n;
  }
};

}  // namespace bonusrooms
