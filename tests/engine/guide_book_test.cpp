// The guide book reader: contents, chapters, pages with their lines and images; refused and
// damaged books; the language file with its fallback to the default book.
#include "engine/guide_book.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace guide_book_test {
namespace {

namespace fs = std::filesystem;
using engine::GuideBook;

// Both the exact-result test and the random-bytes test parse this text, so an edit changes the
// expectations of the first and the inputs of the second. Its edge cases are padded header and
// entry text, an XML comment, an escaped ampersand, an empty line and a page with no content.
constexpr const char* kBook = R"(<?xml version="1.0" encoding="utf-8"?>
<guide>
  <!-- a comment between elements -->
  <toc header=" Contents ">
    <entry>The gates</entry>
    <entry> The yard </entry>
  </toc>
  <chapter header="The gates">
    <page>
      <line>Take the key</line>
      <line></line>
      <line>Open &amp; go</line>
      <image src="gates.1.png"/>
      <image src="gates_2.png"/>
    </page>
    <page/>
  </chapter>
  <chapter header="The yard">
    <page><image src="yard.png"/></page>
  </chapter>
</guide>)";

TEST(GuideBookParse, ReadsContentsChaptersPagesLinesAndImages) {
  std::vector<std::string> skipped;
  const auto book = engine::parse_guide_book(kBook, nullptr, &skipped);
  ASSERT_TRUE(book);
  EXPECT_TRUE(skipped.empty());
  // The source has blanks around this header and around the second entry, so these two equalities
  // also hold the parser to trimming.
  EXPECT_EQ(book->toc_header, "Contents");
  EXPECT_EQ(book->toc, (std::vector<std::string>{"The gates", "The yard"}));
  ASSERT_EQ(book->chapters.size(), 2u);
  const auto& gates = book->chapters[0];
  EXPECT_EQ(gates.header, "The gates");
  ASSERT_EQ(gates.pages.size(), 2u);
  // An empty line keeps its place between the markers.
  EXPECT_EQ(gates.pages[0].text, "Take the key&nl&&nl&Open & go");
  // Images stay out of the page text and keep their document order.
  EXPECT_EQ(gates.pages[0].images, (std::vector<std::string>{"gates.1.png", "gates_2.png"}));
  // A self-closing page still takes its place in the chapter, so page indexes match the source.
  EXPECT_EQ(gates.pages[1].text, "");
  EXPECT_TRUE(gates.pages[1].images.empty());
  EXPECT_EQ(book->chapters[1].pages.at(0).images, (std::vector<std::string>{"yard.png"}));
}

TEST(GuideBookParse, RefusesWhatIsNotABook) {
  struct Case {
    const char* what;
    const char* xml;
    const char* why;
  };
  const Case cases[] = {
      {"empty", "", "No document element"},
      {"unclosed", "<guide><toc>", "Start-end tags mismatch"},
      {"another root", "<book><toc/></book>", "not <guide>"},
      {"no contents", "<guide><chapter header='a'/></guide>", "no <toc>"},
      {"two contents", "<guide><toc/><toc/></guide>", "2 <toc>"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(engine::parse_guide_book(c.xml, &why)) << c.what;
    // Only a fragment has to match, but a refusal must fill in the reason: two empty toc elements,
    // for example, have to yield a text containing "2 <toc>".
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
}

TEST(GuideBookParse, SkipsUnknownElementsAndKeepsTheRest) {
  std::vector<std::string> skipped;
  const auto book = engine::parse_guide_book(
      "<guide><toc header='T'><entry>A</entry><note/></toc><extra/>"
      "<chapter header='A'><page><line>x</line><picture/></page><aside/></chapter></guide>",
      nullptr, &skipped);
  ASSERT_TRUE(book);
  EXPECT_EQ(book->toc, (std::vector<std::string>{"A"}));
  EXPECT_EQ(book->chapters.at(0).pages.at(0).text, "x");
  // The list follows document order. An unknown element inside a page is reported under its
  // chapter's header, just like one directly in the chapter.
  EXPECT_EQ(skipped, (std::vector<std::string>{"unknown element <note> in <toc>", "unknown element <extra> in <guide>",
                                               "unknown element <picture> in the chapter 'A'",
                                               "unknown element <aside> in the chapter 'A'"}));
}

TEST(GuideBookParse, ArbitraryBytesNeverCrash) {
  // The fixed seed gives the same 300 inputs on every run, so a crash can be reproduced.
  std::mt19937 rng(7);
  const std::string base = kBook;
  for (int i = 0; i < 300; ++i) {
    // The length is 0 to size - 1, so at least the last character is always cut off. An empty
    // string is possible, and the check in the inner loop then prevents a modulo by zero.
    std::string s = base.substr(0, rng() % base.size());
    for (int k = 0; k < 5 && !s.empty(); ++k) s[rng() % s.size()] = static_cast<char>(rng() % 256);
    (void)engine::parse_guide_book(s);
  }
}

// Books in a temporary asset root.
struct GuideBookFiles : ::testing::Test {
  GuideBookFiles() {
    // The random suffix keeps test runs that overlap from sharing a folder.
    root = fs::temp_directory_path() / ("guide_book_test_" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "assets/guide");
    engine::EngineOptions o;
    o.asset_root = root.string();
    o.data_dir = (root / "data").string();
    E = std::make_unique<engine::Engine>(o);
  }
  ~GuideBookFiles() override {
    // The engine goes before its folders do, so it never runs on a deleted asset root.
    E.reset();
    std::error_code ec;
    // With an error code, a failed removal is ignored; an exception leaving a destructor would end
    // the whole test program.
    fs::remove_all(root, ec);
  }
  void write(const std::string& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the next read. An existing file is replaced.
    std::ofstream(root / "assets/guide" / file) << text;
  }
  static std::string book_titled(const std::string& title) {
    // The title is inserted unescaped into a single-quoted attribute, so it must not contain an
    // apostrophe, an ampersand or a less-than sign.
    return "<guide><toc header='" + title + "'/></guide>";
  }
  std::optional<GuideBook> read(const std::string& lang) {
    // The path has no extension: for "de" the reader tries book_de.xml, then book.xml.
    return engine::read_guide_book(*E, "assets/guide/book", lang);
  }

  fs::path root;
  std::unique_ptr<engine::Engine> E;
};

TEST_F(GuideBookFiles, TheLanguageFileWinsAndTheDefaultBookStandsInForIt) {
  write("book.xml", book_titled("Default"));
  write("book_de.xml", book_titled("Inhalt"));
  write("book_fr.xml", "<guide><toc>");  // damaged

  struct Case {
    const char* lang;
    const char* title;
    int warnings;  // added by this read
  };
  const Case cases[] = {
      {"de", "Inhalt", 0},
      {"en", "Default", 0},  // no English file: a debug line, not a warning
      {"fr", "Default", 1},  // a damaged language file is warned about
      {"", "Default", 0},
  };
  for (const Case& c : cases) {
    // The cases share one engine and its log, so each compares the growth of the warning count,
    // not the total.
    const int before = E->log().warnings();
    const auto book = read(c.lang);
    ASSERT_TRUE(book) << c.lang;
    EXPECT_EQ(book->toc_header, c.title) << c.lang;
    EXPECT_EQ(E->log().warnings() - before, c.warnings) << c.lang;
  }
  EXPECT_TRUE(E->log().contains("guide book: no 'assets/guide/book_en.xml'; trying the default book"));
  EXPECT_TRUE(E->log().contains("guide book 'assets/guide/book_fr.xml' is damaged"));
}

TEST_F(GuideBookFiles, NoBookWithoutAReadableDefault) {
  EXPECT_FALSE(read("en"));
  EXPECT_TRUE(E->log().contains("WARNING: guide book 'assets/guide/book.xml' is missing"));

  write("book.xml", "<guide/>");
  EXPECT_FALSE(read("en"));
  EXPECT_TRUE(E->log().contains("guide book 'assets/guide/book.xml' is damaged: it has no <toc>"));

  // A folder under the book's name is not a book.
  fs::remove(root / "assets/guide/book.xml");
  // The regular file had to be removed first, as a folder cannot be created over it.
  fs::create_directories(root / "assets/guide/book.xml");
  EXPECT_FALSE(read("en"));

  // A book path that leaves the asset root is refused.
  EXPECT_FALSE(engine::read_guide_book(*E, "../outside/book", "en"));
  // The refusal names the language file, which is tried before the default one.
  EXPECT_TRUE(E->log().contains("refused the asset path '../outside/book_en.xml'"));
  EXPECT_FALSE(engine::read_guide_book(*E, "", "en"));
  EXPECT_TRUE(E->log().contains("guide book: no book named"));
}

TEST_F(GuideBookFiles, SkippedElementsAreWarnedWithTheFile) {
  write("book.xml", "<guide><toc/><index/></guide>");
  const auto book = read("en");
  ASSERT_TRUE(book);
  // No English file exists here, so the warning must name the default book that was actually read.
  EXPECT_TRUE(E->log().contains("WARNING: guide book 'assets/guide/book.xml': skipped an unknown element <index> in <guide>"));
}

}  // namespace
}  // namespace guide_book_test
