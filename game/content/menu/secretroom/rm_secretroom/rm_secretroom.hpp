#pragma once
// The secret room `rm_secretroom`: a bonus room (bonus_room_frame.hpp) with three portals that
// open as the player's all-time eye total reaches their costs and lead to the three timed
// challenges ho_secretho1..3. It runs under the progress type "secret" while it is open and
// restores the type the player came with on leaving.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/content/menu/bonus_room_frame.hpp"
#include "game/services/menu_rooms.hpp"

namespace game {

class RmSecretroom : public BonusRoomFrame, public SecretroomProgress {
 public:
  static constexpr const char* kPath = menu_rooms::kSecretroomPath;
  static constexpr const char* kName = menu_rooms::kSecretroom;
  static constexpr const char* kAmbience = "assets/levels/menu/secretroom/rm_secretroom/audio/aud_rm_secretroom_env";
  static constexpr const char* kSecret = "secret";
  static constexpr const char* kChallengePath = "assets/levels/menu/secretroom/ho_";  // + name + "/mod_" + name
  static constexpr const char* kChallengePrefix = "ho_secretho";  // + 1..3
  static constexpr const char* kMainTheme = "assets/levels/menu/rm_menu/audio/aud_main_theme_mus";
  static constexpr const char* kSoundtrack = "assets/levels/menu/rm_extra/music/soundtrack_";  // + 1..5
  static constexpr int kPortals = 3;
  static constexpr double kPortalOpenFrame = 300;
  static constexpr double kPlateFade = 0.3;
  static constexpr double kMusicFade = 0.5;
  explicit RmSecretroom(Runtime& rt);

  // Eyes needed to open portal 1, 2 and 3.
  std::array<int, kPortals> npc_cost{7, 15, 25};

  // The progress type the room's exit restores ("std" at Init; every entry routine sets it),
  // and the one it was entered from.
  std::string cur_progress = "std";
  std::string secretroom_enter = "std";
  // True from PreOpen until Exit: a won challenge's result window returns here then.
  bool in_secretroom = false;
  void SetCurProgress(const std::string& type) override;
  void SetSecretroomEnter(const std::string& type) { secretroom_enter = type; }

  // A challenge's exit gate: pauses the level and asks whether to leave the challenge.
  void GoToSecretroom();
  // Leaves the challenge: the level resumes, back in the secret room (no room recorded), under
  // the progress type "std" until the room's PreOpen sets "secret" again.
  void GoToSecretroom_end();

  // The room and a challenge under way left by a way not their own (the options' credits, a
  // switch into another room `to`): the clock parked and Exit's steps without its switch; into
  // another bonus room only the player's type comes back, whose exit restores the rest.
  void LeaveForGood(const std::string& to = "");

  // Starts challenge num (1 to 3): loaded once per Init, its record reset, the clock at 0.
  void ClickPlay_hop(int num);
  // Creates `vy_global.secretroom.prize_shown` when missing and mends a damaged one.
  void Load() override;

  // The all-time eye total; 0 when the saved state holds none.
  int EyeTotal();
  // prize_shown[i - 1], made sound first.
  bool PrizeShown(int i);
  // The best time of challenge n when the saved state holds a sound one.
  static std::optional<std::array<int, 3>> BestTime(const engine::Json& vy, int n);
  // "m:ss", or "h:mm:ss" from an hour on.
  static std::string BestTimeText(const std::array<int, 3>& t);
  const std::vector<std::string>& loaded_challenges() const { return loaded_; }

 protected:
  void RoomInit() override;
  void RoomPreOpen() override;
  void RoomOpen() override {}
  void RoomPreClose() override;
  void OnExit() override;

 private:
  // The saved and the runtime progress type together.
  void PutProgress(const std::string& type);
  // prize_shown as three flags 0/1; answers the list.
  engine::Json& Prizes();
  void DrawPortal(int i);
  void UnlockPortal(int i);
  void ShowBestTime(int i);
  void StopMenuMusic();
  void StartClock(const std::string& scene);
  void ParkClock();

  std::vector<std::string> loaded_;  // challenge names loaded since Init
};

}  // namespace game
