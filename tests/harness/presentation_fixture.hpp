#pragma once
// A small world for the tests of the dialog buttons, black-bar texts, notes, tutorials, videos
// and cut-scenes: the rooms world with the game services and the interface at hand, stand-in
// modules that record their calls, progress records written straight into the saved state,
// and readers for the sounds playing.
#include <map>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/media.hpp"
#include "engine/profiles.hpp"
#include "engine/services.hpp"
#include "game/services/common_impl.hpp"
#include "game/widgets/int_blackbartext.hpp"
#include "game/widgets/int_dialog_video.hpp"
#include "game/widgets/int_tutorial.hpp"
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"
#include "harness/rooms_fixture.hpp"

namespace presentationtest {

// A module under any name whose operations record their calls as "op[args]".
class Recorder : public game::GameModule {
 public:
  Recorder(const std::string& name, game::Runtime& rt, const std::vector<std::string>& ops,
           std::vector<std::string>& calls)
      : GameModule(name, rt) {
    for (const std::string& op : ops)
      expose(op, [&calls, op](const engine::Args& a) {
        calls.push_back(op + engine::Json(a).dump());
        return engine::Json();
      });
  }
};

struct World : roomstest::World {
  World() { EXPECT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_Tutorial, 700)); }
  game::CommonImpl& impl() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  game::Interface& ui() { return *E().modules().get<game::Interface>("interface"); }
  // The narration bar and the video dialog, registered with the chapters' z-orders.
  bool video_widgets = add_video_widgets();
  bool add_video_widgets() {
    EXPECT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_BlackBarText, 1500));
    EXPECT_TRUE(ui().WidgetAdd(game::widget::InterfaceWidget_DialogVideo, 300));
    return true;
  }
  game::IntBlackBarText* bar() { return E().modules().get<game::IntBlackBarText>(game::IntBlackBarText::kObject); }
  game::IntDialogVideo* video_dialog() { return E().modules().get<game::IntDialogVideo>(game::IntDialogVideo::kObject); }
  // The narration bar's text (the one shown or the one replacing it; empty while the bar is
  // empty or fading out) and its extended record.
  std::string bbt() { return bar() ? bar()->text() : ""; }
  engine::Json bbt_params() { return bar() ? bar()->extended() : engine::Json(); }
  // Whether the video dialog swallows the clicks below it.
  int video_input_block() {
    if (!scene().exists(game::IntDialogVideo::kInputCatcher)) return 0;
    const auto on = scene().get_prop(game::IntDialogVideo::kInputCatcher, "input");
    return on.is_boolean() && on.get<bool>() ? 1 : 0;
  }
  // The video dialog's subtitle while it is shown or fading in.
  std::string subtitle() { return video_dialog() ? video_dialog()->subtitle() : ""; }
  engine::Json& vy() { return E().profiles().vy_global(); }

  // What the tutorial box shows: its text while it is active (showing, shown or closing), its
  // input block, its place and its arrows read back from their sprites (null without arrows).
  struct TutorialShown {
    std::string text;
    int input = 0;
    engine::Point pos{512, 384};
    engine::Json arrows;
  };
  TutorialShown tutorial_box() {
    TutorialShown out;
    auto* box = E().modules().get<game::IntTutorial>(game::IntTutorial::kObject);
    if (!box || !box->IsActive()) return out;
    out.text = scene().get_prop(game::IntTutorial::kText, "text").get<std::string>();
    out.input = box->input_block() ? 1 : 0;
    out.pos = {prop(game::IntTutorialImpl::kObject, "x"), prop(game::IntTutorialImpl::kObject, "y")};
    if (const auto n = box->arrow_count()) {
      out.arrows = engine::Json::array();
      for (int i = 1; i <= *n; ++i) {
        const std::string a = game::IntTutorialImpl::ArrowName(i);
        out.arrows.push_back({{"pos_x", prop(a, "x")}, {"pos_y", prop(a, "y")}, {"ang", prop(a, "angle")}});
      }
    }
    return out;
  }

  // Loads a recording module under `name` offering `ops`; its calls land in recorded[name].
  void recorder(const std::string& name, const std::vector<std::string>& ops) {
    const std::string path = "test/recorder/" + name;
    game::Runtime* rt = &common().runtime();
    std::vector<std::string>& log = recorded[name];
    E().modules().add_factory(path, [name, rt, ops, &log] { return std::make_unique<Recorder>(name, *rt, ops, log); });
    ASSERT_NE(E().modules().load(path), nullptr);
  }

  // An object under the level layer at a field position (an input rectangle when w > 0).
  void object(const std::string& name, engine::Point at = {}, double w = 0, double h = 0) {
    if (!scene().exists(name)) scene().create(name, engine::Kind::Plain, engine::Scene::kLevelLayer);
    scene().set_many({{name, {{"x", at.x}, {"y", at.y}}}});
    if (w > 0) scene().set_prop(name, "input_rect", {-w / 2, -h / 2, w, h});
  }

  void game_mode(int mode, const engine::Json& custom = engine::Json()) {
    if (!vy().is_object()) vy() = engine::Json::object();
    vy()["gamemode"] = mode;
    if (!custom.is_null()) vy()["custom_gamemode"] = custom;
  }

  // Event records under "std", which is put in play.
  void records(const std::map<std::string, engine::Json>& events) {
    if (!vy().is_object()) vy() = engine::Json::object();
    for (const auto& [ev, rec] : events) vy()["progress"]["std"][ev] = rec;
    vy()["currentprogress"] = "std";
    common().runtime().ctx->prg.current = "std";
  }
  engine::Json record(const std::string& ev) {
    const auto ptr = engine::Json::json_pointer("/progress/std/" + ev);
    return vy().contains(ptr) ? vy()[ptr] : engine::Json();
  }

  // Sounds of a channel that play on (those fading out towards their end left out).
  std::vector<std::string> playing(engine::Channel c) {
    std::vector<std::string> out;
    for (const auto& p : E().sound().playing(c))
      if (!p.stopping) out.push_back(p.path);
    return out;
  }
  bool plays(engine::Channel c, const std::string& path) {
    for (const auto& p : playing(c))
      if (p == path) return true;
    return false;
  }
  std::map<std::string, std::vector<std::string>> recorded;
};

}  // namespace presentationtest
