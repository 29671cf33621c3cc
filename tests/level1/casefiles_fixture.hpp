#pragma once
// The case files continued from a save: every event of the chapter before the game's win done,
// the game as the saved room (a chapter load enters it directly while its host room is a stand-in).
#include <map>
#include <string>
#include <vector>

#include "chapter/minigame_fixture.hpp"
#include "game/content/chapter1/mg_casefiles/mg_casefiles.hpp"
#include "level1/street_fixture.hpp"

namespace casefilestest {

using game::MgCasefiles;
using Card = game::MgCasefiles::Card;

inline const std::vector<int> kStartPhotos{7, 3, 1, 5, 6, 2, 4};
inline const std::vector<int> kStartNotes{6, 7, 5, 3, 4, 1, 2};

struct Casefiles : chaptertest::MiniGameFixture<streettest::Street, MgCasefiles> {
  static std::map<std::string, engine::Json> BeforeTheGame() { return DoneBefore("win_casefiles"); }
  // A later call in the same test stores the records into the profile in play and loads the
  // chapter again.
  void start_game(std::map<std::string, engine::Json> more = {}, const std::string& room = "mg_casefiles") {
    if (started_) {
      auto& std_progress = h->vy_global()["progress"]["std"];
      for (auto& [ev, rec] : more) std_progress[ev] = rec;
      std_progress["common"]["currentroom"] = room;
      reload();
      advance(1);
      return;
    }
    started_ = true;
    auto events = BeforeTheGame();
    for (auto& [ev, rec] : more) events[ev] = rec;
    start(events, {}, room);
    advance(1);
  }
  bool started_ = false;
  // A record with a board of the game's own, as an earlier session would have saved it.
  static engine::Json saved(int stage, std::vector<int> photos, std::vector<int> notes, int pair, int done = 0) {
    return {{"done", done}, {"start", 1},     {"skip", 0},
            {"skiptimer", 1}, {"stage", stage}, {"state", engine::Json::array({stage, engine::Json::array({photos, notes}), pair})}};
  }

  std::vector<int> photos() { return game().Slots(Card::Photo); }
  std::vector<int> notes() { return game().Slots(Card::Note); }
  static std::string photo(int n) { return MgCasefiles::CardObject(Card::Photo, n); }
  static std::string note(int n) { return MgCasefiles::CardObject(Card::Note, n); }
  static engine::Point point(Card c, int slot) { return MgCasefiles::Kind(c).points[static_cast<std::size_t>(slot)]; }
  engine::Point at(const std::string& o) { return E().scene().field_position(o); }
  double alpha(const std::string& o) {
    const engine::Json a = prop(o, "alpha");
    return a.is_number() ? a.get<double>() : -1;
  }

  // Every card stands on the point of the slot the board gives it.
  void expect_drawn() {
    for (Card c : {Card::Photo, Card::Note}) {
      const auto slots = game().Slots(c);
      for (int i = 1; i <= MgCasefiles::kSlots; ++i) {
        const int n = slots[static_cast<std::size_t>(i - 1)];
        const std::string card = MgCasefiles::CardObject(c, n);
        EXPECT_NEAR(at(card).x, point(c, i).x, 0.01) << card;
        EXPECT_NEAR(at(card).y, point(c, i).y, 0.01) << card;
      }
    }
  }
  // Puts card k of the kind into slot k by pointer drags onto the card lying there, then lets
  // the swaps land.
  void sort_by_drags(Card c) {
    for (int i = 1; i <= MgCasefiles::kSlots; ++i) {
      const int there = game().Slots(c)[static_cast<std::size_t>(i - 1)];
      if (there == i) continue;
      const std::string mine = MgCasefiles::CardObject(c, i), theirs = MgCasefiles::CardObject(c, there);
      ASSERT_TRUE(drag(mine, theirs)) << mine;
      advance(0.35);
    }
  }
  // Clicks the two tiles of the current pair and lets the connection and the page turn run.
  void connect_pair(int n) {
    ASSERT_TRUE(click(MgCasefiles::Tile(2 * n - 1)));
    advance(0.2);
    ASSERT_TRUE(click(MgCasefiles::Tile(2 * n)));
    advance(n == MgCasefiles::kPairs ? 1.0 : 1.9);
  }
  // The board sorted and the stage change played.
  void to_the_map() {
    sort_by_drags(Card::Photo);
    sort_by_drags(Card::Note);
    advance(6);
    ASSERT_EQ(game().Stage(), 2);
  }
  const game::MapRoomRecord& map_room(const std::string& room) { return tables().map_rooms.at(room); }
};

}  // namespace casefilestest
