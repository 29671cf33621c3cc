// The strategy guide: the book read once per widget life in the player's language (or the
// default book), contents entries and their pages, paging with the counter and the saved page,
// the image layouts and the zoom window, opening and closing, and pictures that would leave the
// guide's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/services.hpp"
#include "game/widgets/int_strategy_guide.hpp"
#include "game/widgets/int_window.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/messages.hpp"
#include "harness/harness.hpp"

namespace strategy_guide_test {
namespace {

namespace fs = std::filesystem;
using engine::Json;
using game::IntStrategyGuide;
using G = IntStrategyGuide;

constexpr double kOpen = 0.7;   // the guide's fade, and a step
constexpr double kPaged = 0.5;  // a panel's fade out and in, and a step

// A book of its own: a temporary asset root searched before the project's assets.
struct BookRoot {
  // The random number in the name gives this book a folder of its own, so two test processes
  // running at once do not share or remove each other's files. The book is written under the
  // default name; guides in an English session reach it because no strategy_guide_en.xml is found
  // first, as the log line checked in the first test shows.
  explicit BookRoot(const std::string& xml) {
    dir = fs::temp_directory_path() / ("strategy_guide_test_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "assets/guide");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a harness can open it.
    std::ofstream(dir / "assets/guide/strategy_guide.xml") << xml;
  }
  ~BookRoot() {
    // The overload with an error code does not report a failed removal by throwing. A destructor
    // is noexcept by default, so an exception leaving it would end the whole test program.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path dir;
};

struct Guide : ::testing::Test {
  // On a second call the new harness is built before the assignment destroys the old one, so both
  // exist for a moment unless h was reset first, as the platform loop below does at the end of a
  // round.
  void boot(harness::HarnessOptions o = {}) { h = std::make_unique<harness::Harness>(std::move(o)); }
  void boot_with(const std::string& xml) {
    // The book has to be on disk before boot, and the harness gets its folder as a plain string,
    // so BookRoot must stay alive for as long as the harness may read from it.
    book = std::make_unique<BookRoot>(xml);
    harness::HarnessOptions o;
    o.extra_asset_roots = {book->dir.string()};
    boot(o);
  }
  engine::Engine& E() { return h->engine(); }
  engine::Scene& scene() { return E().scene(); }
  // This accessor and guide() dereference the lookup without a check, so they are valid after
  // boot() and while the module is registered. Tests that need to check for a missing module take
  // the pointer themselves.
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  G& guide() { return *E().modules().get<G>(G::kObject); }
  // Without a page the guide opens where the saved state says; with one it goes to that page, also
  // when it is open already. The advance lets the fade finish, so callers see the settled state
  // and can press buttons.
  void open(std::optional<int> page = std::nullopt) {
    ui().buttons().StrategyGuideShow(page);
    h->advance(kOpen);
  }
  // ASSERT_TRUE leaves this helper, not the calling test. After a refused press the time does not
  // advance and the test goes on, so its later checks may fail as well.
  void click(const std::string& button) {
    ASSERT_TRUE(h->click(button));
    h->advance(kPaged);
  }
  bool flag(const std::string& o, const char* p) { return scene().get_prop(o, p).get<bool>(); }
  std::string text(const std::string& o) { return scene().get_prop(o, "text").get<std::string>(); }
  // Tells one entry from two: a guide listed twice would stay in the overlays after a single
  // close.
  long listed() { return std::count(ui().overlays().begin(), ui().overlays().end(), G::kObject); }
  Json saved_page() { return h->get("/strategy_guide_page"); }
  // The panels on screen, by name.
  std::vector<std::string> panels() {
    // The names come in a fixed order, contents, page, empty page, so comparing with a list of one
    // name checks that this panel is visible and that the other two are not.
    std::vector<std::string> on;
    for (const char* p : {G::kToc, G::kPage, G::kEmpty})
      if (flag(p, "visible")) on.push_back(p);
    return on;
  }

  // Declared before h on purpose of lifetime: members are destroyed in reverse order, so the
  // harness goes first and the book's folder is removed after it.
  std::unique_ptr<BookRoot> book;
  std::unique_ptr<harness::Harness> h;
};

// --- the project's book ------------------------------------------------------------------------

TEST_F(Guide, ReadsTheDefaultBookOnceAndNumbersItsPages) {
  boot();
  open();
  ASSERT_TRUE(guide().book_read());
  EXPECT_EQ(guide().toc_header(), "Contents");
  // An assertion, since the indexes below would read past the end of a shorter list. The entries'
  // pages 1, 3 and 5 in a book of five mean chapters that begin at those pages, the last of them
  // one page long.
  ASSERT_EQ(guide().toc().size(), 3u);
  EXPECT_EQ(guide().toc()[0].page, 1);
  EXPECT_EQ(guide().toc()[1].page, 3);
  EXPECT_EQ(guide().toc()[2].page, 5);
  ASSERT_EQ(guide().page_count(), 5);
  // pages() is indexed from 0 while page numbers count from 1, so index 2 is page 3, the page the
  // second contents entry leads to.
  EXPECT_EQ(guide().pages()[2].header, "The courtyard");
  EXPECT_EQ(guide().pages()[0].images.at(0), "assets/guide/screens/gates_wall");
  EXPECT_EQ(text(G::kTitle), "Contents");
  EXPECT_TRUE(E().log().contains("guide book: no 'assets/guide/strategy_guide_en.xml'; trying the default book"));

  // Reopening reads nothing again and shows the page left.
  click("btn_int_strategy_guide_button_next");
  click(game::IntStrategyGuideImpl::kClose);
  h->advance(kOpen);
  // The count is taken after the close and before the reopening, so the loop below looks at the
  // lines of the second opening alone. The first opening did write a "guide book" line.
  const std::size_t written = E().log().written();
  open();
  EXPECT_EQ(guide().current_page(), 1);
  EXPECT_EQ(panels(), std::vector<std::string>{G::kPage});
  // Counts back from the end of the kept lines: with 40 written before and 46 now, the last 6 are
  // checked. Counting from the end stays right even if older lines are no longer kept.
  for (std::size_t i = E().log().lines().size() - (E().log().written() - written); i < E().log().lines().size(); ++i)
    EXPECT_EQ(E().log().lines()[i].find("guide book"), std::string::npos) << E().log().lines()[i];
}

TEST_F(Guide, APhoneReadsTheBookOfItsLanguage) {
  harness::HarnessOptions o;
  o.platform = "ios";
  boot(o);
  // The language must be set before the first opening, because the book is read then and kept for
  // later openings.
  E().phone().set_language("de");
  open();
  // The header is what tells the German book from the default one. Both have five pages, so the
  // page count alone would not show which was read.
  EXPECT_EQ(guide().toc_header(), "Inhalt");
  EXPECT_EQ(guide().page_count(), 5);
}

TEST_F(Guide, PagingShowsTheCounterAndKeepsThePageInTheSavedState) {
  boot();
  open();
  // The rows run in order and each starts from the page the row before it left, so a row cannot be
  // moved or dropped alone. The counter is the page plus one, with the contents, page -1, as "1":
  // page 5 gives "6".
  struct Case {
    const char* button;  // pressed before the check; null: the opening
    int page;
    const char* count;
  };
  const char* next = "btn_int_strategy_guide_button_next";
  const char* prev = "btn_int_strategy_guide_button_prev";
  const char* toc = "btn_int_strategy_guide_button_toc";
  const Case cases[] = {
      {nullptr, -1, "1"}, {next, 1, "2"}, {next, 2, "3"}, {prev, 1, "2"},
      {prev, -1, "1"},    // previous on the first page: the contents
      {prev, 5, "6"},     // previous on the contents: the last page
      {next, -1, "1"},    // next on the last page: the contents
      {next, 1, "2"},     {toc, -1, "1"},
  };
  for (const Case& c : cases) {
    if (c.button) click(c.button);
    const std::string at = c.button ? c.button : "opening";
    EXPECT_EQ(guide().current_page(), c.page) << at;
    EXPECT_EQ(saved_page(), c.page) << at;
    EXPECT_EQ(text(G::kCount), c.count) << at;
    EXPECT_EQ(panels(), std::vector<std::string>{c.page == -1 ? G::kToc : G::kPage}) << at;
    // The panel that is shown must also take presses again once its fade is over; a visible panel
    // with its input left off would look right but not react.
    EXPECT_TRUE(flag(c.page == -1 ? G::kToc : G::kPage, "input")) << at;
  }
  EXPECT_EQ(text(G::kTitle), "Contents");
}

TEST_F(Guide, ASavedPageOutsideTheBookOpensTheContents) {
  boot();
  // 6 is the first number past the five pages and 99 is far past them, -7 is negative without
  // being the -1 of the contents, and "3" would be a valid page if it were a number.
  for (const Json& stored : {Json(99), Json(6), Json(-7), Json("3")}) {
    h->vy_global()[G::kSavedPage] = stored;
    ui().buttons().StrategyGuideShow();
    h->advance(kOpen);
    EXPECT_EQ(panels(), std::vector<std::string>{G::kToc}) << stored.dump();
    // The unusable value is also replaced in the saved state, so it does not come back at the next
    // opening.
    EXPECT_EQ(saved_page(), -1) << stored.dump();
    EXPECT_EQ(text(G::kCount), "1") << stored.dump();
    // Closing ends the round, so that the next stored value is met by a real opening and not by a
    // guide already on screen.
    guide().Hide();
    h->advance(kOpen);
  }
  // A page of the book is kept.
  h->vy_global()[G::kSavedPage] = 5;
  open();
  EXPECT_EQ(panels(), std::vector<std::string>{G::kPage});
  EXPECT_EQ(text(G::kCount), "6");
}

TEST_F(Guide, TheGuideButtonsMessageOpensTheGuideOnTheLastPage) {
  boot();
  h->vy_global()[G::kSavedPage] = 3;
  // The message carries no page, so the guide has to take page 3 from the saved state set above.
  E().bus().send(game::msg::Event_ButtonGuide_Click);
  h->advance(kOpen);
  EXPECT_TRUE(guide().isActive());
  EXPECT_EQ(guide().current_page(), 3);
  EXPECT_EQ(text(G::kTitle), "The courtyard");
}

TEST_F(Guide, OpensAndClosesWithItsFadesAndReleasesGraphicsOnPhones) {
  for (const char* platform : {"pc", "android"}) {
    harness::HarnessOptions o;
    o.platform = platform;
    boot(o);
    // Taken after boot as a baseline: the checks below compare differences, so releases made
    // during start-up do not count.
    const int releases = E().display().graphics_releases();
    EXPECT_FALSE(scene().attached(G::kObject)) << platform;
    ui().buttons().StrategyGuideShow();
    EXPECT_TRUE(guide().isActive());
    EXPECT_TRUE(scene().attached(G::kObject));
    EXPECT_FALSE(flag(game::IntStrategyGuideImpl::kObject, "input"));
    EXPECT_EQ(listed(), 1);
    h->advance(kOpen);
    EXPECT_TRUE(flag(game::IntStrategyGuideImpl::kObject, "input"));
    // Opened again while open: still one entry, so one close takes it out.
    ui().buttons().StrategyGuideShow(2);
    h->advance(kOpen);
    EXPECT_EQ(listed(), 1);

    // A phone's first start has a window open over the guide: its close goes by the call.
    guide().ButtonCloseMouseDown();
    // The close works in two parts. The guide stops being active and leaves the overlay list at
    // once, while its scene object stays attached until the fade has run.
    EXPECT_FALSE(guide().isActive());
    EXPECT_EQ(listed(), 0);
    EXPECT_TRUE(scene().attached(G::kObject));  // until the fade ends
    h->advance(kOpen);
    EXPECT_FALSE(scene().attached(G::kObject)) << platform;
    EXPECT_EQ(E().display().graphics_releases() - releases, std::string(platform) == "pc" ? 0 : 1) << platform;

    // Closing a closed guide does nothing.
    guide().Hide();
    h->advance(kOpen);
    EXPECT_EQ(E().display().graphics_releases() - releases, std::string(platform) == "pc" ? 0 : 1) << platform;
    EXPECT_TRUE(E().log().contains("int_strategy_guide: Hide ignored; the guide is not open"));
    h.reset();
  }
}

TEST_F(Guide, APressDuringAFadeGoesOnFromThere) {
  boot();
  open();
  // Pressed through the harness and not through click(), which would advance half a second and let
  // the fade finish before the next press.
  ASSERT_TRUE(h->click("btn_int_strategy_guide_button_next"));
  h->advance(0.1);
  ASSERT_TRUE(h->click("btn_int_strategy_guide_button_next"));
  h->advance(0.3);  // the page panel fades in
  ASSERT_TRUE(h->click("btn_int_strategy_guide_button_next"));
  h->advance(kPaged);
  // Three presses from the contents lead to 1, 2 and 3: a press during a fade counts in full,
  // although the page before it was hardly seen.
  EXPECT_EQ(guide().current_page(), 3);
  EXPECT_EQ(saved_page(), 3);
  EXPECT_EQ(panels(), std::vector<std::string>{G::kPage});
  // A fade that was broken off must not leave the panel half transparent; the last one has to end
  // at full alpha from wherever it began.
  EXPECT_DOUBLE_EQ(scene().num(scene().find(G::kPage), engine::Prop::Alpha), 1);
  EXPECT_TRUE(flag(G::kPage, "input"));
}

TEST_F(Guide, TheZoomWindowShowsThePictureOfTheSlotAndClosesOnAPress) {
  boot();
  open(1);
  click("obj_int_strategy_guide_page_image_2");
  // Fetched as a pointer so that a missing window module fails the assertion below and is not
  // dereferenced.
  auto* stack = E().modules().get<game::IntWindow>(game::IntWindow::kObject);
  ASSERT_NE(stack, nullptr);
  // The zoom picture is a window on the common stack, and the press on it takes it off again while
  // the guide below stays open.
  EXPECT_EQ(stack->stack(), std::vector<std::string>{G::kZoomWindow});
  EXPECT_EQ(scene().get_prop(G::kZoomPicture, "picture"), "assets/guide/screens/gates_car");
  click(G::kZoomWindow);
  EXPECT_TRUE(stack->stack().empty());
  EXPECT_TRUE(guide().isActive());
}

TEST_F(Guide, TheTextureUpdateLastsAsLongAsTheWidget) {
  boot();
  // The subscription exists from boot, before the guide was ever opened, so the message sent next
  // reaches a widget that has shown nothing yet.
  EXPECT_EQ(E().bus().subscribers(engine::msg::TextureUpdate), 1u);
  E().bus().send(engine::msg::TextureUpdate);
  guide().Destroy();
  // A subscription left behind would let the bus call a widget that is already torn down.
  EXPECT_EQ(E().bus().subscribers(engine::msg::TextureUpdate), 0u);
}

// --- books of the tests ------------------------------------------------------------------------

std::string page_with(int images, const std::string& line = "x") {
  std::string s = "<page><line>" + line + "</line>";
  for (int i = 1; i <= images; ++i) s += "<image src='i" + std::to_string(i) + ".png'/>";
  return s + "</page>";
}

TEST_F(Guide, ImageSlotsStandWhereTheLayoutOfTheirCountPutsThem) {
  std::string xml = "<guide><toc header='T'/><chapter header='A'>";
  // Page n + 1 holds n images, from none on page 1 to seven on page 8, one more than there are
  // slots.
  for (int n = 0; n <= 7; ++n) xml += page_with(n);
  boot_with(xml + "</chapter></guide>");
  open();
  EXPECT_TRUE(E().log().contains("int_strategy_guide: page 8 has more than 6 images; the rest are left out"));

  using P = engine::Point;
  // Indexed by the number of images. Up to three stand in one column at x 205, from four on there
  // are two columns at 105 and 305, and rows are 140 apart. A fifth image stands alone on the
  // right. Seven images use the places of six.
  const std::vector<std::vector<P>> places = {
      {},
      {{205, -180}},
      {{205, -180}, {205, -40}},
      {{205, -180}, {205, -40}, {205, 100}},
      {{105, -180}, {305, -180}, {105, -40}, {305, -40}},
      {{105, -180}, {305, -180}, {105, -40}, {305, -40}, {305, 100}},
      {{105, -180}, {305, -180}, {105, -40}, {305, -40}, {105, 100}, {305, 100}},
      {{105, -180}, {305, -180}, {105, -40}, {305, -40}, {105, 100}, {305, 100}},
  };
  for (int n = 0; n <= 7; ++n) {
    open(n + 1);
    // The guide is open from the second round on, so open() only changes the page; the added time
    // makes sure the panel's fade out and in has ended.
    h->advance(kPaged);
    for (std::size_t i = 1; i <= G::kImageSlots; ++i) {
      const std::string slot = "obj_int_strategy_guide_page_image_" + std::to_string(i);
      const bool used = i <= places[n].size();
      EXPECT_EQ(flag(slot, "visible"), used) << n << " images, slot " << i;
      EXPECT_EQ(flag(slot, "input"), used) << n << " images, slot " << i;
      EXPECT_EQ(guide().page_images()[i - 1].empty(), !used) << n << " images, slot " << i;
      // Past the used slots places[n] has no entry, so the position checks must be skipped there.
      if (!used) continue;
      EXPECT_DOUBLE_EQ(scene().num(scene().find(slot), engine::Prop::X), places[n][i - 1].x) << n << "/" << i;
      EXPECT_DOUBLE_EQ(scene().num(scene().find(slot), engine::Prop::Y), places[n][i - 1].y) << n << "/" << i;
      EXPECT_EQ(scene().get_prop("spr_int_strategy_guide_page_image_" + std::to_string(i), "picture"),
                "assets/guide/screens/i" + std::to_string(i));
    }
  }
}

TEST_F(Guide, ContentsEntriesLeadToTheFirstPageOfTheirChapter) {
  // Chapter A has pages 1 and 2, Bare has none, C has page 3 and Last has none, which makes a book
  // of three pages. No chapter is called Gone, and no entry names C.
  boot_with(
      "<guide><toc header='Guide'><entry>A</entry><entry>A</entry><entry>Bare</entry><entry>Gone</entry>"
      "<entry>Last</entry></toc>"
      "<chapter header='A'>" + page_with(0) + page_with(0) + "</chapter>"
      "<chapter header='Bare'/>"
      "<chapter header='C'>" + page_with(0) + "</chapter>"
      "<chapter header='Last'/></guide>");
  open();
  struct Case {
    int entry;
    std::vector<std::string> panels;
    int page;
    const char* title;
  };
  const Case cases[] = {
      {1, {G::kPage}, 1, "A"},
      {2, {G::kEmpty}, 0, ""},  // the same text again: the empty page
      {3, {G::kPage}, 3, "C"},  // a chapter without pages: the next chapter's first page
      {4, {G::kEmpty}, 0, ""},  // no such chapter
  };
  for (const Case& c : cases) {
    // An entry can be pressed while the contents are shown, so each round goes back there first.
    // In the first round this changes nothing, as the book opened on the contents.
    click("btn_int_strategy_guide_button_toc");
    const std::string slot = "obj_int_strategy_guide_toc_chapter_" + std::to_string(c.entry);
    click(slot);
    EXPECT_EQ(panels(), c.panels) << c.entry;
    EXPECT_EQ(guide().current_page(), c.page) << c.entry;
    EXPECT_EQ(saved_page(), c.page) << c.entry;
    EXPECT_EQ(text(G::kTitle), c.title) << c.entry;
    // The empty page is page 0, yet the counter shows "1" for it, as for the contents, so the
    // plain rule of page plus one does not hold there.
    EXPECT_EQ(text(G::kCount), c.page == 0 ? "1" : std::to_string(c.page + 1)) << c.entry;
  }
  // From the empty page both directions lead to the contents.
  for (const char* b : {"btn_int_strategy_guide_button_next", "btn_int_strategy_guide_button_prev"}) {
    click("btn_int_strategy_guide_button_toc");
    click("obj_int_strategy_guide_toc_chapter_2");
    click(b);
    EXPECT_EQ(guide().current_page(), -1) << b;
  }
  // An empty chapter at the end: its entry shows nothing new and keeps the contents.
  click("btn_int_strategy_guide_button_toc");
  click("obj_int_strategy_guide_toc_chapter_5");
  // With three pages in the book, Last would have to begin at page 4, which does not exist.
  EXPECT_EQ(panels(), std::vector<std::string>{G::kToc});
  EXPECT_EQ(saved_page(), -1);

  // Only the drawn text of an entry takes the press: 1 character at font size 24.
  const Json rect = scene().get_prop("obj_int_strategy_guide_toc_chapter_1", "input_rect");
  EXPECT_DOUBLE_EQ(rect["x"].get<double>(), -6);
  // At size 24 one character is 12 wide and a line is 28.8 high, 1.2 times the size. The rectangle
  // is centred on the entry's anchor, hence -6 and -14.4, half of each.
  EXPECT_DOUBLE_EQ(rect["y"].get<double>(), -14.4);
  EXPECT_DOUBLE_EQ(rect["w"].get<double>(), 12);
  EXPECT_DOUBLE_EQ(rect["h"].get<double>(), 28.8);
}

TEST_F(Guide, EntriesBeyondTheSlotsAreLoggedAndSkipped) {
  std::string xml = "<guide><toc header='T'>";
  // Ten entries for nine slots. The book has no chapters at all, and the entries are still drawn.
  for (int i = 1; i <= 10; ++i) xml += "<entry>E" + std::to_string(i) + "</entry>";
  boot_with(xml + "</toc></guide>");
  open();
  EXPECT_EQ(text("txt_int_strategy_guide_toc_chapter_9"), "E9");
  EXPECT_TRUE(E().log().contains("[ interface.ERROR ][ int_strategy_guide ] Object < obj_int_strategy_guide_toc_chapter_10 > missing!"));
}

TEST_F(Guide, APageTextIsBulletsThatHangFromTheirAnchor) {
  boot_with("<guide><toc/><chapter header='A'>" + page_with(0, "one") +
            "<page><line/><line>two words</line></page></chapter></guide>");
  open(2);
  // An empty line keeps its bullet, so the text has as many bullets as the page has lines.
  EXPECT_EQ(text(G::kPageText), "- \n- two words");
  const engine::Object* o = scene().get(scene().find(G::kPageText));
  EXPECT_EQ(o->data["wrap_w"], 420);
  // Half the drawn height moves a text that is centred on its anchor down until its top edge is
  // there.
  EXPECT_DOUBLE_EQ(o->data["offset_y"].get<double>(), ui().TextDrawnSize(G::kPageText).y / 2);
  // Guards the check above, which would also hold if both the offset and the measured height were
  // zero.
  EXPECT_GT(o->data["offset_y"].get<double>(), 0);
}

TEST_F(Guide, ImagesThatWouldLeaveTheGuidesFolderAreRefused) {
  boot_with(
      "<guide><toc/><chapter header='A'><page>"
      "<image src='../../profiles/p.png'/><image src='sub/x.png'/><image src='/etc/passwd'/>"
      "<image src='a\\b.png'/><image src='...png'/><image src='.png'/><image src=''/>"
      "<image src='ok.final.png'/><image src='plain'/></page></chapter></guide>");
  open(1);
  // Nine sources leave two pictures. Without their extension '...png' would be '..' and '.png'
  // would be empty, so both are refused; 'ok.final.png' loses just its last part. The empty source
  // yields no picture either, and its log line is not checked.
  EXPECT_EQ(guide().pages().at(0).images,
            (std::vector<std::string>{"assets/guide/screens/ok.final", "assets/guide/screens/plain"}));
  for (const char* refused : {"../../profiles/p.png", "sub/x.png", "/etc/passwd", "a\\b.png", "...png", ".png"})
    EXPECT_TRUE(E().log().contains(std::string("int_strategy_guide: refused the image '") + refused + "'")) << refused;
}

TEST_F(Guide, ADamagedBookGivesAnEmptyGuide) {
  boot_with("<guide><toc>");
  open();
  EXPECT_TRUE(guide().isActive());
  // The damaged file is found before the project's book of the same name, and the guide does not
  // go on to that one, which would give five pages.
  EXPECT_EQ(guide().page_count(), 0);
  EXPECT_EQ(panels(), std::vector<std::string>{G::kToc});
  EXPECT_TRUE(E().log().contains("int_strategy_guide: no book could be read from 'assets/guide/strategy_guide'"));
  // With no pages, both paging buttons lead from the contents back to the contents.
  click("btn_int_strategy_guide_button_prev");
  click("btn_int_strategy_guide_button_next");
  EXPECT_EQ(guide().current_page(), -1);
}

TEST(GuideText, BulletsAndPicturePaths) {
  struct Bullet {
    const char* text;
    const char* shown;
  };
  // The text is cut at each "&nl&" and every piece gets a bullet, so two marks give three bullets
  // even where a piece is empty.
  for (const Bullet& b : std::vector<Bullet>{{"a", "- a"}, {"a&nl&b", "- a\n- b"}, {"&nl&a", "- \n- a"}, {"", "- "},
                                             {"a&nl&", "- a\n- "}, {"a&nl&&nl&b", "- a\n- \n- b"}})
    EXPECT_EQ(G::BulletText(b.text), b.shown) << b.text;
  EXPECT_EQ(G::ImagePath("f/", "a.b.c.png"), "f/a.b.c");
  EXPECT_EQ(G::ImagePath("f/", "noext"), "f/noext");
  EXPECT_EQ(G::ImagePath("f/", ".."), std::nullopt);
}

}  // namespace
}  // namespace strategy_guide_test
