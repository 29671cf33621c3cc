#pragma once
// The fixture chapter's mini-game "mg_fxlock", entered from rm_fxa: a bolt held by two pins that
// must be pressed in order; the stage is the pin to press next (3: open). It uses the mini-game
// frame as the chapters' mini-games do: the frame goes up in Open and down in PreClose and in the
// win step, the visit is timed, and Reset and Skip come through the puzzle protocol.
#include <memory>
#include <string>

#include "engine/services.hpp"
#include "game/services/achievements.hpp"
#include "game/services/common_impl.hpp"
#include "game/services/minigame_frame.hpp"
#include "game/services/videos.hpp"
#include "game/core/common.hpp"
#include "game/core/sequence.hpp"

namespace fixture {

// A full-screen video the mini-game's win plays before the way back to the host; an entry into the
// won game plays it again unless `again_on_entry` is off (a fault the sweep finds).
struct WinVideo {
  std::string video;
  bool again_on_entry = true;
};

// The pins as a player presses them, one stage each, by the hint: "spr_fxlock_pin1" and
// "spr_fxlock_pin2" (the chapter lays them out), each press doing "clk_fxpin<n>"; the mini-game
// buttons stay down. A pin takes input while its stage is on, set as the stage turns and drawn
// from the stage at an entry; `entry_draws_first_stage` draws the first stage's pins at every
// entry (a fault the sweep finds).
struct HintedPins {
  bool on = false;
  bool entry_draws_first_stage = false;
  // The win's animation holds nothing (the way out stays open) and its end takes the scene from
  // the room on screen: left meanwhile, the win is lost for good (a fault the sweep finds).
  bool win_reads_room_on_screen = false;
};

class FixtureMiniGame : public game::GameModule, public game::MiniGameModule {
 public:
  static constexpr const char* kRoom = "mg_fxlock";
  static constexpr const char* kName = "fxlock";
  static constexpr const char* kWin = "win_fxlock";
  static constexpr const char* kHost = "rm_fxa";
  static constexpr const char* kBolt = "spr_fxlock_bolt";
  static constexpr int kFirstStage = 1;
  static constexpr int kSolved = 3;
  static constexpr double kAnimTime = 0.5;

  // Every lifecycle call and puzzle step goes to `log` as "mg_fxlock.<what>".
  using Log = std::function<void(const std::string&)>;
  FixtureMiniGame(game::Runtime& rt, Log log, WinVideo win_video = {}, HintedPins pins = {})
      : GameModule(kRoom, rt), log_(std::move(log)), win_video_(std::move(win_video)), pins_(pins) {
    auto& scene = eng().scene();
    if (!scene.exists(kRoom)) scene.create(kRoom, engine::Kind::Plain, scene.exists("room_hub") ? "room_hub" : "");
    for (const char* op : {"Load", "PreOpen", "Close"})
      expose(op, [this, op](const engine::Args&) {
        log_(std::string(kRoom) + "." + op);
        return engine::Json();
      });
    expose("Open", [this](const engine::Args&) {
      Open();
      return engine::Json();
    });
    expose("PreClose", [this](const engine::Args&) {
      PreClose();
      return engine::Json();
    });
    expose("clk_pin", [this](const engine::Args& a) {
      ClickPin(a.empty() ? 0 : engine::to_int(a[0]).value_or(0));
      return engine::Json();
    });
  }

  void Init() override {
    log_(std::string(kRoom) + ".Init");
    // Entering the won game shows the open bolt.
    cmn().AddSubscriber(kWin, [this] { log_(std::string(kRoom) + ".restore_won"); }, kRoom);
  }

  void Open() {
    log_(std::string(kRoom) + ".Open");
    if (prg().current == "secret") return;
    if (flags().IsEventDone(kWin)) {
      if (!win_video_.video.empty() && win_video_.again_on_entry) Ending();
      return;
    }
    if (pins_.on) {
      engine::Json* rec = record();
      if (rec && !rec->contains("stage")) StartConditions();
      DrawPins(pins_.entry_draws_first_stage ? kFirstStage : Stage());
    } else if (cmn().MiniGameShow()) {
      StartConditions();
    }
    WinTest();
    if (!winning_) cmn().StartTimePassing(kRoom);
  }

  void PreClose() {
    log_(std::string(kRoom) + ".PreClose");
    if (!flags().IsEventDone(kWin) && !winning_) cmn().MiniGameHide();
  }

  void ClickPin(int pin) {
    if (winning_ || flags().IsEventDone(kWin)) return;
    log_(std::string(kRoom) + ".pin" + std::to_string(pin));
    if (pin != Stage()) return WinTest();
    SetStage(pin + 1);
    if (pins_.on) {
      const std::string event = "clk_fxpin" + std::to_string(pin);
      flags().SetEventDone(event);
      cmn().CallEventHandler(event);
      DrawPins(pin + 1);
    }
    WinTest();
  }

  void Reset() override {
    log_(std::string(kRoom) + ".Reset");
    seq_ = game::Sequence(runtime())
               .Lock()
               .Animate(kBolt, engine::Prop::Y, {{0, 200}, {kAnimTime, 200}})
               .Then([this] { SetStage(kFirstStage); })
               .Unlock()
               .Run();
  }

  void Skip() override {
    log_(std::string(kRoom) + ".Skip");
    if (engine::Json* rec = record()) (*rec)["skip"] = 1;
    seq_ = game::Sequence(runtime())
               .Lock()
               .Animate(kBolt, engine::Prop::Y, {{0, 200}, {kAnimTime, 120}})
               .Then([this] { SetStage(kSolved); })
               .Unlock()
               .Then([this] { WinTest(); })
               .Run();
  }

  // The stage to play; a stored one that is not a stage starts the game over, logged.
  int Stage() {
    engine::Json* rec = record();
    if (!rec) return kFirstStage;
    const auto stage = engine::to_int(rec->value("stage", engine::Json()), kFirstStage, kSolved);
    if (stage) return *stage;
    eng().log().debug(std::string(kRoom) + ": stage " + rec->value("stage", engine::Json()).dump() +
                      " is not a stage; the game starts over");
    StartConditions();
    return kFirstStage;
  }
  bool winning() const { return winning_; }

 private:
  game::ProgressFlags& flags() { return cmn().flags(); }
  void DrawPins(int stage) {
    auto& scene = eng().scene();
    for (int pin = 1; pin < kSolved; ++pin)
      if (const std::string name = "spr_fxlock_pin" + std::to_string(pin); scene.exists(name)) scene.set_prop(name, "input", pin == stage);
  }
  engine::Json* record() { return saved().event(prg().current, kWin); }
  void SetStage(int stage) {
    if (engine::Json* rec = record()) (*rec)["stage"] = stage;
  }
  void StartConditions() {
    if (engine::Json* rec = record()) {
      (*rec)["stage"] = kFirstStage;
      (*rec)["skip"] = 0;
    }
  }
  void WinTest() {
    if (winning_ || Stage() != kSolved) return;
    winning_ = true;
    log_(std::string(kRoom) + ".win");
    cmn().MiniGameHide();
    cmn().achiev().PauseAchiev(1);
    cmn().EndTimePassing(kRoom);
    if (pins_.win_reads_room_on_screen) {
      seq_ = game::Sequence(runtime())
                 .Animate(kBolt, engine::Prop::Alpha, {{0, 1}, {kAnimTime, 0}})
                 .Then([this] {
                   const std::string room = common().GetCurrentRoom().value_or("");
                   if (room != kRoom) return eng().log().warning("mg_fxlock: the scene '" + room + "' has no exit room");
                   flags().SetEventDone(kWin);
                   cmn().CallEventHandler(kWin);
                   saved().root()["playedgames"][kWin] = 1;
                   cmn().achiev().PauseAchiev(0);
                   winning_ = false;
                   Ending();
                 })
                 .Run();
      return;
    }
    seq_ = game::Sequence(runtime())
               .Lock()
               .Animate(kBolt, engine::Prop::Alpha, {{0, 1}, {kAnimTime, 0}})
               .Unlock()
               .Then([this] {
                 flags().SetEventDone(kWin);
                 cmn().CallEventHandler(kWin);
                 cmn().achiev().NoSkipRule(kName);
                 saved().root()["playedgames"][kWin] = 1;
                 cmn().achiev().PauseAchiev(0);
                 winning_ = false;
                 Ending();
               })
               .Run();
  }
  // After the win: its video, if it has one, then the way back to the host.
  void Ending() {
    if (win_video_.video.empty()) return cmn().GotoRoom(kHost);
    cmn().videos().PlayFullscreenVideo(win_video_.video, [this] { cmn().GotoRoom(kHost); });
  }

  Log log_;
  WinVideo win_video_;
  HintedPins pins_;
  bool winning_ = false;
  game::SequenceHandle seq_;
};

}  // namespace fixture
