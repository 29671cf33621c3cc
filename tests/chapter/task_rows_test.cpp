// The task list as a player reads it (`look`) in every hidden-object scene of every chapter: each
// row is the task's name with the count still to find, never its template or colour tags.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "chapter/chapter_fixture.hpp"
#include "engine/services.hpp"
#include "game/widgets/int_taskpanel.hpp"
#include "game/widgets/task_panel_scene.hpp"
#include "layouts/settle_entry.hpp"

namespace task_rows_test {
namespace {

using engine::Json;
using game::IntTaskPanel;

struct TaskRowsBase : chaptertest::ChapterFixtureBase {
  explicit TaskRowsBase(const char* level) : ChapterFixtureBase(level, {}) {
    h->add_fresh_profile();
    h->vy_global()["gamemode"] = 1;  // advanced: no tutorial boxes
    enter_chapter();
  }
  IntTaskPanel& panel() { return *E().modules().get<IntTaskPanel>(IntTaskPanel::kObject); }

  // The task rows `look` prints, by row number, as printed (a quoted text, maybe marked).
  std::map<int, std::string> rows() {
    std::map<int, std::string> out;
    const std::string look = h->run("look").output;
    static const std::regex kRow("text txt_int_taskpanel_task_([0-9]+): ([^\n]*)");
    for (std::sregex_iterator it(look.begin(), look.end(), kRow), end; it != end; ++it)
      out[std::stoi((*it)[1])] = (*it)[2];
    return out;
  }
  // What row `r` reads by its record: the task's name, and its count when more than one is left.
  std::string expected(int r) {
    const Json& rec = panel().task_params.at(r);
    const int count = rec.value("count", 0);
    std::string text = E().strings().get(rec.value("name", ""));
    if (count > 1) text += " (" + std::to_string(count) + ")";
    return "\"" + text + "\"";
  }
};

struct TaskRows : TaskRowsBase, ::testing::WithParamInterface<const char*> {
  TaskRows() : TaskRowsBase(GetParam()) {}
};

TEST_P(TaskRows, EveryScenesRowsReadAsTaskNamesWithTheirCounts) {
  int with_rows = 0;
  for (const std::string& scene : tables().room_names) {
    if (scene.rfind("ho_", 0) != 0) continue;
    SCOPED_TRACE(scene);
    enter(scene);
    layoutstest::SettleEntry(*this);
    ASSERT_EQ(room_on_screen(), scene);
    const std::string hop = panel().scene_fields() ? panel().scene_fields()->hop_type() : "";
    const auto shown = rows();
    for (const auto& [r, text] : shown) {
      SCOPED_TRACE("row " + std::to_string(r));
      for (const char* part : {"{", "}", "<", ">"}) EXPECT_EQ(text.find(part), std::string::npos) << text;
      // Voice scenes read a phrase or a portrait's words on their rows.
      if (hop.rfind("voice", 0) != 0 && panel().task_params.contains(r)) {
        EXPECT_EQ(text, expected(r));
      }
    }
    with_rows += !shown.empty();
  }
  EXPECT_GT(with_rows, 0) << "no scene of the chapter shows a task row";
}

INSTANTIATE_TEST_SUITE_P(Levels, TaskRows, ::testing::Values("level1", "level2", "level3", "level4"));

}  // namespace
}  // namespace task_rows_test
