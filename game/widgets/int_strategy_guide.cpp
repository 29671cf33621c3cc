/*
 * Runs an illustrated guide with a contents panel, a page panel and an empty panel, of which one
 * is shown at a time. Show reads the book when needed, draws the wanted page and fades the guide
 * in; the buttons and contents entries go through Go to ShowPage. A page change takes two steps,
 * first fading the old panel out, then drawing and fading in the new one, with OnStepEnd leading
 * from one to the next. last_page_type_ says which panel is up, and current_page_ is what the next
 * and previous buttons count from. The look binds the presses and runs the fades.
 */
#include "game/widgets/int_strategy_guide.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/guide_book.hpp"
#include "engine/services.hpp"
#include "game/core/common.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

namespace {
// Put after a page type to make a step's id. Going from the contents to a page runs
// "page_show_first", which fades the contents out, and then "page_show_last", which fades the page
// in.
constexpr const char* kShowFirst = "_show_first";
constexpr const char* kShowLast = "_show_last";

// Slot objects are numbered from 1, so callers with an index from 0 pass i + 1.
std::string slot_name(const char* prefix, std::size_t i) { return prefix + std::to_string(i); }
constexpr const char* kTocSlot = "obj_int_strategy_guide_toc_chapter_";
constexpr const char* kTocText = "txt_int_strategy_guide_toc_chapter_";
constexpr const char* kImageSlot = "obj_int_strategy_guide_page_image_";
constexpr const char* kImagePicture = "spr_int_strategy_guide_page_image_";

std::string type_of(int p) {
  if (p == IntStrategyGuide::kContents) return "toc";
  if (p == IntStrategyGuide::kEmptyPage) return "empty";
  return "page";
}

// Whatever cannot be read as a whole page number opens the contents instead of failing; the range
// is checked later, in Show.
int page_arg(engine::Engine& E, const engine::Args& a, const char* op) {
  const auto p = !a.empty() && a[0].is_number() ? engine::to_int(a[0]) : std::nullopt;
  if (!p) {
    E.log().debug(std::string("int_strategy_guide.") + op + ": " + (a.empty() ? std::string("no page") : a[0].dump()) +
                  " is not a page number; the contents open");
    return IntStrategyGuide::kContents;
  }
  return *p;
}

bool phone(engine::Engine& E) {
  const std::string p = E.display().platform();
  return p == "ios" || p == "android";
}
}  // namespace

// --- the guide ----------------------------------------------------------------------------------

IntStrategyGuide::IntStrategyGuide(Runtime& rt) : Widget(kObject, rt) {
  expose("Show", [this](const engine::Args& a) {
    Show(page_arg(eng(), a, "Show"));
    return engine::Json();
  });
  expose("Hide", &IntStrategyGuide::Hide);
  expose("isActive", [this](const engine::Args&) { return engine::Json(isActive()); });
  expose("ButtonCloseMouseDown", &IntStrategyGuide::ButtonCloseMouseDown);
  expose("ButtonTOCMouseDown", &IntStrategyGuide::ButtonTOCMouseDown);
  expose("ButtonNextMouseDown", &IntStrategyGuide::ButtonNextMouseDown);
  expose("ButtonPrevMouseDown", &IntStrategyGuide::ButtonPrevMouseDown);
  expose("ImageShow", &IntStrategyGuide::ImageShow);
  expose("ImageHide", &IntStrategyGuide::ImageHide);
}

// Drops the state of an earlier start, the book included. The root is then kept out of the scene
// until Show attaches it at the z remembered here.
void IntStrategyGuide::InitWidget(double z) {
  z_ = z;
  active_ = false;
  current_page_.reset();
  last_page_type_.clear();
  toc_header_.clear();
  toc_.clear();
  pages_.clear();
  page_images_ = {};
  auto& scene = eng().scene();
  if (!scene.exists(kObject)) scene.create(kObject, engine::Kind::Plain, "");
  LoadLook();
  scene.detach(kObject);
  scene.set_z(scene.find(kObject), z);
  // The callback holds the engine and looks the interface up when the message arrives, so it does
  // not depend on a module pointer taken now.
  engine::Engine* E = &eng();
  Subscribe(engine::msg::TextureUpdate, [E](const engine::Json&) {
    if (auto* ui = E->modules().get<Interface>(module_name::kInterface)) ui->WideScreenUpdate("strategy_guide");
    return engine::Json();
  });
}

// Turns an image name from the book into a picture path without its extension: "map.01.png"
// becomes folder + "map.01". Names with a slash, a backslash or a zero character give nothing, and
// neither do names whose stem is empty, "." or "..", such as ".png". The folder must already end
// in a slash.
std::optional<std::string> IntStrategyGuide::ImagePath(const std::string& folder, const std::string& src) {
  if (src.find_first_of("/\\") != std::string::npos || src.find('\0') != std::string::npos) return std::nullopt;
  const auto dot = src.rfind('.');
  const std::string stem = dot == std::string::npos ? src : src.substr(0, dot);
  if (stem.empty() || stem == "." || stem == "..") return std::nullopt;
  return folder + stem;
}

// Every line-break marker starts a new bulleted line: "a", marker, "b" becomes two lines, each led
// by kBullet. An empty text still gives one bullet.
std::string IntStrategyGuide::BulletText(const std::string& text) {
  const std::string_view marker = engine::GuideBook::kLineBreak;
  std::string out = kBullet;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(marker, from)) != std::string::npos; from = at + marker.size())
    out.append(text, from, at - from).append("\n").append(kBullet);
  out.append(text, from, std::string::npos);
  return out;
}

void IntStrategyGuide::ReadBook() {
  auto& E = eng();
  // The root's picture property names the book; if it is not a string, the name passed on is
  // empty.
  const engine::Json res_prop = E.scene().get_prop(kObject, "picture");
  const std::string res = res_prop.is_string() ? res_prop.get<std::string>() : "";
  // English unless the port offers ios_lang and answers with a string.
  std::string lang = "en";
  if (E.modules().has_op(module_name::kPort, "ios_lang"))
    if (const auto l = E.modules().call(module_name::kPort, "ios_lang"); l && l->is_string()) lang = l->get<std::string>();

  // Cleared before reading, so a failed read leaves an empty guide and not the previous book.
  toc_header_.clear();
  toc_.clear();
  pages_.clear();
  const auto book = engine::read_guide_book(E, res, lang);
  if (!book) {
    E.log().warning("int_strategy_guide: no book could be read from '" + res + "'; the guide is empty");
    return;
  }
  // The pictures lie in "screens/" beside the book: "a/b/book" gives "a/b/screens/", and a name
  // without a slash gives "screens/".
  const auto slash = res.rfind('/');
  const std::string folder = (slash == std::string::npos ? std::string() : res.substr(0, slash + 1)) + "screens/";

  toc_header_ = book->toc_header;
  for (const std::string& text : book->toc) toc_.push_back({text, 0});
  for (const auto& chapter : book->chapters) {
    const auto entry = std::find_if(toc_.begin(), toc_.end(), [&](const TocEntry& e) { return e.text == chapter.header; });
    // The chapter's pages are not added yet, so the count plus one is the number of its first
    // page. If the first chapter has 3 pages, the second one's entry gets 4. The header must equal
    // the entry's text exactly; entries without a matching chapter keep 0.
    if (entry != toc_.end()) entry->page = page_count() + 1;
    for (const auto& page : chapter.pages) {
      Page p{page.text, chapter.header, {}};
      for (const std::string& src : page.images) {
        // This limit also keeps the image count within the look's layout table, which DrawPage
        // indexes by it.
        if (p.images.size() == kImageSlots) {
          E.log().warning("int_strategy_guide: page " + std::to_string(page_count() + 1) + " has more than " +
                          std::to_string(kImageSlots) + " images; the rest are left out");
          break;
        }
        // A refused image leaves no gap: the images after it move up one slot, and the layout is
        // chosen by the number accepted.
        if (auto path = ImagePath(folder, src)) p.images.push_back(std::move(*path));
        else
          E.log().warning("int_strategy_guide: refused the image '" + src + "' of page " +
                          std::to_string(page_count() + 1) + ": only a file name in " + folder + " is taken");
      }
      pages_.push_back(std::move(p));
    }
  }
}

// Opens the guide at a page, or at the contents when the number is outside the book. The book has
// to be read before that range check, because the page count comes from it.
void IntStrategyGuide::Show(int page) {
  auto& E = eng();
  auto& scene = E.scene();
  active_ = true;
  // The panels are hidden as well as transparent: hit tests do not look at the alpha.
  for (const char* panel : {kToc, kPage, kEmpty})
    scene.set_many({{panel, {{"alpha", 0}, {"active", false}, {"visible", false}, {"input", false}}}});
  AttachRoot(z_);
  // With no last type, ShowPage draws straight away instead of first fading out a panel from the
  // previous opening.
  last_page_type_.clear();
  if (!book_read()) ReadBook();
  if (page < kContents || page > page_count()) {
    E.log().debug("int_strategy_guide: page " + std::to_string(page) + " is not in the book of " +
                  std::to_string(page_count()) + " pages; the contents open");
    page = kContents;
  }
  current_page_ = page;
  ShowPage(page);
  scene.set_many({{kObject, {{"active", true}, {"visible", true}, {"input", true}}}});
  // The look takes no input while it fades in; OnStepEnd turns it on when the show step ends.
  if (scene.exists(look_name())) scene.set_prop(look_name(), "input", false);
  StartStep(kShowStep, engine::Json::object(), "ShowAnim");
}

// active_ and the look's input go off at once, while the root stays in the scene until the hide
// step ends. The pages already read are kept.
void IntStrategyGuide::Hide() {
  if (!active_) {
    eng().log().debug("int_strategy_guide: Hide ignored; the guide is not open");
    return;
  }
  active_ = false;
  if (eng().scene().exists(look_name())) eng().scene().set_prop(look_name(), "input", false);
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

std::string IntStrategyGuide::PanelOf(const std::string& type) {
  if (type == "toc") return kToc;
  if (type == "empty") return kEmpty;
  return kPage;
}

// Beyond the book nothing changes; below the contents the contents are meant. Otherwise the page
// is drawn directly if no panel is up, or after the old panel has faded out.
void IntStrategyGuide::ShowPage(int p) {
  if (p > page_count()) {
    eng().log().debug("int_strategy_guide: page " + std::to_string(p) + " is beyond the book of " +
                      std::to_string(page_count()) + " pages; nothing changes");
    return;
  }
  if (p < kContents) p = kContents;
  if (last_page_type_.empty()) {
    Draw(p);
    return;
  }
  const std::string old = PanelOf(last_page_type_);
  // The old panel stops taking presses before its fade, so an entry or image on it cannot be
  // pressed while it leaves.
  eng().scene().set_prop(old, "input", false);
  // The page and the old panel travel in the step's parameters, because the drawing happens later,
  // in OnStepEnd.
  StartStep(type_of(p) + kShowFirst, engine::Json{{"page", p}, {"panel", old}}, "PageHideAnim", {old});
}

void IntStrategyGuide::Draw(int p) {
  if (p == kContents) DrawToc();
  else if (p == kEmptyPage) DrawEmpty();
  else DrawPage(p);
  // The draw call above has just set last_page_type_ to the new type; read any earlier, it would
  // still name the old panel.
  const std::string panel = PanelOf(last_page_type_);
  StartStep(last_page_type_ + kShowLast, engine::Json{{"panel", panel}}, "PageShowAnim", {panel});
}

// Fills the contents slots that the layout has and shows. An entry whose slot is missing or not
// visible, or has no text object, is logged and skipped, and the others keep their numbers.
void IntStrategyGuide::DrawToc() {
  auto& E = eng();
  auto& scene = E.scene();
  scene.set_many({{kToc, {{"active", true}, {"visible", true}}}});
  last_page_type_ = "toc";
  SetTitleAndCount(toc_header_, kContents);
  auto* ui = module<Interface>(module_name::kInterface);
  engine::Engine* Ep = &E;
  for (std::size_t i = 0; i < toc_.size(); ++i) {
    const std::string slot = slot_name(kTocSlot, i + 1), text = slot_name(kTocText, i + 1);
    const engine::Json shown = scene.exists(slot) ? scene.get_prop(slot, "visible") : engine::Json(false);
    if (!shown.is_boolean() || !shown.get<bool>() || !scene.exists(text)) {
      E.log().debug("[ interface.ERROR ][ int_strategy_guide ] Object < " + slot + " > missing!");
      continue;
    }
    scene.set_prop(text, "text", toc_[i].text);
    scene.set_handler(slot, engine::on::Down, engine::Handler{"", [Ep, i](const engine::InputEvent&) {
                        auto* guide = Ep->modules().get<IntStrategyGuide>(kObject);
                        // The guide is looked up and the index checked at the press, since the
                        // contents list may have been replaced since this handler was set.
                        if (guide && i < guide->toc().size()) guide->Go(guide->toc()[i].page);
                      }});
    const engine::Point size = ui ? ui->TextDrawnSize(text) : engine::Point{};
    // The press area follows the drawn text, centred on the slot: a text of 200 x 30 gives x -100,
    // y -15, width 200, height 30.
    scene.set_prop(slot, "input_rect", engine::Json::array({-size.x / 2, -size.y / 2, size.x, size.y}));
  }
}

// Takes a page number from 1 to the page count; at() throws for anything else, so callers check
// the range first.
void IntStrategyGuide::DrawPage(int k) {
  auto& E = eng();
  auto& scene = E.scene();
  scene.set_many({{kPage, {{"active", true}, {"visible", true}}}});
  last_page_type_ = "page";
  const Page& page = pages_.at(static_cast<std::size_t>(k - 1));
  SetTitleAndCount(page.header, k);
  const std::size_t n = page.images.size();

  if (engine::Object* text = scene.at(kPageText, "guide page text")) {
    // The wrap width comes before the measuring below, because the drawn height depends on where
    // the lines break. A height of 300 then gives an offset of 150.
    text->data["wrap_w"] = kTextWidth;
    scene.set_prop(kPageText, "text", BulletText(page.text));
    // The text hangs from its anchor: drawn half its height lower.
    auto* ui = module<Interface>(module_name::kInterface);
    const double h = ui ? ui->TextDrawnSize(kPageText).y : 0;
    scene.at(kPageText, "guide page text")->data["offset_y"] = h / 2;
  }

  auto* impl = look<IntStrategyGuideImpl>();
  for (std::size_t i = 0; i < kImageSlots; ++i) {
    const std::string slot = slot_name(kImageSlot, i + 1), picture = slot_name(kImagePicture, i + 1);
    if (i < n) {
      page_images_[i] = page.images[i];
      engine::Json props{{"active", true}, {"visible", true}, {"input", true}};
      if (impl) {
        // The number of images picks the layout and the slot's index picks the point in it.
        // Without the look the slot stays where it is.
        const engine::Point at = impl->PAGE_CONTENT_DATA[n][i];
        props["x"] = at.x;
        props["y"] = at.y;
      }
      scene.set_many({{slot, props}});
      scene.set_prop(picture, "picture", page.images[i]);
    } else {
      // The emptied path is what makes ImageShow refuse this slot.
      page_images_[i].clear();
      scene.set_many({{slot, {{"active", false}, {"visible", false}, {"input", false}}}});
    }
  }
}

void IntStrategyGuide::DrawEmpty() {
  eng().scene().set_many({{kEmpty, {{"active", true}, {"visible", true}}}});
  last_page_type_ = "empty";
  SetTitleAndCount("", kEmptyPage);
}

// Also keeps the page in the saved state, with negative numbers stored as the contents. The count
// shown is one more than the page number, so page 3 reads "4"; negative numbers read "1".
void IntStrategyGuide::SetTitleAndCount(const std::string& title, int p) {
  engine::Json& vy = saved().root();
  if (vy.is_object()) vy[kSavedPage] = p < 0 ? kContents : p;
  else eng().log().debug("int_strategy_guide: no saved state to keep the page in");
  auto& scene = eng().scene();
  scene.set_prop(kTitle, "text", title);
  scene.set_prop(kCount, "text", std::to_string(p >= 0 ? p + 1 : 1));
}

void IntStrategyGuide::Go(int p) {
  // Set at the press and not at the end of the fade, so another press meanwhile counts on from the
  // page just chosen.
  current_page_ = p;
  ShowPage(p);
}

void IntStrategyGuide::ButtonTOCMouseDown() { Go(kContents); }

// Goes round through the contents: in a book of 5 pages, page 5 is followed by the contents and
// those by page 1. In an empty book it stays at the contents.
void IntStrategyGuide::ButtonNextMouseDown() {
  const int k = current_page_.value_or(kContents);
  const int next = k == kContents ? 1 : k == kEmptyPage ? kContents : k + 1;
  Go(next > page_count() ? kContents : next);
}

// The same round backwards: from the contents to the last page, if there is one, and from page 1
// to the contents.
void IntStrategyGuide::ButtonPrevMouseDown() {
  const int k = current_page_.value_or(kContents);
  if (k == kContents) Go(page_count() > 0 ? page_count() : kContents);
  else Go(k - 1 <= 0 ? kContents : k - 1);
}

// Slots count from 1 while page_images_ counts from 0, hence the range check before the index is
// used.
void IntStrategyGuide::ImageShow(int slot) {
  auto& E = eng();
  if (slot < 1 || slot > static_cast<int>(kImageSlots) || page_images_[slot - 1].empty()) {
    E.log().debug("int_strategy_guide: image slot " + std::to_string(slot) + " holds no picture");
    return;
  }
  auto* ui = module<Interface>(module_name::kInterface);
  if (!ui) return;
  // A copy, because the callback below may run after a page change has altered page_images_.
  const std::string picture = page_images_[slot - 1];
  const engine::Point from = E.scene().field_position(slot_name(kImageSlot, slot));
  engine::Engine* Ep = &E;
  ui->windows().WindowShow(IntStrategyGuideImpl::kPath, look_name(), kZoomWindow,
                           [Ep, picture] { Ep->scene().set_prop(kZoomPicture, "picture", picture); }, from,
                           engine::Point{512, 384});
}

void IntStrategyGuide::ImageHide() {
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->windows().WindowHide(kZoomWindow);
}

// Starts from the panel's present alpha, so a fade that was cut short continues without a jump.
// The duration is the full kPageChangeTime whatever the starting value.
void IntStrategyGuide::StdPageShowAnimation(const std::string& panel, std::function<void()> fn) {
  auto& scene = eng().scene();
  const double from = scene.exists(panel) ? scene.num(scene.find(panel), engine::Prop::Alpha) : 0;
  eng().anim().animate(panel, engine::Prop::Alpha, {{0, from}, {kPageChangeTime, 1, engine::kEaseOut}}, false,
                       std::move(fn));
}

// Mirrors the show fade, again from the present alpha; a missing panel counts as opaque.
void IntStrategyGuide::StdPageHideAnimation(const std::string& panel, std::function<void()> fn) {
  auto& scene = eng().scene();
  const double from = scene.exists(panel) ? scene.num(scene.find(panel), engine::Prop::Alpha) : 1;
  eng().anim().animate(panel, engine::Prop::Alpha, {{0, from}, {kPageChangeTime, 0, engine::kEaseIn}}, false,
                       std::move(fn));
}

// Carries out what has to wait for a fade: input on after the guide opens, the root out of the
// scene after it closes, and the two halves of a page change.
void IntStrategyGuide::OnStepEnd(const std::string& id, const engine::Json& params) {
  auto& E = eng();
  auto& scene = E.scene();
  const auto ends_with = [&](const char* suffix) {
    const std::string_view s = suffix;
    // An id that is nothing but the suffix does not match; a page type must stand before it.
    return id.size() > s.size() && id.compare(id.size() - s.size(), s.size(), s) == 0;
  };
  if (id == kShowStep) {
    if (scene.exists(look_name())) scene.set_prop(look_name(), "input", true);
  } else if (id == kHideStep) {
    scene.set_many({{kObject, {{"active", false}, {"visible", false}, {"input", false}}}});
    scene.detach(kObject);
    if (phone(E)) E.display().release_graphics(kObject);
  } else if (ends_with(kShowFirst)) {
    const std::string old = params.value("panel", std::string());
    // The old panel is put away before Draw. From one page to another both are the same panel, so
    // the other order would hide the page just drawn.
    if (!old.empty()) scene.set_many({{old, {{"active", false}, {"visible", false}}}});
    const int page = params.value("page", kContents);
    // The book may have changed meanwhile only by a new widget life, which ends the step.
    if (page <= page_count()) Draw(page);
  } else if (ends_with(kShowLast)) {
    const std::string panel = params.value("panel", std::string());
    // The new panel takes presses only now, when it is fully faded in.
    if (!panel.empty()) scene.set_prop(panel, "input", true);
  }
}

// --- the look -----------------------------------------------------------------------------------

IntStrategyGuideImpl::IntStrategyGuideImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ShowAnim", &IntStrategyGuideImpl::ShowAnim);
  expose("HideAnim", &IntStrategyGuideImpl::HideAnim);
  expose("PageShowAnim", &IntStrategyGuideImpl::PageShowAnim);
  expose("PageHideAnim", &IntStrategyGuideImpl::PageHideAnim);
}

IntStrategyGuide* IntStrategyGuideImpl::guide() { return module<IntStrategyGuide>(IntStrategyGuide::kObject); }

void IntStrategyGuideImpl::Init() {
  direction = 0;
  position = 0;
  // Row n holds the n points for a page with n images, so row 0 is empty. There must be a row for
  // every count up to kImageSlots.
  PAGE_CONTENT_DATA = {
      Layout{},
      Layout{{kCentre, kTop}},
      Layout{{kCentre, kTop}, {kCentre, kMiddle}},
      Layout{{kCentre, kTop}, {kCentre, kMiddle}, {kCentre, kBottom}},
      Layout{{kLeft, kTop}, {kRight, kTop}, {kLeft, kMiddle}, {kRight, kMiddle}},
      Layout{{kLeft, kTop}, {kRight, kTop}, {kLeft, kMiddle}, {kRight, kMiddle}, {kRight, kBottom}},
      Layout{{kLeft, kTop}, {kRight, kTop}, {kLeft, kMiddle}, {kRight, kMiddle}, {kLeft, kBottom}, {kRight, kBottom}},
  };

  auto& E = eng();
  auto& scene = E.scene();
  engine::Engine* Ep = &E;
  Runtime* rt = &rt_;
  // A missing object is logged and skipped, so the remaining bindings are still made.
  auto bind = [&](const std::string& object, const char* event, std::function<void()> fn) {
    if (!scene.exists(object)) {
      scene.log().missing_object("strategy guide", object);
      return;
    }
    scene.set_handler(object, event, engine::Handler{"", [fn](const engine::InputEvent&) { fn(); }});
  };
  // A button or image slot: its press, and the hover fade of its highlight.
  auto button = [&](const std::string& object, std::function<void(IntStrategyGuide&)> press, bool sound) {
    bind(object, engine::on::Down, [Ep, rt, press, sound] {
      if (auto* g = Ep->modules().get<IntStrategyGuide>(IntStrategyGuide::kObject)) press(*g);
      if (sound && rt->ctx) rt->ctx->cmn.PlayAudio("snd", kClickSound);
    });
    bind(object, engine::on::Enter, [Ep, object] {
      if (auto* ui = Ep->modules().get<Interface>(module_name::kInterface)) ui->buttons().ButtonMouseEnterAnim(object);
    });
    bind(object, engine::on::Leave, [Ep, object] {
      if (auto* ui = Ep->modules().get<Interface>(module_name::kInterface)) ui->buttons().ButtonMouseLeaveAnim(object);
    });
  };
  button(kClose, [](IntStrategyGuide& g) { g.ButtonCloseMouseDown(); }, true);
  button(kTocButton, [](IntStrategyGuide& g) { g.ButtonTOCMouseDown(); }, true);
  button(kNext, [](IntStrategyGuide& g) { g.ButtonNextMouseDown(); }, true);
  button(kPrev, [](IntStrategyGuide& g) { g.ButtonPrevMouseDown(); }, true);
  for (int i = 1; i <= static_cast<int>(IntStrategyGuide::kImageSlots); ++i)
    button(slot_name(kImageSlot, static_cast<std::size_t>(i)), [i](IntStrategyGuide& g) { g.ImageShow(i); }, false);
  // A press on the zoom window closes it; there is no separate button bound for that here.
  bind(IntStrategyGuide::kZoomWindow, engine::on::Down, [Ep] {
    if (auto* g = Ep->modules().get<IntStrategyGuide>(IntStrategyGuide::kObject)) g->ImageHide();
  });
  bind(IntStrategyGuide::kZoomWindow, engine::on::Enter, [Ep] { Ep->cursors().set(CURSOR_DOWN); });
  bind(IntStrategyGuide::kZoomWindow, engine::on::Leave, [Ep] { Ep->cursors().set(CURSOR_DEFAULT); });
  // The zoom window waits out of the scene until the window stack shows it.
  if (scene.exists(IntStrategyGuide::kZoomWindow)) scene.detach(IntStrategyGuide::kZoomWindow);
}

// Enters the guide in the interface's overlay list, then fades in the look object. The end of the
// fade ends the step, which is when the guide starts to take input.
void IntStrategyGuideImpl::ShowAnim(const std::string& id) {
  if (auto* ui = module<Interface>(module_name::kInterface)) {
    const auto& list = ui->overlays();
    // One entry per shown guide: opening it again while open adds none.
    if (std::find(list.begin(), list.end(), IntStrategyGuide::kObject) == list.end())
      ui->AddIntToList(IntStrategyGuide::kObject);
  }
  engine::Engine* Ep = &eng();
  const std::string w = behaviour_name();
  eng().anim().animate(kObject, engine::Prop::Alpha, {{0, 0}, {kFadeTime, 1}}, false,
                       [Ep, w, id] { EndWidgetStep(*Ep, w, id); });
}

void IntStrategyGuideImpl::HideAnim(const std::string& id) {
  // Leaves the overlay list as the fade starts, not when it ends.
  if (auto* ui = module<Interface>(module_name::kInterface)) ui->RemoveIntFromList(IntStrategyGuide::kObject);
  engine::Engine* Ep = &eng();
  const std::string w = behaviour_name();
  eng().anim().animate(kObject, engine::Prop::Alpha, {{0, 1}, {kFadeTime, 0}}, false,
                       [Ep, w, id] { EndWidgetStep(*Ep, w, id); });
}

// The fade itself belongs to the guide; the look adds the callback that ends the step, and so
// leads OnStepEnd to turn the panel's input on.
void IntStrategyGuideImpl::PageShowAnim(const std::string& id, const std::string& panel) {
  IntStrategyGuide* g = guide();
  if (!g) return;
  engine::Engine* Ep = &eng();
  const std::string w = behaviour_name();
  g->StdPageShowAnimation(panel, [Ep, w, id] { EndWidgetStep(*Ep, w, id); });
}

// The end of this fade lets OnStepEnd put the old panel away and draw the next page.
void IntStrategyGuideImpl::PageHideAnim(const std::string& id, const std::string& panel) {
  IntStrategyGuide* g = guide();
  if (!g) return;
  engine::Engine* Ep = &eng();
  const std::string w = behaviour_name();
  g->StdPageHideAnimation(panel, [Ep, w, id] { EndWidgetStep(*Ep, w, id); });
}

}  // namespace game
