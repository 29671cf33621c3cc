// A quit between a hidden-object scene's last find and its win, shared by the chapters' tests:
// the moment the last find has moved the stage past the last one, the quit there, and the next
// entry, which must run the win: the dialog, its close handing the reward over on the way to the
// exit room.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/value.hpp"
#include "game/widgets/int_dialog_ho.hpp"

namespace chaptertest {

template <class Chapter>
struct LastFindQuitBase : Chapter {
  engine::Json& record(const std::string& scene) { return this->h->vy_global()["progress"][this->prg]["win_" + scene]; }
  bool past_last_stage(const std::string& scene) {
    const engine::Json stage = record(scene)["stage"];
    return stage.is_object() && stage.value("current", 0) > stage.value("last", 0);
  }
  bool dialog_shown() {
    auto* d = this->E().modules().template get<game::IntDialogHo>("int_dialog_ho");
    return d && d->state() == game::IntDialogHo::State::Shown;
  }
  // What a chapter waits for before the player can click the win dialog (its notices).
  virtual void settle() {}

  // Called once the last find is clicked in `scene` (on screen in `room`).
  void QuitAndExpectTheWinOnEntry(const std::string& scene, const std::string& room, const std::string& exit_room,
                                  const std::string& reward) {
    // The moment of the quit: the last find has landed (its own animation first, in some scenes),
    // the stage is past the last one, the win not marked yet.
    for (int i = 0; i < 60 && !past_last_stage(scene); ++i) this->advance(0.05);
    const engine::Json stage = record(scene)["stage"];
    ASSERT_GT(stage.value("current", 0), stage.value("last", 0));
    ASSERT_NE(record(scene).value("done", engine::Json(0)), 1);
    ASSERT_FALSE(dialog_shown());

    const engine::Json saved = this->h->vy_global();
    this->restart_with_saved(saved);
    this->enter_chapter();
    this->advance(1);
    ASSERT_EQ(this->room_on_screen(), room);
    EXPECT_TRUE(dialog_shown()) << "the win runs on entry";
    EXPECT_TRUE(this->done("win_" + scene));
    settle();
    ASSERT_TRUE(this->click("obj_int_dialog_ho_get"));
    this->advance(1.5);
    EXPECT_EQ(this->room_on_screen(), exit_room);
    EXPECT_TRUE(this->has(reward)) << reward;
  }
};

}  // namespace chaptertest
