#pragma once
// Renders the visible scene tree to a PNG: rectangles, names and texts.
#include <string>

namespace engine {

class Scene;

// Writes a width x height picture of the 1024 x 768 field (scaled to fit) to `file`: a new file
// beside it, renamed over it once whole, so a failed write leaves what stood there. Answers
// false, without throwing (the reason in `error`), for a size outside 1..8192, a target that
// exists and is not a regular file (a device, a pipe, a folder, a link), or a failed write.
bool render_png(const Scene& scene, const std::string& file, int width = 1024, int height = 768,
                std::string* error = nullptr);

}  // namespace engine
