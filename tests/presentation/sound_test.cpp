// The sound service: kinds on their channels, the ambience set, music hand-back to the shuffled
// background tracks, the hint-sound throttles and a video's streamed music. Read back from the
// engine's sound model.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "engine/media.hpp"
#include "engine/timers.hpp"
#include "game/core/common.hpp"
#include "game/services/common_impl.hpp"
#include "harness/harness.hpp"

namespace sound_test {
namespace {

using engine::Channel;

constexpr const char* kPiece = "assets/levels/level1/audio/aud_mus_first_appearance";
constexpr const char* kOther = "assets/levels/level1/audio/aud_mus_bells";
constexpr const char* kLoop = "assets/levels/common/audio/aud_ho_mg_mus";
constexpr const char* kVideo = "assets/levels/level1/video/aud_vid_intro";
constexpr const char* kStreet = "assets/levels/level1/audio/env_street";
constexpr const char* kWind = "assets/levels/level1/audio/env_wind";

struct Sound : ::testing::Test {
  // A cold start's intro ends in the main menu by itself, whose ambience and theme would join the
  // sounds under test later on: the tests run in the main menu of a return from a chapter, with
  // its sounds stopped.
  Sound() : h(options()) {
    EXPECT_TRUE(h.start_level("menu", "game"));
    h.advance(1.1);
    s().sound().StopAllEnv();
    s().sound().StopAllMus();
    E().sound().stop_all();
  }
  static harness::HarnessOptions options() {
    harness::HarnessOptions o;
    o.config = {"shuffle_seed=7"};
    return o;
  }
  engine::Engine& E() { return h.engine(); }
  game::CommonImpl& s() { return *E().modules().get<game::CommonImpl>("common_impl"); }
  // Paths playing on a channel (sounds fading out towards their end left out).
  std::vector<std::string> on(Channel c) {
    std::vector<std::string> out;
    for (const auto& p : E().sound().playing(c))
      if (!p.stopping) out.push_back(p.path);
    return out;
  }
  std::vector<std::string> only(const std::string& path) { return {path}; }
  // The background track number playing on the soundtrack, or 0.
  int track() {
    const auto paths = on(Channel::Soundtrack);
    for (int n = 1; n <= 5; ++n)
      if (paths == only(game::Sound::BackgroundTrack(n))) return n;
    return 0;
  }

  harness::Harness h;
};

TEST_F(Sound, EachKindPlaysOnItsChannel) {
  struct Case {
    const char* kind;
    Channel channel;
    bool loop;
  };
  const Case cases[] = {{"snd", Channel::Effects, false},
                        {"env", Channel::Ambience, true},
                        {"mus", Channel::Soundtrack, false},
                        {"vid_mus", Channel::Stream, false},
                        {"voc", Channel::Voice, false}};
  for (const Case& c : cases) {
    const std::string path = std::string("assets/levels/level1/audio/test_") + c.kind;
    s().sound().PlayAudio(c.kind, path);
    bool found = false;
    for (const auto& p : E().sound().playing(c.channel))
      if (p.path == path) {
        found = true;
        EXPECT_EQ(p.loop, c.loop) << c.kind;
      }
    EXPECT_TRUE(found) << c.kind;
  }
  EXPECT_EQ(s().sound().audio.voc, "assets/levels/level1/audio/test_voc");
  EXPECT_EQ(s().sound().GetCurrentMusic(), "assets/levels/level1/audio/test_vid_mus");

  const auto before = E().sound().playing().size();
  s().sound().PlayAudio("music", kPiece);
  s().sound().PlayAudio("snd", "");
  EXPECT_EQ(E().sound().playing().size(), before);
  EXPECT_TRUE(h.log_has("PlayAudio: unknown sound kind 'music'"));
}

TEST_F(Sound, AnAmbienceStartsOnceUntilItIsStopped) {
  s().sound().PlayAudio("env", kStreet);
  s().sound().PlayAudio("env", kStreet);
  EXPECT_EQ(on(Channel::Ambience), only(kStreet));
  s().sound().StopAllEnv();
  EXPECT_TRUE(on(Channel::Ambience).empty());
  EXPECT_TRUE(s().sound().audio.env.empty());
  s().sound().PlayAudio("env", kStreet);
  EXPECT_EQ(on(Channel::Ambience), only(kStreet));
}

TEST_F(Sound, StopAllEnvSparesTheNamedAmbience) {
  s().sound().PlayAudio("env", kStreet);
  s().sound().PlayAudio("env", kWind);
  s().sound().StopAllEnv(std::string(kWind));
  EXPECT_EQ(on(Channel::Ambience), only(kWind));
  ASSERT_EQ(s().sound().audio.env.size(), 1u);
  EXPECT_EQ(s().sound().audio.env.count(kWind), 1u);
}

TEST_F(Sound, APausedAmbienceComesBackOnlyThroughUnpause) {
  s().sound().PlayAudio("env", kStreet);
  s().sound().PauseAllEnv();
  EXPECT_TRUE(on(Channel::Ambience).empty());
  EXPECT_EQ(s().sound().audio.env.at(kStreet), 0);
  s().sound().PlayAudio("env", kStreet);
  EXPECT_TRUE(on(Channel::Ambience).empty());
  s().sound().UnPauseAllEnv();
  EXPECT_EQ(on(Channel::Ambience), only(kStreet));
  EXPECT_EQ(s().sound().audio.env.at(kStreet), 1);
}

TEST_F(Sound, AOneShotPieceHandsBackAfter150SecondsOrItsOwnTime) {
  s().sound().PlayAudio("mus", kPiece);
  h.advance(149.9);
  EXPECT_EQ(track(), 0);
  EXPECT_EQ(s().sound().GetCurrentMusic(), kPiece);
  h.advance(0.2);
  EXPECT_NE(track(), 0);

  s().sound().PlayAudio("mus", kPiece, 0, false, 19.0);
  EXPECT_EQ(on(Channel::Soundtrack), only(kPiece));  // the background track was stopped
  h.advance(18.9);
  EXPECT_EQ(track(), 0);
  h.advance(0.2);
  EXPECT_NE(track(), 0);
}

TEST_F(Sound, ALoopingPieceIsNeverFollowedByTheBackgroundMusic) {
  s().sound().PlayAudio("mus", kLoop, 1);
  h.advance(400);
  EXPECT_EQ(on(Channel::Soundtrack), only(kLoop));
  s().sound().StopAllMus();
  s().sound().PlayBackgroundMusic();
  EXPECT_NE(track(), 0);
}

TEST_F(Sound, ASecondPieceCancelsTheFirstHandBackAndArmsItsOwn) {
  s().sound().PlayAudio("mus", kPiece, 0, false, 19.0);
  h.advance(10);
  s().sound().PlayAudio("mus", kOther, 0, false, 30.0);
  h.advance(9.2);  // past the first piece's time
  EXPECT_EQ(on(Channel::Soundtrack), only(kOther));
  h.advance(21);   // 40.2 s: past the second one's
  EXPECT_NE(track(), 0);
}

TEST_F(Sound, EveryCycleOfBackgroundTracksPlaysEachTrackOnce) {
  std::set<int> cycle;
  for (int i = 0; i < 5; ++i) {
    s().sound().PlayBackgroundMusic();
    cycle.insert(track());
    EXPECT_EQ(on(Channel::Soundtrack).size(), 1u);
  }
  EXPECT_EQ(cycle, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(s().sound().available_tracks().empty());
  s().sound().PlayBackgroundMusic();  // a new cycle
  EXPECT_NE(track(), 0);
  EXPECT_EQ(s().sound().available_tracks().size(), 4u);

  // Left alone, each track has its 150 s turn and the next cycle follows.
  std::vector<int> turns{track()};
  for (int i = 0; i < 9; ++i) {
    h.advance(150);
    turns.push_back(track());
  }
  EXPECT_EQ(std::set<int>(turns.begin(), turns.begin() + 5).size(), 5u);
  EXPECT_EQ(std::set<int>(turns.begin() + 5, turns.end()).size(), 5u);
}

TEST_F(Sound, TheShuffleFollowsItsSeed) {
  auto order = [](unsigned seed, harness::Harness& hh) {
    auto* impl = hh.engine().modules().get<game::CommonImpl>("common_impl");
    impl->sound().SetShuffleSeed(seed);
    std::vector<std::string> out;
    for (int i = 0; i < 5; ++i) {
      impl->sound().PlayBackgroundMusic();
      out.push_back(impl->sound().GetCurrentMusic());
    }
    return out;
  };
  harness::Harness other(options());
  EXPECT_EQ(order(11, h), order(11, other));
}

TEST_F(Sound, EachHintSoundPlaysAtMostOncePer200Milliseconds) {
  auto count = [&](const char* path) {
    int n = 0;
    for (const auto& p : E().sound().playing(Channel::Effects)) n += p.path == path;
    return n;
  };
  s().sound().PlayAudio("snd", game::Sound::kHintMovesSound);
  h.advance(0.1);
  s().sound().PlayAudio("snd", game::Sound::kHintMovesSound);
  s().sound().PlayAudio("snd", game::Sound::kHintOffSound);
  EXPECT_EQ(count(game::Sound::kHintMovesSound), 1);
  EXPECT_EQ(count(game::Sound::kHintOffSound), 1);
  h.advance(0.15);
  s().sound().PlayAudio("snd", game::Sound::kHintMovesSound);
  EXPECT_EQ(count(game::Sound::kHintMovesSound), 2);
  // Other effects are never held back.
  s().sound().PlayAudio("snd", kPiece);
  s().sound().PlayAudio("snd", kPiece);
  EXPECT_EQ(count(kPiece), 2);
}

// A hint sound's timer sits under the timer container while it holds the sound back, leaves the
// tree when it ends and is made again when its object is gone; each time the sound is held back
// exactly as on first use.
TEST_F(Sound, AHintSoundsTimerComesBackUnderTheContainerAfterEndingOrRemoval) {
  const char* timer = game::Sound::kHintMovesTimer;
  const std::string container = E().scene().exists(game::Common::kTimerContainer) ? game::Common::kTimerContainer
                                                                                  : engine::Scene::kLevelLayer;
  auto& scene = E().scene();
  auto count = [&] {
    int n = 0;
    for (const auto& p : E().sound().playing(Channel::Effects)) n += p.path == game::Sound::kHintMovesSound;
    return n;
  };
  struct Case {
    const char* what;
    std::function<void()> before;
  };
  const Case cases[] = {
      {"first use", [] {}},
      {"after it ended", [] {}},
      {"after its object was removed", [&] { scene.remove(timer); }},
      {"after it was moved elsewhere", [&] { scene.attach(timer, engine::Scene::kInterfaceLayer); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    E().sound().stop_all();
    s().sound().PlayAudio("snd", game::Sound::kHintMovesSound);
    EXPECT_EQ(scene.parent_of(timer), container);
    EXPECT_TRUE(E().timers().playing(timer));
    h.advance(0.1);
    s().sound().PlayAudio("snd", game::Sound::kHintMovesSound);
    EXPECT_EQ(count(), 1);
    h.advance(0.15);
    EXPECT_TRUE(scene.exists(timer));
    EXPECT_EQ(scene.parent_of(timer), "");  // ended: detached, kept
    EXPECT_FALSE(E().timers().playing(timer));
  }
}

// The core's sound calls reach the sound service of the game services in the lookup now, and
// fail once those are taken out of it.
TEST_F(Sound, TheCoresSoundCallsFollowTheLoadedServices) {
  game::GameServices& core = *E().modules().get<game::Common>("common")->runtime().ctx->links.services;
  game::CommonImpl& loaded = s();
  core.PlayAudio("mus", kLoop, 1, false, std::nullopt);
  EXPECT_EQ(loaded.sound().GetCurrentMusic(), kLoop);
  ASSERT_TRUE(E().modules().retire("common_impl"));
  EXPECT_THROW(core.PlayAudio("mus", kPiece, 1, false, std::nullopt), std::logic_error);
  EXPECT_THROW(core.StopAllMus(false, false), std::logic_error);
  EXPECT_EQ(loaded.sound().GetCurrentMusic(), kLoop);
}

TEST_F(Sound, AVideosMusicIsStreamedInPlaceOfTheMusicAndNothingHandsBack) {
  s().sound().PlayBackgroundMusic();
  s().sound().PlayAudio("vid_mus", kVideo);
  EXPECT_TRUE(on(Channel::Soundtrack).empty());
  EXPECT_EQ(on(Channel::Stream), only(kVideo));
  EXPECT_EQ(s().sound().GetCurrentMusic(), kVideo);
  h.advance(400);
  EXPECT_TRUE(on(Channel::Soundtrack).empty());
  // The video's end hands the music back; stopping the music ends the stream too.
  s().sound().StopAllMus();
  s().sound().PlayBackgroundMusic();
  EXPECT_TRUE(on(Channel::Stream).empty());
  EXPECT_NE(track(), 0);
}

TEST_F(Sound, StopAllMusWithoutTimerLeavesTheHandBackRunning) {
  s().sound().PlayAudio("mus", kPiece, 0, false, 19.0);
  s().sound().StopAllMus(true);
  EXPECT_TRUE(on(Channel::Soundtrack).empty());
  EXPECT_EQ(s().sound().GetCurrentMusic(), "");
  h.advance(19.1);
  EXPECT_NE(track(), 0);
}

TEST_F(Sound, AKeptPieceBecomesTheAdditionalMusic) {
  s().sound().PlayAudio("mus", kLoop, 1);
  s().sound().PlayAudio("mus", kPiece, 0, true, 19.0);
  EXPECT_EQ(s().sound().additional_music(), kLoop);
  EXPECT_EQ(on(Channel::Soundtrack).size(), 2u);
  s().sound().StopAllMus(false, true);
  EXPECT_EQ(on(Channel::Soundtrack), only(kLoop));
  s().sound().StopAllMus();
  EXPECT_TRUE(on(Channel::Soundtrack).empty());
}

TEST_F(Sound, AddedTracksJoinTheCycle) {
  s().sound().AddAvailibleMusic(6);
  s().sound().RemoveAvailibleMusic(1);
  std::set<std::string> played;
  for (int i = 0; i < 5; ++i) {
    s().sound().PlayBackgroundMusic();
    played.insert(s().sound().GetCurrentMusic());
  }
  EXPECT_TRUE(played.count(game::Sound::BackgroundTrack(6)));
  EXPECT_FALSE(played.count(game::Sound::BackgroundTrack(1)));
  s().sound().AddAvailibleMusic(0);
  EXPECT_TRUE(h.log_has("AddAvailibleMusic: 0 is not a track number"));
}

}  // namespace
}  // namespace sound_test
