/*
 * Keeps the board of the traps game: which places are lit, where the three characters stand, and
 * how selection, moves, Reset and Skip change it. Each reader fetches the stored board afresh, and
 * each change goes through Store, which writes back a whole altered copy. A click selects a
 * character, rebuilds lights_ from that board and fades the markers to match, after which a lit
 * place can be chosen. Actions that animate take the input lock first, and the last callback of
 * the chain gives it back. The board is therefore stored before the animation that shows it.
 */
#include "game/content/chapter3/mg_traps/mg_traps.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/sound.hpp"
#include "game/core/common.hpp"
#include "game/services/port.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
constexpr double kBoardFade = 0.5;
constexpr int kStage1 = 0, kStage2 = 1, kStageIn = 2, kPlaces = 3, kCarriedIn = 4;  // the board's entries

// Indexed by stage, place and slot, each counted from 1 in the calls and from 0 here. A one-slot
// place fills only its first point and leaves the other two at zero, so Position must never read
// them.
constexpr engine::Point kPos[2][7][3] = {
    {{{132, 332}, {79, 306}, {72, 364}},
     {{284, 95}},
     {{839, 108}},
     {{400, 331}},
     {{709, 563}},
     {{293, 562}},
     {{871, 340}, {925, 308}, {933, 364}}},
    {{{222, 501}, {154, 456}, {151, 553}},
     {{297, 137}},
     {{795, 496}},
     {{497, 497}},
     {{596, 226}},
     {{873, 146}, {790, 144}, {831, 202}}}};
// The number is the trap that must give way before the place opens, and 0 means open from the
// start. In stage 1, place 2 waits for trap 4 and places 3, 5 and 7 wait for trap 2; in stage 2,
// place 6 waits for trap 11.
constexpr int kBlockers[2][7] = {{0, 4, 2, 1, 2, 5, 2}, {0, 7, 10, 7, 10, 11, 0}};

bool InStage(int s) { return s == 1 || s == 2; }
bool InPlaces(int s, int p) { return InStage(s) && p >= 1 && p <= MgTraps::Places(s); }
engine::Json Six(int v) { return engine::Json::array({v, v, v, v, v, v}); }
bool Has(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }
}  // namespace

// --- tables -----------------------------------------------------------------------------------------

bool MgTraps::ThreeSlots(int s, int p) { return p == 1 || (s == 1 && p == 7) || (s == 2 && p == 6); }
// Traps are numbered 1 to 12 across both stages, so place 3 of stage 2 gives 3 + 6 = 9. Place 7 of
// stage 1 has no trap and gives 0.
int MgTraps::TrapOf(int s, int p) { return InPlaces(s, p) && !(s == 1 && p == 7) ? p + Offset(s) : 0; }
int MgTraps::Blocker(int s, int p) { return InPlaces(s, p) ? kBlockers[s - 1][p - 1] : 0; }
int MgTraps::ReservedFor(int s, int p) { return s == 1 && p == 2 ? 2 : 0; }

// A slot outside 1 to 3, or any slot on a one-slot place, falls back to the first point; a place
// outside the stage gives a default point.
engine::Point MgTraps::Position(int s, int p, int slot) {
  if (!InPlaces(s, p)) return {};
  const int k = ThreeSlots(s, p) && slot >= 1 && slot <= 3 ? slot : 1;
  return kPos[s - 1][p - 1][k - 1];
}

// A trap value v selects entry v - 1. Items and blockers together force an order: in stage 1 the
// traps fall as 1, 4, 2, then 3 and 5, then 6. A change to a step or an item here can make a stage
// impossible to finish, so check it against kBlockers and the items ChooseAction hands out.
const std::vector<MgTraps::StepDef>& MgTraps::Steps(int trap) {
  static const std::vector<StepDef> kSteps[12] = {
      {{1, 3}},                      // 1: the shield
      {{2, 2}},                      // 2: the pin on the safe
      {{3, 3}, {2, 1}},              // 3: the chain shot, the key taken
      {{2, 1}},                      // 4: the ventilation grid
      {{3, 2}},                      // 5: the baton
      {{1, 1, 1}, {2, 3}},           // 6: the key in the door, the scream
      {{3, 1}, {1, 1, 2}},           // 7: the handcuffs, the bucket filled
      {{1, 2}},                      // 8: the darkness swept aside
      {{3, 3}, {1, 1, 4}},           // 9: the rope shot, the skull broken
      {{1, 1, 3}},                   // 10: the water on the fire
      {{2, 1}},                      // 11: the cage switch
      {{3, 3}, {2, 2}, {1, 1, 5}}};  // 12: the gas fires, the lock, the last door
  // A trap number out of range yields an empty list, which callers read as having no step to do.
  static const std::vector<StepDef> kNone;
  return trap >= 1 && trap <= 12 ? kSteps[trap - 1] : kNone;
}

const std::array<const char*, 5>& MgTraps::ItemNames() {
  static const std::array<const char*, 5> names{"inv_rick_key", "inv_bucket", "inv_bucket_with_water", "inv_pickaxe",
                                                "inv_amulet"};
  return names;
}

std::string MgTraps::ItemPicture(int item) {
  return item >= 1 && item <= 5 ? std::string(kPictures) + ItemNames()[static_cast<std::size_t>(item - 1)] : "";
}

// Slot 0 adds no suffix: place 4 of stage 1 is "anm_traps_place_1_4", while slot 2 of place 1 is
// "anm_traps_place_1_1_2".
std::string MgTraps::Marker(int s, int p, int k) {
  return "anm_traps_place_" + std::to_string(s) + "_" + std::to_string(p) + (k ? "_" + std::to_string(k) : "");
}
std::string MgTraps::Area(int s, int p, int k) {
  return "obj_traps_place_" + std::to_string(s) + "_" + std::to_string(p) + (k ? "_" + std::to_string(k) : "");
}

engine::Json MgTraps::StartBoard() { return engine::Json::array({Six(1), Six(1), 1, {1, 1, 1}, 0}); }
// All three stand on place 6 of stage 2, which has three slots, so this board still passes
// ValidBoard.
engine::Json MgTraps::SkippedBoard() { return engine::Json::array({Six(0), Six(0), 2, {6, 6, 6}, 0}); }

MgTraps::MgTraps(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "traps",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExitGate,
                    .exit_sender = "traps_atluthershouse",
                    .ambience = level3::kSounds.Env("aud_mg_traps_env"),
                    .music = "assets/levels/common/audio/aud_ho_mg_scare_mus",
                    .back_to_host = false,
                    .opened_by = "use_lutherhousekey"}) {
  // The range 1 to 3 serves characters, slots and action buttons alike. The range for places
  // admits 7 in stage 2 as well, where ChoosePlace turns it down because 7 is never in the lit
  // list there.
  const engine::ArgRange who{1, 3}, flag{0, 1};
  ExposeChecked("ChoosePerson", &MgTraps::ChoosePerson, {.names = {"the character"}, .required = 1, .ranges = {{who}}});
  ExposeChecked("ChoosePlace", &MgTraps::ChoosePlace,
                {.names = {"the place", "the slot"}, .required = 1, .ranges = {{{1, 7}}, {who}}});
  ExposeChecked("FocusPerson", &MgTraps::FocusPerson,
                {.names = {"the character", "the hover"}, .required = 2, .ranges = {{who}, {flag}}});
  ExposeChecked("FocusAction", &MgTraps::FocusAction,
                {.names = {"the button", "the hover"}, .required = 2, .ranges = {{who}, {flag}}});
  ExposeChecked("ChooseAction", &MgTraps::ChooseAction, {.names = {"the button"}, .required = 1, .ranges = {{who}}});
  expose("CloseSubroom", [this](const engine::Args&) {
    CloseSubroom();
    return engine::Json();
  });
  ExposeChecked("FocusSubroomButton", &MgTraps::FocusSubroomButton,
                {.names = {"the hover"}, .required = 1, .ranges = {{flag}}});
  ExposeChecked("Reset", &MgTraps::Reset);
  ExposeChecked("Skip", &MgTraps::Skip);
}

// --- the board ----------------------------------------------------------------------------------------

engine::Json MgTraps::StartRecord() { return {{"state", StartBoard()}}; }

// Checks the shape first, then every value against the tables, so that the other methods can index
// the board without testing it again.
bool MgTraps::ValidBoard(const engine::Json& b) {
  if (!b.is_array() || b.size() != 5) return false;
  const std::optional<int> stage = engine::to_int(b[kStageIn], 1, 2);
  if (!stage || !engine::to_int(b[kCarriedIn], 0, 5)) return false;
  for (int s = 1; s <= 2; ++s) {
    const engine::Json& traps = b[static_cast<std::size_t>(s - 1)];
    if (!traps.is_array() || traps.size() != kTraps) return false;
    for (int i = 0; i < kTraps; ++i) {
      // A trap's value may not exceed its number of steps: trap 12 allows 0 to 3, trap 8 only 0 or
      // 1.
      const int steps = static_cast<int>(Steps(Offset(s) + i + 1).size());
      if (!engine::to_int(traps[static_cast<std::size_t>(i)], 0, steps)) return false;
    }
  }
  const engine::Json& places = b[kPlaces];
  if (!places.is_array() || places.size() != 3) return false;
  std::vector<int> at;
  for (int c = 1; c <= 3; ++c) {
    // The upper limit depends on the stage, so place 7 is accepted in stage 1 and rejected in
    // stage 2.
    const std::optional<int> p = engine::to_int(places[static_cast<std::size_t>(c - 1)], 1, Places(*stage));
    if (!p) return false;
    // A one-slot place holds one character, a kept place only its own.
    if (!ThreeSlots(*stage, *p) && Has(at, *p)) return false;
    if (ReservedFor(*stage, *p) && ReservedFor(*stage, *p) != c) return false;
    at.push_back(*p);
  }
  return true;
}

int MgTraps::Stage() {
  const engine::Json* b = Board();
  return b ? engine::to_int((*b)[kStageIn], 1, 2).value_or(0) : 0;
}

// A missing board also gives 0, the same as a disarmed trap, so a caller that needs to tell them
// apart must test Stage() too. Trap 9 reads the second row at index (9 - 1) % 6 = 2.
int MgTraps::TrapValue(int trap) {
  const engine::Json* b = Board();
  if (!b || trap < 1 || trap > 12) return 0;
  const engine::Json& row = (*b)[trap <= kTraps ? kStage1 : kStage2];
  return engine::to_int(row[static_cast<std::size_t>((trap - 1) % kTraps)], 0, 3).value_or(0);
}

int MgTraps::PlaceOf(int c) {
  const engine::Json* b = Board();
  if (!b || c < 1 || c > 3) return 0;
  return engine::to_int((*b)[kPlaces][static_cast<std::size_t>(c - 1)], 1, 7).value_or(0);
}

int MgTraps::Item() {
  const engine::Json* b = Board();
  return b ? engine::to_int((*b)[kCarriedIn], 0, 5).value_or(0) : 0;
}

// The change runs on a copy and reaches the record only through SetBoard. Without a board nothing
// is called or stored.
void MgTraps::Store(const std::function<void(engine::Json&)>& change) {
  const engine::Json* b = Board();
  if (!b) return;
  engine::Json next = *b;
  change(next);
  SetBoard(std::move(next));
}

void MgTraps::SetTrap(int trap, int value) {
  Store([&](engine::Json& b) { b[trap <= kTraps ? kStage1 : kStage2][static_cast<std::size_t>((trap - 1) % kTraps)] = value; });
}
void MgTraps::SetPlace(int c, int p) { Store([&](engine::Json& b) { b[kPlaces][static_cast<std::size_t>(c - 1)] = p; }); }
void MgTraps::SetItem(int item) { Store([&](engine::Json& b) { b[kCarriedIn] = item; }); }

// Works from the stored board alone, not from the selection, so it can be asked for any character.
// A character of 0 or a missing board gives an empty list.
std::vector<int> MgTraps::LitFor(int c) {
  std::vector<int> lit;
  const int s = Stage();
  if (!c || !s) return lit;
  for (int p = 1; p <= Places(s); ++p) {
    const int blocker = Blocker(s, p);
    // Most blockers must be fully disarmed, but trap 7 opens its places after its first step. Its
    // second step needs the bucket found at trap 8, which stands on place 2, itself held closed by
    // trap 7; waiting for 0 would lock the stage for good.
    const bool open = !blocker || TrapValue(blocker) == 0 || (blocker == 7 && TrapValue(7) != 1);
    bool free = true;
    if (ThreeSlots(s, p)) {
      // Each character has a slot of its own here, so only its own presence makes the place
      // unavailable. On a one-slot place anybody's presence does.
      free = PlaceOf(c) != p;
    } else {
      for (int other = 1; other <= 3; ++other)
        if (PlaceOf(other) == p) free = false;
    }
    const int kept = ReservedFor(s, p);
    if (open && free && (!kept || kept == c)) lit.push_back(p);
  }
  return lit;
}

bool MgTraps::Lit(int p) const { return Has(lights_, p); }
void MgTraps::RebuildLights(int c) { lights_ = LitFor(c); }

// On a three-slot place the marker belongs to a character, hence the slot suffix; with nobody
// selected, slot 1 stands in.
std::string MgTraps::MarkerFor(int p, int c) {
  const int s = Stage();
  return ThreeSlots(s, p) ? Marker(s, p, c ? c : 1) : Marker(s, p);
}
std::string MgTraps::AreaFor(int p, int c) {
  const int s = Stage();
  return ThreeSlots(s, p) ? Area(s, p, c ? c : 1) : Area(s, p);
}

// The marker plays and fades in, its click area takes input.
void MgTraps::LightMarker(int p, double seconds, std::function<void()> end) {
  const std::string m = MarkerFor(p, current_person_);
  SetInput(AreaFor(p, current_person_), true);
  if (Exists(m)) eng().anim().play_frames(m, "", true);
  FadeAlpha(m, 0, 1, seconds, engine::kEaseLinear, std::move(end));
}

// Expects lights_ to be rebuilt already and `before` to hold the earlier list. A marker fades out
// only if its place was in `before`; otherwise it is cut to alpha 0 at once, so an empty `before`
// hides without a fade.
void MgTraps::AnimAvailible(const std::vector<int>& before) {
  const int s = Stage();
  if (!s) return;
  auto hide = [this](const std::string& m, const std::string& a, bool fade) {
    if (Exists(m)) eng().anim().stop_prop(m, engine::Prop::Frame);
    SetInput(a, false);
    if (fade) FadeAlpha(m, 1, 0, kFade);
    else SetAlpha(m, 0);
  };
  for (int p = 1; p <= Places(s); ++p) {
    const bool was = Has(before, p), now = Lit(p);
    if (!ThreeSlots(s, p)) {
      if (!now) hide(Marker(s, p), Area(s, p), was);
      else if (!was) LightMarker(p, kFade);
      continue;
    }
    for (int k = 1; k <= 3; ++k) {
      const std::string m = Marker(s, p, k), a = Area(s, p, k);
      if (now && k == current_person_) {
        // The alpha test keeps a marker that is already showing from restarting its fade.
        if (Alpha(m) == 0) LightMarker(p, kFade);
        continue;
      }
      // The markers of the other two characters are hidden even when the place is lit, since only
      // the selected character's slot may be clicked.
      hide(m, a, was && Alpha(m) > 0);
    }
  }
}

// The character number doubles as the slot, which keeps figures apart when they share a three-slot
// place.
void MgTraps::PlaceFigure(int c) {
  const int s = Stage();
  const engine::Point at = Position(s, PlaceOf(c), c);
  Set(Person(c), {{"x", at.x}, {"y", at.y}});
}

void MgTraps::DrawCarried() {
  const int item = Item();
  if (!item) return Set(kCarried, {{"picture", ""}});
  Set(kCarried, {{"alpha", 1}, {"picture", ItemPicture(item)}});
}

// Trap 7 changes its look after its first step, as soon as its value leaves 1, just as its blocker
// rule does.
void MgTraps::DrawStageTwoTraps() {
  const bool t7 = TrapValue(7) == 1, t11 = TrapValue(11) == 1;
  SetAlpha("spr_traps_stage_2_trap_7_1", t7 ? 1 : 0);
  SetAlpha("anm_traps_stage_2_trap_7", t7 ? 1 : 0);
  SetAlpha("spr_traps_stage_2_trap_7_2", t7 ? 0 : 1);
  SetAlpha("spr_traps_stage_2_trap_11_1", t11 ? 1 : 0);
  SetAlpha("spr_traps_stage_2_trap_11_2", t11 ? 0 : 1);
  SetAlpha("anm_traps_stage_2_trap_10", TrapValue(10) == 1 ? 1 : 0);
  SetAlpha("anm_traps_stage_2_trap_12", TrapValue(12) == 1 ? 1 : 0);
}

// The stage-2 trap pictures fade to their untouched look (Reset) or their disarmed one (Skip),
// each only where it changes.
void MgTraps::FadeStageTwoTraps(bool untouched) {
  const double on = untouched ? 1 : 0, off = untouched ? 0 : 1;
  auto fade = [&](const char* o, double to) {
    if (Alpha(o) != to) FadeAlpha(o, to, kFade);
  };
  fade("spr_traps_stage_2_trap_7_1", on);
  fade("anm_traps_stage_2_trap_7", on);
  fade("spr_traps_stage_2_trap_7_2", off);
  fade("spr_traps_stage_2_trap_11_1", on);
  fade("spr_traps_stage_2_trap_11_2", off);
  fade("anm_traps_stage_2_trap_10", on);
  fade("anm_traps_stage_2_trap_12", on);
}

// Redraws everything from the stored board without fades, so a caller must store the new board
// first and cover any visible jump itself.
void MgTraps::DrawScene() {
  const int s = Stage();
  if (!s) return;
  for (int c = 1; c <= 3; ++c) Attach(Person(c), Icons(s));
  Show(StageBoard(s));
  // The other stage's board is hidden with its input off, so a single call also serves the change
  // from stage 1 to stage 2.
  Show(StageBoard(s == 1 ? 2 : 1), 0, false);
  DrawStageTwoTraps();
  for (int c = 1; c <= 3; ++c) {
    PlaceFigure(c);
    SetAlpha(Person(c), 1);
    SetAlpha(Ring(c), c == current_person_ ? 1 : 0);
  }
  DrawCarried();
  RebuildLights(current_person_);
  AnimAvailible(lights_);
}

// --- the frame's parts -------------------------------------------------------------------------------

std::vector<WinHandler> MgTraps::WinHandlers() {
  return {{name(), [this] { SetInput(name(), false); }},
          {kHostRoom, [this] {
             DeleteIfPresent(kHostGate);
             if (Exists("grm_atluthershouse_luthersroom")) Show("grm_atluthershouse_luthersroom");
             if (auto* port = module<Port>(module_name::kPort))
               port->GrmEventLightOn("grm_atluthershouse_luthersroom_focus");
           }}};
}

void MgTraps::Entered() {
  SetBusy(false);
  // No zoom stands open at an entry, and a fade cut short by leaving is not left half-way.
  Show(kBlack, 0, false);
  SetAlpha(Icons(2), 1);
  // A replay starts with nobody selected, and the redraw removes the old ring and markers.
  if (Replay()) {
    trap5_flag_ = false;
    if (current_person_) {
      current_person_ = 0;
      DrawScene();
    }
  }
  // The fire's loop belongs to stage 2 for as long as trap 10 still burns.
  if (Stage() == 2 && TrapValue(10) == 1) Env("aud_mg_traps_2_loc_fire_env");
}

// The win test completes a stage left with every trap disarmed, or releases the lock.
void MgTraps::OpenGame() {
  Hold();
  CheckWin();
}

// A zoom left open (or mid-sequence) closes with the scene: its steps and loops end there.
void MgTraps::PreClose() {
  // The zoom has to be dropped before the base class closes the scene, while its pictures can
  // still be put back in the pool.
  DropZoom();
  MiniGameRoom::PreClose();
}

// --- selection and moves -----------------------------------------------------------------------------

void MgTraps::ChoosePerson(int n) {
  if (Refused("ChoosePerson")) return;
  if (current_zz_) return eng().log().debug(name() + ".ChoosePerson: a trap's zoom is open");
  // Three cases follow: nobody selected, the same character again, or a switch from another. Each
  // must end in Release, either directly or through the zoom, which releases once it has opened.
  const int s = Stage();
  const int trap = TrapOf(s, PlaceOf(n));
  const bool armed = trap && TrapValue(trap) != 0;
  Hold();
  auto ring_in = [this, n](std::function<void()> end) {
    FadeAlpha(Ring(n), 0, 1, kFade, engine::kEaseOut, std::move(end));
  };
  if (!current_person_) {
    lights_.clear();
    current_person_ = n;
    RebuildLights(n);
    AnimAvailible({});
    // A character with nowhere to go and an armed trap underfoot gets the zoom straight away. At
    // the start of stage 1 every other place is blocked, so the first click on anyone opens trap
    // 1.
    if (lights_.empty() && armed) {
      ConstructSubroom(trap);
      return ring_in({});
    }
    Sound("aud_mg_traps_switch_characters");
    return ring_in([this] { Release(); });
  }
  if (current_person_ == n) {
    // A second click on the selected character opens the trap it stands on; if there is none, or
    // it is disarmed, the click deselects instead.
    if (armed) return ConstructSubroom(trap);
    const std::vector<int> before = LitFor(n);
    current_person_ = 0;
    RebuildLights(0);
    AnimAvailible(before);
    Sound("aud_mg_traps_switch_characters");
    FadeAlpha(Ring(n), 1, 0, kFade, engine::kEaseOut, [this] { Release(); });
    return;
  }
  const int m = current_person_;
  const std::vector<int> before = LitFor(m);
  current_person_ = n;
  RebuildLights(n);
  AnimAvailible(before);
  Sound("aud_mg_traps_switch_characters");
  // No release is attached here, because one follows from either the zoom or the fade of the old
  // ring; a second would free the lock too early.
  ring_in({});
  if (lights_.empty() && armed) {
    ConstructSubroom(trap);
    FadeAlpha(Ring(m), 1, 0, kFade, engine::kEaseOut);
    return;
  }
  FadeAlpha(Ring(m), 1, 0, kFade, engine::kEaseOut, [this] { Release(); });
}

void MgTraps::ChoosePlace(int p, std::optional<int> slot) {
  if (Refused("ChoosePlace")) return;
  const int s = Stage();
  const int c = current_person_;
  // A click reaches only a lit marker; a call for a place that is not lit (or the wrong slot of a
  // three-slot place) is refused rather than trusted.
  const bool slot_ok = ThreeSlots(s, p) ? slot == c : true;
  if (!c || current_zz_ || !Lit(p) || !slot_ok)
    return eng().log().debug(name() + ".ChoosePlace: place " + std::to_string(p) +
                             (slot ? " slot " + std::to_string(*slot) : "") + " is not lit for the selection");
  Hold();
  Sound("aud_mg_traps_move_characters");
  // The old place is read before SetPlace overwrites it, since the callback needs it to light the
  // marker left behind.
  const int q = PlaceOf(c);
  SetPlace(c, p);
  SetInput(AreaFor(p, c), false);
  FadeAlpha(MarkerFor(p, c), 1, 0, kFade);
  FadeAlpha(Person(c), 1, 0, kFade, engine::kEaseLinear, [this, c, q] {
    RebuildLights(c);
    // A move alters only two places for the mover, the one taken and the one left, so a single
    // marker needs lighting. The figure is repositioned while it is invisible.
    if (Lit(q)) LightMarker(q, kFade);
    PlaceFigure(c);
    FadeAlpha(Person(c), 0, 1, kFade, engine::kEaseLinear, [this] { Release(); });
  });
}

void MgTraps::FocusPerson(int n, int in) { HoverFocus(FocusOf(n), in == 1, {.seconds = kFade}); }

void MgTraps::FocusAction(int i, int in) {
  const std::string b = Button(i);
  const double s = Exists(b) ? Number(b, "scale_x") : 1;
  const double to = in == 1 ? 1.1 : 1;
  // The time shrinks with the distance left, so a reversed hover keeps its speed: from 1.05 to 1.1
  // takes 0.05 / 0.1 * 0.3 = 0.15 seconds.
  const double seconds = std::max(0.0, std::abs(to - s) / 0.1 * kFade);
  eng().cursors().set(in == 1 ? CURSOR_HAND : CURSOR_DEFAULT);
  Animate(b, engine::Prop::ScaleX, s, to, seconds, engine::kEaseOut);
  Animate(b, engine::Prop::ScaleY, s, to, seconds, engine::kEaseOut);
}

void MgTraps::FocusSubroomButton(int in) { HoverFocus(kFrameFocus, in == 1, {.seconds = kFade}); }

// --- Reset and Skip ----------------------------------------------------------------------------------

void MgTraps::Reset() {
  if (Refused("Reset")) return;
  const int s = Stage();
  if (!s) return;
  // Both this list and the stage 2 check must be taken before Store, which wipes the differences
  // they look for.
  std::vector<int> moved;
  for (int c = 1; c <= 3; ++c)
    if (PlaceOf(c) != 1) moved.push_back(c);
  const bool stage_two_touched = s == 2 && (TrapValue(7) != 1 || TrapValue(10) != 1 || TrapValue(11) != 1 ||
                                            TrapValue(12) != 1);
  // Only the current stage is restored: a Reset in stage 2 leaves the first row as it is and does
  // not go back to stage 1.
  Store([&](engine::Json& b) {
    b[static_cast<std::size_t>(s - 1)] = Six(1);
    b[kPlaces] = engine::Json::array({1, 1, 1});
    b[kCarriedIn] = 0;
  });
  trap5_flag_ = false;
  Set(kCarried, {{"picture", ""}});
  if (stage_two_touched) FadeStageTwoTraps(true);

  auto redraw = [this, moved] {
    DrawScene();
    for (int c : moved) FadeAlpha(Person(c), 0, 1, kFade);
    ReleaseAfter(kFade);
  };
  // Shared by the paths with an open zoom or a selection. It needs the lock held, and its timer
  // either releases it or hands over to redraw, which releases after the fade in.
  auto clear = [this, moved, redraw] {
    const int former = current_person_;
    current_person_ = 0;
    RebuildLights(0);
    AnimAvailible({});
    if (former) FadeAlpha(Ring(former), 1, 0, kFade, engine::kEaseOut);
    for (int c : moved) FadeAlpha(Person(c), 1, 0, kFade);
    After(kTimer, kFade, [this, moved, redraw] {
      if (moved.empty()) return Release();
      redraw();
    });
  };
  if (current_zz_) {
    Hold();
    return CloseSubroom(clear);
  }
  if (current_person_) {
    Hold();
    return clear();
  }
  // With nobody away from the start, nothing has to fade, and the lock was never taken.
  if (moved.empty()) return;
  Hold();
  for (int c : moved) FadeAlpha(Person(c), 1, 0, kFade);
  After(kTimer, kFade, redraw);
}

void MgTraps::Skip() {
  if (Refused("Skip")) return;
  const int old_stage = Stage();
  if (!old_stage) return;
  MarkSkipped();
  SetBusy(true);
  trap5_flag_ = false;
  // Read before the skipped board is stored, because afterwards all four values are 0. From stage
  // 1 they are still 1, so the pictures fade to their disarmed look in that case as well.
  const bool untouched = TrapValue(7) == 1 || TrapValue(10) == 1 || TrapValue(11) == 1 || TrapValue(12) == 1;
  // The selection's markers go by the board in play, before the skipped board is stored.
  if (current_person_) {
    FadeAlpha(Ring(current_person_), 1, 0, kFade, engine::kEaseOut);
    const std::vector<int> before = lights_;
    current_person_ = 0;
    lights_.clear();
    AnimAvailible(before);
  }
  SetBoard(SkippedBoard());
  auto go_on = [this, old_stage, untouched] {
    if (untouched) FadeStageTwoTraps(false);
    // From stage 1 the whole board changes, so black covers it while DrawScene swaps the stages.
    // From stage 2 only the icons fade out and back. CheckWin then finds every trap at 0 and runs
    // the win.
    const std::string cover = old_stage == 1 ? kBlack : Icons(2);
    const double from = old_stage == 1 ? 0 : 1, to = old_stage == 1 ? 1 : 0;
    FadeAlpha(cover, from, to, kBoardFade, engine::kEaseLinear, [this, cover, from, to] {
      DrawScene();
      FadeAlpha(cover, to, from, kBoardFade, engine::kEaseLinear, [this] { CheckWin(); });
    });
  };
  // A zoom open at the confirmation closes first.
  if (current_zz_) return CloseSubroom(go_on);
  go_on();
}

// --- helpers ------------------------------------------------------------------------------------------

void MgTraps::ReleaseAfter(double seconds) { After(kTimer, seconds, [this] { Release(); }); }

void MgTraps::Sound(const std::string& sound) { cmn().PlayAudio("snd", level3::kSounds.Sfx(sound)); }

void MgTraps::Env(const std::string& env) {
  const std::string path = level3::kSounds.Env(env);
  // A loop that is already playing is left alone, so callers may ask for it repeatedly without
  // restarting it.
  if (!cmn().sound().audio.env.contains(path)) cmn().sound().PlayAudio("env", path, 1);
}

void MgTraps::StopExtraEnv() { cmn().sound().StopAllEnv(desc().ambience); }

}  // namespace game
