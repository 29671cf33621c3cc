#pragma once
// The strategy guide `int_strategy_guide` and its look `int_strategy_guide_impl`: an illustrated
// walkthrough book read from an XML file of the player's language (else the default file) at
// the first opening of the widget's life. It opens on a page (-1 the contents, 0 the empty page
// of a contents entry whose chapter the book lacks, 1 to N the book's pages), pages with a 0.2 s
// fade out of the old panel and in of the new one, keeps the page shown in the saved
// `strategy_guide_page`, and zooms a page's screenshot in a modal window.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/value.hpp"
#include "game/widgets/widget_look.hpp"
#include "game/widgets/widget_protocol.hpp"

namespace game {

class IntStrategyGuide : public Widget {
 public:
  static constexpr const char* kPath = "assets/shared/interface/int_strategy_guide";
  static constexpr const char* kObject = "int_strategy_guide";
  static constexpr const char* kToc = "obj_int_strategy_guide_toc";
  static constexpr const char* kPage = "obj_int_strategy_guide_page";
  static constexpr const char* kEmpty = "obj_int_strategy_guide_empty";
  static constexpr const char* kTitle = "txt_int_strategy_guide_title";
  static constexpr const char* kCount = "txt_int_strategy_guide_count";
  static constexpr const char* kPageText = "txt_int_strategy_guide_page";
  static constexpr const char* kZoomWindow = "wnd_int_strategy_guide_image";
  static constexpr const char* kZoomPicture = "spr_int_strategy_guide_image";
  static constexpr const char* kSavedPage = "strategy_guide_page";
  static constexpr int kContents = -1;
  static constexpr int kEmptyPage = 0;
  static constexpr std::size_t kTocSlots = 9;
  static constexpr std::size_t kImageSlots = 6;
  static constexpr double kTextWidth = 420;
  static constexpr double kPageChangeTime = 0.2;  // PAGE_CHANGE_ANIM_TIME
  static constexpr const char* kBullet = "- ";

  struct TocEntry {
    std::string text;
    int page = 0;
  };
  struct Page {
    std::string text;
    std::string header;
    std::vector<std::string> images;  // picture paths
  };

  explicit IntStrategyGuide(Runtime& rt);
  // Loads the look, keeps the z for the opening, forgets the book and the panel on screen.
  // The root stays out of the scene until the guide opens.
  void InitWidget(double z) override;

  // Opens the guide on the page; a page outside the book opens the contents.
  void Show(int page);
  // Closes an open guide (nothing when it is closed or closing).
  void Hide();
  bool isActive() const { return active_; }

  void ButtonCloseMouseDown() { Hide(); }
  void ButtonTOCMouseDown();
  void ButtonNextMouseDown();
  void ButtonPrevMouseDown();
  // Opens the zoom window on the picture of image slot 1 to 6; closes it.
  void ImageShow(int slot);
  void ImageHide();
  // The page fades (ease-out to 1, ease-in to 0, from the panel's alpha) and then fn.
  void StdPageShowAnimation(const std::string& panel, std::function<void()> fn);
  void StdPageHideAnimation(const std::string& panel, std::function<void()> fn);

  // Shows page p: through a fade-out of the panel on screen when there is one; nothing for a
  // page beyond the book.
  void ShowPage(int p);

  // The book as built at the first opening.
  bool book_read() const { return current_page_.has_value(); }
  std::optional<int> current_page() const { return current_page_; }
  const std::string& last_page_type() const { return last_page_type_; }
  const std::string& toc_header() const { return toc_header_; }
  const std::vector<TocEntry>& toc() const { return toc_; }
  const std::vector<Page>& pages() const { return pages_; }
  const std::array<std::string, kImageSlots>& page_images() const { return page_images_; }
  int page_count() const { return static_cast<int>(pages_.size()); }

  // The picture of a book's image under the folder: the file name without its last extension.
  // None for a name that would leave the folder (separators, "." or "..", empty).
  static std::optional<std::string> ImagePath(const std::string& folder, const std::string& src);
  // The page's text as bullets: "- " before it and before every line after a marker.
  static std::string BulletText(const std::string& text);

 protected:
  void OnStepEnd(const std::string& id, const engine::Json& params) override;

 private:
  void ReadBook();
  void Draw(int p);
  void DrawToc();
  void DrawPage(int k);
  void DrawEmpty();
  void SetTitleAndCount(const std::string& title, int p);
  void Go(int p);
  static std::string PanelOf(const std::string& type);

  double z_ = 0;
  bool active_ = false;
  std::optional<int> current_page_;
  std::string last_page_type_;
  std::string toc_header_;
  std::vector<TocEntry> toc_;
  std::vector<Page> pages_;
  std::array<std::string, kImageSlots> page_images_;
};

class IntStrategyGuideImpl : public WidgetLook {
 public:
  static constexpr const char* kPath = "assets/interface/int_strategy_guide_impl";
  static constexpr const char* kObject = "int_strategy_guide_impl";
  static constexpr const char* kClose = "btn_int_strategy_guide_button_close";
  static constexpr const char* kTocButton = "btn_int_strategy_guide_button_toc";
  static constexpr const char* kNext = "btn_int_strategy_guide_button_next";
  static constexpr const char* kPrev = "btn_int_strategy_guide_button_prev";
  static constexpr const char* kClickSound = "assets/levels/common/audio/aud_menu_clk";
  static constexpr double kFadeTime = 0.6;
  // The image slots' places on the page panel by the page's number of images (row n, slot i).
  static constexpr double kLeft = 105, kCentre = 205, kRight = 305;
  static constexpr double kTop = -180, kMiddle = -40, kBottom = 100;
  using Layout = std::vector<engine::Point>;
  std::array<Layout, IntStrategyGuide::kImageSlots + 1> PAGE_CONTENT_DATA;

  explicit IntStrategyGuideImpl(Runtime& rt);
  // Direction 0; the page layouts; the buttons', image slots' and zoom window's handlers.
  void Init() override;
  // Alpha of the look 0 -> 1 (1 -> 0) in 0.6 s, linear; the show puts the guide on the
  // open-overlay list, the hide takes it off.
  void ShowAnim(const std::string& id);
  void HideAnim(const std::string& id);
  void PageShowAnim(const std::string& panel, const std::string& id);
  void PageHideAnim(const std::string& panel, const std::string& id);

 private:
  IntStrategyGuide* guide();
};

}  // namespace game
