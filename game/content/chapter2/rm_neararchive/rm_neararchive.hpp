#pragma once
// The square before the archive, chapter 2's hub. The drive-away from the road ends here: the
// first entry opens the square on the map, blocks the road and sets global task 13. Five zooms
// lie around it: the drinking fountain zz_drinkingfountain (the matches), the memorial
// zz_memorial (the letter blown away, the long rope, the candles cut for their wicks), the space
// under the car zz_undercar (the glue, the rope that pulls out the forklift keys and the wolf
// amulet), the forklift zz_forklift (the cutters; the lollipop, the keys and the kaleidoscope that
// start the forklift game) and the scaffolds zz_scaffolds behind the
// forklift game. The module serves every drop of its items, also the cutters on the burnt gun's
// close-up, whose step belongs to the chapter's inventory module.
//
// The cracker and the matches on the petards draw the lady worker out of the reception; while she
// stands outside three zooms only warn, until the hero has hidden in the reception's wardrobe.
// On the first entry after the archive's alarm the medium talks to the hero (dialog medium1);
// its end opens the gate to the yard of the house, whose first release plays the video there.
// The module also serves the matches on the kitchen's stove and the solvent refused at the
// archive's racks.
//
// rm_neararchive.cpp: registration, lifecycle, the medium's dialog, the way to the house and the
// leaves; neararchive_closeups.cpp: the zooms; neararchive_cracker.cpp: the cracker, the lady's
// run and the blockade.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/photo_note.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmNeararchive : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_neararchive/mod_neararchive";
  static constexpr const char* kName = "rm_neararchive";
  static constexpr const char* kAmbience = "assets/levels/level2/audio/env/aud_rm_neararchive_env";
  static constexpr const char* kForkliftAmbience = "assets/levels/level2/audio/env/aud_zz_forklift_env";
  static constexpr const char* kFountainAmbience = "assets/levels/level2/audio/env/aud_zz_drinkihgfountain_env";
  static constexpr const char* kBlownAwayVideo = "assets/levels/level2/rm_neararchive/vid_blownaway";
  static constexpr const char* kBlownAwayMusic = "assets/levels/level2/audio/mus/aud_vid_blownaway_mus";
  static constexpr const char* kLetsGoVideo = "assets/levels/level2/rm_neararchive/vid_letsgo";
  static constexpr const char* kLetsGoMusic = "assets/levels/level2/audio/mus/aud_vid_letsgo_mus";
  static constexpr const char* kBells = "assets/levels/common/audio/aud_bells_mus";
  static constexpr double kBellsTime = 57;
  static constexpr const char* kDialogTimer = "tmr_neararchive_timer";
  static constexpr double kDialogPause = 0.5;
  static constexpr int kLeavesMin = 4;
  static constexpr int kLeavesMax = 8;
  static constexpr const char* kHouse = "rm_nearhouse";
  static constexpr const char* kHouseGate = "grm_neararchive_nearhouse";
  static constexpr const char* kReceptionGate = "grm_neararchive_reception";
  static constexpr const char* kForkliftGate = "gzz_neararchive_forklift";
  static constexpr const char* kScaffoldsGate = "gzz_neararchive_scaffolds";
  static constexpr const char* kMemorialGate = "gzz_neararchive_memorial";
  static constexpr const char* kUndercarGate = "gzz_neararchive_undercar";
  static constexpr const char* kFountainGate = "gzz_neararchive_drinkingfountain";
  static constexpr const char* kForkliftGameGate = "gmg_neararchive_forkliftcontrol";
  static constexpr const char* kForkliftGame = "mg_forkliftcontrol";
  static constexpr const char* kForklift = "zz_forklift";
  static constexpr const char* kScaffolds = "zz_scaffolds";
  static constexpr const char* kMemorial = "zz_memorial";
  static constexpr const char* kUndercar = "zz_undercar";
  static constexpr const char* kFountain = "zz_drinkingfountain";
  static constexpr int kMorph = 8;
  static constexpr ChapterSounds kSounds{2};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmNeararchive(Runtime& rt);

  // The medium's dialog, once registered (tests read its phrase and lip-sync).
  const CharacterDialog* medium1() const { return medium1_ ? &*medium1_ : nullptr; }

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The zooms (neararchive_closeups.cpp).
  void RegisterForklift();
  void RegisterScaffolds();
  void UseWolf(int n);
  void BoxOpen();
  void RegisterMemorial();
  void UseMarker();
  void UsePaperpiece();
  void MarkerAndPaperIn();
  void RegisterUndercar();
  void RegisterFountain();
  void RegisterCloseups();
  void UseLollipop();
  void UseKaleidoscope();
  void OpenForkliftGame();
  void ForkliftReady();
  void ClickOnPaper();
  // The memorial's note: opened, turned to its photo side, the photo taken.
  void OpenNote();
  void TurnNote();
  void TakePhoto();
  void NotePreClose();
  void NoteClose();
  void UseLongrope();
  // The cutters' two places: the memorial's candles and the burnt gun's close-up.
  void CutTheGun();

  // The cracker, the matches and the lady's run (neararchive_cracker.cpp).
  void RegisterCracker();
  void LightThePetards();
  void LadyRuns();
  // True while the lady stands outside, before the hiding in the wardrobe.
  bool Blockaded();
  void Blockade();
  // The close-ups whose gates only warn while the lady stands outside.
  std::vector<const char*> BlockadeZooms() const;
  void BindRoomGate(const std::string& gate, const std::string& key, const std::string& room);

  // The medium's dialog, the way to the house and the leaves (rm_neararchive.cpp).
  void RegisterMedium();
  void MediumWaits();
  void GoToHouse();
  void LeavesLoop(const std::string& place);
  // The solvent at the archive's racks: refused with a reaction of its own.
  void SolventOnTheRacks();

  void Sparkle(const std::string& gfx);

  // The leaves loops of the square and of the fountain's zoom have been started in this chapter load.
  bool anim_progress_ = false;
  bool anim_drinkingfountain_progress_ = false;
  // The memorial's note; turned() while its photo side is on screen.
  PhotoNote note_;
  std::optional<CharacterDialog> medium1_;
};

}  // namespace game
