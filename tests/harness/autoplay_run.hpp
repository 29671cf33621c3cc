#pragma once
// One run of the executable's test bot (`game --autoplay N`) on a fresh data folder: its exit
// code, its debug log and the profile it saved, with a check that named steps come in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner.hpp"
#include "engine/value.hpp"

namespace harness {

struct AutoplayRun {
  int rc = -1;
  std::string err;
  std::string log;
  engine::Json saved;  // the saved state of the run's profile (its vy_global)

  // Each step's text is found in the log after the step before; returns the log position after
  // the last one found.
  void expect_steps_in_order(const std::vector<std::string>& steps) const {
    std::size_t at = 0;
    for (const std::string& step : steps) {
      const auto found = log.find(step, at);
      EXPECT_NE(found, std::string::npos) << step;
      if (found != std::string::npos) at = found;
    }
  }
  bool logged(const std::string& text) const { return log.find(text) != std::string::npos; }
  engine::Json saved_at(const std::string& pointer) const {
    const engine::Json::json_pointer p(pointer);
    return saved.is_object() && saved.contains(p) ? saved.at(p) : engine::Json();
  }
};

inline AutoplayRun RunAutoplay(int chapter, const std::vector<std::string>& more_options = {}) {
  namespace fs = std::filesystem;
  AutoplayRun r;
  std::string dir = (fs::temp_directory_path() / "autoplay-XXXXXX").string();
  if (!mkdtemp(dir.data())) {
    ADD_FAILURE() << "no temporary folder";
    return r;
  }
  const std::string log = dir + "/debug.log";
  std::vector<std::string> args = {"game", "--autoplay", std::to_string(chapter), "--data-dir", dir, "--log", log};
  args.insert(args.end(), more_options.begin(), more_options.end());
  std::istringstream in;
  std::ostringstream out, err;
  r.rc = app::run_game(args, in, out, err);
  r.err = err.str();
  std::ifstream f(log);
  std::stringstream text;
  text << f.rdbuf();
  r.log = text.str();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir + "/profiles", ec)) {
    if (entry.path().extension() == ".tmp") continue;
    std::ifstream pf(entry.path());
    const engine::Json file = engine::Json::parse(pf, nullptr, false);
    if (file.is_object() && file.contains("vy_global")) r.saved = file["vy_global"];
  }
  fs::remove_all(dir, ec);
  return r;
}

}  // namespace harness
