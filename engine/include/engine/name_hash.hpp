#pragma once
// The hash of the engine's name indexes (scene objects, modules, media files).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine {

// Hashes a name eight bytes at a time: lookups by name run thousands of times a second, and
// the names are short, so the byte-wise std::hash was most of a lookup's cost.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const {
    constexpr std::uint64_t kMul = 0x517cc1b727220a95ull;
    std::uint64_t h = s.size() * 0x9e3779b97f4a7c15ull;
    const char* p = s.data();
    std::size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
      std::uint64_t w;
      std::memcpy(&w, p, 8);
      h = (std::rotl(h, 5) ^ w) * kMul;
    }
    if (n) {
      std::uint64_t w = 0;
      if (s.size() >= 8) {  // the name's last eight bytes, shifted past those hashed above
        std::memcpy(&w, s.data() + s.size() - 8, 8);
        w >>= 8 * (8 - n);
      } else {
        std::memcpy(&w, p, n);
      }
      h = (std::rotl(h, 5) ^ w) * kMul;
    }
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

}  // namespace engine
