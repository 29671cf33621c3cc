#pragma once
// Renders the visible scene tree to a PNG: rectangles, names and texts.
#include <string>

namespace engine {

class Scene;
class Strings;

// Writes a width x height picture of the 1024 x 768 field (scaled to fit) to `file`: a new file
// beside it, renamed over it once whole, so a failed write leaves what stood there. Answers
// false, without throwing (the reason in `error`), for a size outside 1..8192, a target that
// exists and is not a regular file (a device, a pipe, a folder, a link), or a failed write.
// With `strings`, a text object is labelled with what a player reads on it (its string with its
// parameters filled in, without colour tags); without, with its text as set.
bool render_png(const Scene& scene, const std::string& file, int width = 1024, int height = 768,
                std::string* error = nullptr, const Strings* strings = nullptr);

}  // namespace engine
