// The command interpreter on a small engine: a stand-in "common" module builds a few objects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "app/runner.hpp"
#include "app/session.hpp"
#include "engine/input.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "engine/text_input.hpp"
#include "harness/files.hpp"
#include "harness/harness.hpp"

namespace session_test {
namespace {

using app::Outcome;
using engine::Json;

// The entry module: a room with buttons (one hidden, one covered), an item and a door to drop it on.
class SmallCommon : public engine::Module {
 public:
  explicit SmallCommon(engine::Engine& e) : Module("common"), e_(e) {
    expose("Start", [this](const engine::Args&) {
      e_.continue_start([this] { build(); });  // in place, or in the steps after a switch in steps
      return Json();
    });
    expose("GetCurrentRoom", [](const engine::Args&) { return Json("rm_test"); });
  }

  // Creation order and positions matter to the tests: a later object lies above an earlier one.
  // Each object made through `add` takes input on 80 by 40 units from its position, so btn_a spans
  // x 100 to 180 and y 100 to 140.
  void build() {
    auto& s = e_.scene();
    add("btn_a", 100, 100);
    s.set_handler("btn_a", engine::on::Down, {{}, [this](const engine::InputEvent&) { ++clicks; }});
    add("obj_hidden", 300, 100);
    // The hidden object still has its input rectangle, so a click on it is refused for taking no
    // input and not for lacking a rectangle.
    s.set_prop("obj_hidden", "visible", false);
    add("inv_key", 100, 400);
    // This flag makes a press lift the key. btn_a goes without it, and a drag of btn_a is refused
    // because a press there lifts nothing.
    s.get(s.find("inv_key"))->data[engine::Input::kDraggable] = true;
    add("obj_door", 600, 400);
    s.set_handler("obj_door", engine::on::Drop, {{}, [this](const engine::InputEvent& ev) { dropped = ev.dragged; }});
    add("btn_under", 700, 100);
    add("obj_cover", 700, 100);  // created later: lies on top
    // Created directly and not through `add`, so it gets no input rectangle; the refused `click
    // txt_hello` depends on that.
    s.create("txt_hello", engine::Kind::Text);
    s.set_prop("txt_hello", "text", "hello");
    e_.bus().subscribe("test.ping", [this](const Json& p) {
      // Keeps the payload where `get /pinged` can read it back, so a test sees exactly what the
      // message delivered.
      e_.profiles().vy_global()["pinged"] = p;
      return Json();
    });
    e_.bus().subscribe("test.warn", [this](const Json&) {
      // No object is called ghost, so this write logs the missing-object warning that the script
      // test waits for, while the message itself succeeds.
      e_.scene().set_prop("ghost", "x", 1);
      return Json();
    });
    e_.bus().subscribe("test.quit", [this](const Json&) {
      // Lets the game quit from inside a message, a different path from the interpreter's own
      // `quit` command.
      e_.display().quit();
      return Json();
    });
  }

  // Public because tests place further objects with it. An object added by a test comes after
  // those of `build` and so lies above them where they overlap.
  void add(const std::string& name, double x, double y) {
    auto& s = e_.scene();
    const engine::ObjectId id = s.create(name);
    s.set_num(id, engine::Prop::X, x);
    s.set_num(id, engine::Prop::Y, y);
    // The rectangle is relative to the object: with btn_a at 100, 100 it is hit by a press at 120,
    // 110.
    s.get(id)->input_rect = engine::Rect{0, 0, 80, 40};
  }

  // Counts Down events, so a `press` raises it by itself and the `release` after it adds nothing.
  int clicks = 0;
  // Name of the last object dropped on the door. It keeps its value until the next drop, so a test
  // that runs several drags clears it in between.
  std::string dropped;

 private:
  engine::Engine& e_;
};

// Splits on whitespace alone and knows nothing of quotes, which is enough for the drag lines it is
// used on: word 0 is the command, word 1 the dragged object.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Googletest builds a new fixture for each test, so each starts with its own engine, scene and
// saved state, and nothing a test changes reaches the next.
class SessionTest : public ::testing::Test {
 protected:
  // Static because the constructor calls it to initialise `h`, before the harness exists.
  static harness::HarnessOptions small() {
    harness::HarnessOptions o;
    o.game = false;
    o.before_boot = [](engine::Engine& e) {
      // Registered before the boot, so that the module is already available under this path when
      // the engine starts.
      e.modules().add_factory("assets/shared/mod_common", [&e] { return std::make_unique<SmallCommon>(e); });
    };
    return o;
  }
  SessionTest() : h(small()) {
    // The saved state that the `/progress/...` pointers read. It holds get_pin only, which makes
    // `/progress/std/use_pin/done` a path that leads to nothing.
    h.vy_global()["progress"] = {{"std", {{"get_pin", {{"done", 1}}}}}};
  }
  // Looks the module up on each call instead of keeping a pointer, so it gives the one loaded now,
  // also after a test has started another level. The result is dereferenced unchecked: the module
  // must be loaded.
  SmallCommon& common() { return *h.engine().modules().get<SmallCommon>("common"); }

  harness::Harness h;
};

TEST_F(SessionTest, BadInputGetsAOneLineErrorAndLogsNothing) {
  struct Case {
    const char* line;
    const char* says;
  } cases[] = {
      {"dance", "unknown command 'dance'"},
      {"click nothing_here", "no object named 'nothing_here'"},
      {"click obj_hidden", "takes no input"},
      {"click btn_under", "is covered by 'obj_cover'"},
      {"click txt_hello", "has no input rectangle"},
      {"drag btn_under obj_door", "is covered by 'obj_cover'"},
      {"drag obj_hidden obj_door", "takes no input"},
      {"click", "usage: click OBJECT"},
      {"press 10", "usage: press X Y"},
      {"move a b", "not a field position"},
      {"release 1 nan", "not a field position"},
      {"wait -1", "not a number of seconds"},
      {"wait soon", "not a number of seconds"},
      {"wait 1e300", "not a number of seconds"},
      {"drag inv_key ghost", "no object named 'ghost'"},
      {"drag ghost obj_door", "no object named 'ghost'"},
      {"key 999", "not a key code"},
      {"key F4", "not a key code"},
      {"key", "usage: key CODE [alt] [ctrl] [shift]"},
      {"key 112 meta", "'meta' is not a modifier (alt, ctrl, shift)"},
      {"get progress", "bad JSON pointer 'progress'"},
      {"get /a~2", "bad JSON pointer"},
      {"get /progress/nope", "nothing at /progress/nope"},
      {"expect /progress", "usage: expect POINTER JSON"},
      {"expect progress 1", "bad JSON pointer"},
      {"expect /progress {bad", "bad JSON value '{bad'"},
      {"expect /progress done", "bad JSON value 'done'"},
      {"message test.ping {\"n\":", "bad JSON value"},
      {"message", "usage: message ID [JSON]"},
      {"expect-room", "usage: expect-room NAME"},
      {"expect-object btn_a visible", "usage: expect-object"},
      {"expect-object ghost visible true", "no object named 'ghost'"},
      {"expect-object btn_a colour 1", "no property 'colour'"},
      {"expect-object btn_a x one", "bad JSON value 'one'"},
      {"look now", "usage: look"},
      {"quit now", "usage: quit"},
      {"type abc", "no text field has the focus"},
      {"enter", "no text field has the focus"},
      {"type", "usage: type TEXT"},
      {"enter now", "usage: enter"},
      {"type \"ab", "bad JSON value"},
      {"type \"a\" \"b\"", "bad JSON value"},
  };
  // All lines run on the same harness, so a refused command that left something behind, such as a
  // lifted object, could upset the cases after it.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome o = h.run(c.line);
    EXPECT_EQ(o.status, Outcome::Status::Error);
    // `says` is a part of the message, not the whole of it, so wording around it may change
    // without breaking the case.
    EXPECT_NE(o.message.find(c.says), std::string::npos) << o.message;
    // The script runner puts the message behind the file name, line number and command text on one
    // line, which a line break would split.
    EXPECT_EQ(o.message.find('\n'), std::string::npos);
    // A mistyped name is the command's error and must not also show up as a missing-object
    // warning. The call returns only warnings not yet reported, so each case answers for its own
    // line.
    EXPECT_TRUE(h.session().new_missing_object_warnings().empty());
  }
  // Counted over the whole table: no refused click, press or drag may have reached btn_a on its
  // way to the error.
  EXPECT_EQ(common().clicks, 0);
  EXPECT_FALSE(h.engine().closed());
}

TEST_F(SessionTest, ExpectationsReportWhatWasExpectedAndFound) {
  struct Case {
    const char* line;
    bool holds;
    const char* says;
  } cases[] = {
      {"expect /progress/std/get_pin/done 1", true, ""},
      {"expect /progress/std/get_pin {\"done\": 1}", true, ""},
      {"expect /progress/std/get_pin/done 0", false, "expected 0, found 1"},
      {"expect /progress/std/get_pin/done true", false, "expected true, found 1"},
      {"expect /progress/std/use_pin/done 1", false, "expected 1, found nothing"},
      {"expect-room rm_test", true, ""},
      {"expect-room rm_other", false, "expected room rm_other, found rm_test"},
      {"expect-object btn_a x 100", true, ""},
      {"expect-object btn_a visible true", true, ""},
      {"expect-object obj_hidden visible true", false, "expected obj_hidden.visible = true, found false"},
      {"expect-object txt_hello text \"bye\"", false, "expected txt_hello.text = \"bye\", found \"hello\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Outcome o = h.run(c.line);
    // An expectation that does not hold is Failed, while a line that cannot be understood is
    // Error. A missing value counts as the former here ("found nothing"), although `get` on a
    // missing path is an error. The comparison keeps JSON types apart, so true does not match 1.
    EXPECT_EQ(o.status, c.holds ? Outcome::Status::Ok : Outcome::Status::Failed);
    // An empty `says` is found at position 0 of any message, so the cases that hold pass this
    // check without a text of their own.
    EXPECT_NE(o.message.find(c.says), std::string::npos) << o.message;
  }
}

TEST_F(SessionTest, CommentsAndBlankLinesDoNothingButHashesInJsonStringsStay) {
  // Only the text from the hash on goes; the space before it stays, so callers must cope with
  // trailing blanks.
  EXPECT_EQ(app::strip_comment("click btn_a # press it"), "click btn_a ");
  EXPECT_EQ(app::strip_comment(R"(expect /a "x#y" # c)"), R"(expect /a "x#y" )");
  // The escaped quote does not end the string, so the first hash is still data and only the second
  // one starts the comment.
  EXPECT_EQ(app::strip_comment(R"(expect /a "q\"#" #)"), R"(expect /a "q\"#" )");
  for (const char* line : {"", "   ", "# a comment", "  # indented comment"}) {
    const Outcome o = h.run(line);
    EXPECT_EQ(o.status, Outcome::Status::Ok) << line;
    EXPECT_TRUE(o.output.empty());
  }
  h.vy_global()["tag"] = "a#b";
  EXPECT_TRUE(h.run(R"(expect /tag "a#b"  # the hash inside the string is data)").ok());
}

TEST_F(SessionTest, PointerCommandsReachTheGame) {
  ASSERT_TRUE(h.click("btn_a"));
  EXPECT_EQ(common().clicks, 1);

  ASSERT_TRUE(h.drag("inv_key", "obj_door"));
  EXPECT_EQ(common().dropped, "inv_key");
  // The drop must also end the drag, or the object would still be lifted when the next pointer
  // command comes.
  EXPECT_FALSE(h.engine().input().dragging());

  // The point lies inside btn_a, so this press is the second click counted; the release that
  // follows leaves the count at 2.
  EXPECT_TRUE(h.run("press 120 110").ok());
  EXPECT_TRUE(h.run("release 120 110").ok());
  EXPECT_EQ(common().clicks, 2);
  // Fractions and positions outside the field are accepted; what the parser refuses is text that
  // is no number, and nan.
  EXPECT_TRUE(h.run("move 5.5 -3").ok());
  EXPECT_EQ(h.engine().input().cursor(), (engine::Point{5.5, -3}));
}

// A scripted drag is the player's gesture: what a press there lifts, or nothing.
TEST_F(SessionTest, DragsLiftOnlyWhatAPressLifts) {
  auto& s = h.engine().scene();
  auto& in = h.engine().input();
  auto add = [&](const std::string& name, double x, double y) { common().add(name, x, y); };
  add("spr_card", 300, 400);  // the game lifts it at its press
  // This card carries no draggable flag; its own Down handler starts the drag. Whether a press
  // lifts something therefore shows only by pressing, not by reading the flag.
  s.set_handler("spr_card", engine::on::Down, {{}, [&in](const engine::InputEvent&) { in.drag_start("spr_card"); }});
  add("obj_fixed", 300, 600);
  // Set to false, where btn_a has no flag at all: both must be refused in the same way.
  s.get(s.find("obj_fixed"))->data[engine::Input::kDraggable] = false;
  add("obj_box", 800, 600);
  // The box is inactive while the object attached to it below is draggable and active itself, so
  // the refusal of inv_boxed must come from its parent.
  s.set_prop("obj_box", "active", false);
  add("inv_boxed", 0, 0);
  s.get(s.find("inv_boxed"))->data[engine::Input::kDraggable] = true;
  s.attach("inv_boxed", "obj_box");
  add("inv_locked", 500, 600);
  s.get(s.find("inv_locked"))->data[engine::Input::kDraggable] = true;
  const engine::ObjectId lock = s.create("obj_lock");  // a full-field catcher, made last: on top
  s.get(lock)->input_rect = engine::Rect{0, 0, 1024, 768};
  // Off to begin with, because the catcher spans the whole field and would cover the object of
  // each case.
  s.set_prop("obj_lock", "input", false);

  struct Case {
    const char* line;
    const char* refusal;  // "" when the drop lands
    bool lock = false;
  } cases[] = {
      {"drag inv_key obj_door", ""},
      {"drag spr_card obj_door", ""},
      {"drag btn_a obj_door", "a press on 'btn_a' lifts nothing"},
      {"drag obj_fixed obj_door", "a press on 'obj_fixed' lifts nothing"},
      {"drag inv_boxed obj_door", "takes no input"},
      {"drag inv_locked obj_door", "is covered by 'obj_lock'", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Set for each case, on or off, so the one locked case does not leave its cover to any case
    // added after it.
    s.set_prop("obj_lock", "input", c.lock);
    // Removes the previous drop's name; otherwise a drag that landed nowhere could pass on the old
    // value.
    common().dropped.clear();
    const std::string object = words_of(c.line)[1];
    // Read before the command, so that a refused drag which moved the object and then gave up is
    // noticed.
    const Json x = s.get_prop(object, "x");
    const Outcome o = h.run(c.line);
    if (*c.refusal) {
      EXPECT_EQ(o.status, Outcome::Status::Error);
      EXPECT_NE(o.message.find(c.refusal), std::string::npos) << o.message;
      EXPECT_EQ(s.get_prop(object, "x"), x) << "nothing moved it";
      EXPECT_EQ(common().dropped, "");
    } else {
      EXPECT_TRUE(o.ok()) << o.message;
      EXPECT_EQ(common().dropped, object);
    }
    // Holds for refused drags as well: a press made to find out whether the object lifts must be
    // undone.
    EXPECT_FALSE(in.dragging());
  }
}

TEST_F(SessionTest, TypeAndEnterGoToTheFocusedTextField) {
  auto& s = h.engine().scene();
  s.create("ted_name", engine::Kind::TextInput);
  std::vector<std::string> entered;
  s.set_handler("ted_name", engine::on::Submit,
                {{}, [&](const engine::InputEvent&) { entered.push_back(s.get_prop("ted_name", "text").get<std::string>()); }});
  // Typing goes to the field that has the focus; without this line both commands are refused.
  ASSERT_TRUE(h.engine().text_fields().focus("ted_name"));
  EXPECT_TRUE(h.run("type ab").ok());
  // The interpreter sees `"  c\td "` and decodes it as a JSON string, so \t becomes a tab, which
  // the field drops. What is left, "  cd ", is added to the "ab" typed before and gives "ab  cd ".
  EXPECT_TRUE(h.run("type \"  c\\td \"").ok()) << "a quoted text keeps its spaces; the tab is dropped";
  EXPECT_TRUE(h.run("enter").ok());
  EXPECT_EQ(entered, std::vector<std::string>{"ab  cd "});
}

TEST_F(SessionTest, WaitAdvancesTheClockAndNothingElseDoes) {
  const double t0 = h.engine().clock().now();
  h.run("look");
  h.run("click btn_a");
  // Exact equality is meant: a click and a look run at the current time and must not move the
  // clock at all.
  EXPECT_DOUBLE_EQ(h.engine().clock().now(), t0);
  EXPECT_TRUE(h.run("wait 1.5").ok());
  EXPECT_NEAR(h.engine().clock().now(), t0 + 1.5, 1e-6);
}

TEST_F(SessionTest, MessagesCarryTheirJsonAndGetPrintsTheSavedState) {
  EXPECT_TRUE(h.run(R"(message test.ping {"n": 2, "s": "a b"})").ok());
  EXPECT_EQ(h.get("/pinged"), (Json{{"n", 2}, {"s", "a b"}}));
  EXPECT_TRUE(h.run("message test.ping").ok());
  // A message without JSON delivers an empty object and not null, so a subscriber can look up keys
  // without testing for null first.
  EXPECT_EQ(h.get("/pinged"), Json::object());

  const Outcome nobody = h.run("message test.nobody");
  // A message without a receiver is still Ok and is only noted in the output, so it does not stop
  // a script.
  EXPECT_TRUE(nobody.ok());
  EXPECT_NE(nobody.output.find("nobody receives it"), std::string::npos);

  EXPECT_EQ(h.run("get /progress/std/get_pin").output, "{\"done\":1}\n");
}

TEST_F(SessionTest, LookShowsRoomInputAndTexts) {
  const std::string look = h.run("look").output;
  EXPECT_NE(look.find("room: rm_test\n"), std::string::npos) << look;
  EXPECT_NE(look.find("close-up: -\n"), std::string::npos) << look;
  // The leading space ties the match to the start of a listed name. The hidden object below is
  // searched for without it, so its name may appear nowhere in the text.
  EXPECT_NE(look.find(" btn_a"), std::string::npos) << look;
  EXPECT_NE(look.find(" obj_door"), std::string::npos) << look;
  EXPECT_EQ(look.find("obj_hidden"), std::string::npos) << look;
  EXPECT_NE(look.find("text txt_hello: \"hello\""), std::string::npos) << look;
  EXPECT_NE(look.find("inventory: not available yet\n"), std::string::npos) << look;
  EXPECT_EQ(h.run("inventory").output, "inventory: not available yet\n");
}

// `look` lists what a press can reach: the interface's popups parked beside the screen until they
// slide in take input there, yet no pointer reaches them, so they are not listed; everything it
// lists lies at least partly on the screen, black bars included.
TEST(LookInAChapter, ListsOnlyWhatLiesOnTheScreen) {
  const char* parked[] = {"spr_int_achiev_1", "spr_int_achiev_2", "spr_int_achiev_3", "spr_int_bonus1", "spr_int_bonus2"};
  for (const auto& [w, hgt] : {std::pair{1024, 768}, std::pair{2560, 1080}, std::pair{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(hgt));
    harness::HarnessOptions o;
    o.screen_w = w;
    o.screen_h = hgt;
    harness::Harness h(o);
    h.add_fresh_profile();
    ASSERT_TRUE(h.start_level("level1"));
    h.advance(1.2);
    const std::string look = h.run("look").output;
    // The match starts at the line break, and "\ninput:" is 7 characters long, so the names begin
    // at `at + 7`. The search for the line's end starts at `at + 1` to get past that first break.
    // With `at` 30 and the next break at 60, the text taken is 23 characters from position 37.
    const std::size_t at = look.find("\ninput:");
    ASSERT_NE(at, std::string::npos) << look;
    std::istringstream line(look.substr(at + 7, look.find('\n', at + 1) - at - 7));
    std::set<std::string> listed;
    for (std::string n; line >> n;) listed.insert(n);
    auto& scene = h.engine().scene();
    // The whole screen in field coordinates. On a screen wider than the field it also takes in the
    // bars beside it, so an object outside the field can still be on the screen.
    const engine::Rect v = h.engine().display().screen_field();
    const auto on_screen = [&](const std::string& n) {
      const engine::Rect r = scene.field_bounds(scene.find(n));
      // The comparisons are strict, so an object that only touches an edge is off: on a screen
      // from 0 to 1024, one whose left side is at 1024 does not count.
      return r.x < v.x + v.w && r.x + r.w > v.x && r.y < v.y + v.h && r.y + r.h > v.y;
    };
    for (const std::string& n : listed) EXPECT_TRUE(on_screen(n)) << n << " is listed, yet lies off the screen";
    int off = 0;
    for (const char* n : parked) {
      ASSERT_TRUE(scene.exists(n)) << n;
      // Skips popups that prove nothing: one that takes no input would be left out anyway, and one
      // that reaches into the screen may rightly be listed.
      if (!scene.takes_input(scene.find(n)) || on_screen(n)) continue;
      ++off;
      EXPECT_FALSE(listed.contains(n)) << n << " waits off the screen";
    }
    // Without this count the loop above could skip all the popups and still pass. It is asked for
    // only at 1024 by 768, since wider screens may show the places where they are parked.
    if (w == 1024) {
      EXPECT_GT(off, 0) << "the popups wait off the screen of the field";
    }
  }
}

TEST_F(SessionTest, LookNamesTheLevelOfTheRunningStart) {
  const auto level_line = [this] {
    const std::string look = h.run("look").output;
    // Takes the text up to the first line break, so the level has to be the first line of `look`.
    return look.substr(0, look.find('\n'));
  };
  EXPECT_EQ(level_line(), "level: menu") << "the cold start plays the menu level";
  const struct {
    const char* level;
    Json param;
    const char* shown;
  } cases[] = {{"level1", Json(), "level: level1"}, {"menu", "game", "level: menu:game"}, {"level2", 2, "level: level2:2"}};
  // A null parameter leaves the bare level name; others follow a colon, and a string goes without
  // its JSON quotes: menu:game, level2:2.
  for (const auto& c : cases) {
    ASSERT_TRUE(h.start_level(c.level, c.param));
    EXPECT_EQ(level_line(), c.shown);
  }
}

TEST_F(SessionTest, LookListsThePlayingParticleEffects) {
  auto& scene = h.engine().scene();
  scene.create("fx_sparks", engine::Kind::Particles);
  scene.create("fx_smoke", engine::Kind::Particles);
  h.engine().particles().play("fx_sparks");
  const std::string look = h.run("look").output;
  EXPECT_NE(look.find("particles: fx_sparks\n"), std::string::npos) << look;
  EXPECT_EQ(look.find("fx_smoke"), std::string::npos) << "stopped: not listed\n" << look;
}

TEST_F(SessionTest, QuitClosesTheEngineAndEndsTheSession) {
  // Quit is a status apart from Ok, so whoever runs the commands can tell a wanted end from a
  // command that simply worked.
  EXPECT_EQ(h.run("quit").status, Outcome::Status::Quit);
  EXPECT_TRUE(h.engine().closed());
  const Outcome after = h.run("look");
  // The session outlives the engine's closing, but refuses further commands with an error instead
  // of running them.
  EXPECT_EQ(after.status, Outcome::Status::Error);
  EXPECT_NE(after.message.find("ended"), std::string::npos);
}

// A screenshot never replaces a file of the game's data folder, however its path reaches it
// (`..`, a link to the folder or to its file): the lock stays the one a second copy of the game
// meets. A new name beside them and any other folder take the picture.
TEST_F(SessionTest, AScreenshotNeverReplacesAFileOfTheDataFolder) {
  namespace fs = std::filesystem;
  const fs::path data = h.data_dir();
  engine::DataDirLock lock;  // as the executable holds it
  std::string why;
  ASSERT_TRUE(lock.acquire(data.string(), why)) << why;
  auto& p = h.engine().profiles();
  // The steps down to save_settings put real files on disk, so the cases below have a profile, a
  // profile list and settings whose bytes can be compared.
  ASSERT_TRUE(p.add("Anna"));
  ASSERT_TRUE(p.set_current("Anna"));
  p.adopt_for_current();
  ASSERT_TRUE(p.save());
  ASSERT_TRUE(h.engine().save_settings());
  // A sibling whose path begins with the data folder's whole path. Comparing the two as plain
  // strings would take it for a part of the folder; the last case shows that it is not.
  const fs::path outside = data.string() + "-outside";
  fs::create_directories(outside);
  fs::create_symlink(data, outside / "to_data");                    // a link to the data folder
  fs::create_symlink(data / "lock", outside / "to_lock");           // a link to its lock file
  const fs::path profile = p.file_of("Anna");
  constexpr const char* kOwn = "of the game's data folder";
  struct Case {
    fs::path target;
    const char* refusal;  // what the refusal says; null: taken
    fs::path stays;       // a file of the data folder whose bytes must not change
  };
  const Case cases[] = {
      {data / "lock", kOwn, data / "lock"},
      {profile, kOwn, profile},
      {data / "settings.json", kOwn, data / "settings.json"},
      {data / "profiles.json", kOwn, data / "profiles.json"},
      {data / "profiles" / ".." / "lock", kOwn, data / "lock"},
      {outside / "to_data" / "settings.json", kOwn, data / "settings.json"},
      {data / "profiles" / "new.png", kOwn, profile},  // nothing in its folders
      {outside / "to_lock", "not a regular file", data / "lock"},
      {data / "shot.png", nullptr, data / "lock"},  // a new name beside them
      {outside / "shot.png", nullptr, data / "lock"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.string());
    const std::string before = harness::read(c.stays);
    // symlink_status looks at the link itself and does not follow it, so to_lock counts as
    // existing in its own right.
    const bool existed = fs::exists(fs::symlink_status(c.target));
    const Outcome o = h.run("screenshot " + c.target.string());
    EXPECT_EQ(harness::read(c.stays), before);
    if (!c.refusal) {
      EXPECT_TRUE(o.ok()) << o.message;
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(c.target)));
      continue;
    }
    EXPECT_EQ(o.status, Outcome::Status::Error);
    EXPECT_NE(o.message.find(c.refusal), std::string::npos) << o.message;
    // A refusal neither creates nor removes the target: new.png must still be absent afterwards,
    // and the link to_lock still there.
    EXPECT_EQ(fs::exists(fs::symlink_status(c.target)), existed);
  }
  engine::DataDirLock second;
  EXPECT_FALSE(second.acquire(data.string(), why)) << "a second copy of the game would share the folder";
  std::error_code ec;
  // remove_all deletes the links themselves without following them, so the data folder is
  // untouched. The error_code form does not throw when the clean-up fails.
  fs::remove_all(outside, ec);
}

// With level switches whose starts run in steps, the interpreter starts on the level a switch
// asked for before it (--start) has made, and every command but a wait acts on that level whole.
TEST(SessionWait, CommandsActOnTheLevelASwitchAskedForBeforeThem) {
  engine::EngineOptions o;
  // The process id keeps test processes running side by side out of each other's data folder.
  o.data_dir = (std::filesystem::temp_directory_path() / ("session-wait-" + std::to_string(::getpid()))).string();
  o.start_in_steps = true;
  {
    // The engine lives in an inner block, so it is destroyed before its data folder is removed.
    engine::Engine e(o);
    e.modules().add_factory("assets/shared/mod_common", [&e] { return std::make_unique<SmallCommon>(e); });
    e.boot();
    // The request only queues the switch; the level is not made until something carries the start
    // through its steps.
    ASSERT_TRUE(e.request_restart("level1"));
    ASSERT_TRUE(e.restart_waiting());
    // Constructing the session finishes the waiting start. The boot was the first start and level1
    // is the second, hence the count of 2.
    app::Session s(e);
    EXPECT_FALSE(e.restart_waiting());
    EXPECT_TRUE(e.scene().exists("btn_a"));
    EXPECT_EQ(e.starts(), 2);
    EXPECT_EQ(e.current_start().level, "level1");

    e.request_restart("menu");
    // A wait of zero seconds leaves the queued switch waiting. The click after it completes the
    // switch first, making the third start, and only then looks for its button.
    EXPECT_TRUE(s.run("wait 0").ok());
    EXPECT_TRUE(e.restart_waiting());
    EXPECT_TRUE(s.run("click btn_a").ok());
    EXPECT_EQ(e.starts(), 3);
    EXPECT_EQ(e.current_start().level, "menu");
    EXPECT_EQ(e.modules().get<SmallCommon>("common")->clicks, 1);  // the click reached the new level's button
  }
  std::filesystem::remove_all(o.data_dir);
}

class ScriptTest : public SessionTest {
 protected:
  // Empties both streams first, so an expectation sees the last script's output alone. The session
  // is shared, however: clicks and saved state carry over from one script to the next in the same
  // test.
  int script(const std::vector<std::string>& lines) {
    out.str("");
    err.str("");
    return app::run_script(h.session(), lines, "s.txt", out, err);
  }
  std::ostringstream out, err;
};

TEST_F(ScriptTest, StopsAtTheFirstBadLineWithItsNumberAndText) {
  // Comment lines count towards the line number, so the failing line is number 3. The last click
  // is not run, which leaves the count at 1.
  EXPECT_EQ(script({"# setup", "click btn_a", "expect /progress/std/get_pin/done 0", "click btn_a"}), 1);
  EXPECT_EQ(err.str(), "s.txt:3: expect /progress/std/get_pin/done 0: expected 0, found 1\n");
  EXPECT_EQ(common().clicks, 1);

  EXPECT_EQ(script({"", "dance"}), 1);
  EXPECT_EQ(err.str(), "s.txt:2: dance: unknown command 'dance' (game --help lists the commands)\n");

  EXPECT_EQ(script({"click btn_a", "get /progress/std/get_pin/done", "  # end"}), 0);
  EXPECT_EQ(out.str(), "1\n");
  EXPECT_EQ(err.str(), "");
}

TEST_F(ScriptTest, AMissingObjectWarningFailsTheScript) {
  h.expect_missing_objects(1);
  EXPECT_EQ(script({"wait 0.1", "message test.warn", "wait 0.1"}), 1);
  EXPECT_NE(err.str().find("s.txt:2: message test.warn: missing-object warning:"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("'ghost'"), std::string::npos) << err.str();
}

TEST_F(ScriptTest, TheGameQuittingEndsTheScriptButNotBeforeItsLastCommand) {
  // Only a comment and a blank line remain after the quit, so nothing is left undone and the
  // result is 0. In the next script a command remains, and the report names the line that quit,
  // not the one left over.
  EXPECT_EQ(script({"message test.quit", "# nothing more", ""}), 0);
  EXPECT_EQ(script({"message test.quit", "expect-room rm_test"}), 1);
  EXPECT_NE(err.str().find("s.txt:1: message test.quit: the game quit before the end of the script"),
            std::string::npos)
      << err.str();
}

TEST_F(ScriptTest, QuitStopsTheScript) {
  // "dance" would make the script return 1, so the 0 shows that the lines after `quit` are not
  // read as commands.
  EXPECT_EQ(script({"quit", "dance"}), 0);
  EXPECT_TRUE(h.engine().closed());
}

TEST(SessionLog, MissingObjectWarningsAreFoundAfterTheLogDroppedItsOldestLines) {
  engine::Engine e;
  app::Session s(e);
  // Ten lines more than the log keeps, so the oldest are gone and a plain index into the kept
  // lines would no longer mark where the session stopped reading.
  for (std::size_t i = 0; i < engine::Log::kKeptLines + 10; ++i) e.log().debug("filler");
  EXPECT_TRUE(s.new_missing_object_warnings().empty());
  e.scene().set_prop("ghost", "x", 1);
  for (int i = 0; i < 3; ++i) e.log().debug("after");
  const auto found = s.new_missing_object_warnings();
  ASSERT_EQ(found.size(), 1u);
  EXPECT_NE(found[0].find("no object named 'ghost'"), std::string::npos);
  // A second call finds nothing: each warning is handed out once.
  EXPECT_TRUE(s.new_missing_object_warnings().empty());
  // More new lines than are kept: the warnings still among them are reported.
  e.scene().set_prop("ghost2", "x", 1);
  // Together with the warning's own line these fill the log exactly, which makes the warning the
  // oldest line still kept; one more filler would push it out.
  for (std::size_t i = 0; i < engine::Log::kKeptLines - 1; ++i) e.log().debug("later");
  const auto later = s.new_missing_object_warnings();
  ASSERT_EQ(later.size(), 1u);
  EXPECT_NE(later[0].find("'ghost2'"), std::string::npos);
}

}  // namespace
}  // namespace session_test
