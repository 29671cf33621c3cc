#pragma once
// Layouts: JSON files under assets/ that create scene objects with their properties,
// handlers written as text calls, frame-function lengths and video lengths.
//
// Format:
//   {"parent": "interface",            optional: where the top-level objects go
//    "objects": [
//      {"name": "rm_street",           required, unique in the scene
//       "kind": "picture",             plain (default), picture, text, timer, frame_animation,
//                                      particles, video
//       "x": 0, "y": 0, "z": 0, "angle": 0, "scale_x": 1, "scale_y": 1, "alpha": 1,
//       "r": 1, "g": 1, "b": 1, "frame": 0,                        numbers
//       "visible": true, "active": true, "input": true,            booleans (or 0/1)
//       "picture": "...", "text": "text id", "frame_func": "...",  texts
//       "text_params": ...,                                        any value
//       "input_rect": [x, y, w, h], "crop_rect": [x, y, w, h],     or {"x","y","w","h"}
//       "frames": {"func_idle": 1.5,   frame functions: a length in seconds (one frame unit,
//                  "func_fold": {"length": 1, "count": 25}}   or a length and a frame count;
//                                      each defaults to 1; animation.hpp)   -> data["frames"]
//       "video_length": 12,            seconds                            -> data["video_length"]
//       "video_frames": 300,           frame count of a video             -> data["video_frames"]
//       "size": {"w": 100, "h": 50},   drawn size                         -> data["size"]
//       "font_size": 20, "wrap_w": 300, text metric (engine/text_metrics.hpp) -> data
//       "handlers": {"down": "rm_street.clk_door()"},  down up enter leave drag_start drag drop
//       "parent": "obj_other",         an explicit parent (may come later in the file)
//       "children": [ ...objects... ]} ]}
// Objects are created in file order; without an explicit parent an object goes under the
// object it is nested in, or under the parent given to load. Unknown keys and values of the
// wrong type are skipped with a warning; an object whose name exists already is skipped with a
// warning (its children are still read). Asset paths are relative to the asset root; absolute
// paths and paths with ".." are refused.
//
// Layout files are kept for the engine's life, by their full path, compiled into a flat list of
// ready object records (kinds, properties and handlers checked, warnings written out): a level
// start reads each file once per run and creates its objects by copying the records. Files that
// are missing or damaged are not kept and are tried again. A file without anything to warn about
// is compiled straight from its text; any other goes through its parsed value, which words the
// warnings; both give the same records.
// The compiled records are immutable and shared by all engines of the process: an engine that
// reads a file for the first time takes the records compiled from the same text at the same full
// path (by an earlier engine), and compiles it again only when the text differs. The records carry
// their warnings, so every load in every engine logs the same ones.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/scene.hpp"
#include "engine/value.hpp"

namespace engine {

class Engine;

class Layouts {
 public:
  explicit Layouts(Engine& engine);

  // Loads `asset_path` (a .json file relative to the asset root) and creates its objects under
  // `parent` (empty: detached) unless the file names its own parent. Answers false (with a
  // warning, nothing created) when the path is refused, the file is missing or damaged, or
  // the parent does not exist.
  bool load(const std::string& asset_path, const std::string& parent);
  // As `load`, but a missing file is not a warning: it answers false and creates nothing. The
  // path is resolved once, where asking `asset_exists` first would resolve it twice.
  bool load_if_present(const std::string& asset_path, const std::string& parent);
  // Creates objects from a parsed layout value (an object with "objects": [...]).
  bool load_value(const Json& layout, const std::string& parent, const std::string& source);
  // Full filesystem path of an asset path; empty (with a warning) when the path is refused.
  std::string resolve(const std::string& asset_path) const;
  // True for a regular file, and for a layout kept for the run.
  bool asset_exists(const std::string& asset_path) const;
  // Reads and parses a JSON asset; empty (with a warning naming `what`) when the path is
  // refused or the file is missing or damaged.
  std::optional<Json> read_json(const std::string& asset_path, const char* what) const;
  // The layouts loaded so far, each once, in the order of their first load.
  const std::vector<std::string>& loaded() const { return loaded_; }
  std::size_t cached() const { return cache_.size(); }
  // Layout files compiled in this process so far, by all engines (a file shared unchanged counts once).
  static std::size_t compiles();

 private:
  struct Compiled;
  struct Shared;
  static Shared& shared();
  // The process's records of a file compiled from exactly this text; null when there are none.
  static std::shared_ptr<const Compiled> shared_layout(const std::string& full, const std::string& text);
  // Keeps records for the process as those of the file's text (a changed file replaces its old ones).
  static void share(const std::string& full, std::string text, std::shared_ptr<const Compiled> layout);
  // Checks a layout value once and turns it into records; null (with a warning) when damaged.
  std::unique_ptr<Compiled> compile(const Json& layout, const std::string& source) const;
  // Compiles layout text that gives no warning straight into records, without the parsed
  // value; null for any other text (the parsed value's compile then words its warnings).
  static std::unique_ptr<Compiled> compile_text(std::string_view text);
  // The text of a file at its full path, and the text parsed; none (with a warning naming
  // `what`) when the file is missing, unreadable or damaged.
  std::optional<std::string> read_text(const std::string& asset_path, const std::string& full, const char* what,
                                       bool warn_missing = true) const;
  std::optional<Json> parse_text(const std::string& asset_path, std::string_view text, const char* what) const;
  // Creates the records' objects under `parent` (or the layout's own parent).
  bool instantiate(const Compiled& layout, const std::string& parent, const std::string& source);

  // The compiled layout of an asset path, read once; null (with a warning) when it cannot be had.
  const Compiled* compiled(const std::string& asset_path, bool warn_missing = true);
  // The records of a file's text: the process's shared ones when compiled from the same text at
  // the same full path, else compiled now (and shared); null (with a warning) when damaged.
  std::shared_ptr<const Compiled> compile_file(const std::string& asset_path, const std::string& full,
                                               std::string text) const;

  Engine& engine_;
  std::vector<std::string> loaded_;
  std::unordered_set<std::string> loaded_set_;  // the same, to keep each once
  std::unordered_map<std::string, std::shared_ptr<const Compiled>> cache_;  // by full path
  std::unordered_map<std::string, const Compiled*> by_asset_;  // the same by asset path, resolved once
};

}  // namespace engine
