#pragma once
// Reading a whole file, and looking at its JSON text, for the engine's own sources only.
#include <cstdint>
#include <string>

namespace engine {

enum class Read { Ok, Missing, Failed, NotRegular };

// Reads a regular file whole into `out` (left as it was unless Ok). A FIFO, device or folder is
// never read (a FIFO would block for ever); without `follow_links` neither is a symbolic link.
Read read_whole_file(const std::string& path, std::string& out, bool follow_links);
// The data folder's files are never read through a link; an asset root may hold links.
inline Read read_data_file(const std::string& path, std::string& out) { return read_whole_file(path, out, false); }
inline Read read_asset_file(const std::string& path, std::string& out) { return read_whole_file(path, out, true); }

// The high bits of the bytes of `w` a JSON string cannot hold as they are (quote, backslash, control, not ASCII).
inline std::uint64_t special_json_bytes(std::uint64_t w) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
  auto zero_byte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHigh; };
  const std::uint64_t low = ((w | kHigh) - 0x2020202020202020u) ^ kHigh;  // no borrow between bytes
  return ((w | low) & kHigh) | zero_byte(w ^ 0x2222222222222222u) | zero_byte(w ^ 0x5c5c5c5c5c5c5c5cu);
}

}  // namespace engine
