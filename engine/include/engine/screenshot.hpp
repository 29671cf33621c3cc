#pragma once
// Renders the visible scene tree to a PNG: rectangles, names and texts.
#include <string>

namespace engine {

class Scene;

// Writes a width x height picture of the 1024 x 768 field (scaled to fit) to `file`.
// Answers false, without throwing, for a size outside 1..8192 or a file that cannot be written.
bool render_png(const Scene& scene, const std::string& file, int width = 1024, int height = 768);

}  // namespace engine
