#pragma once
// The street, chapter 1's third room: the quarrel on the first entry, Karen's first dialog that
// turns the four zoom gates on, the wrought door with its three symbols and the mailbox (leading
// to the stone-ring mini-game), the fire-escape ladder pulled down by the umbrella (leading to the
// balcony scene), the police department's address that opens the way to the forecourt, the bird
// loop and the flavour clicks. Two zooms have files of their own: the shop window with the chimera
// eyes lock (shopwindow.cpp) and the phone booth (phonebooth.cpp).
#include <array>
#include <optional>
#include <string>

#include "game/kit/character_dialog.hpp"
#include "game/kit/closeup_puzzle.hpp"
#include "game/kit/room_module.hpp"
#include "game/kit/sequence_lock.hpp"

namespace game {

class RmStreet : public RoomModule {
 public:
  static constexpr const char* kPath = "assets/levels/level1/rm_street/mod_street";
  static constexpr const char* kName = "rm_street";
  static constexpr const char* kAmbience = "assets/levels/level1/audio/env/aud_rm_street_env";
  static constexpr const char* kQuarrelVideo = "assets/levels/level1/rm_street/vid_quarrel";
  static constexpr const char* kRunAwayVideo = "assets/levels/level1/rm_street/vid_karenrunsaway";
  static constexpr const char* kBellsMusic = "assets/levels/common/audio/aud_bells_mus";
  static constexpr const char* kScareMusic = "assets/levels/common/audio/aud_scare_1_mus";
  static constexpr const char* kAppearMusic = "assets/levels/common/audio/aud_first_appear_1_mus";
  static constexpr const char* kBirdTimer = "tmr_street_timer_bird";
  static constexpr const char* kPhoneTimer = "tmr_phonebooth_timer";
  static constexpr int kBirdMin = 10;
  static constexpr int kBirdMax = 20;
  static constexpr double kPhoneSpeech = 7;
  static constexpr double kEyePress = 0.3;
  static constexpr double kPressedScale = 0.85;
  static constexpr double kPressedColour = 0.7;
  static constexpr double kHighlightFade = 0.3;
  static constexpr double kListenDelay = 0.5;

  explicit RmStreet(Runtime& rt);

  // Karen's lip-sync video playing now ("" when none).
  std::string lipsync() const { return karen1_ ? karen1_->lipsync() : std::string(); }
  // The chimera eyes lock's saved state, one entry per eye (silver, golden, bronze): 1 pressed.
  std::array<int, 3> eyes();
  // Whether the bird loop has been started since the chapter load.
  bool bird_progress() const { return bird_progress_; }

 protected:
  void Register() override;
  void Load() override;
  void PreOpen() override;
  void Open() override;

 private:
  // The street (rm_street.cpp).
  void RegisterStreet();
  void OpenedLook();
  void RunAwayVideo();
  void FirstClick();
  void KarenListens();
  void TurnZoomGatesOn();
  void DropSymbol(int number);
  bool OthersPlaced(int number);
  void PlaceSymbol(int number);
  void OpenMailbox(int number);
  void TakeCase(int number);
  void PullLadder();
  void UseAddress();
  void StartBirds();
  void BirdLoop();
  // The release that ends an item's drag over a click area: a drop, not a click (logged).
  bool DropRelease(const std::string& what);

  // The shop window (shopwindow.cpp).
  void RegisterShopwindow();
  void LoadShopwindow();
  void ShopPreOpen();
  void ShopOpen();
  void DrawScene();
  void ClickEye(int n);
  void PressLook(Sequence& s, const SequencePress& p);
  void OpenChimera();
  void DropEye(const std::string& event);
  void EyeEnd(int n);
  bool ChimeraAnswers();

  // The phone booth (phonebooth.cpp).
  void RegisterPhonebooth();
  void PhonePreOpen();
  void PhoneScene();
  void OpenPhoneBook();
  void UseRuler();
  void TearAddress();

  bool bird_progress_ = false;
  std::optional<CharacterDialog> karen1_;
  std::optional<SequenceLock> lock_;
};

}  // namespace game
