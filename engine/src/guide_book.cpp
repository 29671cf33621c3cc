/*
 * Reads a guide book from XML into a table of contents and chapters of pages. read_guide_book
 * picks the asset, loads its text and hands it to parse_guide_book, which builds the book or
 * refuses with a reason. Unknown elements do not refuse a book: they are collected on the way and
 * logged as warnings once it is accepted.
 */
#include "engine/guide_book.hpp"

#include <pugixml.hpp>

#include <filesystem>

#include "engine/engine.hpp"
#include "engine/layout.hpp"
#include "whole_file.hpp"

namespace engine {

namespace {
namespace fs = std::filesystem;

// Text of white space alone gives an empty string; the early return keeps npos from reaching
// substr, which would throw.
std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

// Takes the node's first run of text only: "a<b/>c" gives "a".
std::string content(const pugi::xml_node& node) { return trimmed(node.text().get()); }

// Elements only: comments, processing instructions and white space between elements are ignored.
template <class Fn> void for_elements(const pugi::xml_node& parent, Fn fn) {
  for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling())
    if (n.type() == pugi::node_element) fn(n);
}

void skip(std::vector<std::string>* skipped, const std::string& where, const pugi::xml_node& n) {
  if (skipped) skipped->push_back("unknown element <" + std::string(n.name()) + "> in " + where);
}

GuideBook::Page read_page(const pugi::xml_node& node, const std::string& where, std::vector<std::string>* skipped) {
  GuideBook::Page page;
  bool first = true;
  for_elements(node, [&](const pugi::xml_node& n) {
    const std::string_view name = n.name();
    if (name == "line") {
      // The flag decides, not whether the text is empty: an empty first line still puts a break
      // before the second.
      if (!first) page.text += GuideBook::kLineBreak;
      page.text += content(n);
      first = false;
    } else if (name == "image") {
      page.images.push_back(trimmed(n.attribute("src").value()));
    } else {
      skip(skipped, where, n);
    }
  });
  return page;
}
}  // namespace

// Both out-pointers may be null. `why` is written only on refusal, while `skipped` may have gained
// entries even then, as the <toc> count is checked last.
std::optional<GuideBook> parse_guide_book(std::string_view xml, std::string* why, std::vector<std::string>* skipped) {
  auto refuse = [why](std::string reason) -> std::optional<GuideBook> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) return refuse(std::string(parsed.description()) + " at offset " + std::to_string(parsed.offset));
  const pugi::xml_node root = doc.document_element();
  // A null root has an empty name, so it is refused here too.
  if (std::string_view(root.name()) != "guide") return refuse("the root element is not <guide>");

  GuideBook book;
  int tocs = 0;
  for_elements(root, [&](const pugi::xml_node& n) {
    const std::string_view name = n.name();
    if (name == "toc") {
      // Further ones are counted but not read, so the refusal below can tell how many there are.
      if (++tocs > 1) return;
      book.toc_header = trimmed(n.attribute("header").value());
      for_elements(n, [&](const pugi::xml_node& e) {
        if (std::string_view(e.name()) == "entry") book.toc.push_back(content(e));
        else skip(skipped, "<toc>", e);
      });
    } else if (name == "chapter") {
      GuideBook::Chapter chapter;
      chapter.header = trimmed(n.attribute("header").value());
      const std::string where = "the chapter '" + chapter.header + "'";
      for_elements(n, [&](const pugi::xml_node& p) {
        if (std::string_view(p.name()) == "page") chapter.pages.push_back(read_page(p, where, skipped));
        else skip(skipped, where, p);
      });
      book.chapters.push_back(std::move(chapter));
    } else {
      skip(skipped, "<guide>", n);
    }
  });
  if (tocs == 0) return refuse("it has no <toc>");
  if (tocs > 1) return refuse("it has " + std::to_string(tocs) + " <toc> elements");
  return book;
}

// With res "guide" and lang "de" this tries "guide_de.xml", then "guide.xml". A language book that
// is refused, unreadable or damaged also falls back to the default one, after its warning.
std::optional<GuideBook> read_guide_book(Engine& engine, const std::string& res, const std::string& lang) {
  Log& log = engine.log();
  // Answers the book, or none; `required` makes a missing file a warning.
  auto read = [&](const std::string& asset, bool required) -> std::optional<GuideBook> {
    const std::string full = engine.layouts().resolve(asset);  // refused paths are warned there
    if (full.empty()) return std::nullopt;
    // With the error code, a failing file query counts as a missing file instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(full, ec)) {
      if (required) log.warning("guide book '" + asset + "' is missing");
      else log.debug("guide book: no '" + asset + "'; trying the default book");
      return std::nullopt;
    }
    std::string text;
    if (read_asset_file(full, text) != Read::Ok) {
      log.warning("guide book '" + asset + "' cannot be read");
      return std::nullopt;
    }
    std::string why;
    std::vector<std::string> skipped;
    auto book = parse_guide_book(text, &why, &skipped);
    if (!book) {
      log.warning("guide book '" + asset + "' is damaged: " + why);
      return std::nullopt;
    }
    // Each entry begins with "unknown element", which completes the sentence after "skipped an".
    for (const auto& s : skipped) log.warning("guide book '" + asset + "': skipped an " + s);
    return book;
  };
  if (res.empty()) {
    log.warning("guide book: no book named");
    return std::nullopt;
  }
  if (!lang.empty())
    if (auto book = read(res + "_" + lang + ".xml", false)) return book;
  // No other book is left to try, so a missing file is now a warning rather than a debug line.
  return read(res + ".xml", true);
}

}  // namespace engine
