// The extras room: its tabs and their Play/Save actions, paging and thumbnails, the locks of the
// replays, the second screensaver and the bonus chapter, the soundtrack player and the music
// across visits, the bonus-room links, and what the save actions hand to the player.
#include <filesystem>
#include <fstream>

#include "engine/module.hpp"
#include "engine/profiles.hpp"
#include "menu/extras_fixture.hpp"

namespace extras_test {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using extrastest::ExtrasRoom;

const std::string kDir = "assets/levels/menu/rm_extra/";

// A chapter's level module that records its starts.
class ChapterStandIn : public engine::Module {
 public:
  ChapterStandIn(const std::string& name, std::vector<Json>& starts) : engine::Module(name) {
    expose("Start", [&starts](const engine::Args& a) {
      starts.push_back(a.empty() ? Json() : a[0]);
      return Json();
    });
  }
};

TEST_F(ExtrasRoom, EachTabShowsItsPageAndBindsThePlayButtonToItsAction) {
  Enter();
  struct Case {
    std::string tab;
    std::string press;   // what the player presses for the tab's action
    std::string notice;  // what a fresh profile is answered
  };
  for (const Case& c : {
           Case{"wallpaper", "spr_extra_btn_play", "setwlp"},
           Case{"conceptart", "spr_extra_btn_play", "savecart"},
           Case{"screensaver", "spr_extra_btn_play", "setscr"},
           Case{"gameplay", "spr_extra_btn_play", "extgame"},
           Case{"hop", "spr_extra_btn_play", "playhop"},
           Case{"minigame", "spr_extra_btn_play", "playmg"},
           Case{"music", "spr_extra_music_save", "savemusic"},
       }) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(h->click("obj_extra_btn_" + c.tab));
    for (const char* other : game::RmExtra::kTabs) {
      const bool shown = other == c.tab;
      EXPECT_EQ(prop(std::string("obj_extra_") + other, "visible"), shown) << other;
      if (other != std::string("music")) {
        EXPECT_EQ(prop(std::string("spr_extra_") + other + "_sel_btn", "visible"), shown) << other;
      }
    }
    const bool music = c.tab == "music";
    EXPECT_EQ(takes_input("spr_extra_btn_play"), !music) << "the music page has its own save control";
    EXPECT_EQ(alpha("obj_extra_downbuttons"), music ? 0 : 1);
    const engine::Handler* up = scene().handler(scene().find("spr_extra_btn_play"), engine::on::Up);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->call, "rm_extra.ClickPlay_" + c.tab + "()");
    ASSERT_TRUE(h->click(c.press));
    EXPECT_EQ(notice(), c.notice);
    close_notice();
  }
  // A sender that is no tab button changes nothing.
  call("ClickBtnMenu", {"obj_extra_btn_credits"});
  EXPECT_TRUE(prop("obj_extra_music", "visible"));
  EXPECT_TRUE(h->log_has("'obj_extra_btn_credits' is not a tab button"));
}

TEST_F(ExtrasRoom, TheScreensaverTabIsOfferedOnThePcOnly) {
  for (const char* platform : {"pc", "mac", "android", "ios"}) {
    SCOPED_TRACE(platform);
    Enter({}, platform);
    const bool pc = std::string(platform) == "pc";
    EXPECT_EQ(takes_input("obj_extra_btn_screensaver"), pc);
    EXPECT_EQ(prop("spr_extra_btn_screensaver_focus", "visible"), pc);
    EXPECT_TRUE(takes_input("obj_extra_btn_wallpaper"));
  }
}

TEST_F(ExtrasRoom, HoverFadesBothFocusPicturesOfATabButton) {
  Enter();
  call("BtnExtraMouse", {1, "obj_extra_btn_wallpaper"});
  h->advance(0.25);
  EXPECT_EQ(alpha("spr_extra_btn_wallpaper_focus"), 1);
  EXPECT_EQ(alpha("spr_extra_btn_wallpaper_focus_btn"), 1);
  call("BtnExtraMouse", {0, "obj_extra_btn_wallpaper"});
  h->advance(0.1);
  EXPECT_NEAR(alpha("spr_extra_btn_wallpaper_focus"), 0.5, 0.1) << "from the alpha it has, over 0.2 s";
  h->advance(0.15);
  EXPECT_EQ(alpha("spr_extra_btn_wallpaper_focus_btn"), 0);
}

// Each paged tab walks to its last page and back; at a bound the page stays and the arrow that
// points beyond it loses its input.
TEST_F(ExtrasRoom, PagingStopsAtTheBoundsAndWritesTheCounter) {
  Enter();
  struct Case {
    std::string tab;
    int count;
    std::string last_picture;
    std::function<int(ExtrasRoom&)> page;
  };
  const std::vector<Case> cases = {
      {"wallpaper", 10, kDir + "wallpaper/mini_wall_10", [](ExtrasRoom& t) { return t.level().wallp_scr; }},
      {"conceptart", 11, kDir + "concept_art/mini_concept_11", [](ExtrasRoom& t) { return t.level().cart_scr; }},
      {"screensaver", 2, kDir + "blocked_image", [](ExtrasRoom& t) { return t.level().screen_scr; }},
      {"hop", 14, kDir + "ho/ho_14_a", [](ExtrasRoom& t) { return t.extra().hop_scr; }},
      {"minigame", 13, kDir + "mg/mg_13_a", [](ExtrasRoom& t) { return t.extra().minigame_scr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(h->click("obj_extra_btn_" + c.tab));
    const std::string left = "spr_extra_arr_" + c.tab + "_left", right = "spr_extra_arr_" + c.tab + "_right";
    const std::string counter = "txt_extra_btnplay_" + c.tab;
    // The layout's first state: both arrows take input; back from page 1 stays there.
    ASSERT_TRUE(h->click(left));
    EXPECT_EQ(c.page(*this), 1);
    EXPECT_FALSE(takes_input(left));
    EXPECT_EQ(text(counter), "1/" + std::to_string(c.count));
    for (int i = 2; i <= c.count; ++i) ASSERT_TRUE(h->click(right)) << i;
    h->advance(0.2);
    EXPECT_EQ(c.page(*this), c.count);
    EXPECT_EQ(text(counter), std::to_string(c.count) + "/" + std::to_string(c.count));
    EXPECT_EQ(picture("spr_extra_" + c.tab + "_back"), c.last_picture);
    EXPECT_FALSE(takes_input(right));
    EXPECT_EQ(alpha(right), 0) << "the arrow clicked last fades out";
    EXPECT_TRUE(takes_input(left));
    call("ClickRight_" + c.tab);
    EXPECT_EQ(c.page(*this), c.count) << "a call past the bound keeps the page";
    for (int i = c.count - 1; i >= 1; --i) ASSERT_TRUE(h->click(left)) << i;
    h->advance(0.2);
    EXPECT_EQ(c.page(*this), 1);
    EXPECT_EQ(text(counter), "1/" + std::to_string(c.count));
    EXPECT_FALSE(takes_input(left));
    EXPECT_TRUE(takes_input(right));
  }
  // A page within the bounds leaves both arrows with input and blinks the one clicked.
  ASSERT_TRUE(h->click("obj_extra_btn_wallpaper"));
  ASSERT_TRUE(h->click("spr_extra_arr_wallpaper_right"));
  h->advance(0.15);
  EXPECT_LT(alpha("spr_extra_arr_wallpaper_right"), 0.2);
  h->advance(0.2);
  EXPECT_EQ(alpha("spr_extra_arr_wallpaper_right"), 1);
  EXPECT_TRUE(takes_input("spr_extra_arr_wallpaper_left"));
  EXPECT_EQ(picture("spr_extra_wallpaper_back"), kDir + "wallpaper/mini_wall_2");
}

// The replay tabs show the won scenes' pictures and their best times; the locked picture and
// no time until the scene is won in the story.
TEST_F(ExtrasRoom, ReplayThumbnailsShowTheLockAndTheBestTime) {
  struct Case {
    std::string why;
    Json playedhops, playedgames, replay_time;
    std::string hop_picture, mg_picture;
    std::string hop_time, mg_time;  // "" when the label is hidden
  };
  const std::vector<Case> cases = {
      {"a fresh profile", Json::object(), Json::object(), Json::object(), "ho/ho_1_a", "mg/mg_1_a", "", ""},
      {"won, never replayed", {{"win_story", 1}}, {{"win_ondoor", 1}}, Json::object(), "ho/ho_1", "mg/mg_1", "", ""},
      {"won and replayed", {{"win_story", 1}}, {{"win_ondoor", 1}},
       {{"win_story", {0, 0, 7}}, {"win_ondoor", {1, 1, 5}}}, "ho/ho_1", "mg/mg_1", "Best time: 0:07", "Best time: 1:01:05"},
      {"a key of 0 is no win", {{"win_story", 0}}, Json::object(), Json::object(), "ho/ho_1_a", "mg/mg_1_a", "", ""},
      {"a damaged time is not shown", {{"win_story", 1}}, Json::object(), {{"win_story", "fast"}}, "ho/ho_1", "mg/mg_1_a",
       "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Enter([&](Json& vy) {
      vy["playedhops"] = c.playedhops;
      vy["playedgames"] = c.playedgames;
      vy["replay_time"] = c.replay_time;
    });
    EXPECT_EQ(picture("spr_extra_hop_back"), kDir + c.hop_picture);
    EXPECT_EQ(picture("spr_extra_minigame_back"), kDir + c.mg_picture);
    for (auto [tab, want] : {std::pair<std::string, std::string>{"hop", c.hop_time}, {"minigame", c.mg_time}}) {
      EXPECT_EQ(alpha("spr_extra_" + tab + "_time"), want.empty() ? 0 : 1) << tab;
      if (!want.empty()) {
        EXPECT_EQ(text("txt_extra_" + tab + "_time"), want) << tab;
      }
    }
  }
}

TEST_F(ExtrasRoom, TheSecondScreensaverStaysLockedUntilItsPrize) {
  for (const int prize : {0, 1}) {
    SCOPED_TRACE(prize);
    Enter([&](Json& vy) { vy["secretroom"]["prize_unlocked"] = {0, 0, 0, prize}; });
    ASSERT_TRUE(h->click("obj_extra_btn_screensaver"));
    ASSERT_TRUE(h->click("spr_extra_arr_screensaver_right"));
    EXPECT_EQ(picture("spr_extra_screensaver_back"), kDir + (prize ? "screensaver/back_screensaver_1" : "blocked_image"));
    ASSERT_TRUE(h->click("spr_extra_btn_play"));
    EXPECT_EQ(notice(), prize ? "setscr" : "needmorestars");
  }
}

// An unwon scene is answered with a notice and nothing else; a won one starts its replay under
// the progress type "secret", its module loaded once per menu level.
TEST_F(ExtrasRoom, OnlyAWonSceneIsReplayed) {
  Enter([](Json& vy) {
    vy["playedhops"] = {{"win_decorationshop", 1}};
    vy["playedgames"] = {{"win_fight", 1}};
  });
  struct Case {
    std::string tab;
    int page;
    std::string notice;  // "" for a replay
    std::string module;
  };
  for (const Case& c : {Case{"hop", 1, "playhop", "ho_story"}, Case{"minigame", 1, "playmg", "mg_ondoor"},
                        Case{"hop", 2, "", "ho_decorationshop"}, Case{"minigame", 2, "", "mg_fight"}}) {
    SCOPED_TRACE(c.tab + " page " + std::to_string(c.page));
    ASSERT_TRUE(h->click("obj_extra_btn_" + c.tab));
    if (c.page == 2) {
      ASSERT_TRUE(h->click("spr_extra_arr_" + c.tab + "_right"));
    }
    const engine::Module* before = E().modules().find(c.module);
    ASSERT_TRUE(h->click("spr_extra_btn_play"));
    EXPECT_EQ(notice(), c.notice);
    if (!c.notice.empty()) {
      EXPECT_EQ(h->get("/currentprogress"), "std");
      EXPECT_EQ(E().modules().find(c.module), before) << "nothing is loaded for a locked scene";
      close_notice();
      continue;
    }
    EXPECT_EQ(h->get("/currentprogress"), "secret");
    const engine::Module* loaded = E().modules().find(c.module);
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, before);
    h->advance(1.2);
    E().guard([&] { E().modules().call("rm_extra", "GoToSecretroom_end"); });
    h->advance(1.2);
    ASSERT_EQ(room(), "rm_extra");
    EXPECT_EQ(h->get("/currentprogress"), "std");
    // A second replay of the scene uses the module loaded for the first.
    ASSERT_TRUE(h->click("obj_extra_btn_" + c.tab));
    ASSERT_TRUE(h->click("spr_extra_btn_play"));
    EXPECT_EQ(E().modules().find(c.module), loaded);
    h->advance(1.2);
    E().guard([&] { E().modules().call("rm_extra", "GoToSecretroom_end"); });
    h->advance(1.2);
  }
  EXPECT_EQ(extra().modules_loaded, (std::vector<std::string>{"decorationshop", "fight"}));
}

// The bonus chapter: offered once the story is won or the chapter was started; its start is
// stored at once, before the level switch.
TEST_F(ExtrasRoom, TheBonusChapterStartsOnceTheStoryIsWonOrItWasStarted) {
  struct Case {
    bool story_won, bonus_started;
    bool starts;
  };
  for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true}, Case{true, true, true}}) {
    SCOPED_TRACE(std::to_string(c.story_won) + std::to_string(c.bonus_started));
    Enter([&](Json& vy) {
      vy["progress"]["std"]["common"]["gamewin"] = c.story_won;
      vy["progress"]["ext"]["common"]["gamestart"] = c.bonus_started;
    });
    ASSERT_TRUE(h->click("obj_extra_btn_gameplay"));
    std::vector<Json> starts;
    E().modules().add_factory(game::Common::LevelStartPath("level4"),
                              [&starts] { return std::make_unique<ChapterStandIn>("level4", starts); });
    const std::string file = E().profiles().file_of("Tester");
    E().guard([&] {
      extra().ClickPlay_gameplay();
      if (!c.starts) return;
      EXPECT_TRUE(E().restart_pending());
      EXPECT_FALSE(common().cmn().is_inmenunow);
      EXPECT_FALSE(menu().playing_main_theme());
      // On disk before the switch runs.
      std::ifstream in(file);
      const Json stored = Json::parse(in)["vy_global"];
      EXPECT_EQ(stored["currentprogress"], "ext");
      EXPECT_EQ(stored["progress"]["ext"]["common"]["gamestart"], true);
    });
    if (!c.starts) {
      EXPECT_EQ(notice(), "extgame");
      EXPECT_TRUE(starts.empty());
      EXPECT_EQ(h->get("/currentprogress"), "std");
      continue;
    }
    // The chapter goes on where its progress stands: no parameter.
    EXPECT_EQ(starts, std::vector<Json>{Json()});
  }
}

TEST_F(ExtrasRoom, TheSoundtrackPlayerPlaysOneTrackAndPausesIt) {
  Enter();
  ASSERT_TRUE(h->click("obj_extra_btn_music"));
  ASSERT_TRUE(h->click("spr_extra_music_play_3"));
  h->advance(2);
  EXPECT_EQ(tracks(), std::vector<int>{3});
  EXPECT_FALSE(main_theme());
  EXPECT_EQ(level().num_track, 3);
  EXPECT_FALSE(menu().playing_main_theme());
  for (int t = 1; t <= 5; ++t) {
    const std::string i = std::to_string(t);
    EXPECT_EQ(takes_input("spr_extra_music_pause_" + i), t == 3) << t;
    EXPECT_EQ(takes_input("spr_extra_music_play_" + i), t != 3) << t;
    EXPECT_EQ(alpha("spr_extra_music_track_" + i + "_focus"), t == 3 ? 1 : 0) << t;
  }
  ASSERT_TRUE(h->click("spr_extra_music_pause_3"));
  h->advance(2);
  EXPECT_TRUE(tracks().empty());
  EXPECT_TRUE(takes_input("spr_extra_music_play_3"));
  EXPECT_EQ(alpha("spr_extra_music_track_3_focus"), 1) << "the highlight stays";
  EXPECT_EQ(level().num_track, 3);

  // Soundtrack 1 stands for the main menu's music: pausing it lets the main menu start its theme.
  ASSERT_TRUE(h->click("spr_extra_music_play_1"));
  EXPECT_TRUE(menu().playing_main_theme());
  ASSERT_TRUE(h->click("spr_extra_music_pause_1"));
  EXPECT_FALSE(menu().playing_main_theme());
  call("ClkMusicPlayPause", {"spr_extra_music_play_9"});
  EXPECT_TRUE(h->log_has("'spr_extra_music_play_9' is not a soundtrack button"));
}

// From the main menu its theme goes on; leaving with a soundtrack other than 1 stops it, and the
// next visit starts with soundtrack 1.
TEST_F(ExtrasRoom, TheMusicAcrossVisits) {
  Enter();
  EXPECT_TRUE(main_theme());
  EXPECT_TRUE(tracks().empty()) << "the main menu's theme goes on";
  ASSERT_TRUE(h->click("obj_extra_btn_music"));
  ASSERT_TRUE(h->click("spr_extra_music_play_4"));
  E().guard([&] { common().GotoRoom("rm_menu"); });
  h->advance(2.5);
  ASSERT_EQ(room(), "rm_menu");
  EXPECT_TRUE(tracks().empty());
  EXPECT_EQ(level().num_track, 1);
  EXPECT_TRUE(main_theme()) << "the main menu starts its theme again";

  // Leaving with soundtrack 1 playing keeps it as the main menu's music.
  E().guard([&] { common().MenuExtra(); });
  h->advance(1.1);
  ASSERT_TRUE(h->click("obj_extra_btn_music"));
  // The page shows soundtrack 1 as the one under way while the main theme plays.
  EXPECT_TRUE(takes_input("spr_extra_music_pause_1"));
  ASSERT_TRUE(h->click("spr_extra_music_pause_1"));
  ASSERT_TRUE(h->click("spr_extra_music_play_1"));
  h->advance(1);
  E().guard([&] { common().GotoRoom("rm_menu"); });
  h->advance(2.5);
  ASSERT_EQ(room(), "rm_menu");
  EXPECT_EQ(tracks(), std::vector<int>{1});
  EXPECT_FALSE(main_theme());

  // Back after a replay stopped all music and cleared the flag: soundtrack 1 starts.
  menu().set_playing_main_theme(false);
  E().sound().stop_channel(engine::Channel::Soundtrack);
  E().guard([&] { common().MenuExtra(); });
  h->advance(1.1);
  EXPECT_EQ(tracks(), std::vector<int>{1});
  EXPECT_TRUE(menu().playing_main_theme());
  EXPECT_EQ(alpha("spr_extra_music_track_1_focus"), 1);
}

// A visit to a bonus room keeps the soundtrack and the music page as they were.
TEST_F(ExtrasRoom, ABonusRoomVisitKeepsTheMusic) {
  Enter();
  ASSERT_TRUE(h->click("obj_extra_btn_music"));
  ASSERT_TRUE(h->click("spr_extra_music_play_2"));
  ASSERT_TRUE(h->click("spr_extra_btn_collectable"));
  EXPECT_TRUE(impl().go_acievements);
  EXPECT_TRUE(extra().from_bonus_room());
  h->advance(1.1);
  ASSERT_EQ(room(), "rm_collectable");
  // The bonus room clears the flag when it closes and leads back to the extras room.
  impl().go_acievements = false;
  E().guard([&] { common().GotoRoom("rm_extra"); });
  h->advance(1.1);
  ASSERT_EQ(room(), "rm_extra");
  EXPECT_EQ(tracks(), std::vector<int>{2});
  EXPECT_EQ(level().num_track, 2);
  EXPECT_TRUE(takes_input("spr_extra_music_pause_2"));
  EXPECT_FALSE(extra().from_bonus_room());

  // A bonus room that is not in the level: the player stays, and no flag is left set.
  scene().remove("rm_collectable");
  ASSERT_TRUE(h->click("spr_extra_btn_collectable"));
  h->advance(1.1);
  EXPECT_EQ(room(), "rm_extra");
  EXPECT_FALSE(impl().go_acievements);
  EXPECT_FALSE(extra().from_bonus_room());
  EXPECT_TRUE(h->log_has("the room rm_collectable is not in this level"));
}

// Each bonus-room button leads to its room with the flags that keep the music through the visit.
TEST_F(ExtrasRoom, TheBonusRoomButtonsLeadToTheirRooms) {
  for (auto [button, target] : {std::pair<std::string, std::string>{"spr_extra_btn_collectable", "rm_collectable"},
                                {"spr_extra_btn_collectable2", "rm_collectable2"},
                                {"spr_extra_btn_secretroom", "rm_secretroom"},
                                {"spr_extra_btn_achievements", "rm_achievements"}}) {
    SCOPED_TRACE(target);
    Enter();
    // A room that the menu level does not load yet gets a bare stand-in.
    if (!scene().exists(target)) scene().create(target, engine::Kind::Plain, "room_hub");
    ASSERT_TRUE(h->click(button));
    EXPECT_TRUE(impl().go_acievements);
    EXPECT_TRUE(extra().from_bonus_room());
    h->advance(1.1);
    EXPECT_EQ(room(), target);
    EXPECT_EQ(h->get("/isinextra"), 0);
  }
}

// What the save actions hand to the player: the file of the page shown, or a notice when the
// platform refuses the copy or the page is not one there is.
TEST_F(ExtrasRoom, TheSaveActionsTellWhetherTheFileWasSaved) {
  struct Case {
    std::string tab;
    int pages;  // right-arrow clicks
    std::string file;
    bool blocked;
  };
  for (const Case& c : {Case{"wallpaper", 3, "wall_4", false}, Case{"conceptart", 10, "concept_11", false},
                        Case{"wallpaper", 3, "wall_4", true}, Case{"conceptart", 0, "concept_1", true}}) {
    SCOPED_TRACE(c.file + (c.blocked ? " blocked" : ""));
    Enter();
    const fs::path docs = E().profiles().documents_dir();
    if (c.blocked) std::ofstream(docs) << "in the way";
    ASSERT_TRUE(h->click("obj_extra_btn_" + c.tab));
    for (int i = 0; i < c.pages; ++i) ASSERT_TRUE(h->click("spr_extra_arr_" + c.tab + "_right"));
    ASSERT_TRUE(h->click("spr_extra_btn_play"));
    h->advance(0.4);
    ASSERT_TRUE(h->click("dialog_common_button_left"));
    EXPECT_EQ(fs::is_regular_file(docs / c.file), !c.blocked);
    EXPECT_EQ(notice(), c.blocked ? "savefailed" : "");
  }
  // A soundtrack number outside 1 to 5 picks no file.
  Enter();
  level().num_track = 6;
  E().guard([&] { common().DialogWindowShow("common", "savemusic"); });
  h->advance(0.4);
  ASSERT_TRUE(h->click("dialog_common_button_left"));
  EXPECT_EQ(notice(), "savefailed");
  EXPECT_FALSE(fs::exists(E().profiles().documents_dir()));
}

}  // namespace
}  // namespace extras_test
