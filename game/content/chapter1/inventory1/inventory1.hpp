#pragma once
// Chapter 1's inventory module: its five composite items (the broken ladder, the case with a
// secret, the town map with its puzzle, the hook and the canned food), the broken ladder's
// tutorial on opening and the diary's opener into the story scene.
#include <string>
#include <string_view>

#include "game/kit/complex_item.hpp"
#include "game/content/chapter1/inventory1/townmap.hpp"

namespace game {

class Inventory1 : public ChapterInventory {
 public:
  static constexpr const char* kPath = "assets/levels/level1/mod_inventory1";
  static constexpr const char* kName = "inventory1";
  static constexpr const char* kHub = "inventory1_hub";
  // The diary's press is recorded under this gate, and its release goes through it.
  static constexpr const char* kDiaryGate = "story_neartowngates";
  static constexpr const char* kStoryScene = "ho_story";
  static constexpr const char* kTutor9 = "tutor_9";
  static constexpr const char* kTutor9Blocker = "obj_tutorial_tutor_9";
  static constexpr const char* kTutor9Target = "obj_tutorial_tutor_9_1";
  static constexpr const char* kTutor8Blocker = "obj_tutorial_tutor_8";
  static constexpr const char* kNote = "obj_complex_casewithsecret_note";

  explicit Inventory1(Runtime& rt);

  Townmap& townmap() { return townmap_; }
  bool casewithsecret_note() const { return casewithsecret_note_; }

  void opn_diary();
  void clk_spinner(int n);
  void show_casewithsecret_note();
  void close_casewithsecret_note();

 protected:
  void Register() override;

 private:
  Townmap townmap_;
  bool casewithsecret_note_ = false;

  bool NailsTaken();
  bool SpinnerTaken();
  void FinishedCannedFood();
  ComplexPart Button(int n);
  void BrokenLadderTutorial(bool opens);
  void PrepareTownmap(bool opens);
  void NoteFadeOut();
  bool TutorialOnScreen(const std::string& event);
};

}  // namespace game
