#pragma once
// The living room inside the sheriff's house: Oliver at his table, three zooms (the hearth
// zz_hearth, the drawer chest zz_drawerchest, the coffee table zz_coffeetable), the gate of the
// carousel mini-game, a garland that swings now and then and morph object 17. The glasses from
// the drawer chest start the whiskey scene: Oliver pours, the whiskey is drunk, his dialog ends
// with the family photo (a two-sided note) and the pliers held out.
//
// rm_insidehouse.cpp: registration, lifecycle, first entry and the garland;
// insidehouse_zooms.cpp: the zooms' pick-ups, uses, flavour clicks and gates;
// insidehouse_whiskey.cpp: the whiskey scene, Oliver's dialog and the hand-over.
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/photo_note.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmInsidehouse : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level3/rm_insidehouse/mod_insidehouse";
  static constexpr const char* kName = "rm_insidehouse";
  static constexpr const char* kAmbience = "assets/levels/level3/audio/env/aud_rm_insidehouse_env";
  static constexpr const char* kHearth = "zz_hearth";
  static constexpr const char* kDrawerchest = "zz_drawerchest";
  static constexpr const char* kCoffeetable = "zz_coffeetable";
  static constexpr const char* kHearthGate = "gzz_insidehouse_hearth";
  static constexpr const char* kDrawerchestGate = "gzz_insidehouse_drawerchest";
  static constexpr const char* kCoffeetableGate = "gzz_insidehouse_coffeetable";
  static constexpr const char* kCarouselGate = "gmg_insidehouse_carousel";
  static constexpr const char* kCarousel = "mg_carousel";
  static constexpr const char* kDialog = "obj_insidehouse_dialog_oliver2";
  static constexpr const char* kNote = "obj_insidehouse_dialog_oliver2_note";
  static constexpr const char* kNoteFront = "spr_insidehouse_dialog_oliver2_note_1";
  static constexpr const char* kNoteBack = "spr_insidehouse_dialog_oliver2_note_2";
  static constexpr const char* kPhoto = "spr_insidehouse_familyphoto";
  static constexpr const char* kPliers = "spr_insidehouse_pliers";
  static constexpr const char* kGarland = "anm_insidehouse_garland";
  static constexpr const char* kGarlandTimer = "tmr_insidehouse_garland";
  static constexpr const char* kEntryTimer = "tmr_insidehouse_timer";
  static constexpr const char* kHeadVideo = "vid_insidehouse_oliver_head";
  // Whole seconds between two swings of the garland, both ends included.
  static constexpr int kGarlandMin = 4;
  static constexpr int kGarlandMax = 11;
  static constexpr double kEntrySeconds = 3;
  static constexpr double kPhraseOneSeconds = 4;
  static constexpr double kBellsSeconds = 57;
  static constexpr int kMorph = 17;
  static constexpr int kPhotoTask = 27;
  static constexpr ChapterSounds kSounds{3};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmInsidehouse(Runtime& rt);


  bool garland_started() const { return garland_started_; }
  bool note_open() const { return note_open_; }
  const std::string& lipsync() const;

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;
  void Close() override;

 private:
  bool garland_started_ = false;
  bool note_open_ = false;
  std::optional<CharacterDialog> oliver2_;
  PhotoNote note_;

  void FirstVisit();
  void GarlandLoop();
  bool DialogUnderWay();

  // insidehouse_zooms.cpp
  void RegisterPickUps();
  void RegisterHearth();
  void RegisterDrawerchest();
  void RegisterCoffeetable();
  void RegisterTouches();
  void RegisterCloseups();
  // A take the module runs itself at the end of a use (the poker, the magnet).
  void TakeNow(const std::string& event);
  // The coffee table's second use: the zoom closes and the carousel starts.
  void CarouselLook();

  // insidehouse_whiskey.cpp
  void RegisterWhiskey();
  void RegisterHandOver();
  void UseGlasses();
  void DrinkWhiskey();
  void OfferLook();
  void TakePliers();
  void OpenPhoto();
  void TurnPhoto();
  void TakePhoto();
  // The second of the pliers and the photo: the dialog object fades away, then `end` fires.
  void HandOverEnd(const std::string& end);
};

}  // namespace game
