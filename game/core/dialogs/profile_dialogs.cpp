/*
 * Runs the consent, new-profile and profile dialogs on top of the engine's scene, text field and
 * profile store. Register connects their buttons, named actions and the functions that layouts
 * bind directly. A new name goes from the text field through TakeName to Down, which checks it
 * against the store, creates the profile and makes it the one in use through ProfileSet. The
 * profile dialog and the creation share two fields: current, the marked slot counted from 1, and
 * is_fromdialogprofile, which tells Down to refill the list behind it.
 */
#include "game/core/dialogs/profile_dialogs.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/input.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/text_input.hpp"
#include "game/core/common.hpp"
#include "game/core/dialogs/options_dialogs.hpp"
#include "game/core/letter_case.hpp"
#include "game/core/interface_calls.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kGdprText = "txt_dialog_gdpr";
constexpr const char* kGdprBack = "spr_dialog_gdpr_back";
constexpr const char* kGdprBottom = "pnt_dialog_gdpr_bot";
constexpr double kGdprWidth = 850 + 40;
// The frame height follows the text between these bounds: a text 300 high asks for 450 and gets
// 540, one 500 high gets 650.
constexpr double kGdprMinHeight = 540, kGdprMaxHeight = 768;
constexpr const char* kBackspaceKey = "wnd_dialog_addprofile_backspace";
constexpr int kUsageNewProfileOpened = 4;
constexpr int kUsageProfileCreated = 5;

std::string Slot(int i) { return "txt_dialog_profile_names_" + std::to_string(i); }
}  // namespace

ProfileDialogs::ProfileDialogs(Common& common) : common_(common) {}

// Works on any text, since a field can hold more than the on-screen keys can type.
std::string ProfileDialogs::TakeName(std::string_view text) {
  std::string clean;
  // The cast matters where char is signed: the bytes of a UTF-8 letter would be negative there,
  // compare below 0x20 and be dropped.
  for (const char ch : text)
    if (static_cast<unsigned char>(ch) >= 0x20 && ch != '\x7f') clean += ch;
  std::string name = Common::ProfileNameTrim(clean);
  // Trimmed again because the cut can end on a space: "anna mari bo" is cut to "anna mari " and
  // becomes "Anna mari".
  if (CharCount(name) > kNameMax) name = Common::ProfileNameTrim(std::string(FirstChars(name, kNameMax)));
  return UpperFirst(std::move(name));
}

std::string ProfileDialogs::KeyObject(const std::string& c) {
  // The space needs a word of its own because the character becomes part of an object name.
  return std::string("wnd_dialog_addprofile_") + (c == " " ? "space" : c);
}

// Both the registry entries and the bound functions keep a pointer to this object, so it must
// outlive their use.
void ProfileDialogs::Register() {
  DialogTable gdpr;
  gdpr.Open = [this](const std::string&, engine::Point) { GdprOpen(); };
  gdpr.ButtonMouseDown = [this](const std::string& button, const engine::Json&) { GdprButtonMouseDown(button); };
  gdpr.Close = [this](std::optional<std::string>) { GdprClose(); };
  gdpr.actions["Accept"] = [this] { Accept(); };
  common_.dialog["gdpr"] = std::move(gdpr);

  DialogTable add;
  add.Open = [this](const std::string& command, engine::Point) { AddOpen(command); };
  add.ButtonMouseDown = [this](const std::string& button, const engine::Json&) { AddButtonMouseDown(button); };
  add.Close = [this](std::optional<std::string>) { AddClose(); };
  add.actions["Down"] = [this] { Down(); };
  add.actions["BackspaceTap"] = [this] { BackspaceTap(); };
  add.actions["ButtonFadeOff"] = [this] { ButtonFadeOff(); };
  common_.dialog["addprofile"] = std::move(add);

  // No Close of its own: its OK button closes it.
  DialogTable profile;
  profile.Open = [this](const std::string&, engine::Point) { ProfileOpen(); };
  profile.ButtonMouseDown = [this](const std::string& button, const engine::Json& param) {
    ProfileButtonMouseDown(button, param);
  };
  profile.actions["OkDown"] = [this] { OkDown(); };
  profile.actions["NewDown"] = [this] { NewDown(); };
  profile.actions["DeleteDown"] = [this] { DeleteDown(); };
  common_.dialog["profile"] = std::move(profile);

  // What the layouts bind directly: the consent's buttons play their own click, and so do the
  // keys; the name field's Enter is the dialog's Down.
  using engine::Module;
  // These replacements bypass the tables above, so a change to a button's handling has to suit
  // both ways in.
  common_.replace("GdprButtonMouseDown", Module::bind(this, &ProfileDialogs::GdprButtonMouseDown,
                                                      {.op = "GdprButtonMouseDown", .names = {"the button"}, .required = 1}));
  common_.replace("AddProfileButtonTap",
                  Module::bind(this, &ProfileDialogs::ButtonTap, {.op = "AddProfileButtonTap", .names = {"the key"}, .required = 1}));
  common_.replace("AddProfileBackspaceTap", Module::bind(this, &ProfileDialogs::BackspaceTap, {.op = "AddProfileBackspaceTap"}));
  common_.replace("AddProfileDown", Module::bind(this, &ProfileDialogs::Down, {.op = "AddProfileDown"}));
}

// --- consent ---------------------------------------------------------------------------------

void ProfileDialogs::GdprOpen() {
  auto& E = common_.eng();
  InterfaceCalls* ui = common_.module<InterfaceCalls>(module_name::kInterface);
  if (!ui) {
    E.log().warning("dialog gdpr: no interface; the consent frame keeps its size");
    return;
  }
  const double h = std::clamp(ui->TextDrawnSize(kGdprText).y + 150, kGdprMinHeight, kGdprMaxHeight);
  ui->FrameGridSet("dialog_gdpr", {.grid_w = kGdprWidth, .grid_h = h, .corner_w = 85, .corner_h = 85, .mid_w = 85, .mid_h = 85});
  // The bottom piece hangs 20 below the frame's lower edge, measured from the middle: a height of
  // 650 puts it at 345.
  E.scene().set_prop(kGdprBottom, "y", h / 2 + 20);
}

void ProfileDialogs::Accept() {
  auto& E = common_.eng();
  if (E.phone().in_devices()) E.phone().set_consent(true);
  // The operation is looked up first because the intro may not be loaded; the dialog closes in
  // either case.
  if (E.modules().has_op(module_name::kRmIntro, "gdprAcceptNextStep")) E.modules().call(module_name::kRmIntro, "gdprAcceptNextStep");
  else E.log().warning("dialog gdpr: the intro is not loaded; nothing goes on after the consent");
  GdprClose();
}

void ProfileDialogs::GdprClose() {
  // The backdrop is hidden separately from the window, so both steps belong to each way of
  // closing.
  common_.eng().scene().set_prop(kGdprBack, "alpha", 0);
  common_.DialogWindowHide("gdpr");
}

// One click per press: the link pages play theirs themselves.
void ProfileDialogs::GdprButtonMouseDown(const std::string& button) {
  auto& options = common_.options_dialogs();
  if (button == "privacypolicy") return options.PolicyDown();
  if (button == "termsofuse") return options.TermsDown();
  common_.button_click_sound();
  if (button == "accept") Accept();
  else common_.eng().log().warning("dialog gdpr: no button '" + button + "'");
}

// --- new profile -------------------------------------------------------------------------------

std::string ProfileDialogs::FieldText() const {
  const engine::Json t = common_.eng().scene().get_prop(kNameField, "text");
  return t.is_string() ? t.get<std::string>() : "";
}

// Any language other than "fr" and "de" gets "PLAYER", as does a port that offers no language or
// answers with something that is no string.
std::string ProfileDialogs::DefaultName() const {
  auto& E = common_.eng();
  std::string lang = "en";
  if (E.modules().has_op(module_name::kPort, "ios_lang"))
    if (const auto l = E.modules().call(module_name::kPort, "ios_lang"); l && l->is_string()) lang = l->get<std::string>();
  if (lang == "fr") return "JOUEUR";
  if (lang == "de") return "SPIELER";
  return "PLAYER";
}

void ProfileDialogs::AddOpen(const std::string& command) {
  auto& E = common_.eng();
  auto& scene = E.scene();
  common_.cmn().LogTrace({"addprofile command = " + command});
  scene.set_many({{kKeyboard, {{"input", true}, {"visible", true}, {"active", true}, {"alpha", 1}}}});
  // Arms FirstTap, which acts only while this is 1 and the default name is still selected.
  newprofileclick = 1;
  scene.set_many({{kNameField, {{"text", DefaultName()}, {"visible", true}}}});
  // The field takes no more than a name holds, from a keyboard as from the keys on screen.
  if (engine::Object* field = scene.get(scene.find(kNameField)))
    field->data[engine::TextFields::kMaxChars] = kNameMax;
  // Focus and selection come after the text is set, so that the selection covers the default name.
  E.text_fields().focus(kNameField);
  // Selected, so that typing on a keyboard replaces the default name as the first key tap does.
  E.text_fields().select_all(kNameField);
  if (E.phone().in_devices()) E.phone().usage_event(kUsageNewProfileOpened);
  // The flags stand for the left, center and right buttons. "new" leaves the center one alone,
  // which confirms; "add" offers left to confirm and right to cancel.
  const engine::Json layout = {{"new", {false, true, false}}, {"add", {true, false, true}}};
  common_.DialogButtonsSet("addprofile", layout, command == "new" ? "new" : "add");
}

// Both key handlers call this before they touch the text, so the default name goes away as a whole
// on the first tap.
bool ProfileDialogs::FirstTap() {
  auto& fields = common_.eng().text_fields();
  // Text typed on a keyboard has already replaced the selected default name.
  const bool first = newprofileclick == 1 && fields.selected(kNameField);
  // Cleared on every tap, also when nothing is emptied, so a later selection by the player is not
  // mistaken for the default name.
  newprofileclick = 0;
  fields.deselect();
  if (first) common_.eng().scene().set_prop(kNameField, "text", "");
  return first;
}

void ProfileDialogs::ButtonTap(const std::string& c) {
  auto& E = common_.eng();
  common_.button_click_sound();
  if (c.empty()) {
    E.log().warning("dialog addprofile: a key without a character");
    return;
  }
  ButtonFadeOn(KeyObject(c));
  // Must run before the text is read: with "PLAYER" still selected, tapping "a" empties the field
  // first and then types "A".
  FirstTap();
  const std::string text = FieldText();
  // Counted in characters like the cut in TakeName, so an accented letter takes one place however
  // many bytes it has.
  if (CharCount(text) >= kNameMax) return;
  E.text_fields().type_into(kNameField, text.empty() ? UpperFirst(c) : c);
}

void ProfileDialogs::BackspaceTap() {
  common_.button_click_sound();
  ButtonFadeOn(kBackspaceKey);
  const bool cleared = FirstTap();
  // When the first tap has emptied the field, that was the whole effect of the key; otherwise one
  // character goes.
  if (!cleared) common_.eng().text_fields().backspace(kNameField);
}

void ProfileDialogs::ButtonFadeOn(const std::string& key) {
  auto& anim = common_.eng().anim();
  // Dims all three color channels alike to 0.6 and back to 1 within 0.3, so the key darkens
  // without a change of hue.
  for (engine::Prop p : {engine::Prop::R, engine::Prop::G, engine::Prop::B})
    anim.animate(key, p, {{0, 1}, {0.15, 0.6}, {0.3, 1}});
}

void ProfileDialogs::Down() {
  auto& E = common_.eng();
  auto& profiles = E.profiles();
  auto& cmn = common_.cmn();
  const std::string name = TakeName(FieldText());
  // A field of nothing but spaces ends up here too. The dialog stays open under the message, so
  // the player can correct the name.
  if (name.empty()) {
    cmn.LogTrace({"addprofile Down: the name is empty"});
    common_.DialogWindowShow("common", "emptyfield", true);
    return;
  }
  const std::vector<std::string> names = profiles.list();
  // Letter case does not make a name different: with "Anna" in the store, "ANNA" is taken.
  const bool taken = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameIgnoringCase(n, name); });
  // The store is asked to add only when the name is free, and its own refusal leads to the same
  // message.
  if (taken || !profiles.add(name)) {
    cmn.LogTrace({"addprofile Down: the name '" + name + "' " + (taken ? "exists" : "was refused by the store")});
    common_.DialogWindowShow("common", "existprofile", true);
    return;
  }
  cmn.LogTrace({"addprofile Down: the profile '" + name + "' is created"});
  // Slots count from 1, so the size of the list is the last slot: a fourth profile marks slot 4.
  current = static_cast<int>(profiles.list().size());
  common_.ProfileSet(name, true);
  if (is_fromdialogprofile) {
    // Used up by one creation, so that a later one started elsewhere does not refill the profile
    // dialog.
    is_fromdialogprofile = false;
    cmn.LogTrace({"addprofile Down: the profile dialog is refilled"});
    ProfileOpen();
  }
  if (E.phone().in_devices()) E.phone().usage_event(kUsageProfileCreated, engine::Json::array({name}));
  AddClose();
}

void ProfileDialogs::AddClose() {
  auto& E = common_.eng();
  // Takes the focus away only from this dialog's own field, leaving a focus that has moved
  // elsewhere alone.
  if (E.text_fields().focused() == kNameField) E.text_fields().blur();
  common_.DialogWindowHide("addprofile");
}

void ProfileDialogs::AddButtonMouseDown(const std::string& button) {
  if (button == "left" || button == "center") Down();
  else if (button == "right") AddClose();
  else common_.eng().log().warning("dialog addprofile: no button '" + button + "'");
}

// --- profile dialog ----------------------------------------------------------------------------

void ProfileDialogs::ProfileOpen() {
  auto& E = common_.eng();
  auto& scene = E.scene();
  const std::vector<std::string> names = E.profiles().list();
  const std::string now = E.profiles().current();
  // All nine slots are written on each call. Those past the end of the list are emptied and stop
  // taking input, which also clears what a deleted profile left behind.
  for (int i = 1; i <= kProfilesCount; ++i) {
    const std::string name = i <= static_cast<int>(names.size()) ? names[i - 1] : "";
    scene.set_many({{Slot(i), {{"text", name}, {"input", !name.empty()}}}});
    // Without a match the earlier mark stays, and NameDown below puts the focus there.
    if (!name.empty() && name == now) current = i;
  }
  NameDown(current);
  // True from nine profiles on; the button for a new one is then dimmed to half and takes no
  // input.
  const bool full = names.size() > kProfilesCount - 1;
  const double tint = full ? 0.5 : 1;
  scene.set_many({{kNewButton, {{"input", !full}, {"r", tint}, {"g", tint}, {"b", tint}}}});
}

void ProfileDialogs::NameDown(int n) {
  auto& scene = common_.eng().scene();
  // Checks only the range of the slots; whether the slot holds a profile is left to OkDown.
  if (n < 1 || n > kProfilesCount) {
    common_.eng().log().warning("dialog profile: no slot " + std::to_string(n));
    return;
  }
  current = n;
  // Beside the slots it takes their place as it is; elsewhere the place is carried over.
  const std::string parent = scene.parent_of(kFocus);
  const engine::Point at = scene.parent_of(Slot(n)) == parent
                               ? engine::Point{scene.get_prop(Slot(n), "x").get<double>(), scene.get_prop(Slot(n), "y").get<double>()}
                               : scene.position_relative(Slot(n), parent);
  scene.set_many({{kFocus, {{"x", at.x}, {"y", at.y}}}});
}

void ProfileDialogs::OkDown() {
  common_.DialogWindowHide("profile");
  const std::vector<std::string> names = common_.eng().profiles().list();
  // The list is read afresh, and the mark can point past its end, for example at slot 1 with no
  // profiles. The window is hidden by then in any case.
  if (current < 1 || current > static_cast<int>(names.size())) {
    common_.eng().log().warning("dialog profile: the marked slot " + std::to_string(current) + " holds no profile");
    return;
  }
  common_.ProfileSet(names[current - 1]);
}

void ProfileDialogs::NewDown() {
  // Set before the window opens, so that Down finds it when the name is confirmed.
  is_fromdialogprofile = true;
  common_.DialogWindowShow("addprofile", "add", true);
}

void ProfileDialogs::DeleteDown() { common_.DialogWindowShow("common", "delprofile", true); }

void ProfileDialogs::ProfileButtonMouseDown(const std::string& button, const engine::Json& param) {
  if (button == "name") {
    // The slot number must be a JSON integer; a string such as "3" is only logged and the mark
    // stays.
    if (param.is_number_integer()) NameDown(param.get<int>());
    else common_.eng().log().warning("dialog profile: a name press without a slot number: " + param.dump());
  } else if (button == "left") {
    OkDown();
  } else if (button == "center") {
    NewDown();
  } else if (button == "right") {
    DeleteDown();
  } else {
    common_.eng().log().warning("dialog profile: no button '" + button + "'");
  }
}

}  // namespace game
