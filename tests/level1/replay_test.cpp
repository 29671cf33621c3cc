// A continued start of chapter 1 enters the saved room and replays the done events' handlers in
// quest order, the composite items' handlers (the inventory module's) among them. Two modules
// stand in for the street and the inventory and record what their handlers see.
#include "chapter1_fixture.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/core/room.hpp"

namespace replay_test {
namespace {

// Each instance only subscribes and writes: its handlers append their event's name to a journal
// that both recorders and the test share, so the journal's order is the order in which the
// handlers ran, across modules.
struct Recorder : game::GameModule {
  Recorder(game::Runtime& rt, std::string name, std::vector<std::pair<std::string, std::string>> bindings,
           std::shared_ptr<std::vector<std::string>> journal)
      : GameModule(std::move(name), rt), bindings_(std::move(bindings)), journal_(std::move(journal)) {
    auto& scene = eng().scene();
    // rfind with position 0 is a prefix test. The street recorder gets a plain scene object under
    // the hub for the saved room to be entered. The inventory recorder's object is created here
    // only if its name starts with "rm_".
    if (this->name().rfind("rm_", 0) == 0 && !scene.exists(this->name()))
      scene.create(this->name(), engine::Kind::Plain, game::Room::kHub);
  }
  void Init() override {
    for (const auto& [event, room] : bindings_) {
      // The handler runs after this loop has ended, so it captures its own copy. Capturing the
      // structured binding itself is not allowed before C++20.
      const std::string ev = event;
      cmn().AddSubscriber(ev, [this, ev] { journal_->push_back(ev); }, room);
    }
  }
  std::vector<std::pair<std::string, std::string>> bindings_;
  std::shared_ptr<std::vector<std::string>> journal_;
};

harness::HarnessOptions WithRecorders(const std::shared_ptr<std::vector<std::string>>& journal) {
  harness::HarnessOptions opts;
  opts.before_boot = [journal](engine::Engine& e) {
    // A lambda rather than a reference, so the common module is looked up when a factory runs and
    // not while the factories are being registered.
    auto rt = [&e]() -> game::Runtime& { return e.modules().get<game::Common>("common")->runtime(); };
    // Listed here out of quest order: the replay must put them in order.
    e.modules().add_factory(game::Common::LevelModulePath("level1", "rm_street"), [rt, journal] {
      return std::make_unique<Recorder>(rt(), "rm_street",
                                        std::vector<std::pair<std::string, std::string>>{{"get_halo", "rm_street"},
                                                                                         {"opn_street", "rm_street"},
                                                                                         {"get_pin", "instant"}},
                                        journal);
    });
    e.modules().add_factory(game::Level1::kInventoryPath, [rt, journal] {
      return std::make_unique<Recorder>(rt(), game::Level1::kInventory,
                                        std::vector<std::pair<std::string, std::string>>{{"get_ladder", "instant"},
                                                                                         {"use_nails", "instant"}},
                                        journal);
    });
  };
  return opts;
}

struct Replay : level1test::Chapter1 {
  // The base is built before the member, so WithRecorders copies the pointer first and the move
  // comes last. Both then own one journal.
  explicit Replay(std::shared_ptr<std::vector<std::string>> j = std::make_shared<std::vector<std::string>>())
      : Chapter1(WithRecorders(j)), journal(std::move(j)) {}
  std::shared_ptr<std::vector<std::string>> journal;
};

TEST_F(Replay, AContinuedStartEntersTheSavedRoomAndReplaysInQuestOrder) {
  h->add_fresh_profile();
  const engine::Json done = {{"done", 1}, {"start", 1}};
  store_events({{"use_nails", done}, {"get_ladder", done}, {"opn_street", done}, {"get_pin", done}, {"get_halo", done}},
               "rm_street");
  enter_chapter();
  EXPECT_EQ(room_on_screen(), "rm_street");
  const std::vector<std::string> expected = {"use_nails", "get_ladder", "opn_street", "get_pin", "get_halo"};
  // Equality of the whole list also fails on a handler that ran twice or not at all.
  EXPECT_EQ(*journal, expected);
  // Ties the handwritten list to the quest table: each neighbour's index must be strictly higher.
  for (std::size_t i = 1; i < expected.size(); ++i) EXPECT_LT(index_of(expected[i - 1]), index_of(expected[i]));
}

}  // namespace
}  // namespace replay_test
