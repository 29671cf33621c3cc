/*
 * Rebuilds the figurine slots from the saved list at each opening, then answers hovers from the
 * flags gathered there. The saved list is written as well as read: a figurine's first-appearance
 * mark is cleared in the same pass that starts its effect, so a later opening finds it already
 * seen. Beside this runs the villain's loop, in which the timer's end starts an idle and the
 * idle's end sets the timer again. The loop stops when either scene object is missing.
 */
#include "game/content/menu/rm_collectable/rm_collectable.hpp"

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/services/interface_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

using engine::Json;

RmCollectable::RmCollectable(Runtime& rt)
    : BonusRoomFrame(rt, {.room = kName, .ambience = kAmbience, .exit_focus = kExitFocus, .bonus_widget_off = false}) {
  expose("AreaEnter", &RmCollectable::AreaEnter, {.names = {"num", "inout"}, .required = 2});
}

void RmCollectable::RoomInit() {
  rm_collectable_state.fill(0);
  idle_started_ = false;
}

void RmCollectable::RoomPreOpen() {
  auto& E = eng();
  auto& scene = E.scene();
  rm_collectable_state.fill(0);
  bool appeared = false;
  Json& vy = saved().root();
  auto list = vy.is_object() ? vy.find("collectable") : vy.end();
  if (vy.is_object() && list != vy.end() && list->is_array()) {
    for (Json& rec : *list) {
      // The range check keeps the number a valid index into the 13-entry flag array, where entry 0
      // stays unused.
      const auto num = rec.is_object() ? engine::to_int(rec.value("num", Json()), 1, kFigurines) : std::nullopt;
      if (!num) {
        // A damaged entry names no slot; it is left in the list as it is.
        E.log().debug("rm_collectable: the saved collectable " + rec.dump() + " is not a figurine 1 to 12; skipped");
        continue;
      }
      rm_collectable_state[static_cast<std::size_t>(*num)] = 1;
      const Json first = rec.value("first_appearance", Json(false));
      // True or a nonzero number marks a new figurine; a missing mark or one of another type, such
      // as a string, counts as already seen.
      if (!(first.is_boolean() ? first.get<bool>() : first.is_number() && first.get<double>() != 0)) continue;
      rec["first_appearance"] = false;
      if (scene.exists(Effect(*num))) {
        scene.set_prop(Effect(*num), "active", true);
        E.particles().play(Effect(*num));
      }
      appeared = true;
    }
  }
  // Played once after the loop, so three new figurines still give a single sound.
  if (appeared) cmn().PlayAudio("snd", kAppears);
  for (int n = 1; n <= kFigurines; ++n) {
    const std::string fig = Figurine(n);
    if (!scene.exists(fig)) continue;
    if (rm_collectable_state[static_cast<std::size_t>(n)] == 1) {
      scene.set_prop(fig, "alpha", 1);
      const std::string func = scene.get_prop(fig, "frame_func").get<std::string>();
      E.anim().play_frames(fig, func, true);
    } else {
      scene.set_prop(fig, "alpha", 0);
      E.anim().stop_prop(fig, engine::Prop::Frame);
    }
  }
  // RoomPreOpen runs at every opening, but the loop keeps itself going; without this flag a second
  // opening would start another pause on the same timer.
  if (!idle_started_) {
    idle_started_ = true;
    StartPause();
  }
}

void RmCollectable::StartPause() {
  auto& E = eng();
  if (!E.scene().exists(kVillainTimer)) {
    E.log().debug("rm_collectable: no villain timer; the villain stays still");
    return;
  }
  E.timers().set_duration(kVillainTimer, random().Int(kPauseMin, kPauseMax));
  // The callback holds the engine and looks the room up by name when it fires, so it does nothing
  // if the module is no longer there.
  engine::Engine* e = &E;
  E.timers().set_on_end(kVillainTimer, [e] {
    if (auto* room = e->modules().get<RmCollectable>(kName)) room->PlayIdle();
  });
  E.timers().start(kVillainTimer);
}

void RmCollectable::PlayIdle() {
  auto& E = eng();
  if (!E.scene().exists(kVillain)) {
    E.log().debug("rm_collectable: no villain animation; the villain stays still");
    return;
  }
  E.scene().set_prop(kVillain, "frame_func", kIdles[random().Chance(0.5) ? 1 : 0]);
  engine::Engine* e = &E;
  E.anim().play_frames(kVillain, E.scene().get_prop(kVillain, "frame_func").get<std::string>(), false, [e] {
    if (auto* room = e->modules().get<RmCollectable>(kName)) room->StartPause();
  });
}

void RmCollectable::AreaEnter(int num, int inout) {
  auto& E = eng();
  if (num < 1 || num > kFigurines) {
    E.log().debug("rm_collectable.AreaEnter: no slot " + std::to_string(num) + " (1 to 12)");
    return;
  }
  const bool found = rm_collectable_state[static_cast<std::size_t>(num)] == 1;
  auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl);
  if (inout != 0) {
    E.cursors().set(CURSOR_QUESTION);
    const std::string title = "qe_col_" + std::to_string(num);
    if (impl)
      impl->PopupAchievementShow(Json::array({{{"str_1", title}, {"str_2", found ? title + "_text" : ""},
                                               {"color_r_1", 1}, {"color_g_1", 1}, {"color_b_1", 1},
                                               {"color_r_2", 1}, {"color_g_2", 1}, {"color_b_2", 1}}}));
  } else {
    if (impl) impl->PopupAchievementHide();
    E.cursors().set(CURSOR_DEFAULT);
  }
  if (!impl) E.log().debug("rm_collectable: interface_impl is not loaded; no popup");
  // A found figurine has no glow to light, so only the popup and cursor change for it.
  if (found || !E.scene().exists(Glow(num))) return;
  // Fading from the present alpha avoids a jump when the hover ends early: left at 0.5, the glow
  // goes from 0.5 to 0 over the full 1.2 seconds.
  const double a = E.scene().get_prop(Glow(num), "alpha").get<double>();
  E.anim().animate(Glow(num), engine::Prop::Alpha, {{0, a}, {kGlowFade, inout != 0 ? kGlow : 0}});
}

}  // namespace game
