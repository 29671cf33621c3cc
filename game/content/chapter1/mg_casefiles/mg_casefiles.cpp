/*
 * Runs a two-stage puzzle room. In stage 1, photos and notes are dragged between seven slots until
 * each photo lies on its own side with the note of the same number; in stage 2, pairs of map tiles
 * are clicked in a fixed order. The saved record holds the stage, both rows of cards and the pair
 * counter: the setters write to it, and DrawScene rebuilds the scene from it. Moves take the lock,
 * play their animation and end in CheckWin, which either releases the lock, starts the change to
 * the map, or starts the win. Skip and Reset edit the same record and redraw, so they have to keep
 * it valid for ValidBoard.
 */
#include "game/content/chapter1/mg_casefiles/mg_casefiles.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/services.hpp"
#include "game/services/int_map_impl.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/port.hpp"
#include "game/services/progress_flags.hpp"
#include "game/content/chapter1/level1_sounds.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/core/hubs.hpp"
#include "game/widgets/int_button_info.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// The event that RegisterGame declares and GetKarensMedallion takes; once it is done, the
// medallion cannot be taken again.
constexpr const char* kEvent = "get_karensmedallion";
// Seconds: the flight into a slot under the drop point, the flight back after a miss, and the
// pause before a displaced card is dropped in its turn.
constexpr double kLand = 0.1, kFlyBack = 0.3, kDeferred = 0.1;
constexpr double kHover = 0.3, kHoverScale = 1.05;
constexpr double kSignFade = 0.15, kMarkerFade = 0.15, kCardFade = 0.3, kPathFade = 0.3, kNoteFade = 0.3;

// Photo numbers 1 to 4 are victims and 5 to 7 suspects. 0, the mark of an empty slot, is neither,
// so an empty slot fails OwnSide on both sides.
bool Victim(int photo) { return photo >= 1 && photo <= 4; }
bool Suspect(int photo) { return photo >= 5 && photo <= 7; }
// The side a slot belongs to: victims for slots 1 to 4, suspects for 5 to 7.
bool OwnSide(int slot, int photo) { return slot <= 4 ? Victim(photo) : Suspect(photo); }
// Slots count from 1 but the rows in the record count from 0: slot 1 is index 0, slot 7 is index
// 6. The points tables are not indexed this way, see Kind.
std::size_t At(int slot) { return static_cast<std::size_t>(slot - 1); }

// Gives no value for an argument that is missing or outside lo to hi, so callers can test one
// optional instead of checking the size first.
std::optional<int> IntArg(const engine::Args& a, std::size_t i, int lo, int hi) {
  return i < a.size() ? engine::to_int(a[i], lo, hi) : std::nullopt;
}
}  // namespace

// --- tables -----------------------------------------------------------------------------------------

const MgCasefiles::CardKind& MgCasefiles::Kind(Card c) {
  // The points are indexed by slot number directly; the {0, 0} at index 0 only fills the place of
  // the slot that does not exist. The word goes into object names and log lines, and the two half
  // sizes bound the area in which SlotAt accepts a drop.
  static const CardKind photo{"photo", 75, 100,
                              {{{0, 0}, {128, 199}, {352, 225}, {144, 451}, {386, 463}, {631, 213}, {906, 198}, {686, 438}}}};
  static const CardKind note{"note", 115, 65,
                             {{{0, 0}, {134, 279}, {352, 308}, {146, 521}, {386, 539}, {644, 292}, {906, 275}, {690, 521}}}};
  return c == Card::Photo ? photo : note;
}

// Builds the scene name from the board's name, the kind's word and the number, so card 3 of the
// photos ends in "_photo_3". The names must match the objects in the layout, since Exists, Set and
// the animations find cards by them.
std::string MgCasefiles::CardObject(Card c, int n) {
  return std::string(kBoard) + "_" + Kind(c).word + "_" + std::to_string(n);
}

// Position in the list is the slot, value is the card: photo 7, a suspect, starts in slot 1 on the
// victims' side. Each list has to hold 1 to 7 once, or the record built from it fails ValidBoard.
const std::vector<int>& MgCasefiles::StartPhotos() {
  static const std::vector<int> v{7, 3, 1, 5, 6, 2, 4};
  return v;
}

const std::vector<int>& MgCasefiles::StartNotes() {
  static const std::vector<int> v{6, 7, 5, 3, 4, 1, 2};
  return v;
}

// Returns the first slot whose box around its point holds the position, edges excluded, or 0 for
// none. For a photo at (200, 290), slot 1 at (128, 199) matches, because 72 < 75 and 91 < 100; at
// x = 203 the distance is 75 and it no longer does.
int MgCasefiles::SlotAt(Card c, engine::Point at) {
  const CardKind& k = Kind(c);
  for (int slot = 1; slot <= kSlots; ++slot) {
    const engine::Point p = k.points[static_cast<std::size_t>(slot)];
    if (std::abs(at.x - p.x) < k.half_w && std::abs(at.y - p.y) < k.half_h) return slot;
  }
  return 0;
}

MgCasefiles::MgCasefiles(Runtime& rt)
    : MiniGameRoom(kName, rt,
                   {.game = "casefiles",
                    .host_room = kHostRoom,
                    .host_gate = kHostGate,
                    .exit_gate = kExit,
                    .exit_sender = "casefiles_investigationroom",
                    .ambience = "assets/levels/level1/audio/env/aud_mg_casefiles_env",
                    .music = "assets/levels/common/audio/aud_ho_mg_mus",
                    .back_to_host = false}) {
  ExposeChecked("FocusHint", &MgCasefiles::FocusHint, {.names = {"the switch"}, .required = 1});
  ExposeChecked("ClickNotebook", &MgCasefiles::ClickNotebook, {.names = {"the page"}, .required = 1});
  ExposeChecked("FocusTile", &MgCasefiles::FocusTile,
                {.names = {"the tile", "the switch"}, .required = 2, .ranges = {{{1, kTiles}}}});
  ExposeChecked("ClickTile", &MgCasefiles::ClickTile, {.names = {"the tile"}, .required = 1, .ranges = {{{1, kTiles}}}});
  ExposeChecked("get_karensmedallion", &MgCasefiles::GetKarensMedallion);
  ExposeChecked("Reset", &MgCasefiles::Reset);
  ExposeChecked("Skip", &MgCasefiles::Skip);
  // Kept as a local that each handler copies, because the handlers outlive the constructor. A
  // refused call logs its arguments and returns an empty result without touching the board.
  auto refuse = [this](const std::string& op, const engine::Args& a) {
    eng().log().debug("mg_casefiles." + op + ": arguments " + engine::Json(a).dump() + " refused");
    return engine::Json();
  };
  // Checked by hand rather than through ExposeChecked. The first argument may be any integer: 1
  // means a photo and every other value a note.
  expose("FocusItem", [this, refuse](const engine::Args& a) {
    const auto type = IntArg(a, 0, INT_MIN, INT_MAX);
    const auto n = IntArg(a, 1, 1, kSlots);
    const auto in = IntArg(a, 2, 0, 1);
    if (!type || !n || !in) return refuse("FocusItem", a);
    FocusItem(*type == 1 ? Card::Photo : Card::Note, *n, *in == 1);
    return engine::Json();
  });
  // Registers StartDragPhoto, DropPhoto, StartDragNote and DropNote. The handlers capture c and
  // word by value, since both loop variables are gone when a call arrives.
  for (Card c : {Card::Photo, Card::Note}) {
    const std::string word = c == Card::Photo ? "Photo" : "Note";
    expose("StartDrag" + word, [this, refuse, c, word](const engine::Args& a) {
      const auto n = IntArg(a, 0, 1, kSlots);
      if (!n) return refuse("StartDrag" + word, a);
      // A second argument of 1 keeps the stored drag start as it is; a missing or unusable one
      // counts as 0, so the card's own slot becomes the drag start.
      const bool keep = a.size() > 1 && engine::to_int(a[1], 0, 1).value_or(0) == 1;
      StartDrag(c, *n, keep);
      return engine::Json();
    });
    expose("Drop" + word, [this, refuse, c, word](const engine::Args& a) {
      const auto n = IntArg(a, 0, 1, kSlots);
      if (!n) return refuse("Drop" + word, a);
      // The drop point may come as a pair, [n, [x, y]], or as loose numbers, [n, x, y]. Any other
      // shape falls back to the cursor instead of being refused.
      engine::Point at = eng().input().cursor();
      if (a.size() >= 2 && a[1].is_array() && a[1].size() == 2 && a[1][0].is_number() && a[1][1].is_number())
        at = {a[1][0].get<double>(), a[1][1].get<double>()};
      else if (a.size() >= 3 && a[1].is_number() && a[2].is_number())
        at = {a[1].get<double>(), a[2].get<double>()};
      Drop(c, *n, at);
      return engine::Json();
    });
  }
}

// --- the frame's parts ---------------------------------------------------------------------------------

void MgCasefiles::RegisterGame() {
  Hint(kEvent, {.type = "get", .room = kHostRoom, .zz = name(), .zz_gate = kHostGate, .get_obj = kMedallion});
  // The effects of taking the medallion, split by what they touch: the inventory item with the map
  // and task state, the medallion's sprites, the way into this game from the host room, and the
  // way into the police station from the room outside it. The map and port modules may be absent,
  // so their steps are guarded.
  Handlers(kEvent,
           {{"_inv",
             [this] {
               AddItem("inv_karensmedallion", kMedallion);
               if (auto* map = module<IntMapImpl>(IntMapImpl::kObject)) {
                 map->DecreaseRoomTasks(kHostRoom);
                 map->BlockRoom("rm_policedepartment");
                 map->BlockRoom(kHostRoom);
               }
               GlobalTask(9);
             },
             Under::Event, kInstant},
            {"_end",
             [this] {
               for (const char* o : {"gfx_casefiles_karensmedallion", "spr_casefiles_karensmedallion_sh"})
                 DeleteIfPresent(o);
             },
             Under::Event},
            {"_loc",
             [this] {
               Delete(kHostGate);
               Delete("spr_investigationroom_investigationboard_evidence");
             },
             Under::Event, kHostRoom},
            {"_preloc",
             [this] {
               if (auto* port = module<Port>(module_name::kPort))
                 port->GrmEventLightOff("grm_nearpolicedepartment_policedepartment_focus");
               Delete("grm_nearpolicedepartment_policedepartment");
             },
             Under::Event, "rm_nearpolicedepartment"}});
  // The police station and the investigation room are never entered again: what is left in
  // them (the hatchet left in the evidence box) comes with the medallion.
  RoomsCloseForGood({{.event = kEvent, .rooms = {"rm_policedepartment", kHostRoom}}});
}

// The look of a won game for two rooms: here the board and map stop taking input and the bag
// stands open and clickable; in the host room the thread gives way to the evidence and the second
// map.
std::vector<WinHandler> MgCasefiles::WinHandlers() {
  return {{name(),
           [this] {
             SetInput(kBoard, false);
             SetInput(kMap, false);
             SetFrame(kBag, kBagOpen);
             SetInput(kBag, true);
           }},
          {kHostRoom, [this] {
             Delete("spr_investigationroom_investigationboard_thread");
             Show("spr_investigationroom_investigationboard_evidence");
             Show("spr_investigationroom_investigationboard_map_2");
           }}};
}

// The state is [stage, [photos, notes], pair]. The order of the two rows matters, because Slots
// and SetSlot use the Card value itself as the row index. Stage 1 always goes with pair 1.
engine::Json MgCasefiles::StartRecord() {
  return {{"stage", 1}, {"state", engine::Json::array({1, engine::Json::array({StartPhotos(), StartNotes()}), 1})}};
}

// A board the game can draw: the stage, the cards of each kind in their slots, each at most once,
// and the pair counter. A slot may be empty (0): a drag, or Skip taking cards out, was under way;
// drawing puts the missing cards back into the empty slots.
bool MgCasefiles::ValidBoard(const engine::Json& board) {
  if (!board.is_array() || board.size() != 3) return false;
  const auto stage = engine::to_int(board[0], 1, 2);
  // The counter names the pair to connect next, so kPairs + 1 is valid and means that all are
  // connected. In stage 1 nothing can be connected yet, hence only 1 is accepted there.
  const auto pair = engine::to_int(board[2], 1, kPairs + 1);
  if (!stage || !pair || (*stage == 1 && *pair != 1)) return false;
  const engine::Json& cards = board[1];
  if (!cards.is_array() || cards.size() != 2) return false;
  for (const engine::Json& row : cards) {
    if (!row.is_array() || row.size() != kSlots) return false;
    std::array<int, kSlots + 1> seen{};
    for (const engine::Json& v : row) {
      const auto n = engine::to_int(v, 0, kSlots);
      // The post-increment yields 0 the first time a number turns up and non-zero after that, so a
      // second 4 in a row is refused while 0 may repeat.
      if (!n || (*n != 0 && seen[static_cast<std::size_t>(*n)]++)) return false;
    }
  }
  return true;
}

// Gives a pointer into the live record, so writes through it change the saved state. It is null
// without a usable board, and then Stage and Pair return 0, Slots returns an empty list and the
// setters do nothing.
engine::Json* MgCasefiles::State() {
  if (!Board()) return nullptr;
  return &(*Record())["state"];
}

int MgCasefiles::Stage() {
  const engine::Json* s = State();
  return s ? engine::to_int((*s)[0]).value_or(0) : 0;
}

int MgCasefiles::Pair() {
  const engine::Json* s = State();
  return s ? engine::to_int((*s)[2]).value_or(0) : 0;
}

// Returns a copy of the row, so changing it does not change the record; SetSlot does that. Callers
// index it by At(slot), which needs a board: check Stage() or the size first.
std::vector<int> MgCasefiles::Slots(Card c) {
  std::vector<int> out;
  if (const engine::Json* s = State())
    for (const engine::Json& v : (*s)[1][static_cast<std::size_t>(c)]) out.push_back(engine::to_int(v).value_or(0));
  return out;
}

void MgCasefiles::SetSlot(Card c, int slot, int n) {
  if (engine::Json* s = State()) (*s)[1][static_cast<std::size_t>(c)][At(slot)] = n;
}

void MgCasefiles::SetPair(int n) {
  if (engine::Json* s = State()) (*s)[2] = n;
}

// The stage is stored twice, inside the state and beside it in the record. Both are written here
// so that they cannot drift apart.
void MgCasefiles::SetStage(int n) {
  if (engine::Json* s = State()) {
    (*s)[0] = n;
    (*Record())["stage"] = n;
  }
}

// The order within a side does not matter: photos 2, 3, 1, 4 in slots 1 to 4 are as good as 1, 2,
// 3, 4. Each note must equal the photo in its slot, though. The size check also makes a missing
// board count as unsolved.
bool MgCasefiles::BoardSolved() {
  const std::vector<int> photos = Slots(Card::Photo), notes = Slots(Card::Note);
  if (photos.size() != kSlots || notes.size() != kSlots) return false;
  for (int i = 1; i <= kSlots; ++i)
    if (!OwnSide(i, photos[At(i)]) || notes[At(i)] != photos[At(i)]) return false;
  return true;
}

// --- drawing --------------------------------------------------------------------------------------------

void MgCasefiles::PlaceCard(Card c, int n, int slot) {
  const std::string card = CardObject(c, n);
  if (!Exists(card)) return;
  // A flight still running would go on moving the card after the position is set, so it is stopped
  // first.
  eng().anim().stop_object(card);
  eng().scene().attach(card, RestLayer(c));
  const engine::Point p = Kind(c).points[static_cast<std::size_t>(slot)];
  // Alpha goes back to 1 here, which is why Reset and Skip set their cards to 0 again after
  // DrawScene before fading them in.
  Set(card, {{"x", p.x}, {"y", p.y}, {"alpha", 1}});
  SetAlpha(CardShadow(c, n), 1);
}

void MgCasefiles::DrawScene() {
  const int stage = Stage();
  if (stage == 0) return;
  const std::vector<int> photos = Slots(Card::Photo);
  bool sides = true;
  for (int i = 1; i <= kSlots; ++i) sides = sides && OwnSide(i, photos[At(i)]);
  for (Card c : {Card::Photo, Card::Note}) {
    const std::vector<int> slots = Slots(c);
    // A card a save caught in the air goes back to an empty slot, the one it left.
    std::vector<int> missing;
    // The numbers absent from the row are as many as its empty slots, because ValidBoard allows no
    // duplicates. They fill the gaps in ascending order: 0, 3, 1, 5, 6, 2, 4 puts 7 back in slot
    // 1.
    for (int n = 1; n <= kSlots; ++n)
      if (std::find(slots.begin(), slots.end(), n) == slots.end()) missing.push_back(n);
    for (int i = 1; i <= kSlots; ++i) {
      int n = slots[At(i)];
      if (n == 0) {
        n = missing.front();
        missing.erase(missing.begin());
        SetSlot(c, i, n);
      }
      PlaceCard(c, n, i);
    }
  }
  if (stage == 1) {
    if (sides) {
      for (const char* sign : {kVictimsSign, kSuspectsSign}) {
        eng().anim().stop_prop(sign, engine::Prop::Alpha);
        SetAlpha(sign, 1);
      }
    }
    SetFrame(kNotebook, 0, "func_notebook_use");
  } else {
    const int pair = Pair();
    SetAlpha(kVictimsSign, 1);
    SetAlpha(kSuspectsSign, 1);
    SetInput(kBoard, false);
    SetInput(kMap, true);
    // kBagOpen is used as the frame of the map and the notebook too, so changing it affects all
    // three objects.
    SetFrame(kMap, kBagOpen);
    SetInput(kNotebook, false);
    SetFrame(kNotebook, kBagOpen, "func_pages_change");
    Set(kNotebook, {{"x", kNotebookAside.x}, {"y", kNotebookAside.y}});
    eng().anim().stop_prop(kClue, engine::Prop::Alpha);
    // When every pair is connected the counter is one past the last clue, so the text stays at
    // clue kPairs.
    Set(kClue, {{"alpha", 1}, {"text", ClueText(std::min(pair, kPairs))}});
    // Pairs below the counter are already connected. With the counter at 3, paths and pins 1 and 2
    // are shown and tiles 1 to 4 take no input.
    for (int n = 1; n < pair && n <= kPairs; ++n) {
      SetAlpha(Path(n), 1);
      SetAlpha(Pin(n), 1);
      SetInput(Tile(2 * n - 1), false);
      SetInput(Tile(2 * n), false);
    }
    // The pin after the last pair's own belongs to the finished map and is shown only once the
    // counter has passed kPairs.
    if (pair > kPairs) {
      SetInput(kMap, false);
      SetAlpha(Pin(kPairs + 1), 1);
    }
  }
  if (Replay()) {
    selected_ = 0;
    if (stage == 1) RestoreStartLook();
  }
}

// The scene as the layout first shows it, after a replay that may have played on to the map. The
// notebook goes back to its place and takes input again: a replay that reached the map left it
// aside and without input.
void MgCasefiles::RestoreStartLook() {
  SetInput(kMap, false);
  SetFrame(kMap, 0);
  eng().anim().stop_prop(kClue, engine::Prop::Alpha);
  Set(kClue, {{"alpha", 0}, {"text", ClueText(1)}});
  for (const char* sign : {kVictimsSign, kSuspectsSign}) {
    eng().anim().stop_prop(sign, engine::Prop::Alpha);
    SetAlpha(sign, 0);
  }
  SetInput(kBoard, true);
  SetAlpha(Pin(kPairs + 1), 0);
  SetFrame(kBag, 0);
  SetInput(kBag, false);
  for (int n = 1; n <= kPairs; ++n) {
    SetAlpha(Path(n), 0);
    SetAlpha(Pin(n), 0);
  }
  for (int n = 1; n <= kTiles; ++n) {
    SetInput(Tile(n), true);
    SetAlpha(Tile(n) + "_select", 0);
  }
  SetInput(kNotebook, true);
  Set(kNotebook, {{"x", kNotebookHome.x}, {"y", kNotebookHome.y}});
}

// Entering goes through the same check as a move, so a board saved solved but still in stage 1
// goes on to the map, and a finished map goes on to the win. Otherwise the check just releases the
// lock.
void MgCasefiles::OpenGame() { CheckWin(); }

void MgCasefiles::Close() {
  eng().anim().stop_prop(kHintNote, engine::Prop::Alpha);
  Show(kHintNote, 0, false);
  note_open_ = false;
}

// --- hovers -----------------------------------------------------------------------------------------------

void MgCasefiles::Scale(const std::string& object, bool in) {
  if (!Exists(object)) return;
  const engine::Json v = eng().scene().get_prop(object, "scale_x");
  const double s = v.is_number() ? v.get<double>() : 1;
  const double to = in ? kHoverScale : 1;
  // A whole hover (1 to 1.05) takes 0.3 s; one that turns back midway the remaining share.
  const double seconds = FadeSeconds(s, to, kHover / (kHoverScale - 1));
  auto& anim = eng().anim();
  for (engine::Prop p : {engine::Prop::ScaleX, engine::Prop::ScaleY}) {
    anim.stop_prop(object, p);
    // With nothing left to cover there is no animation to run, so the end value is set directly.
    if (seconds <= 0) Set(object, {{p == engine::Prop::ScaleX ? "scale_x" : "scale_y", to}});
    else anim.animate(object, p, {{0, s}, {seconds, to, engine::kEaseOut}});
  }
}

void MgCasefiles::FocusItem(Card c, int n, bool in) {
  eng().cursors().set(in ? CURSOR_GET : CURSOR_DEFAULT);
  Scale(CardObject(c, n), in);
}

void MgCasefiles::FocusTile(int n, bool in) {
  eng().cursors().set(in ? CURSOR_HAND : CURSOR_DEFAULT);
  Scale(Tile(n), in);
}

void MgCasefiles::FocusHint(bool in) {
  HoverFocus(kHintFocus, in, {.seconds = kHover});
}

// --- the board ------------------------------------------------------------------------------------------

void MgCasefiles::StartDrag(Card c, int n, bool keep_start) {
  const char* word = Kind(c).word;
  if (Stage() != 1) return eng().log().debug(std::string("mg_casefiles.StartDrag: no ") + word + " drags on the map");
  std::vector<int> slots = Slots(c);
  const auto it = std::find(slots.begin(), slots.end(), n);
  const bool lying = it != slots.end();
  // One card of a kind in the air at a time: a card that lies in a slot can only leave it while
  // every slot of its kind is full.
  if (lying && std::count(slots.begin(), slots.end(), 0) > 0)
    return eng().log().debug(std::string("mg_casefiles.StartDrag: another ") + word + " is in the air");
  Sound("1_step_click");
  const std::string card = CardObject(c, n);
  if (Exists(card)) eng().scene().attach(card, kFly);
  if (lying) {
    const int slot = static_cast<int>(it - slots.begin()) + 1;
    // Remembered for each kind, because Drop sends a displaced card to this point.
    if (!keep_start) drag_start_[static_cast<std::size_t>(c)] = Kind(c).points[static_cast<std::size_t>(slot)];
    SetSlot(c, slot, 0);
  }
  SetAlpha(CardShadow(c, n), 0);
  auto& in = eng().input();
  // The engine's drag is started only if none is under way. Its callback reads the cursor when the
  // button is released and hands the card to Drop.
  if (Exists(card) && !in.dragging())
    in.drag_start(card, [this, c, n](const std::string&) { Drop(c, n, eng().input().cursor()); });
}

// Has three outcomes: a miss flies the card back to the empty slot, an empty target takes it, and
// a full target takes it and displaces the card lying there. The lock taken here lasts until the
// final Land runs CheckWin.
void MgCasefiles::Drop(Card c, int n, engine::Point at) {
  if (Stage() != 1) return eng().log().debug("mg_casefiles.Drop: no drops on the map");
  std::vector<int> slots = Slots(c);
  // A drop without its drag (a call from outside) starts the drag first.
  if (std::find(slots.begin(), slots.end(), n) != slots.end()) {
    StartDrag(c, n, false);
    slots = Slots(c);
    // StartDrag refuses while another card of the kind is in the air. The card then still lies in
    // its slot, and going on would enter it in two slots.
    if (std::find(slots.begin(), slots.end(), n) != slots.end()) return;
  }
  const auto empty_it = std::find(slots.begin(), slots.end(), 0);
  if (empty_it == slots.end()) return eng().log().debug("mg_casefiles.Drop: no empty slot to land in");
  const int empty = static_cast<int>(empty_it - slots.begin()) + 1;
  cmn().Lock(1);
  const std::string card = CardObject(c, n);
  const int target = SlotAt(c, at);
  const auto& points = Kind(c).points;
  if (target == 0) {
    Sound("1_step_click");
    return Fly(card, at, points[static_cast<std::size_t>(empty)], kFlyBack, [this, c, n, empty] { Land(c, n, empty, true); });
  }
  const int held = slots[At(target)];
  if (held == 0) {
    Sound("1_step_click");
    return Fly(card, at, points[static_cast<std::size_t>(target)], kLand, [this, c, n, target] { Land(c, n, target, true); });
  }
  Sound("1_step_change");
  // Dragging photo 3 from slot 2 onto photo 7 in slot 1 writes 3 into slot 1 and leaves slot 2
  // empty. Photo 7 is then dropped at slot 2's point, finds it empty and lands there. The first
  // Land skips the win check, which would release the lock halfway through the exchange.
  Fly(card, at, points[static_cast<std::size_t>(target)], kLand, [this, c, n, target, held] {
    // The displaced card now lies in no slot; 0.1 s later it is dropped where the drag began.
    Land(c, n, target, false);
    const std::string displaced = CardObject(c, held);
    if (Exists(displaced)) eng().scene().attach(displaced, kFly);
    SetAlpha(CardShadow(c, held), 0);
    After(kDropTimer, kDeferred, [this, c, held] { Drop(c, held, drag_start_[static_cast<std::size_t>(c)]); });
  });
}

void MgCasefiles::Land(Card c, int n, int slot, bool test) {
  SetSlot(c, slot, n);
  PlaceCard(c, n, slot);
  if (c == Card::Photo) CheckForSign();
  if (test) CheckWin();
}

// Judges each side by itself, so the victims' sign can show while the suspects are still mixed. A
// sign already at its wanted alpha is not faded again, so a landing that changes nothing for its
// side causes no flicker.
void MgCasefiles::CheckForSign() {
  const std::vector<int> photos = Slots(Card::Photo);
  bool victims = true, suspects = true;
  for (int i = 1; i <= kSlots; ++i) (i <= 4 ? victims : suspects) &= OwnSide(i, photos[At(i)]);
  for (auto [sign, wanted] : {std::pair{kVictimsSign, victims}, std::pair{kSuspectsSign, suspects}}) {
    const double a = Alpha(sign);
    if (wanted && a == 0) FadeAlpha(sign, 1, kSignFade);
    else if (!wanted && a == 1) FadeAlpha(sign, 0, kSignFade);
  }
}

// The single exit of every finished move. On the map it passes on to WinSequence; on an unsolved
// board it releases the lock; on a solved one it keeps the lock for the whole change of stage.
void MgCasefiles::CheckWin() {
  if (Stage() == 2) return WinSequence();
  if (!BoardSolved()) return cmn().Lock(0);
  cmn().Lock(1);
  Sound("1_step_win");
  After(kTimer, 1, [this] { StageChange(); });
}

void MgCasefiles::StageChange() {
  // Plays the map's animation on from the frame now shown, so it does not jump back to the start.
  const double from = Exists(kMap) ? eng().anim().shown_frame(kMap) : 0;
  Seq()
      .Frames(kMap, "", from)
      .Frames(kNotebook, "func_notebook_use")
      .Frames(kNotebook, "func_notebook_use_2")
      .Then([this] {
        // The clue stays invisible for 0.5 s while the page turns, then appears within 0.1 s.
        if (Exists(kClue)) eng().anim().animate(kClue, engine::Prop::Alpha, {{0, 0}, {0.5, 0}, {0.6, 1}});
      })
      .Frames(kNotebook, "func_pages_change")
      .Then([this] {
        // The stage changes only after the animations, so until then the record still holds a
        // solved stage 1 board. DrawScene comes after it because it draws whatever stage the
        // record names.
        SetStage(2);
        if (auto* info = module<IntButtonInfoImpl>(IntButtonInfoImpl::kObject)) info->AnimChangeInfo();
        DrawScene();
        cmn().Lock(0);
      })
      .Run();
}

// --- the hint note -------------------------------------------------------------------------------------

void MgCasefiles::ClickNotebook(int num) {
  cmn().Lock(1);
  if (num != 1) {
    return FadeAlpha(kHintNote, 0, kNoteFade, engine::kEaseLinear, [this] {
      SetInput(kHintNote, false);
      note_open_ = false;
      cmn().Lock(0);
    });
  }
  if (Exists(kHintButton))
    eng().anim().animate(kHintButton, engine::Prop::Alpha, {{0, 1}, {0.1, 0}, {0.2, 1}});
  FadeAlpha(kHintNote, 1, kNoteFade, engine::kEaseLinear, [this] {
    SetInput(kHintNote, true);
    note_open_ = true;
    cmn().Lock(0);
  });
}

// Closes the note without touching the lock, for callers that manage it themselves. The flag is
// cleared before the fade, so a second call does nothing.
void MgCasefiles::CloseNote(double seconds) {
  if (!note_open_) return;
  note_open_ = false;
  SetInput(kHintNote, false);
  FadeAlpha(kHintNote, 0, seconds);
}

// --- the map --------------------------------------------------------------------------------------------

void MgCasefiles::ClickTile(int n) {
  const int pair = Pair();
  if (Stage() != 2 || pair < 1 || pair > kPairs)
    return eng().log().debug("mg_casefiles.ClickTile: no pair to connect now (tile " + std::to_string(n) + ")");
  cmn().Lock(1);
  // Pair p consists of tiles 2p - 1 and 2p: with the counter at 3, tiles 5 and 6 are right and all
  // others wrong.
  const bool right = n == 2 * pair - 1 || n == 2 * pair;
  auto unlock = [this] { cmn().Lock(0); };
  // A second click on the marked tile takes the mark off again. This comes before the other tests,
  // so it never counts as connecting the tile with itself.
  if (selected_ == n) {
    selected_ = 0;
    return FadeAlpha(Tile(n) + "_select", 0, kMarkerFade, engine::kEaseLinear, unlock);
  }
  if (!right) {
    Sound("2_step_wrong");
    const std::string wrong = Tile(n) + "_wrong";
    if (!Exists(wrong)) return unlock();
    eng().anim().stop_prop(wrong, engine::Prop::Alpha);
    // If no animation could be started, its end callback will not run, so the lock is released by
    // hand.
    if (eng().anim().animate(wrong, engine::Prop::Alpha, {{0, 0}, {0.15, 1}, {0.3, 0}}, false, unlock) ==
        engine::kNoAnim)
      unlock();
    return;
  }
  Sound("2_step_right");
  if (selected_ == 0) {
    selected_ = n;
    return FadeAlpha(Tile(n) + "_select", 1, kMarkerFade, engine::kEaseLinear, unlock);
  }
  // Only right tiles are ever stored in selected_, so a second right tile that differs from it
  // must be its partner, and the pair is complete.
  FadeAlpha(Tile(n) + "_select", 1, kMarkerFade, engine::kEaseLinear, [this] { CheckConnection(); });
}

// Runs under the lock taken by ClickTile. The counter moves on only after the path and pins have
// faded in; TurnPage or the win check then takes over the lock.
void MgCasefiles::CheckConnection() {
  const int n = Pair();
  const std::string a = Tile(2 * n - 1), b = Tile(2 * n);
  Sequence s = Seq();
  s.Then([this, a, b] {
     FadeAlpha(a + "_select", 0, 0.2);
     FadeAlpha(b + "_select", 0, 0.2);
   })
      .Wait(0.2)
      .Then([this, a, b, n] {
        SetInput(a, false);
        SetInput(b, false);
        Sound("2_step_divide");
        FadeAlpha(Path(n), 1, kPathFade);
        FadeAlpha(Pin(n), 1, kPathFade);
      })
      .Wait(kPathFade);
  // The last pair adds one more step to the sequence, which fades in the closing pin.
  if (n == kPairs) s.Then([this] { FadeAlpha(Pin(kPairs + 1), 1, kPathFade); }).Wait(kPathFade);
  s.Then([this, n] {
     selected_ = 0;
     SetPair(n + 1);
     if (n + 1 > kPairs) CheckWin();
     else TurnPage();
   }).Run();
}

// Expects the counter to be moved on already, since it shows the clue for Pair(). The text changes
// while the clue is invisible; after another 0.3 s it fades in as the page turn goes on.
void MgCasefiles::TurnPage() {
  const int n = Pair();
  Sound("2_step_turn");
  FadeAlpha(kClue, 0, 0.3, engine::kEaseLinear, [this, n] {
    Set(kClue, {{"text", ClueText(n)}});
    if (Exists(kClue)) eng().anim().animate(kClue, engine::Prop::Alpha, {{0, 0}, {0.3, 0}, {0.5, 1}});
  });
  Seq().Frames(kNotebook, "func_pages_change").Unlock().Run();
}

// --- the win ---------------------------------------------------------------------------------------------

void MgCasefiles::WinSequence() {
  cmn().Lock(1);
  // Also reached when an unfinished map is opened, where it only releases the lock.
  if (Pair() <= kPairs) return cmn().Lock(0);
  Win();
  After(kTimer, 1, [this] {
    // A replay goes straight to its end: the bag stays shut, and GetKarensMedallion refuses
    // replays as well.
    if (Replay()) return WinEnd();
    Sound("2_step_win");
    SetInput(kMap, false);
    Seq()
        .Frames(kBag)
        .Then([this] {
          SetInput(kBag, true);
          WinEnd();
        })
        .Run();
  });
}

// Needs a won game outside a replay, and works only once. Taking the event comes before the change
// to the host room.
void MgCasefiles::GetKarensMedallion() {
  if (Replay() || !Done(win_event()) || Done(kEvent))
    return eng().log().debug("mg_casefiles.get_karensmedallion: the bag is not open or the medallion is gone");
  if (Exists(kMedallion)) Set(kMedallion, {{"angle", eng().scene().field_angle(kMedallion)}});
  Take(kEvent);
  cmn().GotoRoom(kHostRoom);
}

// --- Reset and Skip --------------------------------------------------------------------------------------

void MgCasefiles::Reset() {
  // A counter past kPairs means the win is already running, even if its event is not done yet;
  // resetting then would pull the board from under it.
  if (Done(win_event()) || Stage() == 0 || Pair() > kPairs)
    return eng().log().debug("mg_casefiles.Reset: the game is won or winning");
  cmn().Lock(1);
  if (Stage() == 1) {
    std::vector<std::string> moved;
    const std::vector<int> photos = Slots(Card::Photo), notes = Slots(Card::Note);
    for (int i = 1; i <= kSlots; ++i) {
      // Only cards that are out of place fade. With photos 7 and 3 exchanged in slots 1 and 2,
      // just those two are listed. An empty slot names no card and is passed over.
      if (photos[At(i)] != StartPhotos()[At(i)] && photos[At(i)] != 0) moved.push_back(CardObject(Card::Photo, photos[At(i)]));
      if (notes[At(i)] != StartNotes()[At(i)] && notes[At(i)] != 0) moved.push_back(CardObject(Card::Note, notes[At(i)]));
    }
    // Read before CloseNote, which clears the flag. If only the note has to close, the lock still
    // waits for its fade.
    const bool was_open = note_open_;
    CloseNote(kSignFade);
    if (moved.empty()) {
      if (was_open) return After(kTimer, kSignFade, [this] { cmn().Lock(0); });
      return cmn().Lock(0);
    }
    for (const std::string& card : moved) FadeAlpha(card, 0, kCardFade);
    for (const char* sign : {kVictimsSign, kSuspectsSign})
      if (Alpha(sign) > 0) FadeAlpha(sign, 0, kSignFade);
    After(kTimer, kCardFade, [this, moved] {
      // The rows are replaced while the moved cards are invisible, so the player does not see them
      // jump.
      if (engine::Json* s = State()) (*s)[1] = engine::Json::array({StartPhotos(), StartNotes()});
      DrawScene();
      for (const std::string& card : moved) {
        SetAlpha(card, 0);
        FadeAlpha(card, 1, kCardFade);
      }
      After(kTimer, kCardFade, [this] { cmn().Lock(0); });
    });
    return;
  }
  const int pair = Pair();
  if (pair <= 1) return cmn().Lock(0);
  Sequence s = Seq();
  if (selected_ != 0) {
    const int sel = selected_;
    s.Then([this, sel] { FadeAlpha(Tile(sel) + "_select", 0, kMarkerFade); }).Wait(kMarkerFade);
  }
  s.Then([this, pair] {
     selected_ = 0;
     // Makes the tiles of every connected pair clickable again and fades their paths and pins; the
     // counter goes back to 1 only after the 0.6 s that the clue needs to fade out and in.
     for (int n = pair - 1; n >= 1; --n) {
       SetInput(Tile(2 * n - 1), true);
       SetInput(Tile(2 * n), true);
       FadeAlpha(Path(n), 0, kPathFade);
       FadeAlpha(Pin(n), 0, kPathFade);
     }
     FadeAlpha(kClue, 0, 0.3, engine::kEaseLinear, [this] {
       Set(kClue, {{"text", ClueText(1)}});
       FadeAlpha(kClue, 1, 0.3);
     });
   })
      .Wait(0.6)
      .Then([this] {
        SetPair(1);
        cmn().Lock(0);
      })
      .Run();
}

void MgCasefiles::Skip() {
  if (Done(win_event()) || Stage() == 0 || Pair() > kPairs)
    return eng().log().debug("mg_casefiles.Skip: the game is won or winning");
  MarkSkipped();
  if (Stage() == 1) return SkipStage1();
  SkipStage2();
}

// Keeps what is already right and rearranges the rest, then plays the same change to the map as a
// solved board and hands over to SkipStage2.
void MgCasefiles::SkipStage1() {
  std::vector<int> photos = Slots(Card::Photo), notes = Slots(Card::Note);
  std::vector<int> taken_photos;
  std::vector<std::string> taken;
  for (int i = 1; i <= kSlots; ++i) {
    if (OwnSide(i, photos[At(i)])) continue;
    taken_photos.push_back(photos[At(i)]);
    taken.push_back(CardObject(Card::Photo, photos[At(i)]));
    photos[At(i)] = 0;
  }
  for (int i = 1; i <= kSlots; ++i) {
    // A note stays only if its photo stays and the numbers match; a note under a removed photo
    // goes too.
    if (photos[At(i)] != 0 && notes[At(i)] == photos[At(i)]) continue;
    taken.push_back(CardObject(Card::Note, notes[At(i)]));
    notes[At(i)] = 0;
  }
  for (int i = 1; i <= kSlots; ++i) {
    SetSlot(Card::Photo, i, photos[At(i)]);
    SetSlot(Card::Note, i, notes[At(i)]);
  }
  for (const std::string& card : taken) FadeAlpha(card, 0, kCardFade);
  CloseNote(kSignFade);
  After(kTimer, kCardFade, [this, photos, taken_photos, taken]() mutable {
    for (int i = 1; i <= kSlots; ++i) {
      if (photos[At(i)] != 0) continue;
      // Each gap takes the first removed photo of its side. From the starting board 7, 5, 2 and 4
      // are removed, and the gaps fill to 2, 3, 1, 4, 6, 7, 5. The lambda is mutable because it
      // uses up its own copies of the lists.
      const auto it = std::find_if(taken_photos.begin(), taken_photos.end(), [i](int p) { return OwnSide(i, p); });
      photos[At(i)] = *it;
      taken_photos.erase(it);
    }
    for (int i = 1; i <= kSlots; ++i) {
      SetSlot(Card::Photo, i, photos[At(i)]);
      // Writing the photo's number into the note row pairs every slot at once.
      SetSlot(Card::Note, i, photos[At(i)]);
    }
    DrawScene();
    for (const std::string& card : taken) {
      SetAlpha(card, 0);
      FadeAlpha(card, 1, kCardFade);
    }
    After(kTimer, 1, [this] {
      Sound("1_step_win");
      const double from = Exists(kMap) ? eng().anim().shown_frame(kMap) : 0;
      Seq()
          .Frames(kMap, "", from)
          .Frames(kNotebook, "func_notebook_use")
          .Frames(kNotebook, "func_notebook_use_2")
          .Then([this] {
            SetStage(2);
            if (Exists(kClue)) eng().anim().animate(kClue, engine::Prop::Alpha, {{0, 0}, {0.5, 0}, {0.6, 1}});
          })
          .Frames(kNotebook, "func_pages_change")
          .Then([this] { SkipStage2(); })
          .Run();
    });
  });
}

void MgCasefiles::SkipStage2() {
  // Draws the map and the pairs connected so far; only the remaining paths and pins are then faded
  // in.
  DrawScene();
  Sound("2_step_divide");
  for (int n = std::max(1, Pair()); n <= kPairs; ++n) {
    FadeAlpha(Path(n), 1, kPathFade);
    FadeAlpha(Pin(n), 1, kPathFade);
  }
  if (selected_ != 0) FadeAlpha(Tile(selected_) + "_select", 0, kMarkerFade);
  selected_ = 0;
  Sound("2_step_turn");
  FadeAlpha(kClue, 0, 0.3, engine::kEaseLinear, [this] {
    Set(kClue, {{"text", ClueText(kPairs)}});
    if (Exists(kClue)) eng().anim().animate(kClue, engine::Prop::Alpha, {{0, 0}, {0.3, 0}, {0.5, 1}});
  });
  Seq()
      .Frames(kNotebook, "func_pages_change")
      .Then([this] {
        // The counter passes kPairs only after the page turn. CheckWin then finds stage 2 with
        // every pair connected and starts the win.
        SetPair(kPairs + 1);
        FadeAlpha(Pin(kPairs + 1), 1, kPathFade);
        CheckWin();
      })
      .Run();
}

// --- helpers ----------------------------------------------------------------------------------------------

void MgCasefiles::Sound(const std::string& name) { cmn().PlayAudio("snd", level1::Sfx("aud_mg_casefiles_" + name)); }

}  // namespace game
