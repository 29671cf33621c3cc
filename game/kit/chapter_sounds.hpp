#pragma once
// A chapter's sound files by kind: ChapterSounds{1}.Sfx("aud_xx") is
// "assets/levels/level1/audio/sfx/aud_xx"; Voc is the voice folder, Env the ambience folder.
#include <string>
#include <string_view>

namespace game {

struct ChapterSounds {
  int chapter;

  std::string Folder(std::string_view kind) const {
    return "assets/levels/level" + std::to_string(chapter) + "/audio/" + std::string(kind) + "/";
  }
  std::string Sfx(std::string_view name) const { return Folder("sfx") + std::string(name); }
  std::string Voc(std::string_view name) const { return Folder("voc") + std::string(name); }
  std::string Env(std::string_view name) const { return Folder("env") + std::string(name); }
};

// Each chapter's folders, for the files of a chapter that belong to no room with its own.
namespace level1 {
inline constexpr ChapterSounds kSounds{1};
}
namespace level2 {
inline constexpr ChapterSounds kSounds{2};
}
namespace level3 {
inline constexpr ChapterSounds kSounds{3};
}
namespace level4 {
inline constexpr ChapterSounds kSounds{4};
}

}  // namespace game
