/*
 * Turns one press of the phone's back key into a single step back. AndroidBackPressed runs through
 * a fixed order of checks and ends at the first one that answers; RoomBack decides for the room on
 * screen when nothing lies over it. The order matters: a window or a subroom has to take the press
 * before the room under it is left.
 */
#include "game/services/back_button.hpp"

#include <algorithm>

#include "engine/profiles.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_window.hpp"
#include "game/core/messages.hpp"
#include "game/core/module_names.hpp"
#include "game/core/room.hpp"

namespace game {

namespace {
// No answer, or an answer that is not a boolean, counts as no, so the press then goes on to the
// next check.
bool answered_true(const std::optional<engine::Json>& v) { return v && v->is_boolean() && v->get<bool>(); }
}  // namespace

BackButton::BackButton(CommonImpl& owner) : ServiceComponent(owner) {
  expose("AndroidBackPressed", &BackButton::AndroidBackPressed);
  expose("FindIndexAndroid", [](const engine::Args& a) {
    std::vector<std::string> list;
    // Only the strings are kept, so positions count strings alone; a first argument that is no
    // list gives an empty list and the answer 0.
    if (!a.empty() && a[0].is_array())
      for (const auto& v : a[0])
        if (v.is_string()) list.push_back(v.get<std::string>());
    const std::string text = a.size() > 1 && a[1].is_string() ? a[1].get<std::string>() : std::string();
    return engine::Json(FindIndexAndroid(list, text));
  });
  expose("EnableAndroidBackButton", &BackButton::EnableAndroidBackButton, {.names = {"on"}, .required = 1});
}

void BackButton::AndroidBackPressed() {
  auto& E = eng();
  if (!enabled_) {
    E.log().debug("AndroidBackPressed: the back button is switched off");
    return;
  }
  if (E.profiles().current() == engine::Profiles::kNoProfiles) return;
  // The intro goes on only from the consent's accept: the key must not close that window.
  if (const auto* rooms = module<Room>(module_name::kRoom); rooms && rooms->GetCurrent() == module_name::kRmIntro) {
    E.log().debug("AndroidBackPressed: nothing to do in the intro");
    return;
  }

  auto& scene = E.scene();
  // Freeing the lock does not use up the press: the checks below still run.
  if (const engine::ObjectId lock = scene.find(kLayoutLock); lock != engine::kNoObject && scene.get(lock)->input)
    scene.set_prop(kLayoutLock, "input", false);

  // A true answer ends the press here, so neither the subroom nor the room reacts to it as well.
  if (answered_true(E.modules().call(IntWindow::kObject, "GetIntShown"))) return;

  Common& c = common();
  if (c.GetCurrentSubRoom()) {
    c.CloseSubRoom();
    return;
  }
  const auto* rooms = module<Room>(module_name::kRoom);
  // The room module may be absent; the name is then empty and the press does nothing.
  const std::string room = rooms ? rooms->GetCurrent() : std::string();
  if (room.empty()) return;
  RoomBack(room);
}

void BackButton::RoomBack(const std::string& room) {
  auto& E = eng();
  Common& c = common();
  if (room == "rm_achievements" || room == "rm_collectable" || room == "rm_collectable2" || room == "rm_secretroom") {
    // A bonus room's Exit restores what its entry took (the chapter's widgets, input and lock,
    // the progress type); only a room that offers none is left by a plain switch.
    if (E.modules().has_op(room, "Exit")) E.modules().call(room, "Exit");
    else c.GotoRoom(c.GetCurrentRoom().value_or("rm_extra"));
  } else if (room == "rm_credits") {
    E.modules().call(module_name::kRmCredits, "Exit");
  } else if (room == "rm_extra" || room == "rm_sequel") {
    c.GotoRoom(module_name::kRmMenu);
  } else if (room == module_name::kRmMenu) {
    const auto open = E.modules().call(module_name::kRmMenu, "sub_menu_active");
    // An open gear submenu takes the press first; MenuQuit is reached only when it is closed.
    if (answered_true(open)) E.modules().call(module_name::kRmMenu, "closeGearSubMenu");
    else c.MenuQuit();
  } else if ((ctx().game && FindIndexAndroid(ctx().game->room_names, room) > 0) || Common::PrefixOf(room) == "mg" ||
             Common::PrefixOf(room) == "ho") {
    // Sent on the bus as the menu button's click message, so whatever handles that click also
    // answers the key.
    E.bus().send(msg::Event_ButtonMenu_Click, engine::Json::object());
  } else {
    E.log().debug("AndroidBackPressed: nothing to do in " + room);
  }
}

int BackButton::FindIndexAndroid(const std::vector<std::string>& list, const std::string& text) {
  const auto it = std::find(list.begin(), list.end(), text);
  // Counted from 1 so that 0 can mean absent, which RoomBack relies on with its test for more than
  // 0. For "b" in {"a", "b"} the distance is 1 and the result 2; of duplicates the first counts.
  return it == list.end() ? 0 : static_cast<int>(it - list.begin()) + 1;
}

}  // namespace game
