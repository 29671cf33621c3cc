#pragma once
// Whole files read and written by tests that set up or check what lies on disk.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace harness {

// The file's bytes; empty when it cannot be read.
inline std::string read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The text as the file's whole content, its folders made first.
inline void write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

}  // namespace harness
