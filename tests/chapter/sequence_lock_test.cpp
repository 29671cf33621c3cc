// The sequence lock: the right beginning of a code under the three wrong-press rules, its three
// saved spellings and their checks, and the lock on a chapter's win record (the state stored at
// the press, the hint on the key needed next, the input lock held to the end, the win once).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/kit/sequence_lock.hpp"
#include "game/services/input_lock.hpp"
#include "game/services/progress_flags.hpp"
#include "game/core/common.hpp"
#include "game/core/sequence.hpp"
#include "harness/chapter_harness.hpp"
#include "harness/fixture_chapter.hpp"
#include "harness/harness.hpp"

namespace sequence_lock_test {
namespace {

using game::PrefixStore;
using game::SequenceCode;
using game::WrongPress;

// Folds the keys through After starting from 0 right presses, each result being the input of the
// next press. The result is the length of the right beginning, not the number of presses.
int Play(const SequenceCode& code, const std::vector<int>& keys) {
  int done = 0;
  for (int k : keys) done = code.After(done, k);
  return done;
}

TEST(SequenceCode, PressesKeepTheRightBeginningAsTheWrongRuleSays) {
  struct Row {
    WrongPress wrong;
    std::vector<int> keys;
    int done;
  };
  const std::vector<int> code = {1, 2, 2};  // a key may come twice
  // With code 1, 2, 2 the Drop row 1, 3, 2 goes 1, 1, 2: the wrong 3 keeps what was reached. The
  // Restart row 1, 2, 1 goes 1, 2, 0: the wrong 1 clears the beginning and is not itself counted
  // as a new first key, so a further 1 is needed to reach 1. The last Flash row presses once more
  // after completion and stays at 3.
  const Row rows[] = {
      {WrongPress::Drop, {1, 2}, 2},          {WrongPress::Drop, {1, 3, 2}, 2},
      {WrongPress::Flash, {3, 1, 1, 2}, 2},   {WrongPress::Restart, {1, 2, 1}, 0},
      {WrongPress::Restart, {1, 2, 1, 1}, 1}, {WrongPress::Flash, {1, 2, 2, 2}, 3},
  };
  for (const Row& r : rows) {
    SequenceCode c(code, r.wrong, PrefixStore::Keys);
    SCOPED_TRACE(::testing::PrintToString(r.keys));
    EXPECT_EQ(Play(c, r.keys), r.done);
  }
  SequenceCode c(code, WrongPress::Flash, PrefixStore::Keys);
  EXPECT_EQ(c.Expected(0), 1);
  EXPECT_EQ(c.Expected(2), 2);
  EXPECT_EQ(c.Expected(3), 0) << "complete: no key expected";
  // Key 2 is the code's last key, but after 3 right presses there is no position left for it to
  // match.
  EXPECT_FALSE(c.Right(3, 2));
}

TEST(SequenceCode, EachSpellingWritesAndReadsEveryBeginning) {
  struct Row {
    PrefixStore store;
    std::vector<engine::Json> values;  // for 0 to 3 right presses
  };
  // For code 5, 4, 8 with two right presses, Keys lists the pressed keys (5, 4), Marks keeps one 0
  // or 1 per position (1, 1, 0), and Next holds the one-based position needed next (3). Next
  // therefore runs one past the code's length: 4 means complete.
  const Row rows[] = {
      {PrefixStore::Keys, {engine::Json::array(), {5}, {5, 4}, {5, 4, 8}}},
      {PrefixStore::Marks, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}},
      {PrefixStore::Next, {{1}, {2}, {3}, {4}}},
  };
  for (const Row& r : rows) {
    SequenceCode c({5, 4, 8}, WrongPress::Drop, r.store);
    for (int done = 0; done <= 3; ++done) {
      SCOPED_TRACE(r.values[static_cast<std::size_t>(done)].dump());
      EXPECT_EQ(c.Encode(done), r.values[static_cast<std::size_t>(done)]);
      EXPECT_EQ(c.Decode(r.values[static_cast<std::size_t>(done)]), done);
    }
  }
}

TEST(SequenceCode, ValuesItNeverWritesAreRefused) {
  struct Row {
    PrefixStore store;
    engine::Json value;
  };
  // The Keys rows break the code's order or run past its length. The Marks rows have a gap before
  // a 1, the wrong length, or a value other than 0 and 1. Next accepts a single number from 1 to 4
  // here, so 0, 5, two entries and a string are refused.
  const Row rows[] = {
      {PrefixStore::Keys, engine::Json("5")},       {PrefixStore::Keys, {5, 7}},
      {PrefixStore::Keys, {4}},                     {PrefixStore::Keys, {5, 4, 8, 8}},
      {PrefixStore::Marks, {1, 0, 1}},              {PrefixStore::Marks, {0, 1, 0}},
      {PrefixStore::Marks, {1, 1}},                 {PrefixStore::Marks, {1, 2, 0}},
      {PrefixStore::Next, {0}},                     {PrefixStore::Next, {5}},
      {PrefixStore::Next, {1, 2}},                  {PrefixStore::Next, {"2"}},
      {PrefixStore::Next, engine::Json::object()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.value.dump());
    // A refusal has to be an empty result and not 0, because 0 is the valid reading of a code not
    // yet begun.
    EXPECT_FALSE(SequenceCode({5, 4, 8}, WrongPress::Drop, r.store).Decode(r.value).has_value());
  }
}

// --- the lock on a chapter's record ------------------------------------------------------------------

struct Lock : ::testing::Test {
  // Puts the harness into the chapter but builds no lock: each test calls Make itself with the
  // wrong-press rule and the spelling it needs.
  void SetUp() override {
    fixture::ChapterPlan plan;
    plan.events = {"beg_fx", "win_fxlock"};
    plan.subscriptions.clear();
    h = fixture::in_chapter(fixture::chapter_options(plan), 1.5);
    ASSERT_EQ(h->engine().current_start().level, "level1");
    // The room that owns a lock writes its win's hint record; the lock only points it on.
    common().runtime().ctx->game->hint["win_fxlock"].type = "click";
  }
  // Builds the lock for code 3, 1, 2. The callbacks capture the fixture: each press's look is
  // recorded in looks, and the win's steps only count, neither releasing the input nor marking the
  // event done.
  void Make(WrongPress wrong, PrefixStore store) {
    lock = std::make_unique<game::SequenceLock>(
        common().runtime(),
        game::SequenceLockDesc{.win = "win_fxlock",
                               .code = {3, 1, 2},
                               .wrong = wrong,
                               .store = store,
                               .place = [](int key) { return "obj_key_" + std::to_string(key); },
                               .press =
                                   [this](game::Sequence& s, const game::SequencePress& p) {
                                     looks.push_back(p);
                                     // The look's length decides how long the input stays locked,
                                     // 0.3 s for a right key and 0.6 s for a wrong one.
                                     s.Wait(p.right ? 0.3 : 0.6);
                                   },
                               .win_steps = [this] { ++wins; }});
  }
  game::Common& common() { return *h->engine().modules().get<game::Common>("common"); }
  game::Cmn& cmn() { return common().runtime().ctx->cmn; }
  bool locked() { return cmn().input_lock().lock_state; }
  engine::Json saved() { return h->vy_global()["progress"]["std"]["win_fxlock"]["state"]; }
  std::string hint() { return common().runtime().ctx->game->hint["win_fxlock"].use_place; }
  // Advances 0.7 s, longer than either look, so the next press does not meet the lock of this one.
  // Tests that look at the state during a look call lock->Press directly.
  void Press(int key) {
    lock->Press(key);
    h->advance(0.7);
  }
  // Members are destroyed in reverse order, so the lock goes before the harness whose runtime it
  // was given. Keep h declared first.
  std::unique_ptr<harness::Harness> h;
  std::unique_ptr<game::SequenceLock> lock;
  std::vector<game::SequencePress> looks;
  int wins = 0;
};

TEST_F(Lock, APressIsStoredAtOnceLockedThroughItsLookAndTheHintFollows) {
  Make(WrongPress::Drop, PrefixStore::Keys);
  lock->Check();
  EXPECT_EQ(hint(), "obj_key_3");
  lock->Press(3);
  EXPECT_EQ(saved(), engine::Json::array({3})) << "stored before the look ends";
  EXPECT_TRUE(locked());
  // 0.35 s is just past the 0.3 s look of a right key, and the hint has moved on by then.
  h->advance(0.35);
  EXPECT_FALSE(locked());
  EXPECT_EQ(hint(), "obj_key_1");
  Press(2);
  EXPECT_EQ(saved(), engine::Json::array({3})) << "a wrong key is never stored";
  EXPECT_FALSE(looks.back().right);
  EXPECT_EQ(looks.back().before, 1);
  EXPECT_EQ(hint(), "obj_key_1");
  EXPECT_FALSE(locked());
  Press(1);
  Press(2);
  EXPECT_EQ(wins, 1);
  EXPECT_TRUE(locked()) << "the win's steps release the lock";
  lock->Press(3);
  // The four looks are 3, the wrong 2, then 1 and 2. The fifth press adds none.
  EXPECT_EQ(looks.size(), 4u) << "no press once the code is complete";
}

TEST_F(Lock, RestartClearsTheStoredBeginning) {
  Make(WrongPress::Restart, PrefixStore::Next);
  Press(3);
  Press(1);
  EXPECT_EQ(saved(), engine::Json::array({3}));
  // Pressed directly to catch the record before the look ends: the restart is stored at once,
  // going from position 3 back to 1. The press reports 2 right keys before it and 0 after.
  lock->Press(1);
  EXPECT_EQ(saved(), engine::Json::array({1}));
  EXPECT_EQ(looks.back().before, 2);
  EXPECT_EQ(looks.back().after, 0);
  h->advance(0.7);
  EXPECT_EQ(hint(), "obj_key_3");
  EXPECT_FALSE(locked());
}

TEST_F(Lock, ADamagedRecordStartsOverAndACompleteOneWinsAtTheCheck) {
  Make(WrongPress::Flash, PrefixStore::Marks);
  // A 1 after a 0 is no beginning of any code, so Ensure writes the empty beginning in its place,
  // in the same spelling.
  h->vy_global()["progress"]["std"]["win_fxlock"]["state"] = engine::Json::array({0, 1, 0});
  EXPECT_TRUE(lock->Ensure());
  EXPECT_EQ(saved(), engine::Json::array({0, 0, 0}));
  h->vy_global()["progress"]["std"]["win_fxlock"]["state"] = engine::Json::array({1, 1, 1});
  lock->Check();
  EXPECT_EQ(wins, 1) << "a win cut off before it was marked plays at the next opening";
  // The fixture's win steps do neither of these, so the test marks the event and frees the input
  // itself. Otherwise the press below could be turned away by the held input instead of by the
  // finished lock.
  cmn().flags().SetEventDone("win_fxlock");
  cmn().Lock(0);
  lock->Press(3);
  EXPECT_TRUE(looks.empty()) << "the open lock takes no press";
  EXPECT_FALSE(locked());
}

}  // namespace
}  // namespace sequence_lock_test
