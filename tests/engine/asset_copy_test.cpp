// Files handed to the player: an asset copied into the documents or screensaver folder from the
// game's extension-less media paths, over the extra asset roots and the asset root.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/profiles.hpp"
#include "harness/files.hpp"

namespace asset_copy_test {
namespace {

namespace fs = std::filesystem;

using harness::read;
using harness::write;

// Tests that run the profile's copy calls against real files on disk. The fixture builds two asset
// roots and an engine over a scratch folder; each test writes small text files into the roots,
// asks for a copy by path, then checks the result. The text inside a file shows which source was
// picked, and the warning count and problem list show how a refusal or failure was reported.
std::set<std::string> files_in(const fs::path& folder) {
  std::set<std::string> out;
  // Iterating a folder that doesn't exist throws, so a missing folder counts as an empty one.
  if (!fs::is_directory(folder)) return out;
  for (const auto& e : fs::directory_iterator(folder)) out.insert(e.path().filename().string());
  return out;
}

// An engine over a temporary data folder, with an asset root and one extra root.
class AssetCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests that run at the same time out of each other's files.
    root_ = fs::temp_directory_path() / ("asset_copy_test-" + std::to_string(::getpid()) + "-" + info->name());
    // Clears what an earlier run with the same name may have left, since stray files would upset
    // the exact listings below.
    fs::remove_all(root_);
    fs::create_directories(assets_ = root_ / "assets_root");
    fs::create_directories(extra_ = root_ / "extra_root");
    engine::EngineOptions opts;
    opts.asset_root = assets_.string();
    opts.extra_asset_roots = {extra_.string()};
    engine_ = std::make_unique<engine::Engine>(opts);
    // The data folder sits beside the asset roots, so removing root_ clears both.
    engine_->profiles().open((root_ / "data").string());
  }
  void TearDown() override {
    // The engine goes first, so that it is no longer alive when its data folder is deleted.
    engine_.reset();
    fs::remove_all(root_);
  }
  engine::Profiles& p() { return engine_->profiles(); }
  fs::path documents() { return p().documents_dir(); }
  int warnings() { return engine_->log().warnings(); }

  fs::path root_, assets_, extra_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(AssetCopy, AnExtensionlessPathFindsItsFileAndTheCopyKeepsTheExtension) {
  write(assets_ / "assets/extras/wallpaper/wall_3.jpg", "wall 3");
  // Shares the prefix wall_3 with the file above. If a prefix were enough, wall_3 would fit two
  // files; the whole name before the extension has to match.
  write(assets_ / "assets/extras/wallpaper/wall_30.jpg", "wall 30");
  write(assets_ / "assets/extras/music/soundtrack_4.ogg", "track 4");
  write(assets_ / "assets/extras/music/soundtrack_5", "track 5 as it stands");
  write(assets_ / "assets/extras/music/soundtrack_5.ogg", "track 5 with an extension");

  ASSERT_TRUE(p().copy_to_documents("assets/extras/wallpaper/wall_3", "wall_3"));
  EXPECT_EQ(read(documents() / "wall_3.jpg"), "wall 3");
  ASSERT_TRUE(p().copy_to_documents("assets/extras/music/soundtrack_4", "soundtrack_4"));
  EXPECT_EQ(read(documents() / "soundtrack_4.ogg"), "track 4");
  // A file of exactly that name is taken before any with an extension.
  ASSERT_TRUE(p().copy_to_documents("assets/extras/music/soundtrack_5", "soundtrack_5"));
  EXPECT_EQ(read(documents() / "soundtrack_5"), "track 5 as it stands");
  // A name the caller gives with an extension stays as it is.
  ASSERT_TRUE(p().copy_to_documents("assets/extras/wallpaper/wall_3", "Wallpaper.png"));
  EXPECT_EQ(read(documents() / "Wallpaper.png"), "wall 3");
  // Comparing the whole listing also catches surplus files, such as a wall_3 without its extension
  // or a soundtrack_5.ogg.
  EXPECT_EQ(files_in(documents()), (std::set<std::string>{"wall_3.jpg", "soundtrack_4.ogg", "soundtrack_5", "Wallpaper.png"}));
  EXPECT_EQ(warnings(), 0);
}

TEST_F(AssetCopy, TheExtraRootsAreSearchedBeforeTheAssetRoot) {
  write(extra_ / "assets/extras/concept_art/concept_5.png", "from the extra root");
  // Same relative path in both roots, so only the content tells which root was used.
  write(assets_ / "assets/extras/concept_art/concept_5.png", "from the asset root");
  write(assets_ / "assets/extras/concept_art/concept_6.png", "only in the asset root");
  write(extra_ / "assets/extras/screensaver/screensaver_2/saver.scr", "saver");

  ASSERT_TRUE(p().copy_to_documents("assets/extras/concept_art/concept_5", "concept_5"));
  EXPECT_EQ(read(documents() / "concept_5.png"), "from the extra root");
  ASSERT_TRUE(p().copy_to_documents("assets/extras/concept_art/concept_6", "concept_6"));
  EXPECT_EQ(read(documents() / "concept_6.png"), "only in the asset root");
  ASSERT_TRUE(p().install_screensaver("assets/extras/screensaver/screensaver_2/saver"));
  // No target name is passed here: the copy is called saver.scr, after the last part of the path
  // plus the extension found.
  EXPECT_EQ(read(fs::path(p().screensaver_dir()) / "saver.scr"), "saver");
}

TEST_F(AssetCopy, WhatFitsNoFileOrSeveralIsRefusedWithOneWarning) {
  write(assets_ / "assets/extras/wall_1.jpg", "jpg");
  write(assets_ / "assets/extras/wall_1.png", "png");
  // Taking off the last extension leaves wall_2.tar, which is not wall_2.
  write(assets_ / "assets/extras/wall_2.tar.gz", "archive");
  // Makes wall_4.d a folder, so its name would fit wall_4 if folders counted.
  write(assets_ / "assets/extras/wall_4.d/inner", "folder");
  write(assets_ / "assets/extras/wall_5.jpg", "jpg");
  struct Case {
    const char* asset;
    const char* why;
  };
  for (const Case& c : {
           Case{"assets/extras/wall_1", "two files with different extensions"},
           Case{"assets/extras/wall_2", "only a name with two extensions"},
           Case{"assets/extras/wall_4", "only a folder"},
           Case{"assets/extras/wall_5.png", "a path with an extension is taken as it stands"},
           Case{"assets/extras/wall_9", "nothing of that name"},
           Case{"assets/missing/wall_1", "no such folder"},
       }) {
    // The count runs on across all cases of the one engine, so each case is measured against its
    // own starting value.
    const int before = warnings();
    EXPECT_FALSE(p().copy_to_documents(c.asset, "copy")) << c.why;
    EXPECT_EQ(warnings(), before + 1) << c.why;
  }
  // Holds whether the documents folder was never made or is merely empty, as files_in gives an
  // empty set for both.
  EXPECT_TRUE(files_in(documents()).empty());
}

TEST_F(AssetCopy, AWriteThatFailsIsReported) {
  write(assets_ / "assets/extras/wall_3.jpg", "wall 3");
  // A plain file where the documents folder should be.
  write(documents(), "in the way");
  // The asset itself can be found, so the refusal comes from the destination.
  EXPECT_FALSE(p().copy_to_documents("assets/extras/wall_3", "wall_3"));
  EXPECT_FALSE(p().problems().empty());
  // The blocking file must survive with its content, neither replaced by a folder nor overwritten.
  EXPECT_EQ(read(documents()), "in the way");
}

}  // namespace
}  // namespace asset_copy_test
