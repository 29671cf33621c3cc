#pragma once
// The pause overlay `int_pause` and its look `int_pause_impl`. The engine's requests show and
// hide the pause picture; while it is shown the top layer is transparent. On phones the
// application-paused notice shows it and the back-again notice hides it, and the overlay holds
// the level, the sounds, the video dialog's video and the character and story dialogs itself.
// Its hide gives back exactly what its show took: whatever was already paused or switched off
// before the show stays so.
#include <string>
#include <vector>

#include "engine/media.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntPause : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_pause";
  static constexpr const char* kObject = "int_pause";
  static constexpr const char* kShowStep = "pause_show";
  static constexpr const char* kHideStep = "pause_hide";
  // Above every other widget, whatever z the registration passes.
  static constexpr double kZ = 1800;
  static constexpr const char* kDialogCharacter = "int_dialog_character";
  static constexpr const char* kDialogStory = "int_dialog_story";

  explicit IntPause(Runtime& rt);
  // Loads the look, hangs the root at z 1800 and subscribes to the engine's requests (and, on
  // phones, to the platform's application notices; the picture's press then hides).
  void InitWidget(double z) override;

  // The show step. Inside the editor it does nothing. A show while shown shows the picture
  // again but takes nothing more: the hold of the first show stays what the hide gives back.
  void Show();
  // The hide step: fades the picture out in 0.3 s and, on phones, gives back at once what the
  // show held. Ignored (logged) inside the editor and while the overlay is not shown.
  void Hide();

  bool shown() const { return shown_; }

 protected:
  void OnStepEnd(const std::string&, const engine::Json&) override {}

 private:
  // What a phone show paused or switched off, so that the hide undoes only that.
  struct Hold {
    bool level = false;
    std::vector<engine::SoundId> sounds;
    std::string video;
    bool character = false;
    bool story = false;
  };
  bool OnPhone();
  void TakeHold();
  void ReleaseHold();
  bool TakeDialog(const char* root);
  void ReleaseDialog(const char* root);

  bool shown_ = false;
  Hold hold_;
};

class IntPauseImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_pause_impl";
  static constexpr const char* kObject = "int_pause_impl";
  static constexpr const char* kPicture = "obj_int_pause_pause";
  static constexpr double kHideTime = 0.3;

  explicit IntPauseImpl(Runtime& rt);
  // The picture at once opaque, shown and catching input; the top layer transparent.
  void ShowAnim(const std::string& id);
  // The picture fades out while the top layer fades back in, both in 0.3 s (ease in-out);
  // at the fade's end the picture is put away, the layer is opaque and the step ends.
  void HideAnim(const std::string& id);

 private:
  void HideEnd(const std::string& id);
};

}  // namespace game
