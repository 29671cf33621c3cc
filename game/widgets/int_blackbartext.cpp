/*
 * Runs a text bar as two modules: a behaviour that keeps the current text and decides when the bar
 * takes input, and a look that places text and icon and animates alpha. The behaviour starts a
 * named step, the look's animation ends it, and OnStepEnd then acts on the step id. A replacement
 * text travels in the parameters of the hide step, so the old text has faded before the new one is
 * put on the object. Input goes off at each change of text and comes back when the show step ends.
 */
#include "game/widgets/int_blackbartext.hpp"

#include <cmath>

#include "engine/animation.hpp"
#include "engine/bus.hpp"
#include "engine/input.hpp"
#include "game/widgets/interface.hpp"
#include "game/core/module_names.hpp"

namespace game {

// --- behaviour ------------------------------------------------------------------------------------

IntBlackBarText::IntBlackBarText(Runtime& rt) : Widget(kObject, rt) {
  // A missing or non-string first argument becomes an empty text, which Show logs and ignores.
  expose("Show", [this](const engine::Args& a) {
    const std::string text = !a.empty() && a[0].is_string() ? a[0].get<std::string>() : "";
    Show(text, a.size() > 1 ? a[1] : engine::Json::object());
    return engine::Json();
  });
  expose("Hide", &IntBlackBarText::Hide);
  expose("MouseDown", &IntBlackBarText::MouseDown);
}

void IntBlackBarText::InitWidget(double z) {
  LoadLook();
  AttachRoot(z);
  shown_ = false;
  text_.clear();
  extended_ = engine::Json::object();
  SetInput(false);
  Subscribe(engine::msg::ScreenSizeChanged, [this](const engine::Json&) {
    if (auto* ui = module<Interface>(module_name::kInterface)) ui->WideScreenUpdate("blackbartext");
    return engine::Json();
  });
}

void IntBlackBarText::SetInput(bool on) {
  if (eng().scene().exists(kObject)) eng().scene().set_prop(kObject, "input", on);
}

void IntBlackBarText::Show(const std::string& text, const engine::Json& extended) {
  if (text.empty()) {
    eng().log().debug("int_blackbartext: Show without a text id is ignored");
    return;
  }
  // From here on the record is an object, which OnStepEnd requires before it brings in a
  // replacement.
  const engine::Json ext = extended.is_object() ? extended : engine::Json::object();
  text_ = text;
  extended_ = ext;
  SetInput(false);
  if (shown_) {
    // The shown text fades out first; the hide step's end brings this one in.
    StartStep(kHideStep, engine::Json{{"text", text}, {"extended", ext}}, "HideAnim");
    return;
  }
  shown_ = true;
  FadeIn(text, ext);
}

void IntBlackBarText::FadeIn(const std::string& text, const engine::Json& extended) {
  eng().scene().set_prop(kText, "text", text);
  // Called before the show step starts, so whatever it sets on the look is in place when ShowAnim
  // lays out the text.
  if (has("ShowExtended")) call("ShowExtended", {extended});
  StartStep(kShowStep, engine::Json{{"text", text}, {"extended", extended}}, "ShowAnim");
}

void IntBlackBarText::Hide() {
  if (!shown_) return;  // callers hide the bar without asking whether it shows anything
  // Cleared before the step starts: if a show step still ends after this, OnStepEnd finds the flag
  // false and leaves input off.
  shown_ = false;
  text_.clear();
  extended_ = engine::Json::object();
  SetInput(false);
  // The empty parameters tell OnStepEnd that no text follows, so the bar stays faded out.
  StartStep(kHideStep, engine::Json::object(), "HideAnim");
}

void IntBlackBarText::MouseDown() {
  if (!shown_) return;
  Hide();
  // Must come after Hide, which has just switched input off.
  SetInput(true);
  engine::Engine* E = &eng();
  // The callback captures the engine and looks the bar up again, because the module may be gone by
  // the time the button is released.
  E->input().call_after_release(engine::Scene::kRoot, [E] {
    auto* bar = E->modules().get<IntBlackBarText>(kObject);
    if (bar && !bar->shown()) bar->SetInput(false);  // a new text keeps its own input rule
  });
}

void IntBlackBarText::OnStepEnd(const std::string& id, const engine::Json& params) {
  if (id == kShowStep) {
    if (shown_) SetInput(true);
    return;
  }
  if (id == kHideStep) {
    // Both entries are present only when Show started this hide for a replacement; a plain Hide
    // ends here with nothing more to do.
    const auto text = params.find("text");
    const auto ext = params.find("extended");
    if (text != params.end() && text->is_string() && ext != params.end() && ext->is_object())
      FadeIn(text->get<std::string>(), *ext);
  }
}

// --- look -----------------------------------------------------------------------------------------

IntBlackBarTextImpl::IntBlackBarTextImpl(Runtime& rt) : WidgetLook(kObject, rt) {
  expose("ShowAnim", &IntBlackBarTextImpl::ShowAnim);
  expose("HideAnim", &IntBlackBarTextImpl::HideAnim);
}

void IntBlackBarTextImpl::Init() {
  direction = 0;
  characters = 1;
  character_shown.reset();
  engine::Engine* E = &eng();
  eng().scene().set_handler(IntBlackBarText::kClickArea, engine::on::Down,
                            engine::Handler{"", [E](const engine::InputEvent&) {
                              if (auto* bar = E->modules().get<IntBlackBarText>(IntBlackBarText::kObject)) bar->MouseDown();
                            }});
}

void IntBlackBarTextImpl::PlaceText() {
  auto& scene = eng().scene();
  auto* ui = module<Interface>(module_name::kInterface);
  engine::Object* text = scene.get(scene.find(IntBlackBarText::kText));
  if (!text || !ui) {
    scene.log().missing_object("place the narration text", IntBlackBarText::kText);
    return;
  }
  std::optional<int> icon = character_shown;
  // Taken before it is checked, so a bad number is dropped with this text and does not carry over
  // to the next.
  character_shown.reset();
  if (icon && (*icon < 1 || *icon > characters || !scene.exists(kIconPrefix + std::to_string(*icon)))) {
    eng().log().debug("int_blackbartext: there is no character icon " + std::to_string(*icon) + "; the text takes the full width");
    icon.reset();
  }
  if (icon) {
    const std::string name = kIconPrefix + std::to_string(*icon);
    const engine::Object* pic = scene.get(scene.find(name));
    const engine::Json size = pic->data.value("size", engine::Json::object());
    const double pw = size.is_object() && size.value("w", engine::Json()).is_number() ? size["w"].get<double>() : 0.0;
    // The wrap width is set before measuring, because the drawn width depends on it. With an icon
    // 100 wide the text wraps at 924; if it then draws 600 wide, the icon goes to x -300 and the
    // text to x 50, which balances the pair around the middle.
    text->data["wrap_w"] = kFieldW - pw;
    const double tw = ui->TextDrawnSize(IntBlackBarText::kText).x;
    scene.set_many({{name, {{"alpha", 1}, {"x", -std::floor(tw / 2)}}},
                    {IntBlackBarText::kText, {{"x", std::floor(pw / 2)}}}});
    return;
  }
  // Without an icon for this text, the numbered icons are made transparent, so one left from an
  // earlier text does not stay beside it.
  for (int n = 1; n <= characters; ++n) {
    const std::string name = kIconPrefix + std::to_string(n);
    if (scene.exists(name)) scene.set_prop(name, "alpha", 0);
  }
  text->data["wrap_w"] = kFieldW;
  scene.set_prop(IntBlackBarText::kText, "x", 0);
}

void IntBlackBarTextImpl::ShowAnim(const std::string& id) {
  PlaceText();
  eng().anim().animate(kObject, engine::Prop::Alpha, {{0, 0}, {kShowTime, 1, engine::kEaseInOut}}, false,
                       [this, id] { EndStep(id); });
}

void IntBlackBarTextImpl::HideAnim(const std::string& id) {
  // From the present alpha: a text replaced in the turn it was shown never appears.
  const double from = eng().scene().num(eng().scene().find(kObject), engine::Prop::Alpha);
  eng().anim().animate(kObject, engine::Prop::Alpha, {{0, from}, {kHideTime, 0, engine::kEaseInOut}}, false,
                       [this, id] { EndStep(id); });
}

}  // namespace game
