#pragma once
// The message bus: subscribe, unsubscribe, synchronous send, and requests with replies.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/value.hpp"

namespace engine {

using SubscriptionId = std::uint64_t;
// A handler may answer a request by returning a non-null value.
using MessageHandler = std::function<Json(const Json& payload)>;

// How long a subscription lives.
enum class Lifetime {
  Level,  // dropped when the game logic restarts for another level
  Run,    // kept across restarts (the first start's subscriptions)
  Engine  // the engine's own request handlers
};

// The engine's own messages (sent by the engine, injectable by tests and the command line)
// and the requests the game makes of it.
namespace msg {
inline constexpr const char* ApplicationClose = "engine.application_close";
inline constexpr const char* Pause = "engine.pause";
inline constexpr const char* Resume = "engine.resume";
inline constexpr const char* Unpause = "engine.unpause";
inline constexpr const char* ScreenModeToggled = "engine.screen_mode_toggled";  // {fullscreen, widescreen}
inline constexpr const char* ScreenSizeChanged = "engine.screen_size_changed";  // {w, h}
inline constexpr const char* PauseOverlayShow = "engine.pause_overlay_show";
inline constexpr const char* PauseOverlayHide = "engine.pause_overlay_hide";
inline constexpr const char* VideoSubtitle = "engine.video_subtitle";  // {video, text}
inline constexpr const char* CheatKey = "engine.cheat_key";            // {code, alt, ctrl, shift} (keys.hpp)
inline constexpr const char* ScriptError = "engine.script_error";      // {error, where}
inline constexpr const char* AndroidBack = "engine.android_back";
inline constexpr const char* ScreenshotSaved = "engine.screenshot_saved";  // {file}
inline constexpr const char* GotoMainMenu = "engine.goto_main_menu";
inline constexpr const char* TextureUpdate = "engine.texture_update";  // the graphics were loaded again
// -> bool: sent at a step while a save cannot be written and the player was not told; true
// once the game has told the player
inline constexpr const char* ProgressNotSaved = "engine.progress_not_saved";
// Requests from the game.
inline constexpr const char* PinchZoom = "engine.pinch_zoom";              // {on}
inline constexpr const char* HoZoomReset = "engine.ho_zoom_reset";
inline constexpr const char* LoadingScreen = "engine.loading_screen";      // {visible}
inline constexpr const char* LevelLoaded = "engine.level_loaded";
// -> bool: true from a restart's request until the new level's Start has returned
inline constexpr const char* IsLevelLoading = "engine.is_level_loading";
}  // namespace msg

class Bus {
 public:
  SubscriptionId subscribe(const std::string& id, MessageHandler handler, Lifetime life = Lifetime::Level);
  void unsubscribe(SubscriptionId sub);
  // Delivers to every subscriber of `id` in subscription order, inside this call. A handler
  // removed by an earlier handler of the same delivery is not called.
  void send(std::string_view id, const Json& payload = Json::object()) { deliver(id, payload, false); }
  // Like send; answers the first non-null reply (null when none).
  Json request(std::string_view id, const Json& payload = Json::object()) { return deliver(id, payload, true); }
  std::size_t subscribers(std::string_view id) const;
  void drop_level_subscriptions();
  // Every handler call goes through the runner (the engine's callback boundary), so a failing
  // handler does not stop the others and a restart asked for inside one waits until it returns.
  using Runner = std::function<void(const std::function<void()>&)>;
  void set_runner(Runner runner) { runner_ = std::move(runner); }

  // The most recent messages sent, oldest first (the terminal and tests read it): at most
  // kKeptMessages. A payload nested deeper than kMaxJsonDepth is kept as kDeepPayload.
  static constexpr std::size_t kKeptMessages = 4096;
  static constexpr const char* kDeepPayload = "(payload nested too deep to keep)";
  const std::deque<std::pair<std::string, Json>>& sent() const { return sent_; }
  void clear_sent() { sent_.clear(); }

 private:
  struct Sub { SubscriptionId sub; MessageHandler handler; Lifetime life; };
  Json deliver(std::string_view id, const Json& payload, bool want_reply);
  std::map<std::string, std::vector<Sub>, std::less<>> subs_;  // by message; never erased (a delivery holds one)
  SubscriptionId next_ = 1;
  Runner runner_;
  std::deque<std::pair<std::string, Json>> sent_;
};

}  // namespace engine
