#pragma once
// Chapter 3's inventory module: its composite items. The tie (untied, the bent branch tied in, in
// either order: the tie with hook), the old lantern (opened, the straw doll taken out, the
// broken lens swapped for the new one, kerosene and the lighter's flame in any order: the lantern),
// the empty flare gun (the flare: the loaded gun), the broken pump (the old spring out, pedal and
// new spring in either order: the working pump), the snow globe (the pin opens it: the spring and
// the horse) and the vial with dark liquid (the corkscrew: the poison).
// The lighter's drops belong to the graveyard, which runs the lantern's step through RunPart.
#include <string>

#include "game/kit/complex_item.hpp"
#include "game/core/sequence.hpp"

namespace game {

class Inventory3 : public ChapterInventory {
 public:
  static constexpr const char* kPath = "assets/levels/level3/mod_inventory3";
  static constexpr const char* kName = "inventory3";
  static constexpr const char* kHub = "inventory3_hub";
  // The lighter's place on the lantern: the graveyard's drop of the lighter tests it and runs
  // the step through RunPart.
  static constexpr const char* kLighterPlace = "obj_complex_oldlantern_use_lvl3lighter2";
  static constexpr const char* kLighterStep = "use_lvl3lighter2";

  explicit Inventory3(Runtime& rt);

  // The straw doll out of the open lantern; the window stays open. The kerosene's and the
  // lighter's steps take it first while it is inside.
  void get_strawdol2();

 protected:
  void Register() override;

 private:
  ComplexItem Tie();
  void TieFinished();
  ComplexItem OldLantern();
  void LanternClosed();
  // The lens, the lighter or the kerosene in the player's hand: picked up and not used here.
  bool InHand(const std::string& got, const std::string& used);
  // The lantern's star goes off when neither of the two other parts is in hand and the lantern
  // is not complete but for this one.
  void LanternStar(const std::string& self);
  // The wick lit by the second of kerosene and lighter.
  void LightWick(Sequence& s);
  ComplexItem EmptyFlareGun();
  ComplexItem BrokenPump();
  void PumpFinished();
  ComplexItem SnowGlobe();
  ComplexItem Vial();
};

}  // namespace game
