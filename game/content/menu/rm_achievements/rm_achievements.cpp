/*
 * Draws the achievement wall from the saved records and reacts to the pointer. Record finds a
 * slot's saved entry, and IsEarned compares its count with its target; the drawing, the first-view
 * effects and state_ all rest on that result. On opening, RoomPreOpen resets the pictures and
 * calls Draw, then RoomOpen marks new achievements as seen and starts the glows. Hovering
 * interrupts a glow's pulse, and IdleGlows takes it up again when the fade back to 0 ends.
 */
#include "game/content/menu/rm_achievements/rm_achievements.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/services.hpp"
#include "game/services/int_bonus.hpp"
#include "game/services/interface_impl.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

using engine::Json;

// The position fixes the display number, and the text is the key of the saved record and part of
// the popup's text ids. Slot 12, for example, is entry 11, "one_ho_less_one_min". Moving an entry
// would attach another record to the same picture and upset the numbers in kGroups.
const std::array<const char*, RmAchievements::kSlots> RmAchievements::kIds = {
    "one_ho_without_hint",   "three_ho_without_hint", "five_ho_without_hint",   "ten_ho_without_hint",
    "all_ho_without_hint",   "three_ho_three_min",    "five_ho_three_min",      "ten_ho_three_min",
    "three_item_ho",         "five_item_ho",          "ten_item_ho",            "one_ho_less_one_min",
    "one_ho_more_ten_min",   "one_mg_without_skip",   "three_mg_without_skip",  "seven_mg_without_skip",
    "fifteen_mg_without_skip", "all_mg_without_skip", "one_mg_less_one_min",    "collector",
    "collector2",            "collect_200_flowers"};

// Members must run from the lowest tier to the highest, since Draw searches from the back and
// falls back to the front. Slots 12, 13 and 19 to 22 belong to no group.
const std::vector<std::vector<int>> RmAchievements::kGroups = {
    {1, 2, 3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {14, 15, 16, 17, 18}};

namespace {
bool InGroup(int n) {
  for (const auto& g : RmAchievements::kGroups)
    if (std::find(g.begin(), g.end(), n) != g.end()) return true;
  return false;
}

// Objects the scene lacks are passed over silently, so the loops below can address a full set of
// names for each slot.
void SetIfThere(engine::Scene& scene, const std::string& object, const Json& props) {
  if (scene.exists(object)) scene.set_many({{object, props}});
}
}  // namespace

RmAchievements::RmAchievements(Runtime& rt)
    : BonusRoomFrame(rt, {.room = kName, .ambience = kAmbience, .exit_focus = kExitFocus, .stops_ambience_on_leave = false}) {
  expose("AreaEnter", &RmAchievements::AreaEnter, {.names = {"num", "inout"}, .required = 2});
  expose("StarAreaEnter", &RmAchievements::StarAreaEnter, {.names = {"num", "inout"}, .required = 2});
  expose("in_rm_acievements", [this](const engine::Args&) { return Json(in_rm_acievements); });
  expose("SetInRmAcievements", &RmAchievements::SetInRmAcievements, {.names = {"on"}, .required = 1});
}

void RmAchievements::RoomInit() {
  in_rm_acievements = false;
  state_.fill(0);
  if (ctx().game) ctx().game->rm_achievements_array.assign(kIds.begin(), kIds.end());
}

// Guards the operations that other modules can call: num - 1 is later used as an index into kIds,
// so 0 or 23 must be turned away here.
bool RmAchievements::CheckSlot(const char* op, int num) {
  if (num >= 1 && num <= kSlots) return true;
  eng().log().debug(std::string("rm_achievements.") + op + ": no slot " + std::to_string(num) + " (1 to 22)");
  return false;
}

// Returns a pointer into the live saved tree, which lets RoomOpen write through it. Lookups use
// find, so a missing record yields null and is not created. The caller must pass n from 1 to
// kSlots.
Json* RmAchievements::Record(int n) {
  Json& vy = saved().root();
  if (!vy.is_object()) return nullptr;
  auto all = vy.find("achiev");
  if (all == vy.end() || !all->is_object()) return nullptr;
  auto rec = all->find(kIds[static_cast<std::size_t>(n - 1)]);
  return rec != all->end() && rec->is_object() ? &*rec : nullptr;
}

bool RmAchievements::IsEarned(int n) {
  const Json* rec = Record(n);
  if (!rec) return false;
  const auto count = engine::to_int(rec->value("count", Json()));
  const auto target = engine::to_int(rec->value("target", Json()));
  // count and target are tested for holding a number, not for being non-zero. A count of 5 with a
  // target of 5 is earned, 4 of 5 is not, and a record where either cannot be read is not.
  return count && target && *count >= *target;
}

void RmAchievements::RoomPreOpen() {
  auto& E = eng();
  auto& scene = E.scene();
  const double* x = E.display().wide_screen() ? kPanelWide : kPanelNarrow;
  for (int k = 1; k <= 2; ++k) {
    // Panels are numbered from 1 and the arrays from 0: panel 2 takes x 1195 on a wide screen and
    // 1024 otherwise.
    SetIfThere(scene, Panel(k), {{"x", x[k - 1]}});
    SetIfThere(scene, PanelText(k), {{"text", std::to_string(IntBonus::Pair(E, "bonus_count_current", k))}});
  }
  state_.fill(0);
  for (int n = 1; n <= kSlots; ++n) {
    // A pulse left from an earlier visit is stopped first, or it would overwrite the alpha set
    // below. IdleGlows also relies on that 0, as it skips glows that are lit.
    if (scene.exists(Glow(n))) E.anim().stop_prop(Glow(n), engine::Prop::Alpha);
    SetIfThere(scene, Earned(n), {{"alpha", 0}});
    SetIfThere(scene, Glow(n), {{"alpha", 0}});
  }
  Draw();
}

void RmAchievements::Draw() {
  auto& scene = eng().scene();
  // Finds the highest earned tier, or the first one if none is earned. With 1 and 3 earned in the
  // group 1 to 5, slot 3 is shown. The other members lose their input too, so a hidden slot does
  // not answer the pointer.
  for (const auto& group : kGroups) {
    int shown = group.front();
    for (auto it = group.rbegin(); it != group.rend(); ++it)
      if (IsEarned(*it)) {
        shown = *it;
        break;
      }
    for (int n : group) SetIfThere(scene, Slot(n), {{"alpha", n == shown ? 1 : 0}, {"input", n == shown}});
  }
  for (int n = 1; n <= kSlots; ++n) {
    const bool earned = IsEarned(n);
    state_[static_cast<std::size_t>(n)] = earned ? 1 : 0;
    SetIfThere(scene, Earned(n), {{"alpha", earned ? 1 : 0}});
    SetIfThere(scene, InGroup(n) ? Star(n) : Shadow(n), {{"alpha", earned ? 1 : 0}});
  }
}

void RmAchievements::RoomOpen() {
  auto& E = eng();
  bool appeared = false;
  for (int n = 1; n <= kSlots; ++n) {
    Json* rec = Record(n);
    // Missing, unearned and already seen records are skipped; an unreadable "seen" counts as 0.
    // The loop covers tiers that Draw keeps hidden as well, so several members of one group can be
    // marked in the same visit.
    if (!rec || !IsEarned(n) || engine::to_int(rec->value("seen", Json())).value_or(0) == 1) continue;
    (*rec)["seen"] = 1;
    appeared = true;
    if (E.scene().exists(Effect(n))) {
      E.scene().set_prop(Effect(n), "active", true);
      E.particles().play(Effect(n));
    }
  }
  // Played once after the loop, however many achievements are new.
  if (appeared) cmn().PlayAudio("snd", kAppears);
  IdleGlows();
}

void RmAchievements::IdleGlows() {
  auto& E = eng();
  auto& scene = E.scene();
  for (int n = 1; n <= kSlots; ++n) {
    const std::string glow = Glow(n);
    // A glow that is not at 0 is either in mid-pulse or held lit by a hover, and is left alone.
    // This makes the method fit to be called again after a hover fade.
    if (!scene.exists(glow) || scene.get_prop(glow, "alpha").get<double>() != 0) continue;
    E.anim().stop_prop(glow, engine::Prop::Alpha);
    const double d = 1.5 + random().Real(0.0, 1.0);
    // Pairs of time and alpha. With d = 2 the glow reaches kIdleGlow at 1, holds it until 2, fades
    // out by 3 and rests until 3.6. The random part of d gives the slots different lengths, so
    // they do not pulse in step.
    E.anim().animate(glow, engine::Prop::Alpha, {{0, 0}, {d / 2, kIdleGlow}, {d, kIdleGlow}, {1.5 * d, 0}, {1.8 * d, 0}},
                     true);
  }
}

void RmAchievements::Popup(int num, int inout) {
  auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl);
  if (!impl) {
    eng().log().debug("rm_achievements: interface_impl is not loaded; no popup");
    return;
  }
  if (inout == 0) {
    impl->PopupAchievementHide();
    return;
  }
  // Slot 20 gives the text ids "qe_ach_collector" and "qe_ach_collector_text". num must already
  // have passed CheckSlot.
  const std::string id = kIds[static_cast<std::size_t>(num - 1)];
  impl->PopupAchievementShow(Json::array({{{"str_1", "qe_ach_" + id}, {"str_2", "qe_ach_" + id + "_text"},
                                           {"color_r_1", 1}, {"color_g_1", 1}, {"color_b_1", 1},
                                           {"color_r_2", 1}, {"color_g_2", 1}, {"color_b_2", 1}}}));
}

void RmAchievements::AreaEnter(int num, int inout) {
  if (!CheckSlot("AreaEnter", num)) return;
  Popup(num, inout);
  // Comes after the popup on purpose of order: an earned slot still shows its text but gets no
  // hover glow.
  if (state_[static_cast<std::size_t>(num)] == 1) return;
  auto& E = eng();
  const std::string glow = Glow(num);
  if (!E.scene().exists(glow)) return;
  E.anim().stop_prop(glow, engine::Prop::Alpha);
  // Read after the pulse has stopped, so the fade starts from the present brightness and does not
  // jump. A glow caught at 0.35 goes from there to 0.7 on entering, or to 0 on leaving. When the
  // fade ends, IdleGlows skips the lit glow at 0.7 but restarts the one at 0.
  const double a = E.scene().get_prop(glow, "alpha").get<double>();
  E.anim().animate(glow, engine::Prop::Alpha, {{0, a}, {kHoverFade, inout != 0 ? kHoverGlow : 0}}, false,
                   [this] { IdleGlows(); });
}

void RmAchievements::StarAreaEnter(int num, int inout) {
  if (CheckSlot("StarAreaEnter", num)) Popup(num, inout);
}

}  // namespace game
