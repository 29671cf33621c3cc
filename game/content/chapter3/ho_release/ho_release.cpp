/*
 * Runs a two-stage hidden-object scene whose progress lives in the scene record. ReleaseDesc gives
 * the frame its fixed wiring, and the constructor exposes four functions by name. FigureFind and
 * ItemFound check the stage, update the record and report the find; DrawScene later rebuilds the
 * same look from that record. State and Glows check the record's two lists before handing them
 * out, so readers go through them and not through the raw keys. StageTwo and WinSteps are step
 * sequences in which each picture swap waits for the animation or fade before it.
 */
#include "game/content/chapter3/ho_release/ho_release.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "game/services/interface_impl.hpp"
#include "game/kit/chapter_sounds.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/hidden_objects.hpp"
#include "game/core/common.hpp"
#include "game/core/fade_time.hpp"
#include "game/widgets/interface_hopanels.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {

// Keys of the two lists in the saved record. Under a renamed key an older save's list would not be
// found, and State() or Glows() would rebuild it from the finds.
constexpr const char* kState = "state";
constexpr const char* kGlows = "state_1";


// Yields an empty string for a malformed entry. That matches no figure or object, since the names
// it is compared with all start with a fixed prefix.
std::string FoundObject(const engine::Json& f) {
  return f.is_object() && f.value("object", engine::Json()).is_string() ? f["object"].get<std::string>() : "";
}

HoSceneDesc ReleaseDesc() {
  using R = HoRelease;
  HoSceneDesc d;
  d.scene = R::kScene;
  d.exit_room = R::kExitRoom;
  d.exit_gate = R::kGate;
  d.ambience = level3::kSounds.Env("aud_ho_release_env");
  d.win_hint = {.type = "win", .room = R::kExitRoom, .zz = R::kName, .zz_gate = R::kHostGate};
  d.deleted_with_reward = {R::kHostGate, "anm_atluthershouse_karen_sheriff", "anm_atluthershouse_ho_cycle"};
  d.last_stage = R::kObjectStage;
  d.item_panel_stages = 1;
  d.win_room = R::kExitRoom;
  // The figures' groups, then the objects' groups, each with the extra click areas the layout gives it.
  const auto figure = [&](int n, std::vector<std::string> extra) {
    // The figure's own sprite comes first, then its extra areas. Figure 6 gives
    // spr_release_figure6, obj_release_figure6_2 and obj_release_figure6_3.
    std::vector<std::string> objects{R::Figure(n)};
    for (const std::string& e : extra) objects.push_back("obj_release_figure" + std::to_string(n) + "_" + e);
    d.replay_tasks.push_back({"figure" + std::to_string(n), 1, false, std::move(objects)});
  };
  for (int n = 1; n <= R::kFigures; ++n) {
    // Figures 1, 4, 5, 9, 11 and 12 reach the last branch and get one extra area, "_2".
    if (n == 6) figure(n, {"2", "3"});
    else if (n == 2 || n == 3 || n == 7 || n == 8 || n == 10) figure(n, {});
    else figure(n, {"2"});
  }
  const auto object = [&](const char* name, bool second) {
    std::vector<std::string> objects{R::Picture(name)};
    if (second) objects.push_back(R::Object(name) + "_2");
    objects.push_back(R::Object(name));
    d.replay_tasks.push_back({name, 1, false, std::move(objects)});
  };
  // These two lists together must name the same twelve objects as kTaskNames; their order here
  // differs from it.
  for (const char* name : {"bird", "butterfly", "feather", "sun"}) object(name, false);
  for (const char* name : {"crown", "dragon", "fish", "lotus", "paw", "pumpkin", "scissors", "seahorse"}) object(name, true);
  return d;
}

}  // namespace

// The order is part of the save format: entry i of the saved flags belongs to name i. A reordered
// list would still pass State()'s check, and old flags would then count for other objects.
const std::array<const char*, HoRelease::kObjects> HoRelease::kTaskNames = {
    "bird", "fish", "dragon", "crown", "lotus", "seahorse", "butterfly", "pumpkin", "scissors", "sun", "paw", "feather"};

HoRelease::HoRelease(Runtime& rt) : HoSceneFrame(rt, ReleaseDesc()) {
  ExposeChecked("FigureFind", &HoRelease::FigureFind, {.names = {"the figure"}, .required = 1});
  ExposeChecked("ItemFound", &HoRelease::ItemFound, {.names = {"the object"}, .required = 1});
  expose("stage_2", [this](const engine::Args&) {
    StageTurn(kObjectStage);
    return engine::Json();
  });
  expose("win", [this](const engine::Args&) {
    Win();
    return engine::Json();
  });
}

// Positions start at 1 so that 0 can mean "none": "fish" gives 2, and its flag is entry 1 of the
// array.
int HoRelease::IndexFind(const std::string& name) {
  for (int i = 1; i <= kObjects; ++i)
    if (name == kTaskNames[i - 1]) return i;
  return 0;
}

bool HoRelease::Glowing(int n) { return std::find(kGlowing.begin(), kGlowing.end(), n) != kGlowing.end(); }

// --- the record -----------------------------------------------------------------------------------

void HoRelease::RecordDefaults(engine::Json& rec) {
  rec[kState] = engine::Json::array();
  for (int i = 0; i < kObjects; ++i) rec[kState].push_back(0);
  rec[kGlows] = engine::Json::array();
}

// Returns a pointer into the record itself, so a write through it changes the saved progress. It
// is null when there is no record; callers test for that.
engine::Json* HoRelease::State() {
  engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return nullptr;
  // A missing key is created here as null, which fails the array check below and takes the same
  // rebuild path as a damaged list.
  engine::Json& state = (*rec)[kState];
  bool sound = state.is_array() && state.size() == kObjects;
  for (std::size_t i = 0; sound && i < state.size(); ++i) sound = IsIntegerFlag(state[i]);
  if (sound) return &state;
  eng().log().debug(win_event() + ": the saved state " + state.dump() + " is damaged; it is rebuilt from the finds");
  state = engine::Json::array();
  for (int i = 1; i <= kObjects; ++i) state.push_back(0);
  const engine::Json found = rec->value("found", engine::Json::array());
  for (const engine::Json& f : found.is_array() ? found : engine::Json::array())
    for (int i = 1; i <= kObjects; ++i)
      if (FoundObject(f) == Object(kTaskNames[i - 1])) state[i - 1] = 1;
  return &state;
}

// A list passes when its entries are integers from kGlowing with no repeats: [10, 4] is kept, [4,
// 4] or [3] is rebuilt. A rebuilt list follows the order of kGlowing, not the order of finding.
engine::Json* HoRelease::Glows() {
  engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return nullptr;
  engine::Json& glows = (*rec)[kGlows];
  bool sound = glows.is_array() && glows.size() <= kGlowing.size();
  for (std::size_t i = 0; sound && i < glows.size(); ++i)
    sound = glows[i].is_number_integer() && Glowing(glows[i].get<int>()) &&
            std::count(glows.begin(), glows.end(), glows[i]) == 1;
  if (sound) return &glows;
  eng().log().debug(win_event() + ": the saved glowing figures " + glows.dump() + " are damaged; they are rebuilt from the finds");
  glows = engine::Json::array();
  for (int n : kGlowing)
    if (FigureRecorded(n)) glows.push_back(n);
  return &glows;
}

// Reads the finds directly and never calls Glows(), which itself relies on this answer while
// rebuilding.
bool HoRelease::FigureRecorded(int n) {
  const engine::Json* rec = SceneRecord();
  if (!rec || !rec->is_object()) return false;
  const engine::Json found = rec->value("found", engine::Json::array());
  if (!found.is_array()) return false;
  return std::any_of(found.begin(), found.end(), [&](const engine::Json& f) { return FoundObject(f) == Figure(n); });
}

bool HoRelease::ObjectFound(int i) {
  engine::Json* s = State();
  return s && i >= 1 && i <= kObjects && (*s)[i - 1] == 1;
}

// Hands out a copy, or an empty array without a record, so DrawScene can loop over it with no null
// test.
engine::Json HoRelease::GlowsFound() {
  engine::Json* g = Glows();
  return g ? *g : engine::Json::array();
}

// --- the frame's hooks ----------------------------------------------------------------------------

void HoRelease::RegisterScene() {
  // The yard's gate into the scene opens with the amulet's use.
  HoldHint(win_event(), "use_protectiveamulet");
  silhouettes_.Clear();
  for (int n = 1; n <= kFigures; ++n) silhouettes_.Keep(eng(), name(), Silhouette(n));
}

void HoRelease::ReplayEntry() {
  // The silhouettes go back into their holder; the rest of the start look is drawn by DrawScene.
  silhouettes_.RestoreInto(eng().scene(), kItemPictures);
}

engine::Json HoRelease::StageList(int n) {
  StageRows rows(*this);
  if (n == 1) {
    for (int f = 1; f <= kFigures; ++f) rows.Item("figure" + std::to_string(f), Figure(f));
  } else if (n == kObjectStage) {
    for (const char* task : kTaskNames) rows.Task(task, {Object(task)});
  }
  return rows.list();
}

void HoRelease::DrawScene() {
  // Any stage other than 1 is drawn as stage 2.
  const bool first = CurrentStage() == 1;
  Show(kStage1, first ? 1 : 0, first);
  Show(kStage2, first ? 0 : 1, !first);
  for (int i = 1; i <= kObjects; ++i) {
    const std::string picture = Picture(kTaskNames[i - 1]);
    if (!Exists(picture)) continue;
    const bool found = ObjectFound(i);
    // The same end look that ItemFound leaves: a found picture is visible and takes no more input.
    Show(picture, found ? 1 : 0, !found);
  }
  // In normal play just the glows already found are put out, and the ending's pictures are left
  // alone. A replay goes on below to light all four glows and reset the ending.
  if (!Replaying()) {
    for (const engine::Json& n : GlowsFound())
      if (Exists(Glow(n.get<int>()))) SetAlpha(Glow(n.get<int>()), 0);
    return;
  }
  for (int n : kGlowing)
    if (Exists(Glow(n))) SetAlpha(Glow(n), 1);
  if (Exists(kKarenSheriff)) SetAlpha(kKarenSheriff, 1);
  if (Exists(kChange)) SetAlpha(kChange, 0);
  if (Exists(kWinAnim)) {
    SetAlpha(kWinAnim, 0);
    SetFrame(kWinAnim, 0);
  }
}

void HoRelease::Rewarded() {
  GlobalTask(kGlobalTask);
  if (Exists(kYardCouple)) SetAlpha(kYardCouple, 1);
}

// --- finds ------------------------------------------------------------------------------------------

void HoRelease::FigureFind(int n) {
  if (n < 1 || n > kFigures) return eng().log().debug("ho_release.FigureFind: no figure " + std::to_string(n));
  // Only a figure the item panel offers is found, once.
  const std::string figure = Figure(n);
  if (CurrentStage() != 1 || !Exists(figure) || eng().scene().get_prop(figure, "input") != true || FigureRecorded(n))
    return eng().log().debug("ho_release.FigureFind: figure " + std::to_string(n) + " cannot be found now");
  // This comes before the find is reported. Glows() may rebuild its list from the finds, and while
  // figure n is not among them a rebuilt list cannot hold n, so the push adds no duplicate.
  if (Glowing(n))
    if (engine::Json* g = Glows()) g->push_back(n);
  FindItemFromBeside(figure, false);
  if (Glowing(n) && Exists(Glow(n))) FadeAlpha(Glow(n), 0, FadeSeconds(Alpha(Glow(n)), 0, kFade));
}

void HoRelease::ItemFound(const std::string& name) {
  const int i = IndexFind(name);
  if (!i) return eng().log().debug("ho_release.ItemFound: '" + name + "' is no object of the scene");
  // The State() test here is what allows the write below to use the pointer unchecked. The flag is
  // set before the task is reported, so whatever the report sets off already sees the object as
  // found, and a second call is refused.
  if (CurrentStage() != kObjectStage || ObjectFound(i) || !Exists(Object(name)) || !State())
    return eng().log().debug("ho_release.ItemFound: '" + name + "' cannot be found now");
  (*State())[i - 1] = 1;
  cmn().ho().HoTaskFind(Object(name), name, true);
  const std::string picture = Picture(name);
  if (!Exists(picture)) return eng().log().missing_object("ho_release.ItemFound", picture);
  SetInput(picture, false);
  FadeAlpha(picture, 1, FadeSeconds(Alpha(picture), 1, kFade));
}

// --- the stage turn and the ending ------------------------------------------------------------------

bool HoRelease::StageTurn(int n) {
  if (n != kObjectStage) return false;
  StageTwo();
  return true;
}

void HoRelease::StageTwo() {
  // The transition plays under the room lock; the task list and the stage-2 picture follow it.
  stage_seq_ = Seq()
                   .Lock({.room = true})
                   .Sound(level3::kSounds.Sfx("aud_ho_release_magic"))
                   .Then([this] {
                     // Stage 1 goes out in the same step that shows the transition, so the two are
                     // not seen together.
                     Show(kStage1, 0, false);
                     if (Exists(kChange)) SetAlpha(kChange, 1);
                   })
                   .Frames(kChange, kChangeFunc)
                   .Then([this] {
                     // Runs after the transition's last frame. The transition picture is hidden
                     // and its frame function cleared before stage 2 appears and takes input.
                     ItemPanelToTaskPanel(kObjectStage);
                     if (Exists(kChange)) {
                       SetAlpha(kChange, 0);
                       Set(kChange, {{"frame_func", ""}});
                     }
                     Show(kStage2, 1, true);
                     if (Exists(kStage2)) SetFrame(kStage2, 0);
                   })
                   .Unlock()
                   .Run();
}

void HoRelease::WinSteps(Sequence& s) {
  // The fades run on their own while the sequence moves on, so the wait of kFade (0.3 seconds)
  // lets them finish before the stage picture gives way to the win animation.
  s.Sound(level3::kSounds.Sfx("aud_ho_release_win"))
      .Then([this] {
        // From where each picture is: one not found (a skip) stays unseen.
        for (const char* task : kTaskNames)
          if (Exists(Picture(task))) FadeAlpha(Picture(task), 0, FadeSeconds(Alpha(Picture(task)), 0, kFade));
        // Reached when the scene is won from stage 1, where StageTwo has not hidden this picture.
        if (CurrentStage() == 1) SetAlpha(kStage1, 0);
      })
      .Wait(kFade)
      .Then([this] {
        for (const char* o : {kKarenSheriff, kStage2})
          if (Exists(o)) SetAlpha(o, 0);
        if (Exists(kWinAnim)) SetAlpha(kWinAnim, 1);
      })
      .Frames(kWinAnim);
}

}  // namespace game
