#pragma once
// The extras of the chapters' rooms: the collectable figurines, the morphing objects, each
// room's miniature picture, the buttons of the bonus tutorials, and the step that starts a
// chapter from the menu. Also the menu's location flags and the game-time counter, which the
// game offers and does not call.
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene.hpp"
#include "game/services/service_component.hpp"

namespace game {

class Collectables : public ServiceComponent {
 public:
  static constexpr int kFigurines = 12;
  static constexpr const char* kFigurinePrefix = "spr_col_figurine_";
  static constexpr const char* kTakeEffectPrefix = "fx_col_eye_";
  static constexpr const char* kTakeEffect = "assets/levels/menu/rm_collectable/fx/p_collectable";
  static constexpr const char* kTakeSound = "assets/levels/common/audio/aud_bonus_stuff_take";
  static constexpr double kTakeEffectZ = 99;
  // The figurine's take: alpha holds 1 until 1 s and reaches 0 at 1.3 s.
  static constexpr double kTakeHold = 1.0;
  static constexpr double kTakeEnd = 1.3;
  // The morph cycle: picture 1 alone 5 s, 0.3 s cross-fades, picture 2 shown 5 s from its fade.
  static constexpr double kMorphHold = 5.0;
  static constexpr double kMorphFade = 0.3;
  static constexpr const char* kGameTimeTimer = "tmr_common_game_time";

  explicit Collectables(CommonImpl& owner);

  // --- figurines ---
  // Takes figurine n (1 to 12): a saved record, its notice, the take animation under the
  // input lock, the figurine gone at its end. A figurine already recorded is not taken again.
  void GetCollectable(int n);
  // Deletes from the scene every figurine with a saved record (a chapter start calls it).
  void RemoveCollectable();
  // True while no record of figurine n is in the saved list.
  bool IsCollectableAvailible(int n);
  // The map room holding figurine n in this chapter (noted by RemoveCollectable), or empty.
  std::string FigurineRoom(int n) const;
  // The map room of every collectable in the scene (figurines, morphs `obj_bonus_<n>` and eyes
  // `spr_col_eye_<n>`): its nearest ancestor with a map record. Objects taken meanwhile keep
  // the room noted for them.
  void NoteCollectableRooms();
  // `collect_found` [room] becomes the number of that room's figurines, morphs and eyes that the
  // saved state holds as taken, for every map room holding any; nothing without a
  // `collect_found` table.
  void CountFoundPerRoom();

  // --- morphs ---
  // False once morph n is taken (`bonus` [n] is 1); an index without a flag reads as not taken.
  bool IsMorphAvailible(int n);
  bool IsFlowersTaken(int n) { return !IsMorphAvailible(n); }
  // Starts, or restarts from picture 1, the endless cross-fade of morph n.
  void AnimMorphObject(int n);

  // --- miniatures ---
  // `rooms_minibacks` [room] becomes the number, or false without one; nothing happens when the
  // saved state has no `rooms_minibacks` record.
  void ChangeRoomMiniback(const std::string& room, std::optional<int> number = std::nullopt);

  // --- the bonus tutorials' buttons ---
  // The achievement tutorial: closes it and goes to the achievements room.
  void Tutorial11_Click();
  // The morph tutorial: closes it.
  void Tutorial14_Click();
  // The collectable tutorial: closes it and goes to the collectables room.
  void Tutorial15_Click();

  // Runs the step that starts a chapter from the menu, at once.
  void MenuMorph(std::function<void()> step);

  // --- offered, not called by the game ---
  // A flag per map location in `open_locations` [chapter 1 to 3][name]; the first set makes the
  // three chapters' maps.
  void MenuOpenLocation(const std::string& name, int chapter);
  void MenuCloseLocation(const std::string& name, int chapter);
  bool MenuCheckLocation(const std::string& name, int chapter);
  // Adds 1 to `game_time` [index] (from 1) every second, until the level ends.
  void StartCountGameTime(int index);

 private:
  // The saved list `collectable`, made empty (logged) when it is missing or not a list; null
  // without a saved state.
  engine::Json* CollectableList();
  void MorphCycle(int n);
  // The map flags of one chapter for a write; null (logged) for a chapter outside 1 to 3.
  engine::Json* LocationMap(int chapter, bool create, const char* op);
  void CountGameTime(int index);

  std::map<int, std::string> figurine_rooms_;
  // By saved flag list ("bonus", "bonus_ravens"), the object number and its map room.
  std::map<std::string, std::map<int, std::string>> bonus_rooms_;
  // The two pictures of object n's morph, kept for its cycle's steps (never removed, so a step's
  // pointer to them holds).
  struct MorphPictures {
    engine::ObjectRef first, second;
  };
  std::map<int, MorphPictures> morph_pictures_;
};

}  // namespace game
