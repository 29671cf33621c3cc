/*
 * Drives the extras room by object names built from a tab's name. A tab click shows one tab and
 * binds the shared Play/Save button to that tab's ClickPlay method; an arrow click runs through
 * Page and ClikArrowBtn, which change the page, thumbnail and counter. Media pages and the current
 * track are kept in the level's Game tables, the replay pages in the room, and PageOf hides the
 * difference. ToBonusRoom raises from_bonus_room_ for a visit to a bonus room; on return PreOpen
 * reads it to leave the music page alone and Open then clears it, so PreOpen has to run first.
 */
#include "game/content/menu/rm_extra/rm_extra.hpp"

#include <algorithm>
#include <cctype>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/sound.hpp"
#include "game/content/menu/rm_menu/rm_menu.hpp"
#include "game/core/common.hpp"
#include "game/core/exposed_args.hpp"
#include "game/widgets/int_dialog_secretroom.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr const char* kDir = "assets/levels/menu/rm_extra/";
constexpr const char* kTabButton = "obj_extra_btn";
constexpr double kFocusFade = 0.2;
constexpr double kArrowFade = 0.15;
constexpr double kTrackFade = 1.5;
constexpr double kLeaveFade = 0.5;
constexpr std::size_t kScreensaverPrize = 3;  // the fourth prize slot unlocks the screensavers after the first

}  // namespace

// The order is part of the data: the position gives the page, and the page number picks the
// thumbnail file. Moving an entry would pair its name and win record with another scene's picture.
const std::array<RmExtra::ReplayScene, 14> RmExtra::kHopNames = {{
    {"story", 1}, {"decorationshop", 1}, {"onbalcony", 1}, {"intrunk", 1}, {"ruins", 2}, {"inwater", 2},
    {"greenhouse", 2}, {"throughforest", 3}, {"release", 3}, {"collection", 3}, {"belongings", 4},
    {"insidefountain", 4}, {"inpictures", 4}, {"insidedebris", 4},
}};
// The names have to stay unique within the table, because wins and best times are looked up by
// name alone: page 1 reads win_ondoor and page 12 reads win_lvl4ondoor.
const std::array<RmExtra::ReplayScene, 13> RmExtra::kMinigameNames = {{
    {"ondoor", 1}, {"fight", 1}, {"casefiles", 1}, {"shot", 2}, {"forkliftcontrol", 2}, {"oldnewspapers", 2},
    {"dolls", 2}, {"inthepast", 3}, {"carousel", 3}, {"traps", 3}, {"battle", 4}, {"lvl4ondoor", 4},
    {"basement", 4},
}};

// The first string selects the thumbnail branch and names the page objects (wall3), the second
// names the arrows and the counter, and the third is the last page. PageOf tells these constants
// apart by address, so they are passed by reference and not copied.
const RmExtra::Paging RmExtra::kWallpapers{"wall", "wallpaper", kWallCount};
const RmExtra::Paging RmExtra::kConceptArt{"concept", "conceptart", kConceptCount};
const RmExtra::Paging RmExtra::kScreensavers{"screensaver", "screensaver", kScreensaverCount};
const RmExtra::Paging RmExtra::kHops{"ho", "hop", static_cast<int>(kHopNames.size())};
const RmExtra::Paging RmExtra::kMinigames{"mg", "minigame", static_cast<int>(kMinigameNames.size())};

// Track 3 gives the path ending in music/soundtrack_3. PlayAudio and stop_path both get their path
// from here, so a track is stopped under the same name it was started with.
std::string RmExtra::Soundtrack(int track) { return std::string(kDir) + "music/soundtrack_" + std::to_string(track); }

RmExtra::RmExtra(Runtime& rt) : GameModule(module_name::kRmExtra, rt) {
  expose("PreOpen", &RmExtra::PreOpen);
  expose("Open", &RmExtra::Open);
  expose("PreClose", &RmExtra::PreClose);
  expose("Close", &RmExtra::Close);
  expose("BtnExtraMouse", &RmExtra::BtnExtraMouse, {.names = {"alpha", "sender"}, .required = 2});
  expose("ClickBtnMenu", &RmExtra::ClickBtnMenu, {.names = {"sender"}, .required = 1});
  expose("ClickLeft_wallpaper", &RmExtra::ClickLeft_wallpaper);
  expose("ClickRight_wallpaper", &RmExtra::ClickRight_wallpaper);
  expose("ClickLeft_conceptart", &RmExtra::ClickLeft_conceptart);
  expose("ClickRight_conceptart", &RmExtra::ClickRight_conceptart);
  expose("ClickLeft_screensaver", &RmExtra::ClickLeft_screensaver);
  expose("ClickRight_screensaver", &RmExtra::ClickRight_screensaver);
  expose("ClickLeft_hop", &RmExtra::ClickLeft_hop);
  expose("ClickRight_hop", &RmExtra::ClickRight_hop);
  expose("ClickLeft_minigame", &RmExtra::ClickLeft_minigame);
  expose("ClickRight_minigame", &RmExtra::ClickRight_minigame);
  expose("ClkMusicPlayPause", &RmExtra::ClkMusicPlayPause, {.names = {"sender"}, .required = 1});
  expose("BonusroomDown", &RmExtra::BonusroomDown);
  expose("BonusroomDown2", &RmExtra::BonusroomDown2);
  expose("SecretroomDown", &RmExtra::SecretroomDown);
  expose("AchDown", &RmExtra::AchDown);
  // ClickBtnMenu builds these names as text from the entries of kTabs, so a new tab also needs a
  // ClickPlay_ operation exposed under exactly its name.
  expose("ClickPlay_gameplay", &RmExtra::ClickPlay_gameplay);
  expose("ClickPlay_screensaver", &RmExtra::ClickPlay_screensaver);
  expose("ClickPlay_wallpaper", &RmExtra::ClickPlay_wallpaper);
  expose("ClickPlay_conceptart", &RmExtra::ClickPlay_conceptart);
  expose("ClickPlay_music", &RmExtra::ClickPlay_music);
  expose("ClickPlay_hop", &RmExtra::ClickPlay_hop);
  expose("ClickPlay_minigame", &RmExtra::ClickPlay_minigame);
  ExposeReplays();
}

// --- helpers ------------------------------------------------------------------------------------

Game* RmExtra::level() {
  // Callers have to handle null: without the level tables the media pages and the track number
  // have no place to be kept, and those actions end early.
  if (ctx().game) return &*ctx().game;
  eng().log().debug("rm_extra: no level tables; the extras' pages are unknown");
  return nullptr;
}

int* RmExtra::PageOf(const Paging& p) {
  if (&p == &kHops) return &hop_scr;
  if (&p == &kMinigames) return &minigame_scr;
  Game* g = level();
  if (!g) return nullptr;
  // Reached by the three media tabs only. The comparison is by address, so a copy of kWallpapers
  // would fall through to the screensaver page.
  return &p == &kWallpapers ? &g->wallp_scr : &p == &kConceptArt ? &g->cart_scr : &g->screen_scr;
}

void RmExtra::Show(const std::string& object, bool with_input) {
  // The four properties are set together, because Hide clears all of them and a tab brought back
  // with only some would stay unseen or deaf to clicks.
  eng().scene().set_many({{object, {{"alpha", 1}, {"active", true}, {"visible", true}, {"input", with_input}}}});
}

void RmExtra::Hide(const std::string& object) {
  eng().scene().set_many({{object, {{"alpha", 0}, {"active", false}, {"visible", false}, {"input", false}}}});
}

void RmExtra::PlayClick() { cmn().sound().PlayAudio("snd", kClickSound); }

void RmExtra::SetMainTheme(bool playing) {
  // Changes only the main menu's flag; starting or stopping the sound is up to the caller. Open
  // reads the flag back to decide whether soundtrack 1 still has to be started.
  if (auto* menu = module<RmMenu>(module_name::kRmMenu)) menu->set_playing_main_theme(playing);
  else eng().log().debug("rm_extra: no main menu to keep the music flag");
}

// --- lifecycle ----------------------------------------------------------------------------------

void RmExtra::Init() {
  // Asks the context directly instead of level(), so missing tables are passed over here without a
  // debug line.
  if (Game* g = ctx().game ? &*ctx().game : nullptr) g->screen_scr = g->wallp_scr = g->cart_scr = g->num_track = 1;
  hop_scr = minigame_scr = 1;
  InitReplays();
  show_screen = false;
  from_bonus_room_ = false;
  // The screensavers install on the desktop PC only.
  const std::string platform = eng().display().platform();
  if (platform == "mac" || platform == "android" || platform == "ios")
    for (const char* o : {"obj_extra_btn_screensaver", "spr_extra_btn_screensaver_focus"})
      eng().scene().set_many({{o, {{"input", false}, {"visible", false}, {"active", false}}}});
}

void RmExtra::PreOpen() {
  Sound& sound = cmn().sound();
  sound.StopAllEnv(std::string(kAmbience));
  sound.PlayAudio("env", kAmbience, 1);
  // The saved mark is 1 from here until PreClose sets it to 0; a saved root that is not an object
  // is left untouched.
  if (engine::Json& vy = saved().root(); vy.is_object()) vy["isinextra"] = 1;
  Game* g = level();
  // After a bonus room the buttons keep the look the player left, so a paused track does not
  // appear to be playing. On a fresh entry the look is rebuilt from num_track.
  if (g && !from_bonus_room_) ShowMusicPage(g->num_track);
  // Set again at each entry, so that wins and best times stored since the last visit show up
  // without paging.
  SetThumbnail(kHops.kind, hop_scr);
  SetThumbnail(kMinigames.kind, minigame_scr);
}

void RmExtra::Open() {
  // Coming back from a bonus room uses up the flag and returns at once: the chosen track, its
  // sound and the main theme flag stay as they were. The next entry from elsewhere counts as fresh
  // again.
  if (from_bonus_room_) {
    from_bonus_room_ = false;
    return;
  }
  if (Game* g = level()) g->num_track = 1;
  auto* menu = module<RmMenu>(module_name::kRmMenu);
  // A raised flag stands for soundtrack 1 already playing, so it is not started a second time.
  // Without a main menu module there is no flag to read, and the track is started on every fresh
  // entry.
  if (menu && menu->playing_main_theme()) return;
  SetMainTheme(true);
  cmn().sound().PlayAudio("mus", Soundtrack(1), 1);
}

void RmExtra::PreClose() {
  if (engine::Json& vy = saved().root(); vy.is_object()) vy["isinextra"] = 0;
}

void RmExtra::Close() {
  const auto* impl = module<CommonImpl>(module_name::kCommonImpl);
  // Raised by ToBonusRoom: the room is closing for a bonus room, so the track plays on and
  // num_track keeps its value for the return.
  if (impl && impl->go_acievements) return;
  if (Game* g = level()) g->num_track = 1;
  // Starts at 2 because soundtrack 1 is the one the main theme flag stands for, and it may go on
  // outside this room. The others fade out over half a second.
  for (int t = 2; t <= kTrackCount; ++t) eng().sound().stop_path(Soundtrack(t), kLeaveFade);
}

// --- tabs ---------------------------------------------------------------------------------------

void RmExtra::BtnExtraMouse(double alpha, const std::string& sender) {
  // Only an alpha of exactly 1 counts as entering; any other value brings the default cursor back.
  eng().cursors().set(alpha == 1 ? CURSOR_HAND : CURSOR_DEFAULT);
  // The sender obj_extra_btn_hop becomes spr_extra_btn_hop, and its pictures are
  // spr_extra_btn_hop_focus and spr_extra_btn_hop_focus_btn.
  std::string picture = sender;
  if (const auto at = picture.find("obj_"); at != std::string::npos) picture.replace(at, 4, "spr_");
  const std::string focus = picture + "_focus";
  auto& scene = eng().scene();
  if (!scene.exists(focus)) {
    eng().log().debug("rm_extra.BtnExtraMouse: '" + sender + "' has no focus picture");
    return;
  }
  // Both pictures fade from the alpha of the first one, which keeps them in step and avoids a jump
  // when the pointer turns back in mid-fade.
  const double from = scene.get_prop(focus, "alpha").get<double>();
  for (const std::string& o : {focus, picture + "_focus_btn"})
    eng().anim().animate(o, engine::Prop::Alpha, {{0, from}, {kFocusFade, alpha, engine::kEaseLinear}});
}

void RmExtra::ClickBtnMenu(const std::string& sender) {
  const std::string prefix = std::string(kTabButton) + "_";
  // The sender obj_extra_btn_hop gives "hop". A sender without the prefix gives an empty name,
  // which matches no tab and is turned away below.
  const std::string name = sender.rfind(prefix, 0) == 0 ? sender.substr(prefix.size()) : "";
  // The check comes before anything is hidden, so an unknown sender leaves the present tab on
  // screen and the Play/Save button bound as it was.
  if (std::find_if(kTabs.begin(), kTabs.end(), [&](const char* t) { return name == t; }) == kTabs.end()) {
    eng().log().debug("rm_extra.ClickBtnMenu: '" + sender + "' is not a tab button");
    return;
  }
  const std::string tab = "_" + name;
  PlayClick();
  // Hides all the tabs and then shows one, so the room needs no record of which tab was open, and
  // a click on the open tab simply builds it again.
  for (const char* t : kTabs) {
    Hide(std::string("obj_extra_") + t);
    Hide(std::string("spr_extra_") + t + "_sel_btn");
    Hide(std::string("obj_extra_arr_") + t);
  }
  auto& scene = eng().scene();
  // The soundtrack tab has its own play and pause buttons and no pages, so the shared button group
  // turns transparent and deaf to input, and the arrows stay invisible.
  if (name == "music") {
    Show("obj_extra" + tab, true);
    scene.set_many({{"spr_extra" + tab + "_sel_btn", {{"active", true}, {"alpha", 0}}},
                    {"obj_extra_arr" + tab, {{"active", true}, {"visible", false}, {"input", false}}},
                    {kPlayGroup, {{"alpha", 0}, {"input", false}}}});
  } else {
    scene.set_many({{kPlayGroup, {{"alpha", 1}, {"active", true}, {"visible", true}, {"input", true}}}});
    Show("obj_extra" + tab, true);
    Show("spr_extra" + tab + "_sel_btn", false);
    Show("obj_extra_arr" + tab, true);
  }
  // The name is one of the seven tabs, so the call names one of the room's own actions.
  scene.set_handler(kPlayButton, engine::on::Up, engine::Handler{"rm_extra.ClickPlay" + tab + "()", {}});
}

// --- paging -------------------------------------------------------------------------------------

int RmExtra::ClikArrowBtn(int page, const std::string& kind, const std::string& counter, int count, int direction,
                          const std::string& sender, const std::string& tab) {
  // A page outside the range is pulled in before the step: 0 with direction 1 becomes 1 and then
  // 2. At a bound the step changes nothing, but the thumbnail, the counter and the click sound
  // still follow.
  page = std::clamp(page, 1, count);
  if (direction > 0 && page < count) ++page;
  else if (direction < 0 && page > 1) --page;
  SetThumbnail(kind, page);

  auto& scene = eng().scene();
  auto& anim = eng().anim();
  const std::string left = "spr_extra_arr_" + tab + "_left";
  const std::string right = "spr_extra_arr_" + tab + "_right";
  auto fade_out = [&] { anim.animate(sender, engine::Prop::Alpha, {{0, 1}, {kArrowFade, 0, engine::kEaseLinear}}); };
  // With 14 pages, going right from 13 reaches 14: the right arrow fades out and loses its input
  // while the left one is shown. A tab of two pages, such as the screensavers, takes this branch
  // on every click.
  if (page == 1 || page == count) {
    // The arrow that points beyond the bound loses its input; the other one leads back.
    fade_out();
    Show(page == 1 ? right : left, true);
    scene.set_prop(page == 1 ? left : right, "input", false);
  } else {
    // The clicked arrow blinks: down to 0 after 0.15 s and back at 1 after 0.3 s.
    anim.animate(sender, engine::Prop::Alpha,
                 {{0, 1}, {kArrowFade, 0, engine::kEaseLinear}, {2 * kArrowFade, 1, engine::kEaseLinear}});
    for (const std::string& arrow : {left, right}) {
      // The clicked arrow gets everything but its alpha, which the blink is animating. The other
      // one may have lost its input or faded at a bound, so it gets the full Show.
      if (arrow == sender) scene.set_many({{arrow, {{"active", true}, {"visible", true}, {"input", true}}}});
      else Show(arrow, true);
    }
  }
  PlayClick();
  // The layout may hold an object for each page (wall3, mg7); paging brings it forward.
  if (const std::string page_object = kind + std::to_string(page); scene.exists(page_object))
    scene.set_many({{page_object, {{"visible", true}, {"active", true}, {"input", true}}}});
  // Page 3 of the wallpapers reads "3/10".
  scene.set_prop(counter, "text", std::to_string(page) + "/" + std::to_string(count));
  return page;
}

void RmExtra::Page(const Paging& p, int direction) {
  int* page = PageOf(p);
  // Without level tables the arrows of the media tabs do nothing, while the replay tabs still
  // page, since their numbers are kept in the room.
  if (!page) return;
  const std::string tab = p.tab;
  // The arrow's name is built from the direction instead of taken from the click: the wallpaper
  // tab with -1 gives spr_extra_arr_wallpaper_left. It has to match the names ClikArrowBtn builds,
  // which compares them to find the clicked arrow.
  const std::string sender = "spr_extra_arr_" + tab + (direction < 0 ? "_left" : "_right");
  *page = ClikArrowBtn(*page, p.kind, "txt_extra_btnplay_" + tab, p.count, direction, sender, tab);
}

void RmExtra::ClickLeft_wallpaper() { Page(kWallpapers, -1); }
void RmExtra::ClickRight_wallpaper() { Page(kWallpapers, 1); }
void RmExtra::ClickLeft_conceptart() { Page(kConceptArt, -1); }
void RmExtra::ClickRight_conceptart() { Page(kConceptArt, 1); }
void RmExtra::ClickLeft_screensaver() { Page(kScreensavers, -1); }
void RmExtra::ClickRight_screensaver() { Page(kScreensavers, 1); }
void RmExtra::ClickLeft_hop() { Page(kHops, -1); }
void RmExtra::ClickRight_hop() { Page(kHops, 1); }
void RmExtra::ClickLeft_minigame() { Page(kMinigames, -1); }
void RmExtra::ClickRight_minigame() { Page(kMinigames, 1); }

// --- thumbnails ---------------------------------------------------------------------------------

template <std::size_t N>
const RmExtra::ReplayScene* RmExtra::SceneOf(const std::array<ReplayScene, N>& scenes, int page, const char* tab) {
  // Pages count from 1 and the array from 0, so hop page 14 reads index 13; pages 0 and 15 are
  // logged and give null, which callers have to check.
  if (page >= 1 && page <= static_cast<int>(N)) return &scenes[static_cast<std::size_t>(page - 1)];
  eng().log().debug("rm_extra: the " + std::string(tab) + " page " + std::to_string(page) + " is not one of 1.." +
                    std::to_string(N));
  return nullptr;
}

bool RmExtra::Won(const char* table, const ReplayScene& scene) {
  const engine::Json& vy = saved().root();
  // A saved state without the table counts as not won, so the scene shows its unwon picture and
  // cannot be replayed.
  if (!vy.is_object() || !vy.contains(table)) return false;
  return args::FieldIsTrue(vy[table], ("win_" + std::string(scene.name)).c_str());
}

bool RmExtra::ScreensaverUnlocked() {
  const engine::Json& vy = saved().root();
  if (!vy.is_object() || !vy.contains("secretroom") || !vy["secretroom"].is_object()) return false;
  const engine::Json& prizes = vy["secretroom"].value("prize_unlocked", engine::Json());
  // The slot at index 3 is read next, so the list needs at least four entries; a shorter one
  // counts as locked.
  if (!prizes.is_array() || prizes.size() <= kScreensaverPrize) return false;
  return engine::to_int(prizes[kScreensaverPrize]) == 1;
}

void RmExtra::SetThumbnail(const std::string& kind, int page) {
  auto& scene = eng().scene();
  const std::string n = std::to_string(page);
  // Page k shows thumbnail k on every paged tab.
  if (kind == kWallpapers.kind) {
    scene.set_prop("spr_extra_wallpaper_back", "picture", std::string(kDir) + "wallpaper/mini_wall_" + n);
  } else if (kind == kConceptArt.kind) {
    scene.set_prop("spr_extra_conceptart_back", "picture", std::string(kDir) + "concept_art/mini_concept_" + n);
  } else if (kind == kScreensavers.kind) {
    // Page 1 needs no prize; page 2 shows the blocked picture until the prize is unlocked.
    // ClickPlay_screensaver applies the same test, and the two have to change together or the
    // picture and the button would disagree.
    const bool open = page == 1 || ScreensaverUnlocked();
    scene.set_prop("spr_extra_screensaver_back", "picture",
                   std::string(kDir) + (open ? "screensaver/back_screensaver_1" : "blocked_image"));
  } else if (kind == kHops.kind || kind == kMinigames.kind) {
    const bool hop = kind == kHops.kind;
    const ReplayScene* s = hop ? SceneOf(kHopNames, page, kHops.tab) : SceneOf(kMinigameNames, page, kMinigames.tab);
    if (!s) return;
    // Hop page 3 shows ho/ho_3 once won and ho/ho_3_a before that; hidden-object and mini-game
    // wins are kept in separate saved tables.
    const bool won = Won(hop ? "playedhops" : "playedgames", *s);
    scene.set_prop(std::string("spr_extra_") + (hop ? kHops.tab : kMinigames.tab) + "_back", "picture",
                   std::string(kDir) + kind + "/" + kind + "_" + n + (won ? "" : "_a"));
    SetBestTime(hop ? kHops.tab : kMinigames.tab, *s);
  }
}

void RmExtra::SetBestTime(const char* tab, const ReplayScene& scene) {
  auto& sc = eng().scene();
  const std::string picture = std::string("spr_extra_") + tab + "_time";
  const std::string key = "win_" + std::string(scene.name);
  const engine::Json& vy = saved().root();
  std::optional<IntDialogSecretroom::Time> best;
  if (vy.is_object() && vy.contains("replay_time") && vy["replay_time"].is_object() && vy["replay_time"].contains(key)) {
    best = IntDialogSecretroom::StoredTime(vy["replay_time"][key]);
    if (!best) eng().log().debug("rm_extra: the best time of " + key + " is damaged; no time is shown");
  }
  // No table of times, no entry for this scene and an entry that StoredTime refuses all end here,
  // with the time picture transparent. Paging from a scene with a time to one without has to clear
  // it, or the former time would stay on view.
  if (!best) {
    sc.set_prop(picture, "alpha", 0);
    return;
  }
  sc.set_prop(picture, "alpha", 1);
  sc.set_prop(std::string("txt_extra_") + tab + "_time", "text",
              eng().strings().get(kBestTimeText) + " " + IntDialogSecretroom::TimeText(*best));
}

// --- music --------------------------------------------------------------------------------------

void RmExtra::SetTrackLook(int track, bool playing) {
  // The play and pause buttons of a track are kept opposite: one is visible and takes input, the
  // other neither, so a click always fits the state shown.
  const std::string i = std::to_string(track);
  eng().scene().set_many({
      {"spr_extra_music_play_" + i, {{"alpha", playing ? 0 : 1}, {"input", !playing}}},
      {"spr_extra_music_pause_" + i, {{"alpha", playing ? 1 : 0}, {"input", playing}}},
      {"spr_extra_music_track_" + i + "_focus", {{"alpha", playing ? 1 : 0}}},
      {"spr_extra_music_text_" + i + "_focus", {{"alpha", playing ? 1 : 0}}},
  });
}

void RmExtra::ShowMusicPage(int current) {
  // At most one track is marked as playing; a number outside 1 to 5 would leave all of them ready
  // to play.
  for (int t = 1; t <= kTrackCount; ++t) SetTrackLook(t, t == current);
}

void RmExtra::ClkMusicPlayPause(const std::string& sender) {
  static const std::string kPlay = "spr_extra_music_play_", kPause = "spr_extra_music_pause_";
  // The last character is the track and the rest has to be one of the two button prefixes:
  // spr_extra_music_pause_3 gives the pause prefix and 3. Only one digit is read, so a tenth track
  // would need another way of parsing. The empty sender is tested first because back() on an empty
  // string is undefined.
  const std::string button = sender.empty() ? "" : sender.substr(0, sender.size() - 1);
  const int track = sender.empty() ? 0 : sender.back() - '0';
  if ((button != kPlay && button != kPause) || track < 1 || track > kTrackCount) {
    eng().log().debug("rm_extra.ClkMusicPlayPause: '" + sender + "' is not a soundtrack button");
    return;
  }
  Game* g = level();
  if (!g) return;
  PlayClick();
  Sound& sound = cmn().sound();
  sound.StopAllMus();
  g->num_track = track;
  // Holds for both buttons at this point; the pause branch takes it back at the end if track 1 was
  // the one paused.
  SetMainTheme(track == 1);
  auto& engine_sound = eng().sound();
  if (button == kPlay) {
    // The loop stops the chosen track along with the others, so its playing look and PlayAudio
    // have to come after it; started earlier, the new track would be faded out again.
    for (int t = 1; t <= kTrackCount; ++t) {
      SetTrackLook(t, false);
      engine_sound.stop_path(Soundtrack(t), kTrackFade);
    }
    SetTrackLook(track, true);
    sound.PlayAudio("mus", Soundtrack(track), 1);
    return;
  }
  const std::string i = std::to_string(track);
  // Only the two buttons swap. The highlight of the track and its text stays lit, so the paused
  // track remains marked as the current one.
  eng().scene().set_many({{kPause + i, {{"alpha", 0}, {"input", false}}}, {kPlay + i, {{"alpha", 1}, {"input", true}}}});
  engine_sound.stop_path(Soundtrack(track), kTrackFade);
  // With the flag down, the next fresh Open starts the main theme again instead of taking it for
  // playing.
  if (track == 1) SetMainTheme(false);
}

// --- bonus rooms --------------------------------------------------------------------------------

bool RmExtra::ToBonusRoom(const std::string& room) {
  // Tested before the flags are raised: a from_bonus_room_ left standing without a visit would
  // make the next Open skip its music.
  if (!eng().scene().exists(room)) {
    eng().log().debug("rm_extra: the room " + room + " is not in this level; the player stays here");
    return false;
  }
  // Every bonus room of the menu level returns here; the music goes on through the visit.
  from_bonus_room_ = true;
  // Has to be raised before the room switch, because Close reads it to let the track play on.
  if (auto* impl = module<CommonImpl>(module_name::kCommonImpl)) impl->go_acievements = true;
  return true;
}

void RmExtra::BonusroomDown() {
  if (!ToBonusRoom("rm_collectable")) return;
  common().GotoRoom("rm_collectable");
  PlayClick();
}

void RmExtra::BonusroomDown2() {
  if (!ToBonusRoom("rm_collectable2")) return;
  common().GotoRoom("rm_collectable2");
  PlayClick();
}

void RmExtra::SecretroomDown() {
  if (!ToBonusRoom("rm_secretroom")) return;
  // The secret room gives the player back the progress type they came with.
  if (eng().modules().has_op("rm_secretroom", "SetCurProgress"))
    eng().modules().call("rm_secretroom", "SetCurProgress", {saved().currentprogress()});
  else eng().log().debug("rm_extra: the secret room keeps no progress type to return to");
  common().GotoRoom("rm_secretroom");
  PlayClick();
}

void RmExtra::AchDown() {
  if (!ToBonusRoom("rm_achievements")) return;
  common().MenuAchievements();
  PlayClick();
}

// --- Play/Save ----------------------------------------------------------------------------------

void RmExtra::ClickPlay_gameplay() {
  PlayClick();
  SavedState s = saved();
  const bool story_won = args::FieldIsTrue(s.common_record("std"), "gamewin");
  const bool bonus_started = args::FieldIsTrue(s.common_record("ext"), "gamestart");
  // Either a won story or a bonus chapter already begun opens the way, so a player who has started
  // it once gets back in by the second condition alone. With neither, only the message is shown.
  if (!story_won && !bonus_started) {
    cmn().DialogWindowShow("common", "extgame");
    return;
  }
  engine::Json* ext = s.common_record("ext");
  // This exit comes before the first change, so a missing record leaves the music flag, the
  // progress type and the menu state as they were.
  if (!ext) {
    eng().log().warning("rm_extra: the saved state has no bonus-chapter progress; the bonus chapter cannot start");
    return;
  }
  SetMainTheme(false);
  s.set_currentprogress("ext");
  // Written on the first start only; from then on it satisfies the second condition above.
  if (!args::FieldIsTrue(*ext, "gamestart")) (*ext)["gamestart"] = true;
  eng().cursors().set(CURSOR_DEFAULT);
  // The end room chooses its way out by this flag, so it has to be down once a chapter runs.
  cmn().is_inmenunow = false;
  // Stored at once: the bonus chapter's start and its progress type do not wait for the switch.
  auto& profiles = eng().profiles();
  // A failed save is logged and does not hold the player back: the switch to the bonus chapter
  // follows anyway.
  if (profiles.holds_current() && !profiles.save())
    eng().log().warning("rm_extra: the start of the bonus chapter was not saved");
  common().LevelSwitch(s.chapter("ext"));
}

void RmExtra::ClickPlay_screensaver() {
  PlayClick();
  Game* g = level();
  if (!g) return;
  // A locked page opens the message about missing stars instead of the install question, matching
  // the blocked thumbnail.
  const bool open = g->screen_scr == 1 || ScreensaverUnlocked();
  cmn().DialogWindowShow("common", open ? "setscr" : "needmorestars");
}

void RmExtra::ClickPlay_wallpaper() {
  PlayClick();
  // No page number is passed: the dialog's save action takes it from the level tables, where Page
  // has stored it.
  cmn().DialogWindowShow("common", "setwlp");
}

void RmExtra::ClickPlay_conceptart() {
  PlayClick();
  cmn().DialogWindowShow("common", "savecart");
}

void RmExtra::ClickPlay_music() {
  PlayClick();
  cmn().DialogWindowShow("common", "savemusic");
}

void RmExtra::ClickPlay_hop() {
  PlayClick();
  const ReplayScene* s = SceneOf(kHopNames, hop_scr, kHops.tab);
  if (!s) return;
  // Only a scene won in the story can be replayed; otherwise a message is shown. With hop_scr at 7
  // the scene is "greenhouse", so win_greenhouse in playedhops decides, and the replay starts with
  // kind "ho".
  if (!Won("playedhops", *s)) return cmn().DialogWindowShow("common", "playhop");
  StartReplay(kHops.kind, *s);
}

void RmExtra::ClickPlay_minigame() {
  PlayClick();
  const ReplayScene* s = SceneOf(kMinigameNames, minigame_scr, kMinigames.tab);
  if (!s) return;
  // Same path as the hidden-object tab, but the win comes from playedgames and the kind is "mg";
  // mixing up the two tables would lock scenes already won.
  if (!Won("playedgames", *s)) return cmn().DialogWindowShow("common", "playmg");
  StartReplay(kMinigames.kind, *s);
}

// The replay itself loads the scene once per menu level and starts it (rm_extra_replays.cpp).
void RmExtra::StartReplay(const std::string& kind, const ReplayScene& scene) { GoToReplay(kind, scene.name); }

}  // namespace game
