#pragma once
// A note with pages or sides: opened on its first page, turned page by page under the input
// lock, left (closed) back on its first page. While the note's event is not done, the event's
// hint record follows the page on show and the hint does not close the note, so a hint points
// into the open note; once the event is done (its item taken from a page), the next hint closes
// the note again, so that it covers nothing the hint points at. The room keeps its own exposed functions and calls these:
//
//   NotePages note_{rt, {.pages = {"obj_workdesk_note_1", "obj_workdesk_note_2"},
//                        .turn_sound = ..., .turned_text = "obj_workdesk_note",
//                        .event = "get_carkeys", .hints = {"obj_workdesk_note_1", "spr_workdesk_carkeys"},
//                        .closed_hint = "obj_workdesk_documents_2"}};
#include <string>
#include <vector>

#include "game/core/runtime.hpp"

namespace game {

struct NoteDesc {
  std::vector<std::string> pages;  // the pages or sides, the first one first
  std::string turn_sound;          // at every turn; empty: none
  double fade = 0.3;
  // The page left fades out while the next fades in (a sheet's sides); false: the next page
  // fades in over it (a notebook's pages).
  bool fade_out = true;
  std::string turned_text;  // the black-bar text at the end of a turn; empty: none
  // The last page turns back to the first (a sheet turned over and back again).
  bool wrap = false;
  // An animation that turns the pages: sheet_funcs[i] plays from frame 0 as page i + 1 turns,
  // and the lock lasts until it ends (the page fades run beside it).
  std::string sheet;
  std::vector<std::string> sheet_funcs;
  // While `event` is not done its hint object ("get": get_obj, else use_place) is hints[i] with
  // page i + 1 on show (a missing or empty entry leaves it), and closed_hint once the note is
  // left (empty: left as it is).
  std::string event;
  std::vector<std::string> hints;
  std::string closed_hint;
};

class NotePages : public RuntimeAccess {
 public:
  NotePages(Runtime& rt, NoteDesc desc);
  // The page names prefix1 to prefixN ("obj_onhighway_note_" with 4).
  static std::vector<std::string> Numbered(const std::string& prefix, int count);

  // Page 1 with alpha 1 and input, the others alpha 0 without input; the hint on the note.
  void Open();
  // Turns from page `from` (0: the page on show) to the next: lock, the sound, the fades, unlock,
  // the text, the inputs and the hint. False (one debug line) when `from` is not the page on
  // show or it is the last page of a note that does not wrap.
  bool Turn(int from = 0);
  // The note is left: the page back to 1, the hint released and back to its closed object.
  void Close();

  int page() const { return page_; }
  bool last() const { return page_ >= static_cast<int>(desc_.pages.size()); }
  const NoteDesc& desc() const { return desc_; }

 private:
  NoteDesc desc_;
  int page_ = 1;
  bool open_ = false;
  // The hub whose subscribers hold this note's watch on its event (a level start builds a new one).
  const void* watched_ = nullptr;

  const std::string& Page(int n) const { return desc_.pages[static_cast<std::size_t>(n - 1)]; }
  void Show(const std::string& object, double alpha, bool input);
  void HintAt(const std::string& object);
};

}  // namespace game
