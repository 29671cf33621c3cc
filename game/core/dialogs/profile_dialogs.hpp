#pragma once
// The dialogs before play: the personal-data consent `gdpr`, the new-profile dialog
// `addprofile` with its on-screen keyboard, and the profile dialog `profile`.
#include <string>
#include <string_view>

#include "engine/value.hpp"

namespace game {

class Common;

class ProfileDialogs {
 public:
  static constexpr int kProfilesCount = 9;
  // The longest name in bytes.
  static constexpr std::size_t kNameMax = 10;
  static constexpr const char* kNameField = "ted_dialog_addprofile";
  static constexpr const char* kKeyboard = "wnd_dialog_addprofile_keyboard";
  static constexpr const char* kNewButton = "dialog_profile_button_center";
  static constexpr const char* kFocus = "spr_dialog_profile_names_focus";

  explicit ProfileDialogs(Common& common);
  // Puts the three tables into the registry `dialog` of `common` and the keyboard's and the
  // consent buttons' functions on its table.
  void Register();

  // consent
  void GdprOpen();
  void Accept();
  void GdprClose();
  void GdprButtonMouseDown(const std::string& button);

  // new profile: command "new" (no profile exists, no cancel) or "add" (from the profile dialog)
  void AddOpen(const std::string& command);
  // Takes the field's name and creates the profile, or refuses it with a message.
  void Down();
  void AddClose();
  void AddButtonMouseDown(const std::string& button);
  void ButtonTap(const std::string& c);
  void BackspaceTap();
  void ButtonFadeOn(const std::string& key);
  void ButtonFadeOff() {}

  // profile dialog
  void ProfileOpen();
  void NameDown(int n);
  void OkDown();
  void NewDown();
  void DeleteDown();
  void ProfileButtonMouseDown(const std::string& button, const engine::Json& param);

  // The name that Down takes from whatever the field holds: control characters (tabs among
  // them) removed, surrounding spaces trimmed, cut to kNameMax characters, the first letter
  // upper-cased. Empty when nothing is left.
  static std::string TakeName(std::string_view text);
  // The key object of a character: "wnd_dialog_addprofile_<c>", "..._space" for the space.
  static std::string KeyObject(const std::string& c);

  // Set when the new-profile dialog is opened from the profile dialog; a creation then refills it.
  bool is_fromdialogprofile = false;
  // The profile dialog's marked slot, 1 to 9.
  int current = 1;
  // 1 while the name field still holds the default name that Open put there.
  int newprofileclick = 0;

 private:
  std::string FieldText() const;
  std::string DefaultName() const;
  // Ends the first-tap state; true when it emptied the field of the default name.
  bool FirstTap();

  Common& common_;
};

}  // namespace game
