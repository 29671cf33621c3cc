// What the app tests share: a temporary folder and one in-process run of the executable's main.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/runner.hpp"

namespace app_test {

struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "app-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name, const std::string& content) const {
    const std::string p = (path / name).string();
    std::ofstream(p) << content;
    return p;
  }
  std::filesystem::path path;
};

struct GameRun {
  int rc;
  std::string out, err;
};

// `game ARGS...` with `input` on standard input.
inline GameRun game(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "game");
  std::istringstream in(input);
  std::ostringstream out, err;
  const int rc = app::run_game(args, in, out, err);
  return {rc, out.str(), err.str()};
}

}  // namespace app_test
