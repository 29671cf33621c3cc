// The fight's second stage: the hands and their pairs, the win, and Reset and Skip.
#include "game/content/chapter1/mg_fight/mg_fight.hpp"

#include <algorithm>

#include "engine/animation.hpp"
#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/services/texts.hpp"
#include "game/core/common.hpp"
#include "game/core/saved_state.hpp"
namespace game {

namespace {
constexpr double kHoverFull = 0.3;   // a hover glow's whole fade
constexpr double kHoverLevel = 0.8;  // the glow level the hover's time is measured to
}  // namespace

// --- stage 2: the hands -------------------------------------------------------------------------------------

void MgFight::FocusHand(int n, bool in) {
  // The way in is timed to the hover level, so a glow that stands above it still fades.
  HoverFocus(HandGlow(n), in, {.seconds = kHoverFull, .timed_in = kHoverLevel});
}

// A zero in selectedhands_ is an empty place. The first click fills place 0, a click on that same
// hand sends it home, and a click on another fills place 1 and leads to PairTest. The Hold taken
// here outlives the call: the first two branches release it when the flight ends, while the third
// leaves that to whatever PairTest starts.
void MgFight::ClickHand(int n) {
  if (Busy("ClickHand")) return;
  if (Stage() != 2) return eng().log().debug("mg_fight.ClickHand: the hands belong to stage 2");
  Hold();
  if (selectedhands_[0] == 0) {
    Sound("2_step_click");
    selectedhands_[0] = n;
    return FlyIn(n, [this] { Release(); });
  }
  if (selectedhands_[0] == n) {
    Sound("2_step_back");
    ClearChoice();
    return FlyBack(n, [this] { Release(); });
  }
  Sound("2_step_click");
  selectedhands_[1] = n;
  FlyIn(n, [this] { PairTest(); });
}

void MgFight::FlyIn(int hand, std::function<void()> end) {
  const HandDesc& h = HandAt(hand);
  // The angle depends on the silhouette shown. The clamp keeps the index inside the array:
  // silhouette 1 reads entry 0, and so would a silhouette of 0.
  const double angle = h.angle[static_cast<std::size_t>(std::clamp(SilhouetteNow(), 1, kSilhouettes) - 1)];
  const std::string o = Hand(hand);
  if (!Exists(o)) {
    // The end step still runs when the hand is not in the scene, because it may carry the Release
    // or the PairTest the caller is waiting for.
    if (end) end();
    return;
  }
  auto& anim = eng().anim();
  anim.animate(o, engine::Prop::X, {{0, h.place.x}, {kFlight, kHandCentre.x}});
  anim.animate(o, engine::Prop::Y, {{0, h.place.y}, {kFlight, kHandCentre.y}});
  // X and Y run beside this sequence for the same kFlight, so the end of the turn also marks the
  // end of the flight.
  Seq().Animate(o, engine::Prop::Angle, {{0, 0}, {kFlight, angle}}).Then([end] {
    if (end) end();
  }).Run();
}

void MgFight::FlyBack(int hand, std::function<void()> end) {
  const HandDesc& h = HandAt(hand);
  const std::string o = Hand(hand);
  if (!Exists(o)) {
    if (end) end();
    return;
  }
  // The turn home starts from the angle the hand has now, or from 0 when the property is no
  // number. The place is not read: the flight assumes the hand stands at kHandCentre.
  const engine::Json angle = eng().scene().get_prop(o, "angle");
  auto& anim = eng().anim();
  anim.animate(o, engine::Prop::X, {{0, kHandCentre.x}, {kFlight, h.place.x}});
  anim.animate(o, engine::Prop::Y, {{0, kHandCentre.y}, {kFlight, h.place.y}});
  Seq().Animate(o, engine::Prop::Angle, {{0, angle.is_number() ? angle.get<double>() : 0}, {kFlight, 0}})
      .Then([end] {
        if (end) end();
      })
      .Run();
}

// Needs both places of selectedhands_ filled. It does not ask Busy, so Skip can reach it while its
// own flags are up.
void MgFight::PairTest() {
  const int k = SilhouetteNow();
  if (RightPair(k, selectedhands_[0], selectedhands_[1])) return RightPairPlays(k);
  WrongPairBlinks();
}

void MgFight::RightPairPlays(int k) {
  const std::array<int, 2> pair = selectedhands_;
  Sound("2_step_magic");
  FadeOut(Fog(k));
  Seq()
      .Frames(kPairAnim, "func_hands_use_" + std::to_string(k))
      .Then([this, pair] {
        // No end step is given, so the picture starts to fade while the two hands are still flying
        // home.
        for (int h : pair) FlyBack(h);
      })
      .Animate(kPicture, engine::Prop::Alpha, {{0, 1}, {kFade, 0}})
      .Then([this, k] {
        // The last silhouette goes to the win without a Release, and WinPlays drops busy_ itself.
        // Earlier ones store the next number first: after silhouette 1 the state is (2, 2), and
        // the hold lasts until the new picture is in.
        if (k == kSilhouettes) return WinPlays();
        StoreState(2, k + 1);
        ClearChoice();
        Set(kPicture, {{"picture", Silhouette(k + 1)}});
        FadeIn(kPicture, [this] { Release(); });
      })
      .Run();
}

void MgFight::WrongPairBlinks() {
  const std::array<int, 2> pair = selectedhands_;
  Sound("2_step_wrong");
  // Two dips to 0.2, at 0.2 and 0.6 seconds, with the hand fully visible again at 0.8.
  const std::vector<engine::Key> blink{{0, 1},
                                       {0.2, 0.2, engine::kEaseIn},
                                       {0.4, 1, engine::kEaseIn},
                                       {0.6, 0.2, engine::kEaseIn},
                                       {0.8, 1, engine::kEaseIn}};
  if (Exists(Hand(pair[0]))) eng().anim().animate(Hand(pair[0]), engine::Prop::Alpha, blink);
  Seq()
      .Animate(Hand(pair[1]), engine::Prop::Alpha, blink)
      .Then([this, pair] {
        Sound("2_step_back");
        FlyBack(pair[0]);
        // The flights start together and last equally long, so one end step on the second is
        // enough to clear the choice and release once.
        FlyBack(pair[1], [this] {
          ClearChoice();
          Release();
        });
      })
      .Run();
}

void MgFight::WinPlays() {
  winning_ = true;
  Sound("2_step_win");
  if (!Replay()) saved().root()["skarrow_appeared"] = true;
  Win();
  FadeOut(kShield);
  FadeOut(kStage2);
  SetInput(kStage2, false);
  Seq()
      .Frames(kVillain, "func_skarrow_go_out")
      .Then([this] {
        // Read before WinEnd runs, so the choice of the closing line rests on the state the win
        // was played in.
        const bool story = !Replay();
        busy_ = winning_ = false;
        WinEnd();
        if (story) cmn().texts().ShowBbt("bridge_after_mg");
      })
      .Run();
}

// --- Reset and Skip ---------------------------------------------------------------------------------------

bool MgFight::Busy(const char* op) {
  // The first reason that holds is the one logged, and a null reason means the action may go on.
  // This only tests; the caller takes the hold itself.
  const char* why = Done(win_event()) ? "the fight is won"
                    : winning_        ? "the fight is being won"
                    : busy_           ? "an action is under way"
                    : drawing_        ? "a path is being drawn"
                                      : nullptr;
  if (why) eng().log().debug(std::string("mg_fight.") + op + ": " + why);
  return why != nullptr;
}

void MgFight::Reset() {
  if (Busy("Reset")) return;
  const int k = SilhouetteNow();
  if (Stage() != 2 || (selectedhands_ == std::array<int, 2>{0, 0} && k == 1))
    return eng().log().debug("mg_fight.Reset: nothing to undo");
  Hold();
  for (std::size_t i = 0; i < selectedhands_.size(); ++i) {
    const int h = selectedhands_[i];
    if (h == 0) continue;
    // From where they stand: a glow the pointer has left is out already and must not flash.
    FadeOut(HandGlow(h));
    FadeOut(PairMark(static_cast<int>(i) + 1));
    FlyBack(h);
  }
  if (k > 1) {
    // Solving a silhouette fades its fog, so at silhouette 3 fogs 1 and 2 come back.
    for (int f = 1; f < k; ++f) FadeIn(Fog(f));
    FadeOut(kPicture);
  }
  After(kTimer, 0.3, [this, k] {
    ClearChoice();
    auto done = [this] {
      StoreState(2, 1);
      Release();
    };
    // On silhouette 1 just a chosen hand had to go home, so there is no picture to change and the
    // stage is released at once.
    if (k == 1) return done();
    FogsOn(k);
    Set(kPicture, {{"picture", Silhouette(1)}});
    FadeIn(kPicture);
    Seq().Wait(kFade).Then(done).Run();
  });
}

void MgFight::Skip() {
  if (Busy("Skip")) return;
  MarkSkipped();
  // Set after the Busy test, which would otherwise refuse this very call. Clicks, Reset and a
  // second Skip are then turned away until WinPlays clears both flags.
  busy_ = winning_ = true;
  if (Stage() == 1) return SkipStage1();
  SkipStage2();
}

void MgFight::SkipStage1() {
  // The turn goes on from the frame the shield shows, or from 0 when there is no shield or no
  // number.
  const engine::Json frame = Exists(kShield2) ? eng().scene().get_prop(kShield2, "frame") : engine::Json(0);
  TurnShield(frame.is_number() ? frame.get<double>() : 0, Silhouette(3),
             [this] {
               Delete({kRickHand, kStage1});
               SetAlpha(kShield, 1);
               Loop(kShield2, "func_rings_mg2");
               for (int h = 1; h <= kHands; ++h) {
                 SetAlpha(Hand(h), 1);
                 Loop(HandAnim(h));
               }
             },
             [this] {
               // Stored before the call, since SkipStage2 reads the silhouette to decide how much
               // is left to play.
               StoreState(2, 3);
               SkipStage2();
             });
}

void MgFight::SkipStage2() {
  const int s = SilhouetteNow();
  // Plays the last pair as two clicks would. The choice is written before the flights because
  // PairTest reads it, and hand 8's landing alone starts the test.
  auto pair = [this] {
    selectedhands_ = {5, 8};
    Sound("2_step_click");
    FlyIn(5);
    FlyIn(8, [this] { PairTest(); });
  };
  auto to_third = [this, s, pair] {
    if (s >= kSilhouettes) return pair();
    StoreState(2, kSilhouettes);
    Seq()
        .Animate(kPicture, engine::Prop::Alpha, {{0, Alpha(kPicture)}, {kFade, 0}})
        .Then([this, s] {
          // The fog of the last silhouette is left out, as RightPairPlays fades that one.
          for (int f = s; f < kSilhouettes; ++f) FadeOut(Fog(f));
          Set(kPicture, {{"picture", Silhouette(kSilhouettes)}});
        })
        .Animate(kPicture, engine::Prop::Alpha, {{0, 0}, {kFade, 1}})
        .Then(pair)
        .Run();
  };
  // Kept in a local because ClearChoice empties both places, and the hand must be home before the
  // pair is flown in.
  const int chosen = selectedhands_[0] ? selectedhands_[0] : selectedhands_[1];
  ClearChoice();
  if (chosen) return FlyBack(chosen, to_third);
  to_third();
}

}  // namespace game
