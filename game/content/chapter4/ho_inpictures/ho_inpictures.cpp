/*
 * Runs a two-stage scene: twelve picture fragments are dragged onto their outlines, then the
 * candles behind the raised picture are picked up. The drag helper in pieces_ reports a hit to
 * SetPiece, which slides the fragment home, sets its saved flag and counts its marker as one find
 * of "pairs". StageTurn then lifts the first picture and hands the panel the candles' task.
 * DrawScene rebuilds the whole look from the flags and the current stage, so a return to the scene
 * needs no animation.
 */
#include "game/kit/chapter_sounds.hpp"
#include "game/content/chapter4/ho_inpictures/ho_inpictures.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "game/services/interface_impl.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/services/sound.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {


HoSceneDesc InpicturesDesc() {
  HoSceneDesc d;
  d.scene = HoInpictures::kScene;
  d.story_type = Level4::kPrgType;
  d.exit_room = HoInpictures::kParent;
  d.exit_gate = HoInpictures::kGate;
  d.ambience = "assets/levels/level4/audio/env/aud_ho_inpictures_env";
  d.win_hint = {.type = "win", .room = HoInpictures::kParent, .zz = HoInpictures::kName, .zz_gate = HoInpictures::kHostGate};
  d.reward = "inv_candles";
  d.deleted_with_reward = {HoInpictures::kHostGate, "spr_study_lvl4collection_candles", "spr_study_lvl4collection_picture_stash1",
                           "spr_study_lvl4collection_ho"};
  d.last_stage = HoInpictures::kCandlesStage;
  d.shadows = true;
  // The "pairs" task has to stay last in this list, because the loop below adds the twelve markers
  // through back().
  d.replay_tasks = {{"candles", 1, false, {HoInpictures::kCandles}}, {"pairs", HoInpictures::kFragments, false, {}}};
  for (int n = 1; n <= HoInpictures::kFragments; ++n) d.replay_tasks.back().objects.push_back(HoInpictures::Marker(n));
  d.replay_shadows = {HoInpictures::kCandlesShadow};
  return d;
}

}  // namespace

// Each entry holds a fragment's start and then its target; fragment n is at index n - 1. Fragment
// 5 starts at 108, 59 and belongs at 938, 419.
const std::array<HoInpictures::Fragment, HoInpictures::kFragments> HoInpictures::kPlaces = {{
    {{863, 600}, {75, 207}},
    {{557, 290}, {189, 275}},
    {{287, 445}, {655, 251}},
    {{475, 565}, {423, 268}},
    {{108, 59}, {938, 419}},
    {{38, 466}, {829, 500}},
    {{172, 600}, {668, 448}},
    {{917, 165}, {489, 445}},
    {{915, 243}, {75, 563}},
    {{680, 88}, {137, 486}},
    {{299, 561}, {866, 61}},
    {{193, 111}, {981, 73}},
}};

engine::Point HoInpictures::ShadowAt(int n, bool placed) {
  // Only fragments 9 and 11 have points here, and any number other than 9 gets those of 11, so
  // callers check first. The points follow kPlaces: the target of 9 is 75, 563 and its shadow lies
  // at 77, 591. Moving a fragment there means moving its shadow here.
  if (n == 9) return placed ? engine::Point{77, 591} : engine::Point{918, 273};
  return placed ? engine::Point{864, 62} : engine::Point{301, 561};
}

HoInpictures::HoInpictures(Runtime& rt) : HoSceneFrame(rt, InpicturesDesc()) {
  // Each fragment is dragged onto its own outline, in any order; a miss leaves it where it fell.
  PieceDragDesc drag{.fly = kFly, .holder = kName, .take_sound = level4::kSounds.Sfx("aud_ho_inpictures_take"),
                     .miss_sound = level4::kSounds.Sfx("aud_ho_inpictures_drop"), .holder_before_test = true};
  for (int n = 1; n <= kFragments; ++n) {
    // The name must be the plain number, since the callbacks below turn it back with std::stoi,
    // which throws on text that is no number.
    DragPiece p{.name = std::to_string(n), .object = Piece(n), .place = Outline(n), .light = Outline(n)};
    if (HasShadow(n)) p.shadows = {Shadow(n)};
    drag.pieces.push_back(std::move(p));
  }
  // The helper keeps no record of its own here; it asks the saved flags whether a fragment is
  // placed.
  drag.placed = [this](const DragPiece& p) { return IsPlaced(std::stoi(p.name)); };
  drag.hit = [this](const DragPiece& p, engine::Point from) { SetPiece(p, from); };
  pieces_.emplace(rt, std::move(drag));
  ExposeChecked("StartDragItem", &HoInpictures::StartDragItem, {.names = {"the fragment"}, .required = 1});
  ExposeChecked("DropDragItem", &HoInpictures::DropDragItem, {.names = {"the fragment"}, .required = 1});
  ExposeChecked("LightAnim", &HoInpictures::LightAnim, {.names = {"the fragment", "the alpha"}, .required = 2});
  ExposeChecked("FoundCandles", &HoInpictures::FoundCandles);
  // Lets the stage turn be called by name; whether StageTurn accepted the stage is not passed on.
  expose("stage_2", [this](const engine::Args&) {
    StageTurn(kCandlesStage);
    return engine::Json();
  });
}

// --- the record -----------------------------------------------------------------------------------

void HoInpictures::RecordDefaults(engine::Json& rec) { rec["state"] = engine::Json(std::vector<int>(kFragments, 0)); }

engine::Json* HoInpictures::State() {
  engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return nullptr;
  engine::Json& state = (*rec)["state"];
  // Exactly twelve flags are required, as the rest of the code indexes the list by fragment number
  // without checking its length.
  if (state.is_array() && state.size() == kFragments && std::all_of(state.begin(), state.end(), IsFlag)) return &state;
  eng().log().debug("win_inpictures: the saved state " + state.dump() + " is damaged; it is rebuilt from the finds");
  // The flags are zeroed and then restored from the recorded finds. A find is stored under the
  // fragment's marker, not the fragment itself: Marker(5) gives state[4] = 1.
  RecordDefaults(*rec);
  const engine::Json found = rec->value("found", engine::Json::array());
  for (const engine::Json& f : found.is_array() ? found : engine::Json::array()) {
    const std::string object = f.is_object() ? f.value("object", std::string()) : std::string();
    for (int n = 1; n <= kFragments; ++n)
      if (object == Marker(n)) (*rec)["state"][n - 1] = 1;
  }
  return &(*rec)["state"];
}

bool HoInpictures::IsPlaced(int n) {
  engine::Json* s = State();
  // The range is tested before the list is indexed, so a number outside 1 to 12 is simply not
  // placed, as is every fragment when there is no record.
  return s && n >= 1 && n <= kFragments && (*s)[n - 1] == 1;
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoInpictures::RegisterScene() {
  // A press and a first move lift a fragment.
  auto& sc = eng().scene();
  for (int n = 1; n <= kFragments; ++n)
    if (engine::Object* piece = sc.get(sc.find(Piece(n)))) piece->data[engine::Input::kDraggable] = true;
}

void HoInpictures::StoryEntry() {
  // The markers of the fragments placed on an earlier visit are gone.
  cmn().ho().ProcessHoStart(kScene, true);
}

void HoInpictures::ReplayReset() { pieces_->Reset(); }

void HoInpictures::SetDoubleHint() {
  std::vector<HintPair> pairs;
  // Twelve hint pairs, each joining a fragment to the outline where it belongs.
  for (int n = 1; n <= kFragments; ++n) pairs.push_back({Piece(n), Outline(n)});
  SetHintPairs(std::move(pairs));
}

engine::Json HoInpictures::StageList(int n) {
  StageRows rows(*this);
  // Stage 1 is a single task that needs twelve finds, one marker for each fragment, and its hint
  // pairs are set along with it. Stage 2 also gives the candles their input. Any other stage
  // yields an empty list.
  if (n == 1) {
    std::vector<std::string> markers;
    for (int k = 1; k <= kFragments; ++k) markers.push_back(Marker(k));
    rows.Task("pairs", markers, kFragments);
    SetDoubleHint();
  } else if (n == kCandlesStage) {
    rows.Task("candles", {kCandles});
    if (Exists(kCandles)) SetInput(kCandles, true);
  }
  return rows.list();
}

void HoInpictures::DrawScene() {
  auto& sc = eng().scene();
  // The loop further down only ever applies the placed alpha, angle and shadow position, never the
  // loose ones. A replay after a finished round therefore needs them put back first.
  if (Replaying()) {
    // The loose look of the start.
    for (int n : {1, 8}) {
      if (Exists(Piece(n))) SetAlpha(Piece(n), 1);
      if (Exists(Placed(n))) SetAlpha(Placed(n), 0);
    }
    for (int n : {9, 11})
      if (Exists(Shadow(n))) Set(Shadow(n), {{"x", ShadowAt(n, false).x}, {"y", ShadowAt(n, false).y}});
    if (Exists(Piece(12))) Set(Piece(12), {{"angle", kTurned}});
  }
  const bool second = CurrentStage() >= kCandlesStage;
  // Fragments 3 and 4 belong to the first picture from stage 2 on.
  for (int n : {3, 4})
    if (Exists(Piece(n)) && Exists(kPicture1)) sc.attach(Piece(n), second ? std::string(kPicture1) : std::string(kName));
  for (int n = 1; n <= kFragments; ++n) {
    const std::string piece = Piece(n);
    if (!Exists(piece)) continue;
    const bool placed = IsPlaced(n);
    const Fragment& f = kPlaces[n - 1];
    // The flag alone decides the position: fragment 2 stands at 557, 290 while loose and at 189,
    // 275 once placed, where it no longer takes input.
    const engine::Point at = placed ? f.target : f.start;
    Set(piece, {{"x", at.x}, {"y", at.y}, {"input", !placed}});
    if (placed) Set(piece, {{"z", kPlacedDepth}});
    if (Exists(Outline(n))) SetInput(Outline(n), !placed);
    // Some fragments have a separate object for the placed look. The fragment itself is then made
    // transparent, not deleted, so a replay can show it again.
    if (placed && HasPlacedLook(n) && Exists(Placed(n))) {
      SetAlpha(piece, 0);
      SetAlpha(Placed(n), 1);
    }
    if (placed && HasShadow(n) && Exists(Shadow(n))) Set(Shadow(n), {{"x", ShadowAt(n, true).x}, {"y", ShadowAt(n, true).y}});
    if (placed && n == 12) Set(piece, {{"angle", 0}});
  }
  // On a return in stage 2 the picture is set at its raised height at once; StageTurn animates the
  // same move.
  if (Exists(kPicture1)) Set(kPicture1, {{"y", second ? kPictureUp : 0.0}});
  if (Exists(kCandles)) SetInput(kCandles, second);
}

void HoInpictures::Rewarded() {
  if (Exists("spr_study_lvl4collection_picture_stash2")) SetAlpha("spr_study_lvl4collection_picture_stash2", 1);
}

// --- the fragments --------------------------------------------------------------------------------

void HoInpictures::StartDragItem(int n) {
  // A fragment already in place cannot be taken again, nor can one whose object is gone.
  if (n < 1 || n > kFragments || !Exists(Piece(n)) || IsPlaced(n))
    return eng().log().debug("ho_inpictures.StartDragItem: no fragment " + std::to_string(n) + " to take");
  pieces_->Take(std::to_string(n));
}

void HoInpictures::LightAnim(int n, int to) {
  if (n < 1 || n > kFragments) return;
  // The second argument acts as a switch: 0 turns the outline's light off, any other number turns
  // it on.
  pieces_->Light(std::to_string(n), to != 0);
}

void HoInpictures::DropDragItem(int n) {
  if (n < 1 || n > kFragments || !Exists(Piece(n)))
    return eng().log().debug("ho_inpictures.DropDragItem: no fragment " + std::to_string(n) + " was dropped");
  // The light goes off before the drop is judged, so it ends on a hit and on a miss alike.
  pieces_->Light(std::to_string(n), false);
  pieces_->Drop(std::to_string(n));
}

// A hit: the fragment slides from the pointer to its exact place and counts as found there.
void HoInpictures::SetPiece(const DragPiece& piece, engine::Point from) {
  const int n = std::stoi(piece.name);
  // Fragments 9 to 12 use the first insert sound, 1 to 8 the second.
  const char* insert = n >= 9 ? "aud_ho_inpictures_insert_1" : "aud_ho_inpictures_insert_2";
  cmn().sound().PlayAudio("snd", level4::kSounds.Sfx(insert));
  // Input goes off now because the saved flag is still 0 during the slide, so IsPlaced would not
  // yet keep the fragment from being taken again.
  Set(piece.object, {{"input", false}, {"z", kPlacedDepth}});
  if (Exists(piece.place)) SetInput(piece.place, false);
  const engine::Point to = kPlaces[n - 1].target;
  auto& anim = eng().anim();
  if (HasShadow(n) && Exists(Shadow(n))) {
    // The shadow does not travel with the fragment: it jumps to its final spot and fades in there
    // over the time of the slide.
    Set(Shadow(n), {{"x", ShadowAt(n, true).x}, {"y", ShadowAt(n, true).y}});
    anim.animate(Shadow(n), engine::Prop::Alpha, {{0, 0}, {kSlide, 1}});
  }
  if (n == 12) anim.animate(piece.object, engine::Prop::Angle, {{0, kTurned}, {kSlide, 0}});
  anim.animate(piece.object, engine::Prop::Y, {{0, from.y}, {kSlide, to.y}});
  // Both axes take kSlide, so the end of this one stands for the end of the whole move, and the
  // closing steps run once.
  anim.animate(piece.object, engine::Prop::X, {{0, from.x}, {kSlide, to.x}}, false, [this, n] {
    if (HasPlacedLook(n) && Exists(Placed(n))) {
      SetAlpha(Piece(n), 0);
      SetAlpha(Placed(n), 1);
    }
    // The flag is written before the find is reported, so whatever the find sets off already sees
    // the fragment as placed.
    if (engine::Json* s = State()) (*s)[n - 1] = 1;
    cmn().ho().HoTaskFind(Marker(n), "pairs");
  });
}

// --- the stage turn and the candles ---------------------------------------------------------------

bool HoInpictures::StageTurn(int n) {
  // Only the turn to the candles is handled here; false tells the caller that nothing was done for
  // another stage.
  if (n != kCandlesStage) return false;
  cmn().Lock(1, {.room = true});
  cmn().sound().PlayAudio("snd", level4::kSounds.Sfx("aud_ho_inpictures_win"));
  auto& sc = eng().scene();
  // The fragments must hang on the picture before it starts to move, or they would stay behind.
  for (int k : {3, 4})
    if (Exists(Piece(k)) && Exists(kPicture1)) sc.attach(Piece(k), kPicture1);
  // Runs once the picture is up. Without a task panel the stage list is still built, because
  // StageList is what gives the candles their input, and the room lock taken above is released
  // here.
  auto next = [this] {
    if (auto* impl = module<InterfaceImpl>(module_name::kInterfaceImpl)) impl->panels().TaskPanelSetNewTask(StageList(kCandlesStage));
    else {
      eng().log().debug(name() + ": no task panel takes the candles; the room input is released");
      StageList(kCandlesStage);
      cmn().Lock(0);
    }
  };
  // With no picture there is no animation whose end could call next, so it is called directly;
  // otherwise the room would stay locked.
  if (!Exists(kPicture1)) {
    eng().log().debug(name() + ": no first picture to slide up");
    next();
    return true;
  }
  eng().anim().animate(kPicture1, engine::Prop::Y, {{0, 0}, {kPictureSlide, kPictureUp}}, false, next);
  return true;
}

void HoInpictures::FoundCandles() {
  // Refuses a click before stage 2, after the candles are gone, or once the scene is finished.
  if (CurrentStage() != kCandlesStage || !Exists(kCandles) || !cmn().ho().IsUnfinished(kScene))
    return eng().log().debug("ho_inpictures.FoundCandles: the candles cannot be found now");
  // The shadow is a separate object and would stay behind when the candles are taken.
  DeleteIfPresent(kCandlesShadow);
  cmn().ho().HoTaskFind(kCandles, "candles", true);
}

}  // namespace game
