#pragma once
// Chapter 2's inventory module: its composite items. The archive district's two: the burnt gun
// from the shooting game (magazine out, cartridges out, cut with the cutters: the blank
// ammunition) and the paper (torn, with the wicks, the glue and the blank ammunition in any
// order: the paper piece and the improvised cracker). The house's items join the same list.
#include <string>
#include <vector>

#include "game/levels/chapter/complex_item.hpp"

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
  int ingredientlist_page() const { return ingredientlist_page_; }

  void touch_paper();

 protected:
  void Register() override;

 private:
  int ingredientlist_page_ = 1;

  ComplexItem BurntGun();
  ComplexItem Paper();
  bool PaperComplete();
  void PaperFinished();
  ComplexPart PaperPart(const std::string& event, const std::string& anim);
  void AttachCartridges();
};

}  // namespace game
