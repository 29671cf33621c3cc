#pragma once
// The yard in front of the medium's house, chapter 2. The first entry plays the medium's line
// with her talking head; the first click plays the stolen-key video, after which the three zooms
// open and global task 18 is set. The greenhouse door zz_greenhousedoor holds the first bird and
// the door's keypad, the house door zz_housedoor the dream catcher and the house key's place, the
// pond zz_pond the boulder and the improvised net's place. The net shows the gate into the pond
// scene, the house key opens the way into the living room, the keypad the gate into the
// greenhouse scene.
//
// rm_nearhouse.cpp: registration, the first entry and click, the zooms' takes and uses, the
// touches and the lifecycle; greenhousedoor.cpp: the keypad.
#include <optional>
#include <string>

#include "game/kit/chapter_sounds.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/sequence_lock.hpp"

namespace game {

class RmNearhouse : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level2/rm_nearhouse/mod_nearhouse";
  static constexpr const char* kName = "rm_nearhouse";
  static constexpr const char* kAmbience = "assets/levels/level2/audio/env/aud_rm_nearhouse_env";
  static constexpr const char* kMediumVoice = "assets/levels/level2/audio/voc/aud_2lvl_olivia_3_voc";
  static constexpr const char* kParrotVoice = "assets/levels/level2/audio/voc/aud_2lvl_parrot_1_voc";
  static constexpr const char* kStoleKeyVideo = "assets/levels/level2/rm_nearhouse/vid_stolekey";
  static constexpr const char* kStoleKeyMusic = "assets/levels/level2/audio/mus/aud_vid_stolekey_mus";
  static constexpr const char* kTimer = "tmr_nearhouse_timer";
  static constexpr const char* kHeadVideo = "vid_nearhouse_olivia_head";
  static constexpr const char* kFirstClick = "obj_nearhouse_clk_nearhousefirst";
  static constexpr const char* kParrotTouch = "obj_nearhouse_parrot_touch";
  static constexpr const char* kParrot = "anm_nearhouse_parrot";
  static constexpr const char* kGreenhouseDoorGate = "gzz_nearhouse_greenhousedoor";
  static constexpr const char* kHouseDoorGate = "gzz_nearhouse_housedoor";
  static constexpr const char* kPondGate = "gzz_nearhouse_pond";
  static constexpr const char* kGreenhouseDoor = "zz_greenhousedoor";
  static constexpr const char* kHouseDoor = "zz_housedoor";
  static constexpr const char* kPond = "zz_pond";
  static constexpr const char* kInwaterGate = "gho_nearhouse_inwater";
  static constexpr const char* kGreenhouseGate = "gho_nearhouse_greenhouse";
  static constexpr const char* kLivingroomExit = "grm_nearhouse_livingroom";
  static constexpr double kMediumLine = 6;
  static constexpr int kMorph = 11;
  static constexpr ChapterSounds kSounds{2};
  static std::string Sfx(std::string_view name) { return kSounds.Sfx(name); }

  // The keypad: twelve keys, the code and the keys' labels.
  static constexpr int kKeys = 12;
  static constexpr int kCode[4] = {5, 4, 8, 2};
  static constexpr double kKeyFade = 0.3;
  static constexpr const char* kKeypad = "obj_greenhousedoor_minigame";
  static constexpr const char* kScreen = "obj_greenhousedoor_minigame_screen";
  static constexpr const char* kGreenLight = "spr_greenhousedoor_greenlight";
  static constexpr const char* kDoorCode = "spr_greenhousedoor_doorcode";
  static constexpr const char* kDoor = "anm_greenhousedoor_door";
  static constexpr const char* kHandle = "anm_greenhousedoor_handle";
  static std::string Label(int key);
  static std::string Key(int key) { return "obj_greenhousedoor_minigame_button_" + std::to_string(key); }
  static std::string Slot(int k) { return "txt_greenhousedoor_minigame_number_" + std::to_string(k); }

  explicit RmNearhouse(Runtime& rt);

  // The keys typed so far (always a right beginning of the code).
  int typed();

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The yard (rm_nearhouse.cpp).
  void RegisterEvents();
  void RegisterZooms();
  void RegisterTouches();
  void MediumLine();
  void FirstClick();
  void BindGates();
  void TouchGreenhouseDoor();
  void TouchParrot();

  // The keypad (greenhousedoor.cpp).
  void RegisterKeypad();
  void KeypadPreOpen();
  void KeypadOpen();
  void DrawKeypad();
  void FocusCode(int num, int inout);
  void ClickCode(int num);
  void PressLook(Sequence& s, const SequencePress& p);
  void OpenDoor();
  void DoorOpenLook();

  std::optional<SequenceLock> keypad_;
};

}  // namespace game
