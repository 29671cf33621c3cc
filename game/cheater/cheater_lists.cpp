/*
 * Keeps the machinery behind the panel's paged lists: numbered lines sit in numbered columns, and
 * the columns sit in one hub object per list. ShowProgress, for one, asks CreateColumn for a
 * column and then CreateRecord for each line in it. MoveList pages by one column: it changes the
 * shift in column_, refills the list, slides the hub and detaches the column that left the window.
 * Lines and columns that leave the view are detached rather than removed, so a later fill finds
 * them by name and attaches them again.
 */
#include "game/cheater/cheater_lists.hpp"

#include "game/cheater/cheater.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

std::string Hub(const std::string& list) { return "cheater_" + list + "_names"; }
std::string ColumnName(const std::string& list, int c) { return "cheater_" + list + "_column_" + std::to_string(c); }
std::string TextName(const std::string& list, int n) { return "txt_cheater_" + list + "_" + std::to_string(n); }
std::string BackName(const std::string& list, int n) { return "spr_cheater_" + list + "_" + std::to_string(n); }
std::string OverName(const std::string& list, int n) { return BackName(list, n) + "_over"; }

}  // namespace

CheaterLists::CheaterLists(Cheater& panel) : CheaterPart(panel) {
  expose("Step", &CheaterLists::Step);
  expose("ProgressStep", &CheaterLists::ProgressStep);
  expose("ProgressExecute", &CheaterLists::ProgressExecute, {.names = {"first", "last"}, .required = 2});
  expose("ProgressFind", &CheaterLists::ProgressFind);
  expose("ShowProgress", &CheaterLists::ShowProgress);
  expose("ProgressCheckDown", &CheaterLists::ProgressCheckDown);
  expose("ProgressMouseOver", &CheaterLists::ProgressMouseOver, {.names = {"line", "entry"}, .required = 2});
  expose("ShowRooms", &CheaterLists::ShowRooms);
  expose("GetRoomNames", &CheaterLists::GetRoomNames);
  expose("MoveList", &CheaterLists::MoveList, {.names = {"side", "list"}, .required = 2});
  expose("SetArrow", &CheaterLists::SetArrow, {.names = {"arrow", "shown"}, .required = 2});
  expose("CreateColumn", &CheaterLists::CreateColumn, {.names = {"list", "column"}, .required = 2});
  expose("DetachColumn", &CheaterLists::DetachColumn, {.names = {"list", "column"}, .required = 2});
}

// Resets state only and touches no scene object; a list is redrawn when its Show function next
// runs.
void CheaterLists::Init() {
  panel().is_progress_executing_now = false;
  is_show_done_ = false;
  column_ = Columns{};
}

// --- list machinery ---------------------------------------------------------------------------------

void CheaterLists::MoveList(const std::string& side, const std::string& list) {
  if (list != "progress" && list != "room") {
    eng().log().debug("MoveList: no list " + list + "; nothing pages");
    return;
  }
  if (side != "left" && side != "right") {
    eng().log().debug("MoveList: no side " + side + "; the " + list + " list stays");
    return;
  }
  // A reference, so the step below is stored in column_ and the next press goes on from there.
  int& shift = list == "progress" ? column_.progress : column_.room;
  if (side == "left" && shift == 0) {
    eng().log().debug("MoveList: the " + list + " list is on its first page; nothing pages left");
    return;
  }
  // One press moves the list by one column, not by a whole page. The right end is kept by the
  // right arrow, which ShowProgress hides once the last entry is on the page.
  shift += side == "right" ? 1 : -1;
  const int k = shift;
  // Passing k keeps the place in the list; without a shift ShowProgress returns to the first
  // column.
  if (list == "progress") ShowProgress(k);
  else ShowRooms(k);
  // The window shows columns k + 1 to k + 5, so the hub moves left by k column widths. Going right
  // from 0 gives k = 1: the hub stands at -160 and column 1 is detached. Going left again gives k
  // = 0, and column 6 is the one that falls out.
  eng().scene().set_prop(Hub(list), "x", -kRecordWidth * k);
  DetachColumn(list, side == "right" ? k : k + kColumnMaxCount + 1);
  SetArrow("obj_cheater_" + list + "_arrow_left", k != 0);
}

void CheaterLists::SetArrow(const std::string& arrow, bool shown) {
  // Visibility and input change together, so a hidden arrow takes no presses.
  eng().scene().set_many({{arrow, {{"visible", shown}, {"input", shown}}}});
}

void CheaterLists::CreateColumn(const std::string& list, int column) {
  auto& scene = eng().scene();
  const std::string name = ColumnName(list, column);
  if (!scene.exists(name)) {
    // Active, unlike the rest of the hidden panel: a hit needs active objects all the way up.
    scene.create(name, engine::Kind::Plain, Hub(list));
    // The place depends on the column's number alone, so it is set once and a column attached
    // again needs no new x.
    scene.set_prop(name, "x", kRecordWidth * (column - 1));
  } else {
    scene.attach(name, Hub(list));
  }
}

void CheaterLists::DetachColumn(const std::string& list, int column) {
  auto& scene = eng().scene();
  const std::string name = ColumnName(list, column);
  if (scene.exists(name)) scene.detach(name);
}

void CheaterLists::DetachLine(const std::string& list, int line) {
  auto& scene = eng().scene();
  // The three objects of a line go together; CreateRecord attaches them again when the line number
  // is next used.
  for (const std::string& name : {OverName(list, line), BackName(list, line), TextName(list, line)})
    if (scene.exists(name)) scene.detach(name);
}

void CheaterLists::CreateRecord(const std::string& list, int line, int column, const std::string& text,
                                LineColour colour, LineHandlers handlers) {
  auto& scene = eng().scene();
  const std::string txt = TextName(list, line), back = BackName(list, line), over = OverName(list, line);
  // The back stands for the whole line: if it exists, the three objects are reused and only their
  // changing properties are set below. If it is missing, a leftover text or highlight is removed
  // first so that the names are free to create.
  if (!scene.exists(back)) {
    // A 2 x 2 picture scaled 80 x 10 fills one 160 x 20 cell.
    const engine::Json rect = engine::Json::array({-1, -1, 2, 2});
    for (const std::string& name : {txt, over})
      if (scene.exists(name)) scene.remove(name);
    scene.create(txt, engine::Kind::Text, "");
    scene.create(back, engine::Kind::Picture, "");
    scene.create(over, engine::Kind::Picture, "");
    if (engine::Object* t = scene.at(txt, "CreateRecord")) t->data["font_size"] = 12;
    // The text starts at x -80, the left edge of a 160 wide cell centred on 0. By z the highlight
    // lies over the back and the text over both, and neither takes input, so presses and hovers
    // reach the back, which holds the handlers.
    scene.set_many({{txt,
                     {{"text_params", {{"font", kLineFont}, {"size", 12}, {"align", "left"}}},
                      {"x", -80},
                      {"r", 0},
                      {"g", 0},
                      {"b", 0},
                      {"input", false},
                      {"z", 2}}},
                    {back, {{"picture", kLinePicture}, {"scale_x", 80}, {"scale_y", 10}, {"input_rect", rect}}},
                    {over,
                     {{"picture", kLinePicture},
                      {"scale_x", 80},
                      {"scale_y", 10},
                      {"input_rect", rect},
                      {"alpha", 0},
                      {"input", false},
                      {"z", 1}}}});
  }
  const double y = ((line - 1) - (column - 1) * kLineMaxCount) * kLineHeight;
  engine::Json back_props{{"y", y}};
  // A channel without a value is left out, so a reused line keeps its former tint there.
  if (colour.r) back_props["r"] = *colour.r;
  if (colour.g) back_props["g"] = *colour.g;
  if (colour.b) back_props["b"] = *colour.b;
  scene.set_many({{txt, {{"y", y}, {"text", text}}},
                  {back, back_props},
                  {over, {{"y", y}, {"r", 0.5}, {"g", 0.5}, {"b", 0.5}}}});
  // The handler is set even when the function is empty, so a reused line does not keep the action
  // of the entry it showed before.
  auto bind = [&](const char* event, std::function<void()> fn) {
    engine::Handler h;
    if (fn) h.fn = [fn = std::move(fn)](const engine::InputEvent&) { fn(); };
    scene.set_handler(back, event, std::move(h));
  };
  bind(engine::on::Down, std::move(handlers.press));
  bind(engine::on::Enter, std::move(handlers.enter));
  bind(engine::on::Leave, std::move(handlers.leave));
  const std::string col = ColumnName(list, column);
  for (const std::string& name : {over, back, txt}) scene.attach(name, col);
}

void CheaterLists::PressListButton(const std::string& list) {
  auto& scene = eng().scene();
  const std::string button = "spr_cheater_" + list + "_back";
  const engine::ObjectId id = scene.find(button);
  const engine::Handler* h = nullptr;
  // Down is tried first, then Up, and the first event with a bound handler wins. The pointer may
  // still be null or name an empty handler after the loop, hence the second test.
  if (id != engine::kNoObject)
    for (const char* event : {engine::on::Down, engine::on::Up})
      if ((h = scene.handler(id, event)) && *h) break;
  if (!h || !*h) {
    eng().log().debug("the list button " + button + " has no press; the " + list + " list stays as it is");
    return;
  }
  // A press bound in a layout is a text call and one bound by game code is a function; both kinds
  // are served.
  if (!h->call.empty()) {
    eng().run_text_call(h->call);
  } else {
    const auto fn = h->fn;  // the press may rebind the button
    fn(engine::InputEvent{engine::on::Down, button, scene.field_position(button), ""});
  }
}

}  // namespace game
