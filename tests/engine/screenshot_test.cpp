/*
 * Builds small scenes, has engine::render_png draw them to a PNG in a scratch directory, reads the
 * file back through libpng and probes single pixels. Most tests go through the fixture: box()
 * places an object, render() writes and decodes, and the test compares a probe with the colour of
 * an empty spot in the same picture, so no colour is written down here. The failure tests call
 * render_png directly and check the answer and what is left on disk. The last test goes through a
 * whole engine and its developer screenshot, because there the text comes from the string table.
 */
#include "engine/screenshot.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <png.h>

#include <array>
#include <csignal>
#include <fstream>
#include <sstream>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/services.hpp"
#include "engine/scene.hpp"

namespace screenshot_test {
namespace {

namespace fs = std::filesystem;
using engine::Rect;

// A decoded picture: three bytes a pixel, rows from the top down with no padding between them.
struct Image {
  int w = 0, h = 0;
  std::vector<std::uint8_t> rgb;
  // The caller keeps x and y inside the picture; nothing is checked here. In a picture 4 wide,
  // pixel (2, 1) starts at byte (1 * 4 + 2) * 3 = 18.
  std::array<std::uint8_t, 3> at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

// Gives nullopt both for a file that does not open as a PNG and for one whose pixel data breaks
// off, so a value means the whole picture was decoded.
std::optional<Image> read_png(const fs::path& file) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, file.c_str())) return std::nullopt;
  // Must be set between the two read calls: the first fills in the file's own format, and
  // PNG_IMAGE_SIZE and the second follow the one set here.
  img.format = PNG_FORMAT_RGB;
  Image out{static_cast<int>(img.width), static_cast<int>(img.height), {}};
  out.rgb.resize(PNG_IMAGE_SIZE(img));
  // A row stride of 0 asks for tightly packed rows, which is what Image::at counts on.
  if (!png_image_finish_read(&img, nullptr, out.rgb.data(), 0, nullptr)) {
    png_image_free(&img);
    return std::nullopt;
  }
  return out;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files; the removal below clears what an earlier process with the same id may have left.
    dir_ = fs::temp_directory_path() /
           ("screenshot_" + std::to_string(::getpid()) + "_" +
            std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A box with an input rectangle centred on (x, y).
  engine::ObjectId box(const std::string& name, double x, double y, double w, double h,
                       const std::string& parent = engine::Scene::kLevelLayer) {
    // The rectangle lies in the object's own frame and x, y count from the parent. Under the level
    // layer, (300, 400) with size 200 by 200 covers x 200 to 400 and y 300 to 500.
    const engine::ObjectId id = scene_.create(name, engine::Kind::Plain, parent);
    engine::Object* o = scene_.get(id);
    o->num[static_cast<int>(engine::Prop::X)] = x;
    o->num[static_cast<int>(engine::Prop::Y)] = y;
    o->input_rect = Rect{-w / 2, -h / 2, w, h};
    return id;
  }

  // Each call writes the same file, but the returned image is a copy in memory, so a test can hold
  // an earlier picture against a later one.
  Image render(int w = 1024, int h = 768) {
    const fs::path file = dir_ / "shot.png";
    EXPECT_TRUE(engine::render_png(scene_, file.string(), w, h));
    std::optional<Image> img = read_png(file);
    EXPECT_TRUE(img.has_value()) << "not a readable PNG";
    return img.value_or(Image{});
  }

  // Declared before the scene, which is constructed with it and so must also be destroyed first.
  engine::Log log_;
  engine::Scene scene_{log_};
  fs::path dir_;
};

TEST_F(ScreenshotTest, DrawsShownObjectsAndLeavesTheRestBackground) {
  box("door", 300, 400, 200, 200);
  scene_.get(box("crate", 800, 400, 100, 100))->visible = false;
  const engine::ObjectId hidden_group = box("group", 800, 150, 10, 10);
  scene_.get(hidden_group)->visible = false;
  // Lands at (800, 150) and covers y 100 to 200. The probe at (800, 180) is inside it but outside
  // the group's own box, which ends at y 155.
  box("in_hidden_group", 0, 0, 100, 100, "group");  // drawn only if the hidden parent is ignored

  const Image img = render();
  ASSERT_EQ(img.w, 1024);
  ASSERT_EQ(img.h, 768);
  const auto background = img.at(1000, 750);
  EXPECT_NE(img.at(300, 450), background) << "inside the shown box";
  EXPECT_NE(img.at(200, 450), background) << "on the shown box's left edge";
  EXPECT_EQ(img.at(800, 400), background) << "the hidden object is drawn";
  EXPECT_EQ(img.at(800, 180), background) << "a child of a hidden parent is drawn";
  EXPECT_EQ(log_.warnings(), 0);
}

TEST_F(ScreenshotTest, ScalesTheFieldToTheRequestedSize) {
  box("door", 700, 500, 100, 100);
  const Image img = render(512, 384);
  ASSERT_EQ(img.w, 512);
  ASSERT_EQ(img.h, 384);
  const auto background = img.at(10, 370);
  // The box covers x 650 to 750 and y 450 to 550 on the field, so 325 to 375 and 225 to 275 at
  // half size.
  EXPECT_NE(img.at(350, 260), background) << "the box at half scale";
  EXPECT_EQ(img.at(200, 200), background) << "nothing else on the picture";
}

TEST_F(ScreenshotTest, ZeroAlphaKeepsTheOutlineButDropsTheFill) {
  const engine::ObjectId ghost = box("ghost", 500, 400, 300, 300);
  scene_.get(ghost)->num[static_cast<int>(engine::Prop::Alpha)] = 0;
  const Image img = render();
  const auto background = img.at(1000, 750);
  EXPECT_EQ(img.at(500, 450), background) << "a click area at alpha 0 is filled";
  EXPECT_NE(img.at(350, 252), background) << "its outline is missing";  // start of a dash on the left edge

  // Alpha 0 on a parent makes the child invisible too.
  scene_.get(ghost)->num[static_cast<int>(engine::Prop::Alpha)] = 1;
  const engine::ObjectId parent = box("faded", 100, 100, 10, 10);
  scene_.get(parent)->num[static_cast<int>(engine::Prop::Alpha)] = 0;
  // Covers x 600 to 800 and y 500 to 700 once the parent's (100, 100) is added. The probe at (700,
  // 650) is clear of the ghost, which is opaque again but ends at (650, 550).
  box("child", 600, 500, 200, 200, "faded");
  const Image faded = render();
  EXPECT_EQ(faded.at(700, 650), faded.at(1000, 750)) << "a child of an alpha-0 parent is filled";
}

TEST_F(ScreenshotTest, RotatedObjectsShowTheirAxisAlignedBounds) {
  const engine::ObjectId bar = box("bar", 500, 400, 400, 20);
  // A quarter turn takes the bar from x 300 to 700, y 390 to 410 to x 490 to 510, y 200 to 600.
  // Each probe below lies in one of the two shapes and not in the other.
  scene_.get(bar)->num[static_cast<int>(engine::Prop::Angle)] = std::numbers::pi / 2;
  const Image img = render();
  const auto background = img.at(1000, 750);
  EXPECT_NE(img.at(500, 550), background) << "the bar turned upright";
  EXPECT_EQ(img.at(650, 400), background) << "the bar drawn unrotated";
}

TEST_F(ScreenshotTest, DrawsTextsAndTheFallbackAreas) {
  box("sign", 500, 300, 400, 200);
  const Image plain = render();
  // The text holds a two-byte UTF-8 letter and a line break, so drawing has to get past both.
  scene_.get(scene_.find("sign"))->text = "Welcome to the street \xc3\xa9\nsecond line";
  const Image with_text = render();
  // Both pictures show the same box, so a pixel that differs in this strip comes from the text.
  int changed = 0;  // pixels below the name line, where the text goes
  for (int y = 215; y < 240; ++y)
    for (int x = 302; x < 500; ++x) changed += plain.at(x, y) != with_text.at(x, y);
  EXPECT_GT(changed, 50) << "the text is not drawn";

  // Without an input rectangle: the crop rectangle, then the layout size, then a marker.
  const engine::ObjectId cropped = scene_.create("cropped", engine::Kind::Picture);
  scene_.get(cropped)->num[static_cast<int>(engine::Prop::X)] = 100;
  scene_.get(cropped)->num[static_cast<int>(engine::Prop::Y)] = 600;
  // Starts at the object's point instead of being centred on it: x 100 to 200, y 600 to 700, with
  // the probe at (150, 680) inside.
  scene_.get(cropped)->crop_rect = Rect{0, 0, 100, 100};
  const engine::ObjectId sized = scene_.create("sized", engine::Kind::Picture);
  scene_.get(sized)->num[static_cast<int>(engine::Prop::X)] = 400;
  scene_.get(sized)->num[static_cast<int>(engine::Prop::Y)] = 650;
  scene_.get(sized)->data["size"] = {{"w", 100}, {"h", 100}};
  const engine::ObjectId point = scene_.create("point");
  scene_.get(point)->num[static_cast<int>(engine::Prop::X)] = 900;
  scene_.get(point)->num[static_cast<int>(engine::Prop::Y)] = 100;
  const Image img = render();
  const auto background = img.at(1000, 750);
  EXPECT_NE(img.at(150, 680), background) << "crop rectangle";
  EXPECT_NE(img.at(400, 680), background) << "layout size";
  EXPECT_NE(img.at(900, 100), background) << "marker";
}

TEST_F(ScreenshotTest, AnswersFalseWhenItCannotWrite) {
  box("door", 300, 400, 200, 200);
  struct Case {
    const char* what;
    std::string file;
    int w, h;
  };
  // The huge case asks for 10,000,000,000 pixels, more than a 32-bit count holds; it too must end
  // in a plain false.
  const std::vector<Case> cases = {
      {"missing directory", (dir_ / "no" / "such" / "shot.png").string(), 1024, 768},
      {"a directory", dir_.string(), 1024, 768},
      {"empty name", "", 1024, 768},
      {"zero width", (dir_ / "zero.png").string(), 0, 768},
      {"negative height", (dir_ / "negative.png").string(), 1024, -5},
      {"huge", (dir_ / "huge.png").string(), 100000, 100000},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(engine::render_png(scene_, c.file, c.w, c.h)) << c.what;
    // The directory is there before the call and the empty name is no path, so neither can be
    // tested for a leftover file.
    if (c.file != dir_.string() && !c.file.empty()) {
      EXPECT_FALSE(fs::exists(c.file)) << c.what;
    }
  }
  EXPECT_TRUE(fs::is_directory(dir_));
}

// A file that cannot be opened reads as an empty string, so a vanished file shows up as a failed
// comparison.
std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A picture that cannot be written whole leaves what stood at its path: a file on a full disk
// keeps its old content, and a link or a pipe there is neither written through nor replaced.
TEST_F(ScreenshotTest, AFailedPictureLeavesWhatStoodAtItsPath) {
  box("door", 300, 400, 200, 200);
  const fs::path file = dir_ / "old.png";
  const fs::path linked = dir_ / "linked.txt";
  const fs::path link = dir_ / "link.png";
  const fs::path pipe = dir_ / "pipe.png";
  std::ofstream(file) << "the old picture";
  std::ofstream(linked) << "kept";
  fs::create_symlink(linked, link);
  // Nobody reads from this pipe, so a plain open for writing would block and hang the test; the
  // picture has to be refused before that.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  // The disk takes 64 bytes of the picture, then no more.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // The default action of SIGXFSZ ends the process. Ignored, it lets the write past the limit fail
  // with an error that render_png can report.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Lowers the soft limit and leaves the hard one, so the old value can be set again without
  // privileges.
  small.rlim_cur = 64;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string full_disk;
  // The limit holds for the whole process, test reports included, so the result is kept and
  // checked after the limit is lifted.
  const bool written = engine::render_png(scene_, file.string(), 1024, 768, &full_disk);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_FALSE(written);
  EXPECT_FALSE(full_disk.empty());
  EXPECT_EQ(contents(file), "the old picture");

  for (const fs::path& target : {link, pipe}) {
    SCOPED_TRACE(target.string());
    std::string why;
    EXPECT_FALSE(engine::render_png(scene_, target.string(), 1024, 768, &why));
    EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
  }
  // Looks at the link itself without following it; the next check covers the file it points to.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(contents(linked), "kept");
  EXPECT_TRUE(fs::is_fifo(pipe));
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();

  // A write that succeeds replaces the old file whole.
  ASSERT_TRUE(engine::render_png(scene_, file.string()));
  EXPECT_TRUE(read_png(file).has_value());
}


// The developer's screenshot labels a text object with what a player reads on it: a row template
// filled from its parameters, without its colour tags, is drawn as the same text written out.
TEST_F(ScreenshotTest, ATextIsLabelledWithWhatAPlayerReads) {
  // An engine of its own, since the strings and the developer screenshot belong to it; the fixture
  // lends just the directory.
  engine::Engine E;
  E.strings().set("str_row", "<color r='{0}' g='{1}' b='{2}'>{3} ({4})</color>");
  E.strings().set("tsk_lantern", "Lantern");
  auto& scene = E.scene();
  // Two texts without an area at the same x, their names of the same width: only the text differs.
  const auto place = [&](const char* name, double y, const std::string& text, const engine::Json& params) {
    engine::Object* o = scene.get(scene.create(name, engine::Kind::Text, engine::Scene::kLevelLayer));
    o->num[static_cast<int>(engine::Prop::X)] = 100;
    o->num[static_cast<int>(engine::Prop::Y)] = y;
    o->text = text;
    o->text_params = params;
  };
  // Parameters 0 to 2 go into the colour tag, 3 names another string and 4 is the count: "Lantern
  // (3)", the text that the second object has written out.
  place("ta", 100, "str_row", engine::Json::array({1, 0.5, 0, "tsk_lantern", 3, ""}));
  place("tb", 400, "Lantern (3)", engine::Json());
  const fs::path file = dir_ / "shot.png";
  ASSERT_TRUE(E.dev().screenshot(file.string()));
  const std::optional<Image> img = read_png(file);
  ASSERT_TRUE(img.has_value());
  // The label's text line: the cross's arm (3) and a gap (2) right of the point, one 9-pixel
  // cell under the name's line, which starts an arm above the point.
  const auto background = img->at(1000, 750);
  // Two blank strips would match as well, so at least one pixel must differ from the background.
  // The text line takes rows 100 - 3 + 9 = 106 to 114, and its twin lies 300 lower.
  bool drawn = false;
  for (int y = 105; y < 115; ++y)
    for (int x = 104; x < 400; ++x) {
      ASSERT_EQ(img->at(x, y), img->at(x, y + 300)) << "at (" << x << ", " << y << ")";
      drawn = drawn || img->at(x, y) != background;
    }
  EXPECT_TRUE(drawn) << "no text line drawn";
}

}  // namespace
}  // namespace screenshot_test
