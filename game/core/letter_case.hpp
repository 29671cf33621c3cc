#pragma once
// Letter case and length of names as a player reads them, in every script: profile names are
// compared by Unicode case folding (the Unicode character database through ICU), counted in
// characters (code points) rather than bytes, and start with a capital.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// The full case folding of UTF-8 text ("Жанна" and "жанна" fold alike, "Straße" and
// "STRASSE" too). Text that is not valid UTF-8 is returned as it is, so two damaged names
// compare equal only when their bytes are.
std::string FoldCase(std::string_view utf8);
// The two texts are equal once case-folded.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// Code points of UTF-8 text: what a player counts as its letters.
std::size_t CharCount(std::string_view utf8);
// The longest start of the text that holds at most `n` code points, never cutting one.
std::string_view FirstChars(std::string_view utf8, std::size_t n);
// The first character upper-cased (a one-to-one mapping: "ж" -> "Ж"); the rest as it is.
std::string UpperFirst(std::string utf8);

}  // namespace game
