/*
 * Passes show, hide, build and close-blocking requests to the zoom-in frame and works out the size
 * the frame is built with. Requests go by name through CallFrame, while ready-made tracks go
 * straight to the frame widget when it has the expected type and are turned into key lists
 * otherwise. Construction first resets the scroll controls, then picks a size from the current
 * subroom, and only then calls the frame. The facade holds no state of its own.
 */
#include "game/widgets/interface_frame.hpp"

#include "game/widgets/int_frame_subroom.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_protocol.hpp"

#include "game/core/common.hpp"
#include "game/core/module_names.hpp"
#include "game/core/subroom.hpp"

namespace game {

namespace {
constexpr const char* kFrameWidget = "int_frame_subroom";
// The frame's scroll arrows and edge gates, all hidden at each construction.
constexpr const char* kScrollControls[] = {
    "obj_int_frame_subroom_frame_button_down", "obj_int_frame_subroom_frame_button_top",
    "obj_int_frame_subroom_frame_button_right", "obj_int_frame_subroom_frame_button_left",
    "obj_int_frame_subroom_frame_gate_top",    "obj_int_frame_subroom_frame_gate_bot",
    "obj_int_frame_subroom_frame_gate_left",   "obj_int_frame_subroom_frame_gate_right"};
// A scrolling subroom is framed 512 along its scroll axis.
constexpr double kScrollBand = 512;

// The frame's operation, when the frame is loaded (looked up by name: the level may not have it).
void CallFrame(engine::Engine& E, const char* op, const engine::Args& args = {}) {
  // A call that gets no answer is logged and dropped, so callers need not test for the frame
  // first.
  if (!E.modules().call(kFrameWidget, op, args)) E.log().debug(std::string("interface: no zoom-in frame for ") + op);
}
}  // namespace

FrameFacade::FrameFacade(Interface& ui) : InterfaceFacade(ui) {
  expose("ShowFrameSubroom", &FrameFacade::ShowFrameSubroom);
  expose("HideFrameSubroom", &FrameFacade::HideFrameSubroom);
  expose("ConstructFrameSubroom", &FrameFacade::ConstructFrameSubroom);
  expose("BlockSubroomClose", &FrameFacade::BlockSubroomClose);
}

void FrameFacade::ShowFrameSubroom(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale) {
  CallFrame(eng(), "Show", {alpha, pos, scale});
}

void FrameFacade::HideFrameSubroom(const engine::Json& alpha, const engine::Json& pos, const engine::Json& scale) {
  CallFrame(eng(), "Hide", {alpha, pos, scale});
}

namespace {
// The tracks as the frame's key lists: alpha and scale [{time, value, easing}], position
// [{time, x, y, easing}]; a missing track is null.
engine::Json value_keys(const std::optional<std::vector<engine::Key>>& track) {
  // Null and an empty list are kept apart: null means there is no track, an empty list means a
  // track without keys.
  if (!track) return nullptr;
  engine::Json out = engine::Json::array();
  for (const engine::Key& k : *track) out.push_back({{"time", k.time}, {"value", k.value}, {"easing", k.easing}});
  return out;
}
engine::Json position_keys(const ZoomTracks& t) {
  // Keys are paired by index, so both lists must have the same length: 3 x keys against 2 y keys
  // give null instead of a read past the end of y.
  if (!t.x || !t.y || t.x->size() != t.y->size()) return nullptr;
  engine::Json out = engine::Json::array();
  for (std::size_t i = 0; i < t.x->size(); ++i) {
    const engine::Key &x = (*t.x)[i], &y = (*t.y)[i];
    // Time and easing come from the x key alone, so a y key with a different time would lose it
    // here.
    out.push_back({{"time", x.time}, {"x", x.value}, {"y", y.value}, {"easing", x.easing}});
  }
  return out;
}
}  // namespace

void FrameFacade::ShowFrameTracks(const ZoomTracks& tracks) {
  if (auto* frame = module<IntFrameSubroom>(kFrameWidget)) return frame->ShowTracks(tracks);
  CallFrame(eng(), "Show", {value_keys(tracks.alpha), position_keys(tracks), value_keys(tracks.scale)});
}

void FrameFacade::HideFrameTracks(const ZoomTracks& tracks) {
  if (auto* frame = module<IntFrameSubroom>(kFrameWidget)) return frame->HideTracks(tracks);
  CallFrame(eng(), "Hide", {value_keys(tracks.alpha), position_keys(tracks), value_keys(tracks.scale)});
}

void FrameFacade::BlockSubroomClose(bool flag) { CallFrame(eng(), "BlockClose", {flag}); }

void FrameFacade::ConstructFrameSubroom(std::optional<double> w, std::optional<double> h, const engine::Json& extended,
                                      bool free) {
  auto& E = eng();
  auto& scene = E.scene();
  // The arrows are set up whether or not the frame widget is loaded: the game services use them.
  for (const char* control : kScrollControls)
    SetProperties(scene, "ConstructFrameSubroom", control, {{"active", false}, {"input", false}, {"visible", false}});

  // The given size is the fallback, with 0 for a missing side. It stands when no subroom is
  // current, or when the subroom has neither a background object nor a rectangle.
  engine::Point size{w.value_or(0), h.value_or(0)};
  const auto* sub = module<Subroom>(module_name::kSubroom);
  const std::string zz = sub ? sub->current() : std::string();
  // A subroom "zz_safe" gives "safe", so the objects looked up are "obj_safe_background" and
  // "spr_safe_back"; a name that yields no such part is used whole.
  const std::string name = Common::GetObjectName(zz).value_or(zz);
  const engine::Object* obj = zz.empty() ? nullptr : scene.get(scene.find(zz));
  if (!zz.empty() && scene.exists("obj_" + name + "_background")) {
    const auto orient = E.modules().call(module_name::kCommonImpl, "GetScrollSubroomOrient", {zz});
    // A missing or non-integer answer counts as 1, the case that fixes the width.
    const int o = orient ? engine::to_int(*orient).value_or(1) : 1;
    // This has to come after the loop that hides the controls, or the loop would undo the arrows
    // set here.
    E.modules().call(module_name::kCommonImpl, "SubroomScrollButtSet", {o, zz});
    const engine::Point back = DrawnSize(scene, "spr_" + name + "_back");
    // For a background drawn 1400 by 600, orientation 1 gives 512 by 600 and any other value gives
    // 1400 by 512.
    size = o == 1 ? engine::Point{kScrollBand, back.y} : engine::Point{back.x, kScrollBand};
  } else if (obj && obj->crop_rect) {
    size = {obj->crop_rect->w, obj->crop_rect->h};
  } else if (obj && obj->input_rect) {
    size = {obj->input_rect->w, obj->input_rect->h};
  }
  CallFrame(E, "Construct", {size.x, size.y, extended, free});
}

}  // namespace game
