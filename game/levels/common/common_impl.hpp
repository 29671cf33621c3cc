#pragma once
// The game services `common_impl`: the game's own rules beside the core. Its set-up runs at
// every level start (the `game` hub, cursors, chapter-jump slots, level-start defaults, the
// porting record); it holds the sound service and the hooks the core calls around room
// switches, subroom openings, game-mode changes and the saving of the interface timers.
#include <map>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/shared/runtime.hpp"

namespace game {

class CommonImpl : public GameModule {
 public:
  static constexpr const char* kPath = "assets/levels/common/mod_common_impl";
  // Timers of the sound service, made under the timer container when first needed.
  static constexpr const char* kMusicBackTimer = "tmr_common_music_back";
  static constexpr const char* kHintOffTimer = "tmr_common_hint_snd_time_hint_1";
  static constexpr const char* kHintMovesTimer = "tmr_common_hint_snd_time_hint_2";
  static constexpr const char* kHintMovesSound = "assets/levels/common/audio/aud_game_hint_moves";
  static constexpr const char* kHintOffSound = "assets/levels/common/audio/aud_game_hint_off";
  // Seconds a one-shot music piece plays before the background music returns, and the turn of
  // each background track.
  static constexpr double kOstTime = 150;
  // Configuration value that seeds the background-track shuffle (unset: a random seed).
  static constexpr const char* kShuffleSeedKey = "shuffle_seed";

  explicit CommonImpl(Runtime& rt);
  void Init() override;

  // --- hooks the core calls ---
  // Every room switch, just before it starts: closes an open map; entering a mini-game hides an
  // open composite-item close-up.
  void GotoRoom(const std::string& room, engine::Json fade, bool dontsave);
  void GotoSubRoom(const std::string& /*subroom*/, engine::Json /*start*/, engine::Json /*end*/) {}
  void UpdateGameMode(int /*mode*/) {}
  void SaveInterfaceTimers() {}

  // The game's records in the registry of standard dialogs: `custom` and `help` (Open only), the
  // options dialog's slider travel and the message dialog's thanks-for-playing action
  // (common_impl_dialogs.cpp).
  void AddDialogRecords();
  void DialogCustomOpen();
  void DialogHelpOpen() {}
  static constexpr double kSliderWidth = 218;

  // 1 while the map is open (the map sets and clears it).
  int is_in_map = 0;
  // True while the player is in a bonus room entered from a chapter, the main menu or the
  // extras room (the bonus rooms set and clear it); false at every level start.
  bool go_acievements = false;
  // Full duration of the focus fades of dialog and menu buttons, seconds.
  double animtime = 0.3;

  // --- sound (sound.cpp) ---
  struct Audio {
    std::map<std::string, int, std::less<>> env;  // ambience path -> 1 playing, 0 paused
    std::string voc;                              // the last voice started
  };
  Audio audio;

  // Kinds: "snd" effect, "env" ambience loop, "mus" music, "vid_mus" a video's music
  // (streamed), "voc" voice. Any other kind does nothing.
  void PlayAudio(const std::string& type, const std::string& sound, int need_loop = 0, bool dont_stop_mus = false,
                 std::optional<double> mus_time = std::nullopt);
  // Stops every ambience but `sound` (2 s fades) and forgets them.
  void StopAllEnv(std::optional<std::string> sound = std::nullopt);
  // Stops the music and (unless kept) the additional music; unless no_timer, cancels the
  // hand-back to the background music.
  void StopAllMus(bool no_timer = false, bool dont_stop_additional = false);
  // Starts the next background track of the shuffled cycle.
  void PlayBackgroundMusic(bool dont_stop_additional = false);
  std::string GetCurrentMusic() { return mus_; }
  void PauseAllEnv();
  void UnPauseAllEnv();
  void AddAvailibleMusic(int track);
  void RemoveAvailibleMusic(int track);
  // Reseeds the background-track shuffle.
  void SetShuffleSeed(unsigned seed) { shuffle_rng_.seed(seed); }
  static std::string BackgroundTrack(int n);
  const std::string& additional_music() const { return additional_mus_; }
  const std::vector<int>& available_tracks() const { return availible_; }
  // Saved-state layer of profile creation and progress resets, and the level-start defaults
  // (common_impl_profile.cpp).
  void ProfileInit();
  void ProgressReset(const std::string& type, std::optional<engine::Json> previous_common = std::nullopt);
  void WriteLevelStartDefaults();
  // Run-time achievement record: emptied at every level start and profile creation, never saved.
  engine::Json achiev = engine::Json::object();
  bool IsSubscribersIncluded() { return true; }

  // --- progress flags, item use, composite items, drop guard, input lock, geometry ---
  // Publishes the operations below (called by the constructor).
  void ExposeFlags();
  // The loaded game services; throws std::logic_error when they are not loaded.
  static CommonImpl& Of(Runtime& rt);

  // Progress flags (progress.cpp): the event's record under `current` of `prg`. An event
  // without a record reads as not done and not started; a write to it logs a warning and
  // changes nothing. On phones SetEventDone of "opn_<x>" / "get_<x>" also sends usage event
  // 13 / 16 with <x>.
  void SetEventDone(const std::string& event);
  bool IsEventDone(const std::string& event);
  void SetEventStart(const std::string& event);
  bool IsEventStart(const std::string& event);
  // Sets the progress type in play; a name that is not a progress type is refused, logged.
  void SetCurrentProgress(const std::string& type);
  // Gives every event of the level's progress_names a record {done 0, start 0} under `type`
  // where it has none; existing records stay as they are.
  void CreateMenuProgress(const std::string& type);

  // Composite items (items.cpp): the close-up "inv_complex_<x>" opens in the composite-item
  // window; its progress handlers are bound to that name as their place.
  static constexpr const char* kComplexClickSound = "assets/levels/common/audio/aud_game_click_inv_stuff";
  // Opens the close-up of <x> when none is fully shown, else hides the open one (whichever it
  // is); then closes an open subroom and the hint teleport dialog, and leaves a mini-game for
  // the previous room.
  void ShowComplexItem(const std::string& name);
  void HideComplexItem();
  // Adds the icon as InventoryItemAdd of `interface` does, then makes it click-only.
  void InventoryComplexItemAdd(const std::string& item, const std::string& from,
                               std::function<void()> on_arrive = {});
  // True when the composite item (default "inv_complex_" + the target's third "_" part) is
  // the one fully shown and the dragged object lies on the target.
  bool ObjIntersectCheck(const std::string& dragged, const std::string& target,
                         std::optional<std::string> complex = std::nullopt);
  // Runs the place tests in turn until one answers true; answers whether one did.
  static bool UseItem(const std::vector<std::function<bool()>>& tests);

  // Drop guard, names, cursor (drop_guard.cpp) and geometry (geometry.cpp).
  // The drop counts when the drop test of `common` passes and no room switch, composite-item
  // close-up, note, character dialog or full-screen video is under way.
  bool ApplyObj(const std::string& item, const std::string& target);
  // The part after the last "_" (a name without one is its own postfix).
  static std::string GetObjectPostfix(const std::string& name);
  // The part after the last separator (the whole text when it holds none).
  static std::string FindStringLastSub(const std::string& text, const std::string& separator);
  // Sets the cursor; the default one in hardcore and in custom mode with cursor icons off.
  void ShowCursor(int cursor);
  static const struct Geometry math;

  // Input lock and multi-part items (input_lock.cpp).
  // Held by this service; the dialog windows and the map read it to raise the top lock again.
  bool lock_state = false;
  // State 0 releases (interface input on, top lock off) whatever locked before; see Cmn.
  void Lock(int state, Cmn::LockOptions options = {});
  // Shows the taken parts inv_<name><i> and the counter inv_<name>_num<taken>.
  void GetMultyObject(const std::string& name, int count);
  // Whether get_<name>1 .. get_<name><count> are all done.
  bool CheckMultiObject(const std::string& name, int count);
  // Dialog window state the lock reads: set while a dialog window is open.
  struct DialogState {
    bool is_open = false;
  };
  DialogState dialog;

  // --- dialog buttons, black-bar texts, notes, tutorials, videos and cut-scenes ---
  // The character dialog under way, "obj_<place>_dialog_<dialog>"; empty when none. Set when
  // the dialog buttons show, emptied by the room when its dialog ends.
  std::string current_dialog;
  // The open note's name; empty when none is open (it stays set until its fade-out ends).
  std::string GetCurrentNote() const { return note_; }
  // True from the start of a full-screen video until its fade-out ends.
  bool VideoInProgress() const { return video_inprogress_; }
  // Publishes the operations below (called by the constructor).
  void ExposePresentation();
  // Level start: lays out the dialog buttons, the note backing and the video object.
  void PresentationInit();
  static constexpr const char* kPresentationLayout = "assets/levels/common/common_impl_presentation.json";
  // A name that may go into an object name or a text call: letters, digits and "_".
  static bool IsPlainName(const std::string& name);

  // Character dialog buttons (dialogs.cpp). The panel rests detached; shown, it hangs on the
  // dialog's scene object at x 944, hidden it slides to 1110 (both plus half of the width
  // beyond 1024 on a wide screen).
  static constexpr const char* kDialogButtons = "obj_character_dialog_buttons";
  static constexpr const char* kDialogSkip = "spr_character_dialog_skip";
  static constexpr const char* kDialogContinue = "spr_character_dialog_continue";
  static constexpr const char* kDialogContinueArea = "obj_character_dialog_continue";
  static constexpr double kDialogButtonsShownX = 944;
  static constexpr double kDialogButtonsHiddenX = 1110;
  static constexpr double kDialogButtonsSlide = 0.5;
  // loc: the place without its prefix ("onhighway"); dlg: the dialog ("farmer1"); buttons 1:
  // Skip alone, any other number: Skip and Continue. Skip's mouse-up becomes the text call
  // "rm_<loc>.skip_dlg_<dlg>()". Names that are not plain identifiers are refused, logged.
  void CharacterDialogButtonsShow(const std::string& loc, const std::string& dlg, int buttons);
  // Slides the panel out; at the end the buttons' mouse-up handlers go and it is detached.
  void CharacterDialogButtonsHide();
  // Hover of "skip" or "continue": hand cursor and focus fade-in; leave: the reverse.
  void CharacterDialogButtonMouseEnter(const std::string& butt_name);
  void CharacterDialogButtonMouseLeave(const std::string& butt_name);

  // Black-bar texts (texts.cpp).
  static constexpr const char* kWrongApplyTimer = "tmr_common_wrongapply_bbt_lock";
  static constexpr const char* kWrongApplySound = "assets/levels/common/audio/aud_game_use_stuff_wrong";
  static constexpr double kWrongApplyLock = 0.3;
  // "bbt_wrongapply" (unless the custom mode has texts off), then narrations are dropped for
  // 0.3 s; the wrong-use sound unless no_sound.
  void WrongApply(bool no_sound = false);
  // Narration "bbt_<id>": dropped when the custom mode has texts off or within 0.3 s of a
  // wrong-use text.
  void ShowBbt(const std::string& id = "");
  // Dialog line "bbt_<id>" (id alone with no_prefix), always shown; character: the speaker's
  // picture number beside it.
  void ShowDlgBbt(const std::string& id = "", std::optional<int> character = std::nullopt, bool no_prefix = false);
  bool wrongapply_bbt_lock() const { return wrongapply_bbt_lock_; }

  // Notes (texts.cpp). The backing "spr_common_note_back" fades to 0.5 under the note.
  static constexpr const char* kNoteBack = "spr_common_note_back";
  static constexpr const char* kNoteShowSound = "assets/levels/common/audio/aud_game_paper_1";
  static constexpr const char* kNoteHideSound = "assets/levels/common/audio/aud_game_paper_2";
  static constexpr double kNoteFade = 0.3;
  // in_diary and no_black are accepted and change nothing. A note that does not exist is
  // refused, logged.
  void ShowNote(const std::string& note, bool in_diary = false, std::optional<std::string> sound = std::nullopt,
                bool no_black = false, bool no_bbt = false);
  // hide_anm 1: a 0.3 s fade; any other number: at once, silent. Nothing without an open note.
  void HideNote(int hide_anm = 1, std::optional<std::string> sound = std::nullopt, bool no_cursor = false);

  // Tutorials (texts.cpp): `current` names the tutorial shown last.
  struct TutorialRecord {
    std::string current;
  };
  TutorialRecord tutorial;
  static constexpr const char* kTutorialClickSound = "assets/levels/common/audio/aud_menu_clk";
  // Shows "str_<event>" in the tutorial box unless the event is done or has no record; in a
  // mode with tutorials off the event is marked done instead. `input` is accepted and the box
  // always blocks input. arrows: [{pos_x, pos_y, ang}] relative to the box.
  void TutorialShow(const std::string& event, bool input = true, double pos_x = 512, double pos_y = 384,
                    const engine::Json& arrows = engine::Json());

  // Full-screen videos and cut-scenes (videos.cpp).
  static constexpr const char* kVideoObject = "vid_fullscreen_video";
  static constexpr const char* kCutSceneTimer = "tmr_common_cutscene";
  static constexpr const char* kStripeTop = "spr_int_dialog_video_top";
  static constexpr const char* kStripeBot = "spr_int_dialog_video_bot";
  // Plays the video asset full screen with its music and voice; Skip after skiptime seconds.
  // trg runs at the end or skip, once. One video at a time: a request while another plays
  // is refused, logged (during the other's fade-out it starts at once).
  void PlayFullscreenVideo(const std::string& vidname, std::function<void()> trg = {},
                           std::optional<std::string> mus = std::nullopt, std::optional<std::string> voc = std::nullopt,
                           int skipmus = 1, double skiptime = 3.5, bool no_stripes = false, bool no_mus_after = false,
                           bool dont_stop_mus = false);
  // Plays the frame animation "cs_<name>" of the asset vidname with subtitle i
  // ("s_cs_<name>_<i>") from timers[i-1] seconds; times must be finite, not negative and not
  // decreasing, else the cut-scene plays without subtitles (logged).
  void PlayCutScene(const std::string& name, const std::string& vidname, std::vector<double> timers = {},
                    std::function<void()> trg = {}, std::optional<std::string> mus = std::nullopt,
                    std::optional<std::string> voc = std::nullopt, int skipmus = 1);
  const std::vector<double>& cs_sub_timers() const { return cs_sub_timers_; }

  // --- scrolling subrooms and hint effects ---
  // Scrolling subrooms (scroll.cpp). A subroom zz_<name> scrolls when it holds the plane
  // "obj_<name>_background" (its picture "spr_<name>_back"); the frame shows 512 px of it and
  // the plane rests at 0 (start end) or at the far end of its axis.
  static constexpr double kScrollWindow = 512;
  static constexpr double kScrollSecondsPerPixel = 0.002;
  static constexpr const char* kScrollSound = "assets/levels/common/audio/aud_game_click_scroll_zz";
  // The frame's controls of one side: "obj_int_frame_subroom_frame_button_<side>" for side
  // "top", "down", "left", "right"; gates "obj_int_frame_subroom_frame_gate_<top|bot|left|right>".
  static std::string ScrollButton(const std::string& side);
  static std::string ScrollGate(const std::string& side);
  // 1 horizontal when the back picture is drawn wider than high, else 2 vertical (a square
  // counts as vertical).
  int GetScrollSubroomOrient(const std::string& subroom);
  // Gives input to the arrow and gate leading to the plane's other end (picture and glow at
  // alpha 1) and shows the other pair without input at alpha 0.
  void SubroomScrollButtSet(int orient, const std::string& subroom);
  // Scrolls the open subroom to its other end (0.002 s per pixel) under the input lock. With a
  // continuation: it runs at arrival in place of the lock release, and no sound or press
  // animation plays. The table's PreScroll / Scroll get "right", "left", "up" or "down".
  void ScrollSubroom(std::function<void()> then = {});
  // Whether the cursor is on the band along the window's edge of that arrow ("top", "down",
  // "left", "right"), or on the arrow's tab outside it, around the open subroom's end point.
  bool CheckScrollButtonState(const std::string& side);

  // Hint effects (hint_effects.cpp). Effect key: the open subroom, else the room on screen;
  // "int_complex_inv" for an action inside the open composite-item close-up; "_double_hint"
  // appended for the pair key. One comet per key: holder "obj_hint_place_<key>" under
  // "int_effects_impl", line "fx_hint_place_<key>", landing circle "fx_hint_place_<key>_2".
  static constexpr const char* kEffectsLayer = "int_effects_impl";
  static constexpr const char* kComplexInvClose = "btn_int_complex_inv_impl_close";
  static constexpr const char* kPairSuffix = "_double_hint";
  static constexpr double kCometLife = 3.5;     // seconds from the start to the holder's end
  static constexpr double kRingLife = 2.34;     // close-button ring
  static constexpr double kInvHintLife = 3.0;   // inventory highlight
  // A comet to the object `place`. event: the hint event, which moves the comet under the
  // close-up key when its record's room is "int_complex_inv" and the close-up is on screen;
  // pair: the pair key; silent: no sound. Refused (nothing shown, no sound) while the key's
  // comet still lives or when the place does not exist; an open note is hidden either way
  // unless hint_dont_close_note is set.
  void HintShowPlace(const std::string& place, const std::string& event = "", bool pair = false, bool silent = false);
  // The frame scroll button to press to bring `place` into view in the scrolling subroom
  // `subroom` (orientation 1 or 2), or none when it is in view.
  std::optional<std::string> CheckScrollSubroomHintPos(const std::string& subroom, int orient, const std::string& place);
  // Fade the comet of the open subroom's key / the room on screen's key out in 0.25 s and
  // delete it; nothing when none lives.
  void HintSoftClearSubroom();
  void HintSoftClearRoom();
  // The inventory highlight on a bar item `inv_<item>` for 3 s, then the bar is asked to hide;
  // nothing while the item's highlight runs or when the item does not exist. For the hint
  // search; not reachable by text calls.
  void HintShowAnim(const std::string& item);
  // {"dialog": false or the event the teleport offer was made for, "<inv item>": true while the
  // item's highlight runs}; made anew by every level start.
  engine::Json show_hint = {{"dialog", false}};
  // Rooms set it while a note must stay open during hints.
  bool hint_dont_close_note = false;

  // --- hint button and hint place search ---
  // Hint button (hint_button.cpp) and hint place search (hint_search.cpp).
  static constexpr const char* kFrameSubroomClose = "obj_int_frame_subroom_button";
  static constexpr const char* kHintRechargingSound = "assets/levels/common/audio/aud_game_recharging";
  static constexpr const char* kHintOffText = "str_hardcore_hint";
  static constexpr const char* kHintNotReadyText = "str_hardcore_notready";
  // Publishes the operations below (called by the constructor).
  void ExposeHints();
  // An event of the chapter the player can do now in the location (a room, a subroom, a
  // mini-game or a close-up "inv_complex_<item>"), by the quest order and the prerequisite
  // tables; none when there is nothing. Changes nothing.
  std::optional<std::string> FindCurrentHintPlace(const std::string& location);
  // Indexes the first row of every event in the chapter's prerequisite tables; the level load
  // calls it once the chapter's tables are filled.
  void HintIndexTables();
  // A click on the hint button; hint_state: true when the button is charged. Refused with a
  // text and the recharging sound where the game mode has hints off or while it recharges.
  void ButtonHint_Click(const engine::Json& hint_state);
  // A panel of the hidden-object scene on screen has no findable object left: hints the first
  // undone event of the scene module's in-scene actions (its operation
  // "ho_hint_progress_names", answering a list of event names).
  void HoHint_NoObjects();
  // The pair hint of the scene on screen whose pair list (double_hint of `game`) is set.
  void HoDoubleHintShow();

 private:
  void SoundInit();
  // The named timer under the timer container (made when missing).
  void EnsureTimer(const std::string& name);
  void PlayEffect(const std::string& sound);
  void PlayMusic(const std::string& sound, int need_loop, bool dont_stop_mus, std::optional<double> mus_time);
  void PlayVideoMusic(const std::string& sound, bool dont_stop_mus);
  void CancelMusicBack();
  void ShowCheaterLabel(const char* label, const std::string& text);
  void ApplyPhoneLanguage();

  std::string mus_;
  std::string additional_mus_;
  std::vector<int> full_ost_;
  std::vector<int> availible_;
  std::mt19937 shuffle_rng_;

  // state: progress flags, item use, composite items, drop guard, input lock, geometry
  // The event's record under the progress type in play, or null.
  engine::Json* EventRecord(const std::string& event);
  // The same for a write: null, with a warning naming the operation, when there is none.
  engine::Json* EventRecordForWrite(const std::string& event, const char* operation);
  // The parts of a text between underscores ("a__b_" gives "a", "", "b", "").
  static std::vector<std::string> StringDivide(const std::string& text);
  // The top lock may rise: no dialog window open, and the secret progress or a closed map.
  bool TopLockMayRise();

  // state: dialog buttons, black-bar texts, notes, tutorials, videos and cut-scenes
  std::string note_;
  bool video_inprogress_ = false;
  // The open note's own mouse-up handler while a hide takes it away.
  std::optional<engine::Handler> note_mup_;
  bool wrongapply_bbt_lock_ = false;
  // Narrations are off in the custom mode with its `texts` switch 0.
  bool TextsOff();
  // Half of (application width - 1024): the wide-screen shift of the dialog buttons.
  double WideShift();
  void FadeFocus(const std::string& button, bool in);
  void RestoreNote(const std::string& note);
  // A video or cut-scene under way. `run` tells a finish of this one from a late callback of
  // an earlier one; `finished` makes the end and the skip count once.
  struct ShowRun {
    std::uint64_t run = 0;
    bool playing = false;
    bool finished = true;
    std::string object;
    std::string name;
    std::function<void()> trg;
    std::optional<std::string> mus;
    std::optional<std::string> voc;
    int skipmus = 1;
    bool no_mus_after = false;
  };
  ShowRun video_;
  ShowRun cutscene_;
  std::uint64_t runs_ = 0;
  std::vector<double> cs_sub_timers_;
  void ShowVideoStripes(bool no_stripes);
  void StopFullscreenVideo(std::uint64_t run, bool skip);
  void PlayCutSceneSub(std::uint64_t run, std::size_t i);
  void StopCutScene(std::uint64_t run, bool skip);

  // state: scrolling subrooms and hint effects
  // Publishes ScrollSubroom, the arrow set-up and the hint effects (called by the constructor).
  void ExposeScrollAndHints();
  // Level start: show_hint anew with the teleport flag off.
  void HintInit();
  // The scroll-visibility test behind CheckScrollSubroomHintPos (for the hint search).
  std::optional<std::string> CheckScrollSubroomPos(const std::string& subroom, int orient, const std::string& place);
  // Moves the plane from start to finish and ends the scroll (lock or continuation, Scroll).
  void AnimScrollSubRoom(const std::string& subroom, engine::Prop prop, double start, double finish, int orient,
                         const std::string& move, std::function<void()> then);
  // Arrow input for the new end and the arrows' fades over the scroll's time.
  void SetScrollButtonsAnim(double start, double finish, const std::string& move, bool with_feedback);
  void AnimScrollButtons(const std::string& light, const std::string& dim, double time, bool with_feedback);
  // The close-button ring on button B (silent: no sound).
  void HintRing(const std::string& button, bool silent);
  // End of a comet or ring holder: the test bot's step, then the holder goes.
  void HintCleanUp(const std::string& holder, bool pair);
  void HintSoftClear(const std::string& key);
  // The key of the place the player is in: the open subroom, else the room on screen.
  std::string HintPlaceKey();
  // The event's hint record in this level's tables, or null.
  const HintRecord* HintRecordOf(const std::string& event);
  std::mt19937 hint_rng_{std::random_device{}()};

  // state: hint button and hint place search
  // Event -> position of its first row, with the table sizes the index was built for.
  struct HintTableIndex {
    std::unordered_map<std::string, std::size_t> multyuse, multyobj, blockeduse;
    std::size_t multyuse_rows = 0, multyobj_rows = 0, blockeduse_rows = 0;
    bool built = false;
  };
  HintTableIndex hint_index_;
  const HintRow* FirstMultiUse(const std::string& event);
  const MultiObjectRow* FirstMultiObject(const std::string& event);
  const HintRow* FirstBlockedUse(const std::string& event);
  // Whether the event's prerequisites are met (item, parts, block).
  bool HintEventAvailable(const std::string& event);
  // The first event of the quest order that has a hint record and is not done.
  std::optional<std::string> FirstUndoneHinted();
  // Shows the event's action where the player is; restarts the recharge for every known type.
  // scrolling: the open subroom scrolls, so a place out of view gets its scroll button instead.
  void CheckHintType(const std::string& event, bool scrolling = false);
  // For an event with a `zz`: the action inside it, else the subroom's close button or the gate.
  void CheckRoomState(const std::string& event, const std::string& location, bool scrolling = false);
  bool HintsAllowed();
  void RefuseHint(const char* text);
  void RestartHintRecharge();
  void InventoryOpenForHint();
  void HoSceneHint(const std::string& scene);
  void LocationHint(const std::string& screen);
  // The teleport dialog for the room, once: nothing while it is shown.
  void HintTeleportOffer(const std::string& room, const std::string& event);
  // The test bot waits for no comet.
  void HintBotNothingShown();
  std::mt19937 pair_rng_{std::random_device{}()};
};

}  // namespace game
