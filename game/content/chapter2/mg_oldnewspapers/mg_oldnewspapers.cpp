/*
 * Runs a newspaper puzzle of three screens whose strips are clicked through their pictures until
 * all show picture 1. A solved screen slides away for the next; after the third a window opens,
 * and in the story an article can then be printed and taken. The record holds the screen number
 * and that screen's strips, with kWonScreen standing for the solved game. CheckWin is the
 * junction: clicks, the entry and the end of Skip lead to it, and it either gives the input back
 * or starts the next stage under the lock.
 */
#include "game/content/chapter2/mg_oldnewspapers/mg_oldnewspapers.hpp"

#include <array>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/progress_flags.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/random.hpp"

namespace game {

namespace {
// The three event names: the first marks that the date text was shown, and the print has to be
// done before the take is allowed.
constexpr const char* kOpened = "opn_oldnewspapers";
constexpr const char* kPrint = "clk_print";
constexpr const char* kTake = "get_newspaperarticle";
constexpr double kFade = 0.3;       // a strip's cross-fade, a mark's fade-in, Reset's and Skip's fades
constexpr double kSlideTime = 1;    // a screen change's slide
constexpr double kBeforeChange = 1; // from a solved mark to the slide
constexpr double kFilesAfter = 0.5; // the file list after the window's start
constexpr Hover kStripHover{.seconds = 0.3, .cursor = CURSOR_HAND, .timed_in = 0.8, .to = 0.2};

// Picture 1 is every strip's right picture.
CycleBoard MakeScreen(std::vector<int> looks, Looks start) {
  return CycleBoard({.looks = std::move(looks), .start = std::move(start), .right = [](int, int look) { return look == 1; }});
}

// One entry per strip, all at picture 1: eight ones for the third screen.
Looks AllRight(int screen) { return Looks(static_cast<std::size_t>(MgOldnewspapers::Screen(screen).size()), 1); }
}  // namespace

const CycleBoard& MgOldnewspapers::Screen(int screen) {
  // The first list gives the number of pictures of each strip, the second the picture it starts
  // on. On the second screen strip 4 starts right at picture 1, while strip 6 has four pictures
  // and starts on the last.
  static const std::array<CycleBoard, kScreens> screens{
      MakeScreen({3, 3, 3, 3, 3}, {1, 2, 3, 2, 3}),
      MakeScreen({3, 3, 2, 3, 3, 4}, {3, 2, 2, 1, 2, 4}),
      MakeScreen({3, 3, 3, 2, 3, 3, 3, 3}, {2, 1, 3, 2, 3, 1, 2, 3}),
  };
  // A number outside 1 to 3 gives the third screen. ValidBoard, Strips and Store rely on this when
  // they pass kWonScreen, whose strips are the third screen's.
  return screens[static_cast<std::size_t>(screen >= 1 && screen <= kScreens ? screen - 1 : kScreens - 1)];
}

MgOldnewspapers::MgOldnewspapers(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "oldnewspapers",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExit,
                    .exit_sender = "oldnewspapers_archive",
                    .ambience = level2::kSounds.Env("aud_mg_oldnewspapers_env"),
                    .music = "assets/levels/common/audio/aud_ho_mg_scare_mus",
                    .back_to_host = false}) {
  // The range 1 to 8 fits the widest screen, the third. The first has five strips and the second
  // six, so the methods test the number against the current screen as well.
  ExposeChecked("FocusNewspaperPart", &MgOldnewspapers::FocusNewspaperPart,
                {.names = {"the strip", "the switch"}, .required = 2, .ranges = {{{1, 8}}}});
  ExposeChecked("ClickNewspaperPart", &MgOldnewspapers::ClickNewspaperPart,
                {.names = {"the strip"}, .required = 1, .ranges = {{{1, 8}}}});
  ExposeChecked("clk_print", &MgOldnewspapers::ClkPrint);
  ExposeChecked("get_newspaperarticle", &MgOldnewspapers::GetNewspaperArticle);
  ExposeChecked("Reset", &MgOldnewspapers::Reset);
  ExposeChecked("Skip", &MgOldnewspapers::Skip);
}

// --- the frame's parts ---------------------------------------------------------------------------------

void MgOldnewspapers::RegisterGame() {
  const HintRecord in_game{.room = kHostRoom, .zz = name(), .zz_gate = kHostGate};
  HintRecord take = in_game;
  take.type = "get";
  take.get_obj = kArticle;
  Hint(kTake, take);
  // Each handler acts only once its event is done: a replay after a chapter load finds them
  // queued for its first entry and keeps its start look.
  Handlers(kTake, {{"_inv", [this] { if (Done(kTake)) AddItem("inv_newspaperarticle", kArticle); }, Under::Event, kInstant},
                   {"_end",
                    [this] {
                      if (!Done(kTake)) return;
                      for (const char* o : {"gfx_oldnewspapers_newspaperarticle", "spr_oldnewspapers_newspaperarticle_sh1",
                                            "spr_oldnewspapers_newspaperarticle_sh2"})
                        DeleteIfPresent(o);
                    },
                    Under::Event},
                   {"_loc", [this] { if (Done(kTake)) Delete(kHostGate); }, Under::Event, kHostRoom}});
  HintRecord print = in_game;
  print.type = "click";
  print.use_place = kPrintButton;
  Hint(kPrint, print);
  // ClkPrint fires this part before the event is marked done, so unlike the others it has no Done
  // test.
  Handlers(kPrint, {{"_beg", [this] { DeleteIfPresent(kPrintButton); }},
                    {"_end", [this] {
                       if (!Done(kPrint)) return;
                       // The groups keep their place on the view: it lies where the printing's does.
                       for (const char* group : {kArticleGroup, kArticleShadowGroup}) {
                         // Measured before Attach changes the parent; afterwards the same x and y
                         // would count from the printing and the group would jump.
                         const engine::Point at = eng().scene().position_relative(group, kPrinting);
                         Attach(group, kPrinting);
                         Set(group, {{"visible", true}, {"x", at.x}, {"y", at.y}});
                       }
                       // The same place and scale that ClkPrint's animation ends on, so after a
                       // live print nothing moves, and without the animation the view still gets
                       // its final look.
                       Set(kScene, {{"x", kPrintedX}, {"y", kPrintedY}, {"scale_x", kPrintedScale}, {"scale_y", kPrintedScale}});
                       SetFrame(kPrinting, kEndFrame);
                       SetInput(kPrinting, true);
                     }}});
}

std::vector<WinHandler> MgOldnewspapers::WinHandlers() {
  return {{name(), [this] {
             // Puts up the end look directly: last window frame, file list, marker and third
             // screen, with nothing played.
             SetFrame(kWindow, kEndFrame);
             SetAlpha(kFiles, 1);
             SetAlpha(kMarker, 1);
             SetAlpha(Stage(kScreens), 1);
             SetInput(kMonitor, false);
             // Gone once printed.
             if (Exists(kPrintButton) && !Done(kPrint)) Show(kPrintButton);
           }}};
}

engine::Json MgOldnewspapers::StartRecord() {
  return {{"state", engine::Json::array({1, Screen(1).Write(Screen(1).start())})}};
}

// {screen, strips}: the strips of that screen (of the third once solved, then all at picture 1).
bool MgOldnewspapers::ValidBoard(const engine::Json& board) {
  if (!board.is_array() || board.size() != 2) return false;
  const auto screen = engine::to_int(board[0], 1, kWonScreen);
  if (!screen) return false;
  const auto strips = Screen(*screen).Read(board[1]);
  // A won board is accepted only with the third screen's strips all right, so a stored win cannot
  // carry an unfinished screen.
  return strips && (*screen != kWonScreen || Screen(kScreens).Solved(*strips));
}

int MgOldnewspapers::ScreenNow() {
  const engine::Json* board = Board();
  // 0 stands for no readable screen; the callers treat it as nothing to draw or play.
  return board ? engine::to_int((*board)[0], 1, kWonScreen).value_or(0) : 0;
}

Looks MgOldnewspapers::Strips() {
  const engine::Json* board = Board();
  if (!board) return {};
  // Without a record, or with strips that do not fit the screen, the list is empty, so callers
  // compare a strip number with its size before indexing.
  return Screen(engine::to_int((*board)[0], 1, kWonScreen).value_or(1)).Read((*board)[1]).value_or(Looks{});
}

void MgOldnewspapers::Store(int screen, const Looks& strips) {
  // Screen and strips are written together because the strips can only be read against their own
  // screen's board.
  SetBoard(engine::Json::array({screen, Screen(screen).Write(strips)}));
}

CyclePictures MgOldnewspapers::Pictures(int screen) {
  return CyclePictures(eng(), name(), Screen(screen),
                       [screen](int strip, int picture) { return Part(screen, strip, picture); });
}

void MgOldnewspapers::DrawScene() {
  // A story game already won shows its solved look whatever its board says.
  const int screen = !Replay() && Done(win_event()) ? kWonScreen : ScreenNow();
  if (screen == 0) return;
  if (screen == kWonScreen) {
    if (Exists(kFiles)) eng().anim().play_frames(kFiles, "", true);
    for (int s = 1; s <= kScreens; ++s) {
      SetAlpha(Mark(s), 1);
      // Only the third screen stays visible in the solved look.
      Show(Stage(s), s == kScreens ? 1 : 0, false);
    }
    // A stage may stand off its place after a slide, so its y is set along with its visibility.
    Set(Stage(kScreens), {{"y", 0}});
    SetInput(kMonitor, false);
    SetAlpha(kMarker, 1);
    Pictures(kScreens).Draw(AllRight(kScreens));
    for (int j = 1; j <= Screen(kScreens).size(); ++j) SetInput(Part(kScreens, j, 1), false);
    return;
  }
  SetInput(kMonitor, true);
  for (int s = 1; s <= kScreens; ++s) {
    Show(Stage(s), s == screen ? 1 : 0, s == screen);
    // Screens already passed keep their marks: on screen 2 the first mark is lit, the second and
    // third are dark.
    SetAlpha(Mark(s), s < screen ? 1 : 0);
  }
  Set(Stage(screen), {{"y", 0}});
  Pictures(screen).Draw(Strips());
}

void MgOldnewspapers::Entered() {
  // A story visit keeps what is on screen. In a replay the start look comes first and the stored
  // board is drawn over it.
  if (!Replay()) return;
  RestoreStartLook();
  DrawScene();
}

// The replay's start look: whatever an earlier run or the story left on screen goes back.
void MgOldnewspapers::RestoreStartLook() {
  SetInput(kMonitor, true);
  SetAlpha(kMarker, 0);
  SetFrame(kWindow, 0);
  if (Exists(kFiles)) {
    // Hiding the list would not end its frame animation, so that is stopped separately.
    eng().anim().stop_prop(kFiles, engine::Prop::Frame);
    SetAlpha(kFiles, 0);
  }
  Show(kPrintButton, 0, false);
  // Undoes the shift and zoom that the printing leaves on the scene.
  Set(kScene, {{"x", 0}, {"y", 0}, {"scale_x", 1}, {"scale_y", 1}});
  for (int s = 1; s <= kScreens; ++s) {
    SetAlpha(Mark(s), 0);
    Show(Stage(s), s == 1 ? 1 : 0, s == 1);
    Set(Stage(s), {{"y", 0}});
    Pictures(s).Draw(Screen(s).start());
  }
}

void MgOldnewspapers::OpenGame() {
  // An entry may find a screen already solved, when the player left before the slide ended; this
  // carries it on. With an unsolved screen it just gives the input back.
  CheckWin();
  if (!Done(kOpened)) {
    MarkDone(kOpened);
    cmn().texts().ShowBbt("oldnewspapers_date");
  }
}

// --- play -----------------------------------------------------------------------------------------------

bool MgOldnewspapers::Playable(const char* op) {
  // Screen 0, which means no record, is refused along with the solved game.
  const int screen = ScreenNow();
  if (Done(win_event()) || screen < 1 || screen > kScreens) {
    eng().log().debug(std::string("mg_oldnewspapers.") + op + ": the newspapers are solved or winning");
    return false;
  }
  return true;
}

void MgOldnewspapers::FocusNewspaperPart(int strip, bool in) {
  const int screen = ScreenNow();
  const Looks strips = Strips();
  // Turns away strips the current screen lacks, such as 6 to 8 on the first, before the list is
  // indexed.
  if (screen < 1 || screen > kScreens || strip > static_cast<int>(strips.size()))
    return eng().log().debug("mg_oldnewspapers.FocusNewspaperPart: no strip " + std::to_string(strip) + " on the monitor");
  // Each picture of a strip has its own highlight, so the current picture is needed to find the
  // right one.
  HoverFocus(Focus(screen, strip, strips[static_cast<std::size_t>(strip - 1)]), in, kStripHover);
}

void MgOldnewspapers::ClickNewspaperPart(int strip) {
  if (!Playable("ClickNewspaperPart")) return;
  const int screen = ScreenNow();
  Looks strips = Strips();
  const auto turn = Screen(screen).Turn(strips, strip);
  if (!turn)
    return eng().log().debug("mg_oldnewspapers.ClickNewspaperPart: screen " + std::to_string(screen) + " has no strip " +
                             std::to_string(strip));
  // Held through the cross-fade, so no second click can start from a picture that is about to
  // change. CheckWin in the callback gives it back or keeps it.
  cmn().Lock(1);
  Sound(random().Variant("click_", 3));
  Pictures(screen).CrossFade(*turn, kFade, [this, screen, turn = *turn] {
    // The pointer still lies on the strip: its highlight goes on with the picture shown.
    const std::string was = Focus(screen, turn.piece, turn.from), next = Focus(screen, turn.piece, turn.to);
    // Read before the old highlight is cleared: a glow at 0.2 goes on at 0.2 on the new picture
    // instead of fading in again.
    const double lit = Alpha(was);
    // A hover fade still running would light the old highlight again after it is set to 0.
    if (Exists(was)) eng().anim().stop_prop(was, engine::Prop::Alpha);
    SetAlpha(was, 0);
    SetAlpha(next, lit);
    Looks now = Strips();
    // The record may have changed during the fade, so the strip is written into a fresh copy, and
    // only if the same screen is still current. CheckWin runs either way, otherwise the lock would
    // stay.
    if (ScreenNow() == screen && turn.piece <= static_cast<int>(now.size())) {
      now[static_cast<std::size_t>(turn.piece - 1)] = turn.to;
      Store(screen, now);
    }
    CheckWin();
  });
}

void MgOldnewspapers::CheckWin() {
  const int screen = ScreenNow();
  // This path skips the marker's fade and the wait, and replays only the window, whose end
  // completes the win.
  if (screen == kWonScreen) {
    // Stored during the window's animation: the win is finished now.
    if (Done(win_event())) return cmn().Lock(0);
    cmn().Lock(1);
    Win();
    return WindowOpens();
  }
  // No record and an unsolved screen end alike: the input is free again.
  if (screen < 1 || !Screen(screen).Solved(Strips())) return cmn().Lock(0);
  cmn().Lock(1);
  Sound("green");
  FadeAlpha(Mark(screen), 0, 1, kFade);
  // The last screen has no successor to slide in, so it goes to the win; the others wait one
  // second so that the mark is seen.
  if (screen == kScreens) return WinSequence();
  Seq()
      .Lock()
      .Wait(kBeforeChange)
      .Then([this, screen] { ScreenChange(screen, [this] { cmn().Lock(0); }); })
      .Run();
}

// The solved screen slides up and out while the next one slides in from below with its start
// pictures; then the board moves on to it.
void MgOldnewspapers::ScreenChange(int screen, std::function<void()> then) {
  const int next = screen + 1;
  Sound("change");
  // DrawScene keeps the screens that are not current at alpha 0, so the next one has to be shown
  // before it slides.
  SetAlpha(Stage(next), 1);
  Animate(Stage(screen), engine::Prop::Y, 0, -kSlide, kSlideTime);
  Animate(Stage(next), engine::Prop::Y, kSlide, 0, kSlideTime, engine::kEaseLinear, [this, next, then = std::move(then)] {
    // The board moves on only when the slide is over. If the player leaves in mid-slide, the
    // record still holds the solved screen, and CheckWin starts the change again on the next
    // entry.
    Store(next, Screen(next).start());
    DrawScene();
    // The follow-up runs after the new screen is stored and drawn: a played change unlocks here,
    // Skip goes on with the next screen.
    if (then) then();
  });
}

void MgOldnewspapers::WinSequence() {
  Win();
  Sound("anim_copy");
  FadeAlpha(kMarker, 0, 1, kFade);
  Seq().Lock().Wait(kBeforeChange).Then([this] { WindowOpens(); }).Run();
}

// The window opens over the solved third screen, the file list follows; at the window's end the
// win is done.
void MgOldnewspapers::WindowOpens() {
  // Stored before the window plays, so that an entry after leaving in the middle finds kWonScreen
  // and finishes the win.
  Store(kWonScreen, AllRight(kScreens));
  SetInput(kMonitor, false);
  // Runs beside the window's sequence, not within it: the list appears half a second after the
  // window starts.
  After(kTimer, kFilesAfter, [this] {
    SetAlpha(kFiles, 1);
    if (Exists(kFiles)) eng().anim().play_frames(kFiles, "", true);
  });
  Seq().Lock().Frames(kWindow).Then([this] { WinEnd(); }).Run();
}

// --- the print and the take ---------------------------------------------------------------------------

void MgOldnewspapers::ClkPrint() {
  // Printing belongs to the story alone, after the win and only once.
  if (Replay() || !Done(win_event()) || Done(kPrint))
    return eng().log().debug("mg_oldnewspapers.clk_print: nothing to print now");
  Fire(std::string(kPrint) + "_beg");
  Seq()
      .Lock()
      .Sound(level2::kSounds.Sfx("aud_mg_oldnewspapers_click_ok"))
      .Then([this] {
        // These four animations start together, and the ScaleY step after them is the one the
        // sequence waits for. The button dips during the first 0.3 seconds while the scene holds
        // still; then the view moves and zooms for one second before the printing's frames play.
        Animate(kButtonOk, engine::Prop::Alpha, {{0, 1}, {0.15, 0.5}, {0.3, 1}});
        Animate(kScene, engine::Prop::X, {{0, 0}, {0.3, 0}, {1.3, kPrintedX}});
        Animate(kScene, engine::Prop::Y, {{0, 0}, {0.3, 0}, {1.3, kPrintedY}});
        Animate(kScene, engine::Prop::ScaleX, {{0, 1}, {0.3, 1}, {1.3, kPrintedScale}});
      })
      .Animate(kScene, engine::Prop::ScaleY, {{0, 1}, {0.3, 1}, {1.3, kPrintedScale}})
      .Frames(kPrinting)
      .Then([this] {
        // Has to come before the event's end is fired, because that handler does nothing until the
        // event is done.
        MarkDone(kPrint);
        Fire(std::string(kPrint) + "_end");
      })
      .Unlock()
      .Run();
}

void MgOldnewspapers::GetNewspaperArticle() {
  if (Replay() || !Done(kPrint) || Done(kTake))
    return eng().log().debug("mg_oldnewspapers.get_newspaperarticle: the article is not printed or already taken");
  Take(kTake);
  // The take leads back to the host room itself, where the gate into this game is deleted once the
  // take is done.
  cmn().GotoRoom(kHostRoom);
}

// --- Reset and Skip --------------------------------------------------------------------------------------

void MgOldnewspapers::Reset() {
  if (!Playable("Reset")) return;
  const int screen = ScreenNow();
  if (screen == 1) {
    // Only the strips that differ from their start pictures fade; if none do, there is nothing to
    // play and the input is freed.
    const auto changed = CycleBoard::Changes(Strips(), Screen(1).start());
    if (changed.empty()) return cmn().Lock(0);
    Seq()
        .Lock()
        .Then([this, changed] { Pictures(1).FadeOut(changed, kFade); })
        .Wait(kFade)
        .Then([this, changed] {
          StartConditions();
          DrawScene();
          // Comes after DrawScene, which draws the strips at their start pictures; the fade then
          // brings in just the changed ones.
          Pictures(1).FadeIn(changed, kFade);
        })
        .Wait(kFade)
        .Unlock()
        .Run();
    return;
  }
  // From a later screen the whole game starts over at screen 1.
  Seq()
      .Lock()
      .Then([this, screen] {
        // Switches off every stage reached so far, so none takes clicks while the game is taken
        // back to the first.
        for (int s = 1; s <= screen; ++s) SetInput(Stage(s), false);
        // Only the screens before the current one have lit marks, so only those fade out.
        for (int s = 1; s < screen; ++s) FadeAlpha(Mark(s), 1, 0, kFade);
        FadeAlpha(Stage(screen), 1, 0, kFade);
      })
      .Wait(kFade)
      .Then([this, screen] {
        // The strips of every screen visited go back to their start pictures while the current
        // stage is out of sight.
        for (int s = 1; s <= screen; ++s) Pictures(s).Draw(Screen(s).start());
        StartConditions();
        // The first screen was left at -kSlide when it slid out, so it has to come back to 0
        // before it fades in.
        Set(Stage(1), {{"y", 0}});
        SetInput(Stage(1), true);
        FadeAlpha(Stage(1), 0, 1, kFade);
      })
      .Wait(kFade)
      .Then([this] { DrawScene(); })
      .Unlock()
      .Run();
}

void MgOldnewspapers::Skip() {
  if (!Playable("Skip")) return;
  // Marked once here, outside SkipScreen, which runs again for each screen that follows.
  MarkSkipped();
  SkipScreen();
}

// Plays the current screen out: the wrong strips turn to picture 1, then the next screen slides
// in and is played out the same way; the third ends in the win test.
void MgOldnewspapers::SkipScreen() {
  const int screen = ScreenNow();
  const Looks strips = Strips();
  // From the first screen's start of 1, 2, 3, 2, 3 the strips 2 to 5 are changed and strip 1 stays
  // as it is.
  const auto changed = CycleBoard::Changes(strips, Screen(screen).Solution(strips));
  Seq()
      .Lock()
      .Then([this, screen, changed] { Pictures(screen).FadeOut(changed, kFade); })
      .Wait(kFade)
      .Then([this, screen, changed] {
        // Stored between the two fades, so the strips come back in with their right pictures.
        Store(screen, AllRight(screen));
        Pictures(screen).FadeIn(changed, kFade);
      })
      .Wait(kFade)
      .Then([this, screen] {
        // CheckWin is used for the third screen only. For an earlier one it would start the
        // ordinary change, which ends in an unlock, whereas Skip has to go on under the lock.
        if (screen == kScreens) return CheckWin();
        Sound("green");
        FadeAlpha(Mark(screen), 0, 1, kFade);
        // By the time this callback runs the record holds the next screen, so SkipScreen reads
        // that one; the chain stops at the third.
        ScreenChange(screen, [this] { SkipScreen(); });
      })
      .Run();
}

void MgOldnewspapers::Sound(const std::string& name) {
  cmn().PlayAudio("snd", level2::kSounds.Sfx("aud_mg_oldnewspapers_" + name));
}

}  // namespace game
