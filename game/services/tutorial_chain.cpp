/*
 * Turns the answer to a tutorial box into saved marks and, where one is due, the next box.
 * Tutorial_Click takes the current tutorial's name from the Texts record, marks it done, then
 * passes control by button to Decline, Some, FollowUp or straight to the tutor_2 box. FollowUp
 * picks the next step from the answered name, testing event flags and saved bonus lists before it
 * shows most boxes. Decline and Some also mark tutorials that were not on screen.
 */
#include "game/services/tutorial_chain.hpp"

#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/saved_state.hpp"

namespace game {

using engine::Json;

namespace {
constexpr const char* kAchievPanels = "int_achiev";
constexpr const char* kMapButtonLook = "int_button_map_impl";
constexpr const char* kInventory = "int_inventory";
constexpr int kAchievPanelCount = 3;
// A notice panel is out while its x is greater than this.
constexpr double kPanelOutX = -182;

// The result is a list holding one object: Arrow(270, 160, -2.5) gives pos_x 270, pos_y 160 and
// ang -2.5 in its only entry.
Json Arrow(double x, double y, double angle) { return Json::array({{{"pos_x", x}, {"pos_y", y}, {"ang", angle}}}); }

// No answer from a module counts as false, and so does a string or a null value. Numbers count
// unless they are 0, so an answer of 1 and an answer of true mean the same.
bool Truthy(const std::optional<Json>& v) {
  if (!v) return false;
  if (v->is_boolean()) return v->get<bool>();
  return v->is_number() && v->get<double>() != 0;
}

bool IsAchievementTutorial(const std::string& t) {
  return t == "tutor_11" || t == "tutor_21" || t == "tutor_25" || t == "tutor_28";
}

// The first entry (index 1) of a saved list of flags is not 1.
bool FirstNotTaken(const Json& vy, const char* field) {
  // Absent or malformed data reads as not taken, so a save without the field does not hold back
  // the tutorial. The lists [0, 1] and [] give true, [1, 0] gives false.
  if (!vy.is_object()) return true;
  auto it = vy.find(field);
  if (it == vy.end() || !it->is_array() || it->empty()) return true;
  return engine::to_int((*it)[0]) != 1;
}
}  // namespace

TutorialChain::TutorialChain(CommonImpl& owner) : ServiceComponent(owner) {
  expose("Tutorial_Click", &TutorialChain::Tutorial_Click, {.names = {"button_id"}, .required = 1});
}

void TutorialChain::Tutorial_Click(const std::string& button_id) {
  // A copy, not a reference: the steps below still need the answered name after another tutorial
  // has been shown.
  const std::string current = texts().tutorial.current;
  auto& scene = eng().scene();
  const std::string blocker = "obj_tutorial_" + current;
  if (!current.empty() && scene.exists(blocker)) scene.set_prop(blocker, "input", false);
  MarkDone(current);

  // "ok" and "empty" have no branch of their own and end in FollowUp. An empty current name marks
  // nothing above, yet "no" still declines the whole chapter.
  if (button_id == "no" || button_id == "skip") Decline(current);
  else if (button_id == "some") Some();
  else if (button_id == "yes") Show("tutor_2", 450, 200, Arrow(270, 160, -2.5));
  else FollowUp(current);
}

void TutorialChain::MarkDone(const std::string& tutorial) {
  if (tutorial.empty()) return;
  SavedState s = saved();
  if (Json* rec = s.event(s.currentprogress(), tutorial)) (*rec)["done"] = 1;
}

void TutorialChain::MarkRange(int from, int to) {
  for (int i = from; i <= to; ++i) MarkDone("tutor_" + std::to_string(i));
}

bool TutorialChain::Done(const std::string& event) { return flags().IsEventDone(event); }

void TutorialChain::Decline(const std::string& current) {
  SavedState s = saved();
  const std::string chapter = s.chapter(s.currentprogress());
  // Levels 2 to 4 mark just their own tutorials. Any other chapter takes the last branch, where
  // tutor_22 is added for level1 alone.
  if (chapter == "level2") {
    MarkRange(20, 21);
  } else if (chapter == "level3") {
    MarkRange(30, 31);
    MarkDone("tutor_25");
  } else if (chapter == "level4") {
    MarkRange(28, 28);
  } else {
    MarkRange(1, 17);
    if (chapter == "level1") MarkDone("tutor_22");
  }
  Json& vy = s.root();
  // Keys can be written only into an object; with any other root the marks below are skipped, but
  // the box still closes.
  if (vy.is_object()) {
    vy["lvl1_tutor_skip"] = true;
    Json& shown =
        s.record_for_write(vy["bonus_tutors_shown"], "bonus_tutors_shown", SavedState::fresh_bonus_tutors_shown);
    for (const char* k : {"ach", "coll", "bonus"}) shown[k] = 1;
  }
  Hide();
  if (IsAchievementTutorial(current)) ReleaseBusyAchievPanels();
  if (current == "tutor_4" || current == "tutor_9") RestoreInventory();
}

void TutorialChain::Some() {
  // Decline marks this whole range, while here 5, 6, 14 and 15 keep their state, so FollowUp can
  // still offer tutor_14 later.
  for (int i = 1; i <= 17; ++i)
    if (i != 5 && i != 6 && i != 14 && i != 15) MarkDone("tutor_" + std::to_string(i));
  SavedState s = saved();
  Json& vy = s.root();
  if (vy.is_object()) {
    Json& shown =
        s.record_for_write(vy["bonus_tutors_shown"], "bonus_tutors_shown", SavedState::fresh_bonus_tutors_shown);
    // The "coll" and "bonus" entries and lvl1_tutor_skip are left as they are, unlike in Decline.
    shown["ach"] = 1;
  }
  const std::string chapter = s.chapter(s.currentprogress());
  if (chapter == "level2") MarkDone("tutor_21");
  else if (chapter == "level3") MarkDone("tutor_25");
  else if (chapter == "level4") MarkDone("tutor_28");
  Hide();
}

void TutorialChain::FollowUp(const std::string& current) {
  const Json down = Arrow(0, 150, 3.14);
  if (current == "tutor_2") {
    Hide();
    if (common().IsInSubRoom()) return;
    // The two conditions need opposite states of clk_readnotebook, so at most one box follows;
    // when neither holds, the chain ends here.
    if (Done("clk_onhighwayfirst") && !Done("clk_readnotebook") && !Done("tutor_1"))
      Show("tutor_1", 300, 300, down);
    else if (Done("clk_readnotebook") && !Done("get_newbelt") && !Done("tutor_3"))
      Show("tutor_3", 270, 300, down);
  } else if (current == "tutor_4" || current == "tutor_5" || current == "tutor_8") {
    Hide();
    RestoreInventory();
  } else if (current == "tutor_6") {
    if (Done("tutor_7")) Hide();
    else Show("tutor_7", 600, 400, Arrow(280, 200, -2.6));
  } else if (current == "tutor_10") {
    Hide();
    // Without an answer from the map button this is false, and tutor_3 is then held back only by
    // its own two flags.
    const bool opening_map = Truthy(eng().modules().call(kMapButtonLook, "in_map"));
    if (!opening_map && !Done("get_newbelt") && !Done("tutor_3")) Show("tutor_3", 270, 300, down);
  } else if (current == "tutor_11") {
    Hide();
    ReleaseBusyAchievPanels();
  } else if (current == "tutor_13") {
    const bool wide = eng().display().wide_screen();
    auto& scene = eng().scene();
    // Both objects get their x before the box shows. The left one mirrors the box: -700 against
    // 700 on a wide screen, -512 against 512 otherwise.
    const double left = wide ? -700 : -512;
    const double right = wide ? 1107 : 936;
    if (scene.exists("obj_tutorial_tutor_12")) scene.set_prop("obj_tutorial_tutor_12", "x", left);
    if (scene.exists("obj_tutorial_tutor_12_1")) scene.set_prop("obj_tutorial_tutor_12_1", "x", right);
    Show("tutor_12", wide ? 700 : 512, 431, Arrow(320, 0, -1.57));
  } else if (current == "tutor_15") {
    Hide();
    // tutor_22 goes before tutor_14: if it shows, its own answer makes the morph offer; if it is
    // done or the first raven is taken, the offer comes at once.
    if (!Done("tutor_22") && FirstNotTaken(saved().root(), "bonus_ravens")) Show("tutor_22", 610, 150, down);
    else OfferMorphTutorial();
  } else if (current == "tutor_21" || current == "tutor_25" || current == "tutor_28") {
    Hide();
    ReleaseShownAchievPanels();
  } else if (current == "tutor_22") {
    Hide();
    OfferMorphTutorial();
  } else {
    Hide();
  }
}

void TutorialChain::OfferMorphTutorial() {
  if (!Done("tutor_14") && FirstNotTaken(saved().root(), "bonus")) Show("tutor_14", 265, 330, Arrow(0, 150, 3.14));
}

void TutorialChain::Show(const std::string& tutorial, double x, double y, const Json& arrow) {
  texts().TutorialShow(tutorial, true, x, y, arrow);
}

void TutorialChain::Hide() {
  if (Interface* ui = interface()) ui->tutorial().TutorialHide();
}

void TutorialChain::RestoreInventory() {
  Interface* ui = interface();
  if (!ui) return;
  // The saved setting has to be loaded first, because the GetAutohide answer below decides whether
  // the bar hides.
  ui->inventory().InventoryAutoHideLoad();
  auto& modules = eng().modules();
  if (Truthy(modules.call(kInventory, "GetAutohide"))) modules.call(kInventory, "Hide", {false});
}

void TutorialChain::ReleaseBusyAchievPanels() {
  auto& modules = eng().modules();
  if (!modules.has_op(kAchievPanels, "busy_panel")) return;
  // Panel numbers start at 1, here and in the sprite names.
  for (int i = 1; i <= kAchievPanelCount; ++i)
    if (Truthy(modules.call(kAchievPanels, "busy_panel", {i}))) modules.call(kAchievPanels, "AchMouseLeave", {i});
}

void TutorialChain::ReleaseShownAchievPanels() {
  auto& scene = eng().scene();
  for (int i = 1; i <= kAchievPanelCount; ++i) {
    const std::string panel = "spr_int_achiev_" + std::to_string(i);
    // The comparison is strict, so a panel at exactly -182 is left alone and one at -181 is
    // released.
    if (scene.exists(panel) && scene.num(scene.find(panel), engine::Prop::X) > kPanelOutX)
      eng().modules().call(kAchievPanels, "AchMouseLeave", {i});
  }
}

}  // namespace game
