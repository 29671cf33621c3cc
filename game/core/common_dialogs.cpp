// Dialog windows: the one way a standard dialog opens and closes, the registry's shared
// operations, and the core's groups of standard dialogs.
#include <algorithm>

#include "engine/bus.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/options_dialogs.hpp"
#include "game/core/dialogs/play_dialogs.hpp"
#include "game/core/dialogs/profile_dialogs.hpp"
#include "game/core/interface_calls.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// The game services' module holds the windows of the standard dialogs in its layout.
constexpr const char* kWindowsModulePath = "assets/levels/common/mod_common_impl";
constexpr const char* kSides[] = {"left", "center", "right"};

std::string WindowOf(const std::string& name) { return "wnd_dialog_" + name; }
}  // namespace

// The window grows on the stack and the table's Open fills it at once; the open flag is set and,
// while the input lock is held, its catcher goes down so the dialog can be used.
void Common::DialogWindowShow(const std::string& name, std::optional<std::string> param, bool from_cursor) {
  auto& E = eng();
  if (!dialog.count(name)) {
    E.log().warning("DialogWindowShow: no dialog '" + name + "'");
    return;
  }
  InterfaceCalls* ui = module<InterfaceCalls>(module_name::kInterface);
  const std::vector<std::string>* stack = ui ? ui->WindowStack() : nullptr;
  if (!stack) {
    E.log().warning("DialogWindowShow: no window stack; the dialog '" + name + "' does not open");
    return;
  }
  const std::string window = WindowOf(name);
  const engine::Point start = from_cursor ? E.input().cursor() : kDialogCentre;
  // The table is looked up when the stack calls back: an Open may replace tables.
  auto open = [this, name, text = param.value_or(""), start] {
    const auto it = dialog.find(name);
    if (it != dialog.end() && it->second.Open) it->second.Open(text, start);
  };
  ui->WindowShow(kWindowsModulePath, module_name::kCommonImpl, window, open, start, kDialogCentre);
  const auto& shown = *stack;
  if (std::find(shown.begin(), shown.end(), window) == shown.end()) return;  // the stack said why
  DialogServices* ds = dialog_services();
  if (!ds) return;
  ds->SetDialogOpen(true);
  if (ds->LockHeld()) E.scene().set_prop(kTopLock, "input", false);
}

bool Common::TellProgressNotSaved() {
  auto& E = eng();
  if (E.bus().request(engine::msg::IsLevelLoading) == engine::Json(true)) return false;
  InterfaceCalls* ui = module<InterfaceCalls>(module_name::kInterface);
  const std::vector<std::string>* stack = ui ? ui->WindowStack() : nullptr;
  const std::string window = WindowOf("common");
  auto on_stack = [&] { return std::find(stack->begin(), stack->end(), window) != stack->end(); };
  if (!stack || on_stack()) return false;  // asked again at the next step
  E.log().debug("message dialog: nosave");
  DialogWindowShow("common", "nosave");
  return on_stack();
}

// The flag is cleared whatever else stays open; a held lock gets its catcher back once no
// window is left on the stack, so a window beneath stays usable.
void Common::DialogWindowHide(const std::string& name) {
  InterfaceCalls* ui = module<InterfaceCalls>(module_name::kInterface);
  if (ui) ui->WindowHide(WindowOf(name));
  DialogServices* ds = dialog_services();
  if (!ds) return;
  ds->SetDialogOpen(false);
  const std::vector<std::string>* stack = ui ? ui->WindowStack() : nullptr;
  if (stack && !stack->empty()) return;
  if (ds->LockHeld()) eng().scene().set_prop(kTopLock, "input", true);
}

void Common::DialogButtonMouseDown(const std::string& name, const std::string& button, engine::Json param) {
  auto& log = eng().log();
  if (!dialog.count(name)) {
    log.warning("dialog: a press of '" + button + "' for the unknown dialog '" + name + "'");
    return;
  }
  if (name == "playchoice") {
    if (param.is_string()) dialog_playchoice_prg = param.get<std::string>();
    else log.warning("dialog playchoice: the press of '" + button + "' names no progress type; kept '" +
                     dialog_playchoice_prg + "'");
  }
  if (DialogServices* ds = dialog_services()) ds->DialogButtonMouseDown(name, button, param);
  const auto it = dialog.find(name);
  if (it == dialog.end() || !it->second.ButtonMouseDown) {
    log.warning("dialog " + name + ": no button handler for '" + button + "'");
    return;
  }
  it->second.ButtonMouseDown(button, param);
}

void Common::DialogButtonsSet(const std::string& name, const engine::Json& layout, const std::string& key) {
  const auto entry = layout.is_object() ? layout.find(key) : layout.end();
  bool valid = layout.is_object() && entry != layout.end() && entry->is_array() && entry->size() == 3;
  if (valid)
    for (const auto& on : *entry) valid = valid && on.is_boolean();
  if (!valid) {
    eng().log().warning("DialogButtonsSet: the layout of " + name + " has no entry '" + key +
                        "' of three flags; the buttons stay as they are");
    return;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    const bool on = (*entry)[i].get<bool>();
    eng().scene().set_many({{"dialog_" + name + "_button_" + kSides[i], {{"active", on}, {"visible", on}, {"input", on}}}});
  }
}

void Common::AddDialogTables() {
  profile_dialogs_ = std::make_unique<ProfileDialogs>(*this);
  play_dialogs_ = std::make_unique<PlayDialogs>(*this);
  options_dialogs_ = std::make_unique<OptionsDialogs>(*this);
  profile_dialogs_->Register();
  play_dialogs_->Register();
  options_dialogs_->Register();
  dialog_playchoice_prg = "std";
  AddMessageDialog();
}

void Common::button_click_sound() { cmn().PlayAudio("snd", "assets/levels/common/audio/aud_menu_click_play_etc"); }

void Common::MenuMorph(std::function<void()> step) {
  if (GameServices* s = services()) s->MenuMorph(std::move(step));
  else if (step) step();
}

void Common::ExposeDialogs() {
  expose("DialogWindowShow", &Common::DialogWindowShow,
         {.names = {"the dialog", "the parameter", "from cursor"}, .required = 1});
  expose("DialogWindowHide", &Common::DialogWindowHide);
  expose("DialogButtonMouseDown", &Common::DialogButtonMouseDown,
         {.names = {"the dialog", "the button", "the parameter"}, .required = 2});
  expose("DialogButtonsSet", &Common::DialogButtonsSet, {.names = {"the dialog", "the layout", "the key"}, .required = 3});
  expose("GetSlideType", [](const engine::Args& a) {
    const auto type = a.empty() || !a[0].is_string() ? std::nullopt : GetSlideType(a[0].get<std::string>());
    return type ? engine::Json(*type) : engine::Json();
  });
}

void Cmn::DialogWindowShow(const std::string& name, std::optional<std::string> param, bool from_cursor) {
  Common::Of(*rt).DialogWindowShow(name, std::move(param), from_cursor);
}

}  // namespace game
