#pragma once
// The progress list with its stepping and jumps, the room list, and the list machinery (lines,
// columns, paging) both share. Lines and columns are made at run time inside the panel's hubs
// `cheater_<t>_names` (t "progress" or "room") and reused by number.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/cheater/cheater_part.hpp"

namespace game {

class CheaterLists : public CheaterPart {
 public:
  static constexpr int kLineMaxCount = 35;   // lines per column
  static constexpr int kColumnMaxCount = 5;  // columns per page
  static constexpr double kRecordWidth = 160;
  static constexpr double kLineHeight = 20;
  static constexpr const char* kLineFont = "assets/shared/cheater/courier_new";
  static constexpr const char* kLinePicture = "assets/shared/cheater/editor_back";

  // Paging state of both lists.
  struct Columns {
    int room = 0;         // columns the room list is scrolled
    int progress = 0;     // columns the progress list is scrolled
    int done_amount = 0;  // events the last hide-done show passed over
  };

  explicit CheaterLists(Cheater& panel);
  // Its part of the panel's start-up: hide-done mode, page 0, nothing marking.
  void Init();

  // --- progress stepping and jumps ---
  void Step();
  void ProgressStep();
  // Marks the open events at positions first..last (from 1) and runs the current room's queue.
  void ProgressExecute(int first, int last);
  // The position of the first open event; N when none is open.
  int ProgressFind();
  void ShowProgress(std::optional<int> shift);
  void ProgressCheckDown();
  void ProgressMouseOver(int line, bool entry);

  // --- room list ---
  void ShowRooms(std::optional<int> shift);
  std::vector<std::string> GetRoomNames();

  // --- list machinery ---
  void MoveList(const std::string& side, const std::string& list);
  void SetArrow(const std::string& arrow, bool shown);
  void CreateColumn(const std::string& list, int column);
  void DetachColumn(const std::string& list, int column);
  // (Re)fills line n of list t in column c with the text and colour {r, g, b} (nullopt keeps
  // a channel); the press and hover handlers are game code.
  struct LineColour {
    std::optional<double> r, g, b;
  };
  struct LineHandlers {
    std::function<void()> press, enter, leave;
  };
  void CreateRecord(const std::string& list, int line, int column, const std::string& text, LineColour colour,
                    LineHandlers handlers);

  bool is_show_done() const { return is_show_done_; }
  const Columns& column() const { return column_; }

 private:
  // The event's record in the saved progress type, null when it has none.
  engine::Json* Record(const std::string& event);
  // 1: done, 0: open, nullopt: no record (such events are passed over everywhere).
  std::optional<int> Done(const std::string& event);
  const std::vector<std::string>& Events();
  // Marks one open event and queues its subscribers; false for a done event or one without a record.
  bool Mark(const std::string& event);
  // Steps 3 and 4 of a step: the queue run for the panel's room.
  void RunCurrentRoomQueue();
  // Presses the list button of t again (its press closes the open list).
  void PressListButton(const std::string& list);
  void DetachLine(const std::string& list, int line);
  // Marking runs with the panel's flag set, cleared on every way out.
  template <class F> void Executing(F&& body);

  bool is_show_done_ = false;
  Columns column_;
};

}  // namespace game
