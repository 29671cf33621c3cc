#pragma once
// A two-sided note over a dark backdrop whose back side holds a photo (NotePages inside): opened
// with the backdrop fading in under it, turned once to the back, and left either by the back's
// click or by closing the zoom on the back, which fades the backdrop out and hands the photo to
// the room. Closed on its front, it is shut again with the backdrop gone. The room keeps its
// exposed functions and its take:
//
//   PhotoNote note_{rt, {.note = {.pages = {front, back}, .turn_sound = ..., .event = "get_photo",
//                                 .hints = {front, photo}, .closed_hint = small_note},
//                        .sheet = "obj_memorial_note", .backdrop = "spr_memorial_scroll_big_black",
//                        .open_sound = ..., .owner = "rm_neararchive"}};
//   void Room::PreClose() { if (note_.LeaveBack()) Take("get_photo"); }
#include <string>

#include "game/kit/note_pages.hpp"

namespace game {

struct PhotoNoteDesc {
  NoteDesc note;           // the front and the back; .event is the photo's take
  std::string sheet;       // the note's object, faded in at the open
  std::string backdrop;    // faded in under the open note; empty: none
  double backdrop_alpha = 0.6;
  std::string open_sound;  // empty: none
  std::string open_text;   // the black-bar text at the end of the open; empty: none
  std::string owner;       // the room named in the debug lines
};

class PhotoNote : public RuntimeAccess {
 public:
  PhotoNote(Runtime& rt, PhotoNoteDesc desc);

  // False (one debug line) once the photo is taken or the sheet is gone, or while it is open.
  bool CanOpen();
  // The front on show, the sheet and the backdrop fading in under the lock, the text. False as CanOpen.
  bool Open();
  // To the back side. False (one debug line) when turned already or not open.
  bool Turn();
  // The back side is left: the backdrop fades out and the note is no longer turned. True when
  // it was turned: the room takes the photo then.
  bool LeaveBack();
  // The zoom is closed: a note whose photo is still there is shut on its front, the backdrop
  // hidden, and the hint goes back to the closed object.
  void Shut();
  // A new chapter load: not turned, on the front.
  void Reset();

  bool turned() const { return turned_; }
  const NotePages& pages() const { return pages_; }

 private:
  PhotoNoteDesc desc_;
  NotePages pages_;
  bool turned_ = false;

  bool IsOpen();
  void FadeBackdrop(double from, double to);
  void Debug(const std::string& text);
};

}  // namespace game
