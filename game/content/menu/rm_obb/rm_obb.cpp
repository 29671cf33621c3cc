/*
 * Shows the page for the expansion file and moves on to the intro room when nothing has to be
 * fetched. PreOpen asks the phone service for the state and picks one of three paths: follow a
 * download through bus messages, show an error and stay, or hide the page and change room. Init
 * must run first, since it lays out the page and resets the members the other methods test. The
 * bus handlers hold `this`, so PreClose drops whatever subscriptions remain.
 */
#include "game/content/menu/rm_obb/rm_obb.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/services.hpp"
#include "engine/timers.hpp"
#include "game/core/common.hpp"
#include "game/core/module_names.hpp"

namespace game {

// This is the list of names DownloadStateChanged accepts. Each one is appended to a prefix to form
// a text id, so a new name also needs a text. The unknown name closes the list, so a message that
// sends it matches like the others.
const char* const RmObb::kStates[] = {
    "OBB_STATE_IDLE",
    "OBB_STATE_FETCHING_URL",
    "OBB_STATE_CONNECTING",
    "OBB_STATE_DOWNLOADING",
    "OBB_STATE_COMPLETED",
    "OBB_STATE_PAUSED_NETWORK_UNAVAILABLE",
    "OBB_STATE_PAUSED_BY_REQUEST",
    "OBB_STATE_PAUSED_WIFI_DISABLED_NEED_CELLULAR_PERMISSION",
    "OBB_STATE_PAUSED_NEED_CELLULAR_PERMISSION",
    "OBB_STATE_PAUSED_WIFI_DISABLED",
    "OBB_STATE_PAUSED_NEED_WIFI",
    "OBB_STATE_PAUSED_ROAMING",
    "OBB_STATE_PAUSED_NETWORK_SETUP_FAILURE",
    "OBB_STATE_PAUSED_SDCARD_UNAVAILABLE",
    "OBB_STATE_FAILED_UNLICENSED",
    "OBB_STATE_FAILED_FETCHING_URL",
    "OBB_STATE_FAILED_SDCARD_FULL",
    "OBB_STATE_FAILED_CANCELED",
    "OBB_STATE_FAILED",
    RmObb::kUnknownState,
};

namespace {
// A field of a downloader message as a number: 0 when missing or not a finite number.
double number_field(const engine::Json& message, const char* field) {
  if (!message.is_object() || !message.contains(field)) return 0;
  const engine::Json& v = message[field];
  // A number sent as a string also counts as 0, because only real JSON numbers are taken.
  return v.is_number() && std::isfinite(v.get<double>()) ? v.get<double>() : 0;
}

// Whole values are printed without decimals: 42.0 gives "42", while 0.5 gives "0.500000". The 1e15
// limit keeps the cast well within the range of long long; infinity fails it and goes to the
// second line.
std::string LogNumber(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  return std::to_string(v);
}
}  // namespace

RmObb::RmObb(Runtime& rt) : GameModule(kName, rt) {
  expose("PreOpen", &RmObb::PreOpen);
  expose("Open", &RmObb::Open);
  expose("PreClose", &RmObb::PreClose);
  expose("Close", &RmObb::Close);
}

void RmObb::Log(const std::string& text) { eng().log().debug(kLogPrefix + text); }

void RmObb::Init() {
  Log("[Init]");
  auto& scene = eng().scene();
  const engine::Point screen = cmn().GetScreenSize();
  const engine::Point field = cmn().GetGameFieldSize();
  const double s = cmn().GetInterfaceScale();
  const engine::Point c = cmn().CorrectCoords(engine::Point{field.x / 2, field.y / 2});
  const engine::Json full_rect = engine::Json::array({0, 0, screen.x, screen.y});
  // A missing object is only logged, and the layout goes on with the others.
  for (const char* name : {kName, kBack, kHub, kProgressGroup, kStateText, kProgressText})
    if (!scene.exists(name)) eng().log().missing_object("lay out the download screen", name);
  // The background is scaled by screen over field and the room object by the inverse. With a
  // screen width of 2048 and a field width of 1024, these factors are 2 and 0.5.
  scene.set_many({{kBack, {{"x", c.x}, {"y", c.y}, {"scale_x", screen.x / field.x}, {"scale_y", screen.y / field.y}}},
                  {kHub, {{"input_rect", full_rect}, {"alpha", 0}}},
                  {kProgressGroup, {{"x", c.x}, {"y", screen.y}, {"scale_x", s}, {"scale_y", s}}},
                  {kName, {{"scale_x", field.x / screen.x}, {"scale_y", field.y / screen.y}, {"input_rect", full_rect}}}});
  need_download_obb_ = "ready";
  show_ = false;
  progress_state_ = 0;
  str_progress_.clear();
  progress_ = 0;
  // Zero stands for no subscription, which is what PreOpen and Unsubscribe test.
  sub_state_ = sub_completed_ = sub_progress_ = 0;
}

void RmObb::PreOpen() {
  Log("[PreOpen]");
  auto& E = eng();
  // "download" and "error" keep the page open. Whatever else the phone reports counts as having
  // the data, and leads to the intro room.
  need_download_obb_ = E.phone().expansion_state();
  Log("[Open] need_download " + need_download_obb_);
  if (need_download_obb_ == "download") {
    StartTimerProgress();
    auto& bus = E.bus();
    // Each subscription is made only if its id is zero, so a repeated PreOpen does not have
    // messages handled twice.
    if (!sub_state_)
      sub_state_ = bus.subscribe(engine::msg::DownloadStateChanged, [this](const engine::Json& m) {
        DownloadStateChanged(m);
        return engine::Json();
      });
    if (!sub_completed_)
      sub_completed_ = bus.subscribe(engine::msg::DownloadCompleted, [this](const engine::Json&) {
        DownloadCompleted();
        return engine::Json();
      });
    if (!sub_progress_)
      sub_progress_ = bus.subscribe(engine::msg::DownloadProgress, [this](const engine::Json& m) {
        UpdateProgress(m);
        return engine::Json();
      });
    return;
  }
  // The error path takes no subscriptions, so no bus message changes the page afterwards.
  if (need_download_obb_ == "error") {
    StartTimerProgress();
    DownloadError();
    return;
  }
  // The flag has to be set first: StartAnimHideByLocalObb skips the fade when it is false.
  show_ = true;
  StartAnimHideByLocalObb();
}

void RmObb::Open() { Log("[Open]"); }

void RmObb::PreClose() {
  Log("[PreClose]");
  // DownloadCompleted may have released two of these already; their ids are then zero and the
  // calls do nothing.
  Unsubscribe(sub_state_);
  Unsubscribe(sub_completed_);
  Unsubscribe(sub_progress_);
}

void RmObb::Close() { Log("[Close]"); }

void RmObb::Unsubscribe(engine::SubscriptionId& sub) {
  if (!sub) return;
  eng().bus().unsubscribe(sub);
  // The id is passed by reference, so this clears the member itself and lets a later PreOpen
  // subscribe again.
  sub = 0;
}

// Either mode is enough. It decides whether DownloadStateChanged puts the state on the page or
// only in the log.
bool RmObb::DeveloperMode() { return eng().dev().editor() || eng().dev().cheater(); }

// --- the downloader's messages --------------------------------------------------------------------

void RmObb::UpdateProgress(const engine::Json& message) {
  const double total = number_field(message, "total");
  // The value is kept in a member because the progress timer's end handler logs it later.
  progress_ = number_field(message, "progress");
  const double remaining = number_field(message, "remainingTime");
  const double speed = number_field(message, "speed");
  Log("[UpdateProgress] total= " + LogNumber(total) + " progress= " + LogNumber(progress_) + " remainingTime= " + LogNumber(remaining) +
      " speed= " + LogNumber(speed));
  // After Init the threshold is 0, so a missing or unusable progress field, read as 0, leaves the
  // text alone, while a value such as 0.1 sets the dots.
  if (progress_ > progress_state_) {
    str_progress_ = "...";
    Log("[UpdateProgress] " + str_progress_);
  }
}

void RmObb::DownloadCompleted() {
  Log("[DownloadCompleted]");
  // The state subscription is kept, so state changes arriving after completion are still handled
  // until PreClose.
  Unsubscribe(sub_progress_);
  Unsubscribe(sub_completed_);
}

void RmObb::DownloadStateChanged(const engine::Json& message) {
  const double code = number_field(message, "stateCode");
  // Starting from the unknown name covers a message that is not an object, lacks the field or
  // carries something other than a string.
  std::string state = kUnknownState;
  const engine::Json sent = message.is_object() ? message.value("state", engine::Json()) : engine::Json();
  if (sent.is_string()) {
    // The result is copied from the list and not from the message. "OBB_STATE_CONNECTING" is kept,
    // while a name outside the list leaves the unknown one in place.
    for (const char* known : kStates)
      if (sent.get<std::string>() == known) state = known;
    // The name goes into a text id and the log: only the downloader's own names are taken.
    if (state == kUnknownState && sent.get<std::string>() != kUnknownState)
      Log("[DownloadStateChanged] a state name the screen does not know; taken as " + std::string(kUnknownState));
  }
  Log("[DownloadStateChanged] state= " + state);
  // Players in a normal run do not see state names; for them the change ends in the log.
  if (!DeveloperMode()) return;
  const std::string id = kStateTextPrefix + state;
  eng().scene().set_prop(kStateText, "text", id);
  const std::string text = eng().strings().get(id);
  // The numeric code is logged only for an unknown state, where the name alone tells nothing.
  if (state == kUnknownState) Log("[DownloadStateChanged] UNKOWN UNKOWN stateCode= " + LogNumber(code) + " " + text);
  else Log("[DownloadStateChanged] STATE text = " + text);
}

// --- the progress timer, the hide and the error -------------------------------------------------------

void RmObb::StartTimerProgress() {
  Log("[StartTimerProgress]");
  auto& t = eng().timers();
  if (!t.create(kProgressTimer, kName)) return;
  t.set_duration(kProgressTimer, kProgressTime);
  // The handler reads progress_ when the timer ends, so it logs the latest value and not the one
  // from the start.
  t.set_on_end(kProgressTimer, [this] { Log("[UpdateTimerProgress] " + LogNumber(progress_)); });
  t.start(kProgressTimer);
}

void RmObb::StopTimerProgress() {
  Log("[StopTimerProgress]");
  // The text is cleared before the timer check because the path without a download reaches this
  // method without having started the timer.
  eng().scene().set_prop(kProgressText, "text", "");
  auto& t = eng().timers();
  if (!eng().scene().exists(kProgressTimer)) return;
  // The end handler is removed before the stop, so no progress line can be logged from it
  // afterwards.
  t.set_on_end(kProgressTimer, {});
  t.stop(kProgressTimer);
}

void RmObb::StartAnimHideByLocalObb() {
  Log("[StartAnimHideByLocalObb]");
  if (!show_) return EndAnimHide();
  // Clearing the flag makes a second call go straight to EndAnimHide instead of starting another
  // fade.
  show_ = false;
  auto& E = eng();
  E.scene().set_many({{kHub, {{"input", false}, {"visible", false}}}});
  // An alpha animation that is still running is stopped first, so that two of them do not write
  // the same property.
  E.anim().stop_prop(kHub, engine::Prop::Alpha);
  // The room change hangs on the end of this animation, through EndAnimHide.
  E.anim().animate(kHub, engine::Prop::Alpha, {{0, kHideFrom}, {kHideTime, 0}}, false, [this] { EndAnimHide(); });
}

void RmObb::EndAnimHide() {
  Log("[EndAnimHide]");
  auto& E = eng();
  E.anim().stop_prop(kHub, engine::Prop::Alpha);
  // The final values are set again because this method can also be reached without the fade.
  E.scene().set_many({{kHub, {{"input", false}, {"alpha", 0}}}});
  StopTimerProgress();
  Log("[EndAnimHide] GotoRoom " + std::string(module_name::kRmIntro));
  // Leaving the room comes last, once the animation and the timer have been stopped.
  common().GotoRoom(module_name::kRmIntro);
}

// The data cannot be had: the page says so and stays, as the game's start-up does with its
// loading picture. The player starts the game again once the connection or storage is mended.
void RmObb::DownloadError() {
  Log("[DownloadError] the expansion file cannot be downloaded; the page stays");
  // This text is shown in every run, unlike the state names, which need developer mode.
  eng().scene().set_prop(kStateText, "text", kErrorText);
}

}  // namespace game
