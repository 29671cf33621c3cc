#pragma once
// The town gates, chapter 1's second room: the arrival with the apparition at the gates, the
// bonus and inventory tutorials, the drops of the room's items with the claw hammer's three
// places (the shield's nails, the wall's boards and the broken ladder's close-up), the flavour
// touches, the street exit over the wall, and the room's three close-ups: the wall (zz_wall) and
// Rick's car (zz_rickscar) in rm_neartowngates_wallcar.cpp, the shield (zz_shieldwithname) in
// rm_neartowngates_shield.cpp.
#include <functional>
#include <string>
#include <vector>

#include "game/kit/note_pages.hpp"
#include "game/kit/room_module.hpp"

namespace game {

class RmNeartowngates : public RoomModule {
 public:
  // The zooms and the ladder star that more than one of the room's files refer to.
  static constexpr const char* kShield = "zz_shieldwithname";
  static constexpr const char* kWall = "zz_wall";
  static constexpr const char* kCar = "zz_rickscar";
  static constexpr const char* kStarLight = "inv_brokenladder_star_light";

  static constexpr const char* kPath = "assets/levels/level1/rm_neartowngates/mod_neartowngates";
  static constexpr const char* kName = "rm_neartowngates";
  static constexpr const char* kAmbience = "assets/levels/level1/audio/env/aud_rm_neartowngates_env";
  static constexpr const char* kFireAmbience = "assets/levels/level1/audio/env/aud_rm_neartowngates_fire_env";
  static constexpr const char* kArrivalMusic = "assets/levels/common/audio/aud_mus_env_4_mus";
  static constexpr const char* kNewspaperMusic = "assets/levels/common/audio/aud_first_appear_1_mus";
  static constexpr const char* kPageSound = "assets/levels/common/audio/aud_game_paper_turn";
  static constexpr const char* kTutorTimer = "tmr_neartowngates_tutor_timer";
  static constexpr const char* kTimerContainer = "cmn_timers";
  static constexpr const char* kWallGate = "gzz_neartowngates_wall";
  static constexpr const char* kCarGate = "gzz_neartowngates_rickscar";
  static constexpr const char* kShieldGate = "gzz_neartowngates_shieldwithname";
  static constexpr const char* kStreetExit = "grm_neartowngates_street";
  static constexpr const char* kStreetFocus = "grm_neartowngates_street_focus";
  static constexpr const char* kRickNote = "obj_rickscar_note";
  static constexpr const char* kNewspaperNote = "obj_shieldwithname_note";
  static constexpr double kTutorDelay = 1;
  static constexpr double kPageFade = 0.3;
  static constexpr double kNewspaperDelay = 0.3;
  static constexpr double kNewspaperMusicBack = 19;
  static constexpr int kNotePages = 4;

  explicit RmNeartowngates(Runtime& rt);

  // The page of Rick's note on now (1 to 4).
  int note_page() const { return rick_note_.page(); }

 protected:
  void Register() override;
  void PreOpen() override;
  void Open() override;

 private:
  // Registration, close-up by close-up (each file registers its own events).
  void RegisterWall();
  void RegisterCar();
  void RegisterShield();
  void RegisterRoom();
  // The arrival and the tutorials.
  void Arrive();
  void BonusTutorials();
  void PrepareInventoryTutorial(const std::string& tutorial);
  void InventoryTutorial(const std::string& tutorial);
  // The claw hammer on the broken ladder's close-up, and the nails it pulls on the shield and
  // the wall, taken at once.
  void HammerTheLadder();
  void GetNails3();
  void GetNails6();
  // A flavour touch: from the animation's current frame, or from frame 0 of `func` followed by
  // its `idle` function.
  void Flavour(const std::string& sound, const std::string& bbt, const std::string& anim, const std::string& func = "",
               const std::string& idle = "");
  // Rick's note and the newspaper.
  void OpenRickNote();
  void TurnRickPage(int n);
  void ReadNewspaper();
  // The web: each item's steps, and the burnt web's final look.
  void UseOnWeb(const std::string& event, const std::string& other);
  void BurntWeb();

  void Activate(const std::string& object);
  void StartTimer(const std::string& timer, double seconds, std::function<void()> fn);

  NotePages rick_note_;
};

}  // namespace game
