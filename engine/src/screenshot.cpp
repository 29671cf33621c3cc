// Developer screenshots: the visible scene tree drawn as labelled rectangles on a dark field.
//
// Every shown object, back to front, gets its field-space bounds (axis-aligned, so rotation
// shows as the enclosing box) as an outline in its own colour with a light fill. Objects at
// alpha 0 get a dashed outline and no fill, so invisible click areas stay visible. Objects
// without an area get a small cross at their position. Names and texts are drawn last, in a
// built-in 5x7 font on a dark backing, so no rectangle ever hides a label.
#include "engine/screenshot.hpp"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/scene.hpp"
#include "engine/text_metrics.hpp"

namespace engine {
namespace {

constexpr double kFieldW = 1024, kFieldH = 768;
constexpr int kMaxSide = 8192;  // keeps the pixel buffer within reason

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kBackground{28, 32, 40};
constexpr Rgb kNameColour{255, 214, 102};
constexpr Rgb kTextColour{236, 236, 236};
constexpr Rgb kBacking{0, 0, 0};
constexpr double kFillAlpha = 0.2;     // at object alpha 1
constexpr double kBackingAlpha = 0.6;
constexpr int kMaxTextLines = 8;

// 5x7 glyphs for ASCII 32..126, one byte per row, bit 4 is the leftmost column.
constexpr int kGlyphW = 5, kGlyphH = 7, kCellW = 6, kCellH = 9;
constexpr std::uint8_t kFont[95][kGlyphH] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // space
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04},  // !
    {0x0A, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x00},  // "
    {0x0A, 0x0A, 0x1F, 0x0A, 0x1F, 0x0A, 0x0A},  // #
    {0x04, 0x0F, 0x14, 0x0E, 0x05, 0x1E, 0x04},  // $
    {0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03},  // %
    {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D},  // &
    {0x04, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00},  // '
    {0x02, 0x04, 0x08, 0x08, 0x08, 0x04, 0x02},  // (
    {0x08, 0x04, 0x02, 0x02, 0x02, 0x04, 0x08},  // )
    {0x00, 0x04, 0x15, 0x0E, 0x15, 0x04, 0x00},  // *
    {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00},  // +
    {0x00, 0x00, 0x00, 0x00, 0x06, 0x04, 0x08},  // ,
    {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00},  // -
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x06, 0x06},  // .
    {0x00, 0x01, 0x02, 0x04, 0x08, 0x10, 0x00},  // /
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00},  // :
    {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x04, 0x08},  // ;
    {0x02, 0x04, 0x08, 0x10, 0x08, 0x04, 0x02},  // <
    {0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00},  // =
    {0x08, 0x04, 0x02, 0x01, 0x02, 0x04, 0x08},  // >
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04},  // ?
    {0x0E, 0x11, 0x01, 0x0D, 0x15, 0x15, 0x0E},  // @
    {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // A
    {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E},  // B
    {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E},  // C
    {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C},  // D
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F},  // E
    {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10},  // F
    {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F},  // G
    {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11},  // H
    {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // I
    {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C},  // J
    {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11},  // K
    {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F},  // L
    {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11},  // M
    {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11},  // N
    {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // O
    {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10},  // P
    {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D},  // Q
    {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11},  // R
    {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E},  // S
    {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // T
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E},  // U
    {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04},  // V
    {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A},  // W
    {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11},  // X
    {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04},  // Y
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F},  // Z
    {0x0E, 0x08, 0x08, 0x08, 0x08, 0x08, 0x0E},  // [
    {0x00, 0x10, 0x08, 0x04, 0x02, 0x01, 0x00},  // backslash
    {0x0E, 0x02, 0x02, 0x02, 0x02, 0x02, 0x0E},  // ]
    {0x04, 0x0A, 0x11, 0x00, 0x00, 0x00, 0x00},  // ^
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F},  // _
    {0x08, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00},  // `
    {0x00, 0x00, 0x0E, 0x01, 0x0F, 0x11, 0x0F},  // a
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x1E},  // b
    {0x00, 0x00, 0x0E, 0x10, 0x10, 0x11, 0x0E},  // c
    {0x01, 0x01, 0x0D, 0x13, 0x11, 0x11, 0x0F},  // d
    {0x00, 0x00, 0x0E, 0x11, 0x1F, 0x10, 0x0E},  // e
    {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08},  // f
    {0x00, 0x0F, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // g
    {0x10, 0x10, 0x16, 0x19, 0x11, 0x11, 0x11},  // h
    {0x04, 0x00, 0x0C, 0x04, 0x04, 0x04, 0x0E},  // i
    {0x02, 0x00, 0x06, 0x02, 0x02, 0x12, 0x0C},  // j
    {0x10, 0x10, 0x12, 0x14, 0x18, 0x14, 0x12},  // k
    {0x0C, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E},  // l
    {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11},  // m
    {0x00, 0x00, 0x16, 0x19, 0x11, 0x11, 0x11},  // n
    {0x00, 0x00, 0x0E, 0x11, 0x11, 0x11, 0x0E},  // o
    {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10},  // p
    {0x00, 0x00, 0x0D, 0x13, 0x0F, 0x01, 0x01},  // q
    {0x00, 0x00, 0x16, 0x19, 0x10, 0x10, 0x10},  // r
    {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E},  // s
    {0x08, 0x08, 0x1C, 0x08, 0x08, 0x09, 0x06},  // t
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x13, 0x0D},  // u
    {0x00, 0x00, 0x11, 0x11, 0x11, 0x0A, 0x04},  // v
    {0x00, 0x00, 0x11, 0x11, 0x15, 0x15, 0x0A},  // w
    {0x00, 0x00, 0x11, 0x0A, 0x04, 0x0A, 0x11},  // x
    {0x00, 0x00, 0x11, 0x11, 0x0F, 0x01, 0x0E},  // y
    {0x00, 0x00, 0x1F, 0x02, 0x04, 0x08, 0x1F},  // z
    {0x02, 0x04, 0x04, 0x08, 0x04, 0x04, 0x02},  // {
    {0x04, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04},  // |
    {0x08, 0x04, 0x04, 0x02, 0x04, 0x04, 0x08},  // }
    {0x00, 0x00, 0x08, 0x15, 0x02, 0x00, 0x00},  // ~
};

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<std::size_t>(w) * h * 3) {
    for (std::size_t i = 0; i < px_.size(); i += 3) {
      px_[i] = kBackground.r;
      px_[i + 1] = kBackground.g;
      px_[i + 2] = kBackground.b;
    }
  }

  int width() const { return w_; }
  int height() const { return h_; }
  const std::vector<std::uint8_t>& pixels() const { return px_; }

  void blend(int x, int y, Rgb c, double a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    std::uint8_t* p = &px_[(static_cast<std::size_t>(y) * w_ + x) * 3];
    p[0] = mix(p[0], c.r, a);
    p[1] = mix(p[1], c.g, a);
    p[2] = mix(p[2], c.b, a);
  }

  // Blends the half-open box [x0, x1) x [y0, y1), clipped to the canvas.
  void fill(int x0, int y0, int x1, int y1, Rgb c, double a) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, w_);
    y1 = std::min(y1, h_);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) blend(x, y, c, a);
  }

  // The border of the inclusive box [x0, x1] x [y0, y1], `t` pixels thick.
  void outline(int x0, int y0, int x1, int y1, int t, Rgb c, bool dashed) {
    const int dash = 4 * t;
    for (int i = 0; i < t; ++i) {
      hline(x0, x1, y0 + i, c, dashed ? dash : 0);
      hline(x0, x1, y1 - i, c, dashed ? dash : 0);
      vline(x0 + i, y0, y1, c, dashed ? dash : 0);
      vline(x1 - i, y0, y1, c, dashed ? dash : 0);
    }
  }

  // One line of text at (x, y), top-left, each font pixel `s` canvas pixels wide.
  void text(int x, int y, std::string_view line, Rgb c, int s) {
    for (unsigned char ch : line) {
      const int g = (ch >= 32 && ch <= 126) ? ch - 32 : '?' - 32;
      for (int row = 0; row < kGlyphH; ++row)
        for (int col = 0; col < kGlyphW; ++col)
          if (kFont[g][row] & (0x10 >> col)) fill(x + col * s, y + row * s, x + (col + 1) * s, y + (row + 1) * s, c, 1);
      x += kCellW * s;
      if (x >= w_) return;
    }
  }

 private:
  static std::uint8_t mix(std::uint8_t under, std::uint8_t over, double a) {
    return static_cast<std::uint8_t>(std::lround(under + (over - under) * a));
  }
  // Dash phase comes from the coordinate, so clipping never shifts the pattern.
  static bool on(int i, int dash) { return dash == 0 || (i / dash) % 2 == 0; }
  void hline(int x0, int x1, int y, Rgb c, int dash) {
    if (y < 0 || y >= h_) return;
    for (int x = std::max(x0, 0); x <= std::min(x1, w_ - 1); ++x)
      if (on(x - x0, dash)) blend(x, y, c, 1);
  }
  void vline(int x, int y0, int y1, Rgb c, int dash) {
    if (x < 0 || x >= w_) return;
    for (int y = std::max(y0, 0); y <= std::min(y1, h_ - 1); ++y)
      if (on(y - y0, dash)) blend(x, y, c, 1);
  }

  int w_, h_;
  std::vector<std::uint8_t> px_;
};

// Far off-canvas coordinates are pinned so the conversion to int stays defined.
int to_px(double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); }

std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

// Very dark colours are lifted for the outline so it still shows on the dark background.
Rgb outline_colour(Rgb c) {
  if (c.r * 3 + c.g * 6 + c.b < 700) return {static_cast<std::uint8_t>((c.r + 140) / 2), static_cast<std::uint8_t>((c.g + 140) / 2),
                                             static_cast<std::uint8_t>((c.b + 140) / 2)};
  return c;
}

// Splits text into printable ASCII lines: one '?' per non-ASCII character, tabs as spaces,
// lines wrapped at `wrap` characters.
std::vector<std::string> text_lines(std::string_view text, std::size_t wrap) {
  std::vector<std::string> lines(1);
  for (unsigned char ch : text) {
    if (ch == '\n') {
      lines.emplace_back();
      continue;
    }
    if (ch >= 0x80 && ch < 0xC0) continue;  // UTF-8 continuation byte
    const char out = (ch == '\t') ? ' ' : (ch >= 32 && ch <= 126) ? static_cast<char>(ch) : '?';
    if (lines.back().size() >= wrap) lines.emplace_back();
    lines.back() += out;
  }
  if (lines.size() > kMaxTextLines) {
    lines.resize(kMaxTextLines);
    std::string& last = lines.back();
    last.resize(std::min(last.size(), wrap > 3 ? wrap - 3 : 0));
    last += "...";
  }
  return lines;
}

struct Label {
  int x, y;
  std::size_t wrap;
  const Object* object;
};

std::string error_text(int err) { return std::generic_category().message(err); }

// Writes the picture to a new file beside the target and renames it over the target once it is
// whole, so a failed write (a full disk) leaves what stood there. Answers "" or the reason.
std::string write_png(const std::string& file, const Canvas& canvas) {
  struct stat st {};
  const bool existed = ::lstat(file.c_str(), &st) == 0;
  // A device, a pipe, a folder or a link there is never written through or replaced.
  if (existed && !S_ISREG(st.st_mode)) return "it exists and is not a regular file";
  mode_t mode = existed ? (st.st_mode & 07777) : 0;
  if (!existed) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  std::string tmp = file + ".tmp-XXXXXX";
  const int fd = ::mkostemp(tmp.data(), O_CLOEXEC);
  if (fd < 0) return "cannot create a temporary file beside it: " + error_text(errno);
  FILE* out = ::fdopen(fd, "wb");
  if (!out) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return error_text(err);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.width());
  image.height = static_cast<png_uint_32>(canvas.height());
  image.format = PNG_FORMAT_RGB;
  // Never longjmps into our frames.
  errno = 0;
  bool ok = png_image_write_to_stdio(&image, out, 0, canvas.pixels().data(), 0, nullptr) != 0;
  png_image_free(&image);
  int err = errno;
  ok = ok && std::fflush(out) == 0 && ::fchmod(fd, mode) == 0;
  if (!ok && err == 0) err = errno;
  const bool closed = std::fclose(out) == 0;
  if (ok && (!closed || std::rename(tmp.c_str(), file.c_str()) != 0)) {  // errno is that of the call that failed
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return err != 0 ? error_text(err) : std::string("the picture could not be written");
  }
  return "";
}

}  // namespace

bool render_png(const Scene& scene, const std::string& file, int width, int height, std::string* error,
                const Strings* strings) {
  auto fail = [error](std::string why) {
    if (error) *error = std::move(why);
    return false;
  };
  if (file.empty()) return fail("no file name");
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
    return fail("the size " + std::to_string(width) + " x " + std::to_string(height) + " is outside 1..8192");

  Canvas canvas(width, height);
  const double sx = width / kFieldW, sy = height / kFieldH;
  const int s = std::max(1, static_cast<int>(std::lround(std::min(sx, sy))));  // line and font scale

  std::vector<double> alpha;  // effective alpha per depth of the current branch
  std::vector<Label> labels;
  scene.for_each_drawn([&](ObjectId id, int depth) {
    const Object* o = scene.get(id);
    alpha.resize(static_cast<std::size_t>(depth) + 1);
    const double own = std::clamp(o ? o->num[static_cast<int>(Prop::Alpha)] : 1.0, 0.0, 1.0);
    alpha[depth] = (depth > 0 ? alpha[depth - 1] : 1.0) * (std::isnan(own) ? 1.0 : own);
    if (!o || !scene.shown(id)) return;

    const Rect b = scene.field_bounds(id);
    if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.w) || !std::isfinite(b.h)) return;
    const bool area = b.w > 0 || b.h > 0;
    // The permanent layers are bare containers at the origin: nothing worth drawing.
    if (!area && (o->name == Scene::kRoot || o->name == Scene::kLevelLayer || o->name == Scene::kInterfaceLayer ||
                  o->name == Scene::kLoadingLayer))
      return;

    const Rgb colour{channel(o->num[static_cast<int>(Prop::R)]), channel(o->num[static_cast<int>(Prop::G)]),
                     channel(o->num[static_cast<int>(Prop::B)])};
    const Rgb line = outline_colour(colour);
    const int x0 = to_px(std::floor(b.x * sx)), y0 = to_px(std::floor(b.y * sy));
    if (area) {
      const int x1 = std::max(x0, to_px(std::ceil((b.x + b.w) * sx)) - 1);
      const int y1 = std::max(y0, to_px(std::ceil((b.y + b.h) * sy)) - 1);
      const bool invisible = alpha[depth] <= 0.001;
      if (!invisible) canvas.fill(x0 + s, y0 + s, x1 - s + 1, y1 - s + 1, colour, kFillAlpha * alpha[depth]);
      canvas.outline(x0, y0, x1, y1, s, line, invisible);
      const int inner = (x1 - x0 - 4 * s) / (kCellW * s);
      labels.push_back({x0 + 2 * s, y0 + 2 * s, static_cast<std::size_t>(inner >= 12 ? inner : 32), o});
    } else {
      const int arm = 3 * s;
      canvas.fill(x0 - arm, y0 - s / 2, x0 + arm + 1, y0 - s / 2 + s, line, 1);
      canvas.fill(x0 - s / 2, y0 - arm, x0 - s / 2 + s, y0 + arm + 1, line, 1);
      labels.push_back({x0 + arm + 2 * s, y0 - arm, 32, o});
    }
  });

  for (const Label& l : labels) {
    std::vector<std::string> lines{text_lines(l.object->name, 128).front()};  // a name is one line, unwrapped
    if (!l.object->text.empty()) {
      const std::string shown = strings ? shown_text(*l.object, *strings) : l.object->text;
      for (std::string& t : text_lines(shown, l.wrap)) lines.push_back(std::move(t));
    }
    int y = l.y;
    for (std::size_t i = 0; i < lines.size(); ++i, y += kCellH * s) {
      const int w = static_cast<int>(lines[i].size()) * kCellW * s;
      canvas.fill(l.x - s, y - s, l.x + w, y + (kCellH - 1) * s, kBacking, kBackingAlpha);
      canvas.text(l.x, y, lines[i], i == 0 ? kNameColour : kTextColour, s);
    }
  }

  const std::string why = write_png(file, canvas);
  return why.empty() || fail(why);
}

}  // namespace engine
