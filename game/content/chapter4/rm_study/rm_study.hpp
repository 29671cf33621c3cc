#pragma once
// The study inside the mansion, a room of the bonus chapter. On the first entry the ghost boy
// speaks with Rick (two heads, lip-sync pairs), a vision and the flashback video follow. Four
// zooms: the collection zz_lvl4collection (the spear, the two pictures that open the pictures
// scene), the safe zz_safe (the code fragment, the five-button lock, the small cover, four items),
// the globe zz_globe (three fingers in any order, the opening video, the core that opens its
// stash) and the stash zz_stash (shown by the stash photo; its door, two gears, two items).
//
// rm_study.cpp: registration, lifecycle, the first entry's handlers and the flavour clicks;
// study_closeups.cpp: the zooms' pick-ups, uses, the stash door and the gates;
// ghost_dialog.cpp: the first entry, the ghost's dialog, the vision and the flashback;
// safe.cpp: the safe's sequence lock.
#include <optional>
#include <string>
#include <vector>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/character_dialog.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/sequence_lock.hpp"

namespace game {

class RmStudy : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level4/rm_study/mod_study";
  static constexpr const char* kName = "rm_study";
  static constexpr const char* kAmbience = "assets/levels/level4/audio/env/aud_rm_study_env";
  static constexpr const char* kCollection = "zz_lvl4collection";
  static constexpr const char* kSafe = "zz_safe";
  static constexpr const char* kGlobe = "zz_globe";
  static constexpr const char* kStash = "zz_stash";
  static constexpr const char* kCollectionGate = "gzz_study_lvl4collection";
  static constexpr const char* kSafeGate = "gzz_study_safe";
  static constexpr const char* kGlobeGate = "gzz_study_globe";
  static constexpr const char* kStashGate = "gzz_study_stash";
  static constexpr const char* kScene = "inpictures";
  static constexpr const char* kSceneGate = "gho_study_inpictures";
  static constexpr const char* kExit = "grm_study_insidemansion";
  static constexpr const char* kDialog = "obj_study_dialog_ghost1";
  static constexpr const char* kFirstEntry = "opn_study";
  static constexpr const char* kFlashback = "assets/levels/level4/rm_study/vid_flashback";
  static constexpr int kTask = 47;
  static constexpr int kMorph = 27;
  static constexpr ChapterSounds kSounds{4};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  explicit RmStudy(Runtime& rt);


  const CharacterDialog* ghost1() const { return ghost1_ ? &*ghost1_ : nullptr; }
  // The lip-sync videos of the phrase on the two heads; "" when none plays.
  std::string dlg_lipsync() const;
  const std::string& dlg_lipsync2() const { return lipsync2_; }
  // The safe's expected button, 1 to 5, 6 once open.
  int safe_expected();

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The zooms (study_closeups.cpp).
  void RegisterPickUps();
  void RegisterCollection();
  void RegisterSafeUses();
  void RegisterGlobe();
  void RegisterStash();
  void RegisterCloseups();
  void GlobeOpenLook();
  void StashOpenLook();
  void Reveal(const std::string& object);

  // The flavour clicks and the entry's looks (rm_study.cpp).
  void RegisterFlavour();
  void TouchGlobeHands();
  void SetSpider();
  void PicturesStageLook();

  // The first entry and the dialog (ghost_dialog.cpp).
  void RegisterGhost();
  void FirstEntry();
  void Vision(Sequence& s);
  void AfterFlashback();
  void PlayPair(const std::string& second);
  std::optional<CharacterDialog> ghost1_;
  std::string lipsync2_;

  // The safe's lock (safe.cpp).
  void RegisterSafe();
  void DrawSafe();
  void ClickCode(int num);
  void PressLook(Sequence& s, const SequencePress& p);
  void OpenSafe();
  std::optional<SequenceLock> lock_;
};

}  // namespace game
