// The dialogs before play: the consent, the new-profile dialog with its on-screen keyboard and
// a physical keyboard typing into its field, and the profile dialog's slots, New and Delete.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/text_input.hpp"
#include "game/core/dialogs/profile_dialogs.hpp"
#include "harness/dialogs_fixture.hpp"
#include "harness/harness.hpp"

namespace profile_dialogs_test {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using game::ProfileDialogs;

// The text field under test. Key taps, physical typing and the reading of the name all meet in its
// "text" property.
constexpr const char* kField = "ted_dialog_addprofile";
constexpr const char* kMenuClick = "assets/levels/common/audio/aud_menu_click_play_etc";

TEST(ProfileName, DownTakesTheNameWhateverReachedTheField) {
  struct Case {
    std::string typed, name;
  };
  // The rows fix the order of the steps: control characters go, outer spaces are trimmed, ten
  // letters are kept, a space left at the cut is trimmed, and the first letter becomes a capital.
  // "abcdefghi  x" is cut to "abcdefghi " and ends as "Abcdefghi". Later letters keep their case,
  // so "PLAYER" stays as it is, and "7up" has no letter in front to raise.
  const std::vector<Case> cases{
      {"  ab ", "Ab"},
      {"   ", ""},
      {"", ""},
      {"\tab", "Ab"},
      {"a\tb\n", "Ab"},
      {"x\x01y\x7f", "Xy"},
      {"abcdefghijkl", "Abcdefghij"},
      {"abcdefghi  x", "Abcdefghi"},              // the cut leaves no space at the end
      {"  abcdefghijkl", "Abcdefghij"},           // trimmed before the cut
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\x89\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9"},  // six letters, twelve bytes
      {"abcdefghi\xc3\xa9", "Abcdefghi\xc3\xa9"},
      {"abcdefghij\xc3\xa9", "Abcdefghij"},  // the cut keeps whole characters
      {"PLAYER", "PLAYER"},
      {"7up", "7up"},
      // Letters, not bytes: ten Cyrillic letters are kept, and the first one is a capital.
      {"абвгдеёжзий",
       "Абвгдеёжзи"},
      {"σοφία", "Σοφία"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProfileDialogs::TakeName(c.typed), c.name) << "'" << c.typed << "'";
}

// The name can arrive in two ways: tap() and backspace() click the keys on screen, while
// synthetic_text() types on a physical keyboard. Tests mix them to show that both work on one
// field and share the rule that the first input replaces the default name.
struct NewProfile : dialogstest::DialogsWorld {
  ProfileDialogs& dialogs() { return common().profile_dialogs(); }
  std::string field() { return scene().get_prop(kField, "text").get<std::string>(); }
  std::vector<std::string> profiles() { return E().profiles().list(); }
  void add_profiles(const std::vector<std::string>& names) {
    // Adding a profile does not select it. After this the current profile is still kNoProfiles,
    // which the refusal cases rely on.
    for (const auto& n : names) ASSERT_TRUE(E().profiles().add(n));
  }
  void tap(const std::string& keys) {
    // One click per byte, so keys must hold single-byte characters that have a key on screen.
    // Letters of other scripts go in through synthetic_text().
    for (const char c : keys) ASSERT_TRUE(h->click(ProfileDialogs::KeyObject(std::string(1, c)))) << c;
  }
  void backspace() { ASSERT_TRUE(h->click("wnd_dialog_addprofile_backspace")); }
  // The message dialog's type when it is on top, else "".
  std::string message_on_top() {
    const auto w = windows();
    // An empty stack and a different top window give the same "", so a caller cannot tell the two
    // apart. The type is read from the dialog's fields, and that is meaningful just while its
    // window is on top.
    if (w.empty() || w.back() != "wnd_dialog_common") return "";
    return common().dialog["common"].fields["current"].get<std::string>();
  }
  // A button counts as shown when it is both drawn and able to take a press; one that is visible
  // but deaf does not.
  bool shown_button(const std::string& b) { return flag(b, "visible") && flag(b, "input"); }
};

TEST_F(NewProfile, OpeningShowsTheDefaultNameAndTheButtonsOfItsForm) {
  struct Case {
    std::string command;
    std::vector<bool> buttons;  // left, center, right
  };
  for (const Case& c : {Case{"new", {false, true, false}}, Case{"add", {true, false, true}}}) {
    SCOPED_TRACE(c.command);
    show("addprofile", c.command);
    EXPECT_EQ(field(), "PLAYER");
    EXPECT_TRUE(flag(kField, "visible"));
    EXPECT_TRUE(flag(ProfileDialogs::kKeyboard, "visible"));
    EXPECT_TRUE(flag(ProfileDialogs::kKeyboard, "input"));
    // 1 means that the default name is still untouched. The first key, typed text or backspace
    // then clears the whole name and sets this to 0, and from there on input adds or removes
    // single letters.
    EXPECT_EQ(dialogs().newprofileclick, 1);
    EXPECT_EQ(E().text_fields().focused(), kField);
    EXPECT_TRUE(h->log_has("addprofile command = " + c.command));
    std::vector<bool> shown;
    for (const char* side : {"left", "center", "right"}) shown.push_back(shown_button(std::string("dialog_addprofile_button_") + side));
    EXPECT_EQ(shown, c.buttons);
    common().DialogWindowHide("addprofile");
  }
}

TEST_F(NewProfile, KeysReplaceTheDefaultNameAndStopAtTenCharacters) {
  show("addprofile", "new");
  tap("a");
  EXPECT_EQ(field(), "A") << "the first tap replaces the default name, upper-cased";
  EXPECT_EQ(dialogs().newprofileclick, 0);
  EXPECT_EQ(effects(kMenuClick), 1);
  // Ten more keys after the "A" make eleven. The field is full after "j", so "k" is dropped.
  tap("bcdefghijk");
  EXPECT_EQ(field(), "Abcdefghij") << "the eleventh key adds nothing; only the first is upper-cased";
  for (int i = 0; i < 10; ++i) backspace();
  EXPECT_EQ(field(), "");
  tap("z ");
  EXPECT_EQ(field(), "Z ") << "a character typed into an empty field is upper-cased again";

  // A key flashes grey and back.
  h->advance(0.15);
  EXPECT_NEAR(prop("wnd_dialog_addprofile_space", "r"), 0.6, 0.02);
  h->advance(0.2);
  EXPECT_DOUBLE_EQ(prop("wnd_dialog_addprofile_space", "g"), 1);

  // The first backspace after opening empties the whole default name.
  common().DialogWindowHide("addprofile");
  show("addprofile", "new");
  backspace();
  EXPECT_EQ(field(), "");
  backspace();
  EXPECT_EQ(field(), "");
}

TEST_F(NewProfile, AKeyboardReplacesTheDefaultNameLikeTheFirstKeyTap) {
  show("addprofile", "new");
  E().dev().synthetic_text("mi");
  // Typed text enters the field as it is, without the capital that a key tap gives to the first
  // letter. TakeName raises it later, when Down is pressed.
  EXPECT_EQ(field(), "mi") << "typing replaces the default name";
  tap("a");
  EXPECT_EQ(field(), "mia") << "the next key tap adds instead of emptying the field again";
  EXPECT_EQ(dialogs().newprofileclick, 0);
  backspace();
  EXPECT_EQ(field(), "mi");
}

// A physical keyboard fills the field up to ten characters, as the keys on screen do, and the
// field then takes no more: a character that does not fit is dropped whole, never in part.
TEST_F(NewProfile, TheFieldStopsTakingCharactersAtTenLetters) {
  struct Case {
    std::string label;
    std::vector<std::string> typed;  // one keyboard input each
    std::string field;
  };
  // The limit counts letters, not bytes: "Zweiter Sp" is ten with its space, and ten CJK
  // characters fit although they take thirty bytes. After "abcdefghi" there is room for one more,
  // so the first "é" goes in and the second is dropped. A single long input is cut at the tenth
  // letter and not refused as a whole.
  const std::vector<Case> cases{
      {"a long name", {"Zweiter Spieler"}, "Zweiter Sp"},
      {"Cyrillic letters", {"Александрина"},
       "Александри"},
      {"a two-byte letter past the end", {"abcdefghi", "éé"}, "abcdefghié"},
      {"a full field then more", {"abcdefghij", "k", "ж"}, "abcdefghij"},
      {"a CJK character of three bytes", {"名前名前名前名前名前名"},
       "名前名前名前名前名前"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    reboot();
    show("addprofile", "new");
    // Clears the default name first, so that what the field shows afterwards comes from the typed
    // text alone.
    backspace();
    for (const auto& t : c.typed) E().dev().synthetic_text(t);
    EXPECT_EQ(field(), c.field);
    tap("x");
    EXPECT_EQ(field(), c.field) << "a key adds nothing to a full field";
  }
  // A backspace makes room again, and the keys stop at ten letters of any script.
  reboot();
  show("addprofile", "new");
  backspace();
  E().dev().synthetic_text("жжжжжжжжж");
  // Nine letters are in the field, so "a" is the tenth and "b" finds no room. The backspace then
  // removes one letter and "b" fits.
  tap("ab");
  EXPECT_EQ(field(), "жжжжжжжжжa");
  backspace();
  tap("b");
  EXPECT_EQ(field(), "жжжжжжжжжb");
}

TEST_F(NewProfile, DownCreatesOrRefusesTheName) {
  struct Case {
    std::string label;
    std::vector<std::string> existing;
    std::string typed;        // typed on a physical keyboard into the emptied field; none: untouched
    bool untouched;
    std::string refusal;      // the message shown; "" when the profile is created
    std::string created;
  };
  // The typed text is first reduced to a name, and then that name is compared with the existing
  // ones without regard to case. "aNNA" becomes "ANNA" and collides with "Anna". Folding can
  // change the length: "Strauß" and "STRAUSS" both fold to "strauss". A name that is empty after
  // trimming is refused with a message of its own.
  const std::vector<Case> cases{
      {"surrounding spaces", {}, "  ab ", false, "", "Ab"},
      {"case only differs", {"Anna"}, "aNNA", false, "existprofile", ""},
      {"spaces only", {"Anna"}, "   ", false, "emptyfield", ""},
      {"control characters", {}, "\tZo\x01" "e", false, "", "Zoe"},
      {"typed past ten", {}, "abcdefghijklmnop", false, "", "Abcdefghij"},
      {"the default name", {"Anna"}, "", true, "", "PLAYER"},
      {"the default name taken", {"player"}, "", true, "existprofile", ""},
      // Letter case in every script, by Unicode case folding.
      {"Cyrillic case only differs", {"Жанна"}, "жанна", false, "existprofile", ""},
      {"Greek capitals and a final sigma", {"ΟΔΥΣΣΕΑΣ"},
       "οδυσσεας", false, "existprofile", ""},
      {"a sharp s against its capitals", {"Strauß"}, "STRAUSS", false, "existprofile", ""},
      {"Latin letters with marks", {"Élodie"}, "éLODIE", false, "existprofile", ""},
      {"another Cyrillic name", {"Жанна"}, "Жанна К", false, "",
       "Жанна К"},
      {"a Cyrillic name starts with a capital", {}, "жанна", false, "", "Жанна"},
      // What the field shows is what is kept: it took ten letters.
      {"typed past ten on a keyboard", {}, "Zweiter Spieler", false, "", "Zweiter Sp"},
      {"ten Cyrillic letters", {}, "Александрина", false, "",
       "Александри"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new start for each row, so that neither the profiles nor the open dialogs of the previous
    // one take part in the comparison.
    reboot();
    add_profiles(c.existing);
    show("addprofile", "new");
    if (!c.untouched) {
      backspace();
      E().dev().synthetic_text(c.typed);
    }
    E().dev().synthetic_text("\n");  // Enter in the field is Down
    h->advance(0.35);
    if (!c.refusal.empty()) {
      EXPECT_EQ(message_on_top(), c.refusal);
      EXPECT_TRUE(on_stack("wnd_dialog_addprofile")) << "the dialog stays beneath the refusal";
      EXPECT_EQ(profiles(), c.existing);
      // A refused name leaves no trace: the list is unchanged and no profile has been selected.
      EXPECT_EQ(E().profiles().current(), engine::Profiles::kNoProfiles);
      continue;
    }
    EXPECT_FALSE(on_stack("wnd_dialog_addprofile"));
    std::vector<std::string> want = c.existing;
    want.push_back(c.created);
    EXPECT_EQ(profiles(), want);
    EXPECT_EQ(E().profiles().current(), c.created);
    // Slots count from 1, and a new profile is appended, so its slot number equals the length of
    // the list.
    EXPECT_EQ(dialogs().current, static_cast<int>(want.size())) << "the last slot is marked";
    EXPECT_TRUE(fs::is_regular_file(E().profiles().file_of(c.created))) << "saved at once";
    EXPECT_EQ(h->get("/currentprogress"), "std") << "the fresh default state";
    // The closed dialog must let go of the keyboard, or further typing would still go into its
    // field.
    EXPECT_EQ(E().text_fields().focused(), "");
  }
}

TEST_F(NewProfile, TheDefaultNameFollowsThePhonesLanguage) {
  struct Case {
    std::string platform, language, name;
  };
  // French and German have names of their own on phones, and Spanish falls back to "PLAYER". On pc
  // the phone's language is not consulted, so "fr" changes nothing there.
  for (const Case& c : {Case{"ios", "fr", "JOUEUR"}, Case{"android", "de", "SPIELER"}, Case{"ios", "es", "PLAYER"},
                        Case{"pc", "fr", "PLAYER"}}) {
    SCOPED_TRACE(c.platform + " " + c.language);
    harness::HarnessOptions opts;
    opts.platform = c.platform;
    reboot(opts);
    // Set after the reboot and before show(), because the default name is chosen when the dialog
    // opens.
    E().phone().set_language(c.language);
    show("addprofile", "new");
    EXPECT_EQ(field(), c.name);
    const bool phone = c.platform != "pc";
    // Opening the dialog on a phone already sends one usage event. The creation then adds the one
    // with number 5 and the name.
    EXPECT_EQ(E().phone().usage_events().size(), phone ? 1u : 0u);
    ASSERT_TRUE(h->click("dialog_addprofile_button_center"));
    EXPECT_EQ(profiles(), std::vector<std::string>{c.name});
    if (phone) {
      EXPECT_EQ(E().phone().usage_events().back(), (std::pair<int, Json>{5, Json::array({c.name})}));
    }
  }
}

// Adds the view of the nine slots. The marked slot is checked twice, by the dialog's number,
// counting from 1, and by the marker standing exactly on that slot's text.
struct ProfileDialog : NewProfile {
  std::string slot(int i) { return scene().get_prop("txt_dialog_profile_names_" + std::to_string(i), "text").get<std::string>(); }
  std::vector<std::string> slots() {
    std::vector<std::string> out;
    for (int i = 1; i <= 9; ++i) out.push_back(slot(i));
    return out;
  }
  engine::Point marker() { return {prop(ProfileDialogs::kFocus, "x"), prop(ProfileDialogs::kFocus, "y")}; }
  engine::Point slot_at(int i) {
    const std::string s = "txt_dialog_profile_names_" + std::to_string(i);
    return {prop(s, "x"), prop(s, "y")};
  }
  void profiles_with_current(const std::vector<std::string>& names, const std::string& current) {
    add_profiles(names);
    // Selecting needs the name to be in the list already, so the profiles are added first and
    // current must be one of them.
    ASSERT_TRUE(E().profiles().set_current(current));
  }
};

TEST_F(ProfileDialog, OpeningFillsTheSlotsAndMarksTheCurrentProfile) {
  profiles_with_current({"Anna", "Bob", "Cleo"}, "Cleo");
  // Prepares a stored state for Cleo that can be recognised later by its mode 2. It is adopted and
  // saved while Cleo is current, and Bob is selected afterwards. When OK picks Cleo again, a mode
  // of 2 proves that the state was loaded from the store and the name was not merely switched.
  E().profiles().vy_global() = {{"currentprogress", "std"}, {"gamemode", 2}};
  E().profiles().adopt_for_current();
  ASSERT_TRUE(E().profiles().save());
  ASSERT_TRUE(E().profiles().set_current("Bob"));
  show("profile");
  EXPECT_EQ(slots(), (std::vector<std::string>{"Anna", "Bob", "Cleo", "", "", "", "", "", ""}));
  EXPECT_TRUE(flag("txt_dialog_profile_names_3", "input"));
  EXPECT_FALSE(flag("txt_dialog_profile_names_4", "input")) << "an empty slot takes no press";
  EXPECT_EQ(dialogs().current, 2);
  EXPECT_EQ(marker(), slot_at(2));

  // Marking a slot changes nothing until OK, which selects it with its check.
  ASSERT_TRUE(h->click("txt_dialog_profile_names_3"));
  EXPECT_EQ(marker(), slot_at(3));
  EXPECT_EQ(E().profiles().current(), "Bob");
  ASSERT_TRUE(h->click("dialog_profile_button_left"));
  EXPECT_FALSE(on_stack("wnd_dialog_profile"));
  EXPECT_EQ(E().profiles().current(), "Cleo");
  EXPECT_EQ(h->get("/gamemode"), 2) << "selected with its check, which loads the stored state";
}

TEST_F(ProfileDialog, NewIsGreyAndDeafWithNineProfiles) {
  struct Case {
    int count;
    bool works;
  };
  // Nine slots are all there are. With eight profiles New still works, and with nine it must
  // neither open the dialog nor set the mark that the opener was the profile dialog.
  for (const Case& c : {Case{8, true}, Case{9, false}}) {
    SCOPED_TRACE(c.count);
    reboot();
    std::vector<std::string> names;
    for (int i = 1; i <= c.count; ++i) names.push_back("P" + std::to_string(i));
    profiles_with_current(names, "P1");
    show("profile");
    const double tint = c.works ? 1 : 0.5;
    for (const char* channel : {"r", "g", "b"}) EXPECT_DOUBLE_EQ(prop(ProfileDialogs::kNewButton, channel), tint);
    EXPECT_EQ(flag(ProfileDialogs::kNewButton, "input"), c.works);
    // click() reports whether the object took the press, so a button without input is expected to
    // give false.
    EXPECT_EQ(E().input().click(ProfileDialogs::kNewButton), c.works);
    EXPECT_EQ(on_stack("wnd_dialog_addprofile"), c.works);
    EXPECT_EQ(dialogs().is_fromdialogprofile, c.works);
  }
}

TEST_F(ProfileDialog, ACreationFromNewRefillsTheDialogBeneath) {
  profiles_with_current({"Anna"}, "Anna");
  show("profile");
  ASSERT_TRUE(h->click(ProfileDialogs::kNewButton));
  h->advance(0.35);
  backspace();
  tap("bo");
  // In the "add" form the left button confirms and the right one cancels; the "new" form has the
  // centre button alone to confirm.
  ASSERT_TRUE(h->click("dialog_addprofile_button_left"));
  h->advance(0.35);
  EXPECT_EQ(windows(), std::vector<std::string>{"wnd_dialog_profile"});
  EXPECT_EQ(slot(2), "Bo");
  EXPECT_EQ(dialogs().current, 2);
  EXPECT_EQ(marker(), slot_at(2));
  // The mark is used up by the refill. It was set by New and tells a creation that a profile
  // dialog lies beneath and needs its slots filled again.
  EXPECT_FALSE(dialogs().is_fromdialogprofile);

  // A cancelled "add" keeps the mark, so a later creation from the "new" form refills too.
  ASSERT_TRUE(h->click(ProfileDialogs::kNewButton));
  h->advance(0.35);
  ASSERT_TRUE(h->click("dialog_addprofile_button_right"));
  h->advance(0.35);
  EXPECT_EQ(windows(), std::vector<std::string>{"wnd_dialog_profile"});
  EXPECT_TRUE(dialogs().is_fromdialogprofile);
  // Opened directly, not through New, so the refill below can come from nothing but the mark left
  // over by the cancelled "add".
  show("addprofile", "new");
  backspace();
  tap("cy");
  ASSERT_TRUE(h->click("dialog_addprofile_button_center"));
  EXPECT_EQ(slot(3), "Cy");
  EXPECT_FALSE(dialogs().is_fromdialogprofile);
}

TEST_F(ProfileDialog, DeletingRemovesTheFileAndTheNextProfileBecomesCurrent) {
  profiles_with_current({"Anna", "Bob", "Cleo"}, "Anna");
  const fs::path anna = E().profiles().file_of("Anna");
  // Anna is given a state and saved so that her file exists. Without it, the later check that the
  // file is gone would prove nothing.
  E().profiles().vy_global() = {{"currentprogress", "std"}};
  E().profiles().adopt_for_current();
  ASSERT_TRUE(E().profiles().save());
  ASSERT_TRUE(fs::is_regular_file(anna));
  show("profile");
  ASSERT_TRUE(h->click("dialog_profile_button_right"));
  h->advance(0.35);
  ASSERT_EQ(message_on_top(), "delprofile");
  // The left button of the question confirms. Until then the profile and its file are untouched.
  ASSERT_TRUE(press("left"));
  EXPECT_FALSE(fs::exists(anna));
  EXPECT_EQ(profiles(), (std::vector<std::string>{"Bob", "Cleo"}));
  // Bob moves up into the first slot, so both the selection and the marker end on slot 1.
  EXPECT_EQ(E().profiles().current(), "Bob");
  EXPECT_EQ(slots(), (std::vector<std::string>{"Bob", "Cleo", "", "", "", "", "", "", ""}));
  EXPECT_EQ(marker(), slot_at(1));
  EXPECT_EQ(windows(), std::vector<std::string>{"wnd_dialog_profile"});
}

// The consent on a phone, shown by the intro of the real menu level.
struct Consent : ::testing::Test {
  void Boot(const std::string& platform) {
    harness::HarnessOptions opts;
    opts.platform = platform;
    h = std::make_unique<harness::Harness>(opts);
    // Lets the intro run to the point where it shows the consent, which both tests assert first.
    h->advance(1.1);
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  game::Common& common() { return *E().modules().get<game::Common>("common"); }
  bool on_screen() {
    const auto& stack = E().modules().get<game::IntWindow>(game::IntWindow::kObject)->stack();
    return std::find(stack.begin(), stack.end(), "wnd_dialog_gdpr") != stack.end();
  }
  int clicks() {
    int n = 0;
    for (const auto& p : E().sound().playing(engine::Channel::Effects)) n += p.path == kMenuClick ? 1 : 0;
    return n;
  }
  std::unique_ptr<harness::Harness> h;
};

TEST_F(Consent, TheFrameFollowsTheTextsHeight) {
  Boot("ios");
  ASSERT_TRUE(on_screen());
  struct Case {
    int lines;  // 24 px each at the layout's font size
    double height;
  };
  // The middle row gives the rule: 20 lines are 480 px of text, and 150 more make 630. The same
  // sum would give 438 for 12 lines and 846 for 29, so those rows show the lower bound of 540 and
  // the upper bound of 768.
  for (const Case& c : {Case{12, 540}, Case{20, 630}, Case{29, 768}}) {
    SCOPED_TRACE(c.lines);
    std::string text = "x";
    // Starts at 1 because the text already holds its first line; 12 lines need 11 breaks.
    for (int i = 1; i < c.lines; ++i) text += "\nx";
    scene().set_prop("txt_dialog_gdpr", "text", text);
    // The frame is measured on opening, so the dialog is opened again after each change of text.
    common().dialog["gdpr"].Open("", {512, 334});
    const Json rect = scene().get_prop("grd_dialog_gdpr", "input_rect");
    EXPECT_DOUBLE_EQ(rect["w"].get<double>(), 890);
    EXPECT_DOUBLE_EQ(rect["h"].get<double>(), c.height);
    // The bottom point lies 20 below the lower edge of a frame centred on 0: for a height of 540
    // that is 270 + 20 = 290.
    EXPECT_DOUBLE_EQ(scene().get_prop("pnt_dialog_gdpr_bot", "y").get<double>(), c.height / 2 + 20);
  }
}

TEST_F(Consent, TheLinksLeaveItOpenAndAcceptGoesOnWithTheIntro) {
  Boot("android");
  ASSERT_TRUE(on_screen());
  // While the consent is up the intro's logo takes no press, so the intro cannot be clicked on
  // past the question.
  ASSERT_EQ(scene().get_prop("obj_intro_logo", "input"), false);
  ASSERT_TRUE(h->click("dialog_gdpr_button_privacypolicy"));
  ASSERT_TRUE(h->click("dialog_gdpr_button_termsofuse"));
  EXPECT_EQ(E().phone().links(), (std::vector<std::string>{"privacy", "terms"}));
  EXPECT_TRUE(on_screen());
  EXPECT_FALSE(E().phone().consent_given());

  // Empties the record of sent messages, so an overlay message found at the end was sent by the
  // accept or after it, and not during the start.
  E().bus().clear_sent();
  ASSERT_TRUE(h->click("dialog_gdpr_button_accept"));
  EXPECT_TRUE(E().phone().consent_given());
  EXPECT_FALSE(on_screen());
  EXPECT_DOUBLE_EQ(scene().get_prop("spr_dialog_gdpr_back", "alpha").get<double>(), 0);
  h->advance(0.1);
  EXPECT_GT(scene().get_prop("obj_intro_logo", "alpha").get<double>(), 0) << "the intro goes on: its still fades in";
  bool overlay_hidden = false;
  for (const auto& [id, payload] : E().bus().sent()) overlay_hidden = overlay_hidden || id == engine::msg::PauseOverlayHide;
  EXPECT_TRUE(overlay_hidden);
}

}  // namespace
}  // namespace profile_dialogs_test
