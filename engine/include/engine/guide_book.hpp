#pragma once
// The strategy guide's book: an XML file per language read into contents, chapters and pages.
//
// Format:
//   <guide>
//     <toc header="Contents">                 the contents page's title
//       <entry>The town gates</entry>         contents texts, in order
//     </toc>
//     <chapter header="The town gates">       matched against the contents texts
//       <page>
//         <line>First bullet</line>           the page's lines, joined by "&nl&"
//         <image src="gates_1.png"/>          screenshots: file names with their extension
//       </page>
//     </chapter>
//   </guide>
// Texts are taken as they stand (trimmed of surrounding white space). Unknown elements are
// skipped with a warning; a file that does not parse, or whose root is not <guide> with one
// <toc>, is refused.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct GuideBook {
  struct Page {
    std::string text;  // lines separated by kLineBreak
    std::vector<std::string> images;
  };
  struct Chapter {
    std::string header;
    std::vector<Page> pages;
  };
  static constexpr std::string_view kLineBreak = "&nl&";

  std::string toc_header;
  std::vector<std::string> toc;
  std::vector<Chapter> chapters;
};

// Parses a book from its text; none when it is refused (the reason in `why`). Skipped parts
// are listed in `skipped`, one line each.
std::optional<GuideBook> parse_guide_book(std::string_view xml, std::string* why = nullptr,
                                          std::vector<std::string>* skipped = nullptr);

// Reads "<res>_<lang>.xml", else "<res>.xml" (paths relative to the asset roots). A missing
// language file is a debug line; a damaged file, or a missing default, is a warning. None when
// neither gives a book.
std::optional<GuideBook> read_guide_book(Engine& engine, const std::string& res, const std::string& lang);

}  // namespace engine
