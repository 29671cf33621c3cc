#pragma once
// Chapter 2's inventory module: its composite items. The archive district's two: the burnt gun
// from the shooting game (magazine out, cartridges out, cut with the cutters: the blank
// ammunition) and the paper (torn, with the wicks, the glue and the blank ammunition in any
// order: the paper piece and the improvised cracker). The house's: the selfie stick (strings and
// dreamcatcher in either order, wound into the improvised net), the unfinished figurine (leg and
// hand in either order: the ballet dancer), the nesting doll (opened with the nail file: the set
// of dolls) and the two-page ingredient list, which is only read.
#include <string>
#include <vector>

#include "game/kit/complex_item.hpp"
#include "game/kit/note_pages.hpp"

namespace game {

class Inventory2 : public ChapterInventory {
 public:
  static constexpr const char* kPath = "assets/levels/level2/mod_inventory2";
  static constexpr const char* kName = "inventory2";
  static constexpr const char* kHub = "inventory2_hub";
  // The cutters' second place: the near-archive room's drop of the cutters tests it and runs
  // the step through RunPart.
  static constexpr const char* kCuttersPlace = "obj_complex_burntgun_use_cutters2";
  static constexpr const char* kCuttersStep = "use_cutters2";

  explicit Inventory2(Runtime& rt);

  // The page of the ingredient list on show (1 or 2); not saved.
  int ingredientlist_page() const { return ingredient_list_.page(); }

  void touch_paper();
  // The ingredient list's page button: the pointer in (1) or out (0), and its click.
  void FocusIngredientlistButton(int inout);
  void TurnIngredientlist();

 protected:
  void Register() override;

 private:
  NotePages ingredient_list_;

  ComplexItem BurntGun();
  ComplexItem SelfieStick();
  void SelfieStickFinished();
  ComplexItem UnfinishedFigurine();
  ComplexPart FigurinePart(const std::string& part, const std::string& other, const std::string& func,
                           const std::string& piece);
  ComplexItem RussianDoll();
  ComplexItem Paper();
  bool PaperComplete();
  void PaperFinished();
  ComplexPart PaperPart(const std::string& event, const std::string& anim);
  void AttachCartridges();
};

}  // namespace game
