#pragma once
// The dialogs before play: the personal-data consent `gdpr`, the new-profile dialog
// `addprofile` with its on-screen keyboard, and the profile dialog `profile`.
#include <string>

namespace game {

class Common;

class ProfileDialogs {
 public:
  explicit ProfileDialogs(Common& common);
  // Puts the three tables into the registry `dialog` of `common`.
  void Register();

  // Set when the new-profile dialog is opened from the profile dialog; a creation then refills it.
  bool is_fromdialogprofile = false;
  // The profile dialog's marked slot, 1 to 9.
  int current = 1;

 private:
  Common& common_;
};

}  // namespace game
