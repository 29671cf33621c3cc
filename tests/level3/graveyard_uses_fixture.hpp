#pragma once
// The graveyard's item uses: a drop as the player makes it, the black-bar text it leaves and the
// wrong-use reaction, over the graveyard continued from a save.
#include <string>

#include "game/widgets/int_blackbartext.hpp"
#include "level3/graveyard_fixture.hpp"

namespace graveyardtest {

struct Uses : Graveyard {
  // The item dragged from the bar onto the target, then `then` seconds of play.
  void drop(const std::string& item, const std::string& target, double then = 3) {
    ASSERT_TRUE(has(item)) << item;
    ASSERT_TRUE(exists(target)) << target;
    show_in_bar(item);
    ASSERT_TRUE(drag(item, target)) << item << " on " << target;
    advance(then);
  }
  // The bar scrolled to the item as a player would.
  void show_in_bar(const std::string& item) {
    ui().inventory().InventoryShowObject(item);
    advance(1);
  }
  std::string bbt() {
    auto* b = E().modules().get<game::IntBlackBarText>(game::IntBlackBarText::kObject);
    return b ? b->text() : "";
  }
  bool wrong_use() { return h->log_has("bbt_wrongapply"); }
  // A fresh game continued from the records in `room`.
  void fresh(const Events& records, const std::string& room = RmGraveyard::kName) {
    h = std::make_unique<harness::Harness>();
    continue_in(records, room);
  }
};

}  // namespace graveyardtest
