// The engine settings kept in the settings file: gamma, the four channel volumes, the screen
// modes, the system cursor and the performance mode.
#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/engine.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"

namespace engine {

namespace {
// The channels that are loaded and saved; both directions walk this one list, so a channel added
// here is covered by both.
constexpr Channel kVolumeChannels[] = {Channel::Effects, Channel::Ambience, Channel::Soundtrack, Channel::Voice};

// A stored number clamped to its range; none (with a warning) when it is not a number.
std::optional<double> stored_number(Log& log, const Json& v, const std::string& key, double lo, double hi) {
  // The type test comes first because get<double>() throws on a value that is not a number.
  if (!v.is_number() || !std::isfinite(v.get<double>())) {
    log.warning("settings: '" + key + "' is not a number; kept the default");
    return std::nullopt;
  }
  const double d = v.get<double>();
  // A gamma of 3 becomes 1.5 with a warning, whereas a value of the wrong type is dropped
  // altogether.
  const double c = std::clamp(d, lo, hi);
  if (c != d) log.warning("settings: '" + key + "' " + v.dump() + " is out of range; clamped");
  return c;
}

std::optional<bool> stored_flag(Log& log, const Json& v, const std::string& key) {
  if (v.is_boolean()) return v.get<bool>();
  log.warning("settings: '" + key + "' is not true or false; kept the default");
  return std::nullopt;
}
}  // namespace

// Each setting stands alone: a missing one is skipped silently and a bad one with a warning, and
// the rest still apply.
void Engine::apply_settings() {
  const Json& s = profiles_->settings();
  if (!s.is_object()) return;
  if (auto it = s.find(settings_key::kGamma); it != s.end())
    if (auto g = stored_number(log_, *it, settings_key::kGamma, 0.5, 1.5)) display_->set_gamma(*g);
  if (auto vols = s.find(settings_key::kVolumes); vols != s.end()) {
    if (!vols->is_object()) {
      log_.warning(std::string("settings: '") + settings_key::kVolumes + "' is not a record; kept the defaults");
    } else {
      for (Channel c : kVolumeChannels) {
        const auto it = vols->find(channel_name(c));
        if (it == vols->end()) continue;
        if (auto v = stored_number(log_, *it, std::string(settings_key::kVolumes) + "." + channel_name(c), 0, 1))
          sound_->set_channel_volume(c, *v);
      }
    }
  }
  // Gives nothing both for a missing key and for a value that is not a boolean; only the latter is
  // logged.
  auto flag = [&](const char* key) -> std::optional<bool> {
    const auto it = s.find(key);
    return it == s.end() ? std::nullopt : stored_flag(log_, *it, key);
  };
  // The two screen modes are set only when they differ, since each setter sends a message even if
  // nothing changes.
  if (auto on = flag(settings_key::kFullScreen); on && *on != display_->full_screen()) display_->set_full_screen(*on);
  if (auto on = flag(settings_key::kWideScreen); on && *on != display_->wide_screen()) display_->set_wide_screen(*on);
  if (auto on = flag(settings_key::kSystemCursor)) cursors_->set_system_cursor_option(*on);
  if (auto on = flag(settings_key::kPerformanceMode)) display_->set_performance_mode(*on);
}

// Writes the current state into the profiles' own settings object and then saves it. Keys not
// named here are left as they were.
bool Engine::save_settings() {
  Json& s = profiles_->settings();
  // A record that is not an object is replaced, because setting a key on a list or a number would
  // throw.
  if (!s.is_object()) s = Json::object();
  s[settings_key::kGamma] = display_->gamma();
  Json vols = Json::object();
  for (Channel c : kVolumeChannels) vols[channel_name(c)] = sound_->channel_volume(c);
  s[settings_key::kVolumes] = std::move(vols);
  s[settings_key::kFullScreen] = display_->full_screen();
  s[settings_key::kWideScreen] = display_->wide_screen();
  s[settings_key::kSystemCursor] = cursors_->system_cursor_option();
  s[settings_key::kPerformanceMode] = display_->performance_mode();
  return profiles_->save_settings();
}

}  // namespace engine
