// The task panel look's voice tasks: the "voice2" phrase of a stage with its found words in the
// done colour, and row 1 placed beside the task's portrait in voice scenes.
#include <algorithm>
#include <cmath>

#include "engine/services.hpp"
#include "engine/text_metrics.hpp"
#include "game/core/common.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/task_panel_scene.hpp"
#include "game/core/module_names.hpp"
#include "game/core/saved_state.hpp"

namespace game {

namespace {
// Replaces the first `marker` in `text`; a marker that is not there leaves the text as it is.
void ReplaceOnce(std::string& text, const std::string& marker, const std::string& with) {
  if (const std::size_t at = text.find(marker); at != std::string::npos) text.replace(at, marker.size(), with);
}
}  // namespace

// Gives an empty name when the common module is absent or the place's prefix is not "ho".
// SetMultyVoiceTask stops on an empty name, and PlaceFirstRow then leaves the earlier portrait
// alone.
std::string IntTaskPanelImpl::SceneName() {
  auto* common = module<Common>(module_name::kCommon);
  if (!common) return "";
  const std::string place = common->CurrentPlace();
  return Common::PrefixOf(place) == "ho" ? Common::NamePartOf(place) : "";
}

std::string IntTaskPanelImpl::HopType() {
  IntTaskPanel* p = panel();
  const TaskPanelScene* fields = p ? p->scene_fields() : nullptr;
  return fields ? fields->hop_type() : "";
}

void IntTaskPanelImpl::CompleteMultyVoiceTask(bool done) {
  if (HopType() == "voice2") SetMultyVoiceTask(done);
}

// Builds the phrase anew from its string on each call, so no colour from an earlier call carries
// over. If the panel's fields, the record or its stage are missing, the row keeps the text it has.
void IntTaskPanelImpl::SetMultyVoiceTask(bool done) {
  auto& E = eng();
  const std::string h = SceneName();
  IntTaskPanel* p = panel();
  const TaskPanelScene* fields = p ? p->scene_fields() : nullptr;
  const engine::Json* rec = p ? p->scene_record() : nullptr;
  if (h.empty() || !fields || !rec) return;
  const engine::Json stage = rec->value("stage", engine::Json());
  if (!stage.is_object() || !stage.value("current", engine::Json()).is_number()) {
    E.log().debug("int_taskpanel_impl: the phrase of " + h + " needs the record's stage");
    return;
  }
  // After a stage's last find the counter has already moved on: the phrase is the stage before.
  const int s = stage["current"].get<int>() - (done ? 1 : 0);
  // With the counter at 3, done picks phrase 2 and not done picks phrase 3. The same number,
  // counted from 1, selects the parts and the found flags below.
  std::string phrase = E.strings().get("tsk_" + h + "_phrase" + std::to_string(s));
  const auto all_parts = fields->voice_tasks();
  // The test against 1 comes before the cast, because a negative number would become a huge size.
  // A stage outside the list has no parts, so the loop below does not run.
  const std::size_t parts = s >= 1 && static_cast<std::size_t>(s) <= all_parts.size() ? all_parts[s - 1].size() : 0;
  const engine::Json found = rec->value("voice_found", engine::Json::array());
  const engine::Json flags =
      found.is_array() && s >= 1 && static_cast<std::size_t>(s) <= found.size() ? found[s - 1] : engine::Json::array();
  const std::string to_find = E.strings().get("str_int_taskpanel_pattern_multiple_voice2");
  for (std::size_t k = 1; k <= parts; ++k) {
    // A flag that is absent, or is anything but the number 1, counts as not found yet.
    const bool got = flags.is_array() && k <= flags.size() && flags[k - 1].is_number() && flags[k - 1].get<int>() == 1;
    ReplaceOnce(phrase, "{{" + std::to_string(k) + "_start}}", got ? kDoneTag : to_find);
    ReplaceOnce(phrase, "{{" + std::to_string(k) + "_end}}", "</color>");
  }
  auto& scene = E.scene();
  if (!scene.exists(Text(1))) return;
  // The phrase is the fourth parameter of the row's text. A row with fewer than four has not been
  // filled yet and is left alone.
  engine::Json params = scene.get_prop(Text(1), "text_params");
  if (!params.is_array() || params.size() < 4) return;
  params[3] = phrase;
  scene.set_prop(Text(1), "text_params", params);
}

// Centres portrait and text together around the row's origin. With a portrait 100 wide, text 200
// wide, an offset of 10 and a maximum of 500, the width is 310: the text wraps at 200 and sits at
// x 55, the portrait at x -105.
void IntTaskPanelImpl::PlaceFirstRow(const std::string& task, bool voice) {
  auto& scene = eng().scene();
  engine::Object* text = scene.get(scene.find(Text(1)));
  if (!text) return;
  const std::string h = SceneName();
  const std::string portrait = task.rfind("tsk_", 0) == 0 ? "obj_" + task.substr(4) + "_portrait" : "";
  const engine::Object* pic = voice && !portrait.empty() ? scene.get(scene.find(portrait)) : nullptr;
  if (pic && pic->input_rect) {
    const double w = pic->input_rect->w;
    // The wrap width of an earlier call is cleared before measuring, or it would limit the width
    // measured here.
    text->data["wrap_w"] = 0;
    const double drawn = engine::drawn_size(*text, eng().strings()).x;
    const double width = std::min(drawn + w + VOICE_HO_TASK_OFFSET, VOICE_HO_TASK_MAXWIDTH);
    text->data["wrap_w"] = std::floor(width - w - VOICE_HO_TASK_OFFSET);
    scene.set_prop(Text(1), "x", std::floor((w + VOICE_HO_TASK_OFFSET) / 2));
    if (scene.exists(Holder(1))) scene.attach(portrait, Holder(1));
    scene.set_prop(portrait, "x", -std::floor(width / 2 - w / 2));
  } else {
    text->data["wrap_w"] = VOICE_HO_TASK_MAXWIDTH;
    scene.set_prop(Text(1), "x", 0);
  }
  if (!voice || h.empty()) return;
  // The portrait of the task found last leaves when the next task shows.
  IntTaskPanel* p = panel();
  const engine::Json* rec = p ? p->scene_record() : nullptr;
  const engine::Json found = rec ? rec->value("found", engine::Json::array()) : engine::Json::array();
  if (!found.is_array() || found.empty() || !found.back().is_object()) return;
  const engine::Json last = found.back().value("task", engine::Json());
  if (!last.is_string()) return;
  const std::string previous = "obj_" + h + "_" + last.get<std::string>() + "_portrait";
  // The comparison keeps the portrait placed above when the task found last is also the one being
  // shown.
  if (previous != portrait && scene.exists(previous)) scene.remove(previous);
}

}  // namespace game
