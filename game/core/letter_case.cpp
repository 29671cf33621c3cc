/*
 * Folds, counts, cuts and capitalises UTF-8 text without shared state. Folding and capitalising
 * decode through ICU and hand back what they can't decode; counting and cutting only tell lead
 * bytes from continuation bytes and don't validate.
 */
#include "game/core/letter_case.hpp"

#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace game {

namespace {
bool valid_utf8(std::string_view s) {
  const auto* p = reinterpret_cast<const uint8_t*>(s.data());
  const int32_t n = static_cast<int32_t>(s.size());
  for (int32_t i = 0; i < n;) {
    UChar32 c;
    // Moves i past the whole sequence, so the loop has no increment; c is negative for an
    // ill-formed one.
    U8_NEXT(p, i, n, c);
    if (c < 0) return false;
  }
  return true;
}
}  // namespace

std::string FoldCase(std::string_view utf8) {
  // Checked first because fromUTF8 turns bad bytes into U+FFFD, which would make different damaged
  // texts equal.
  if (!valid_utf8(utf8)) return std::string(utf8);
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  u.foldCase(U_FOLD_CASE_DEFAULT);
  std::string out;
  u.toUTF8String(out);
  return out;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

std::size_t CharCount(std::string_view utf8) {
  std::size_t n = 0;
  // Continuation bytes have the form 10xxxxxx, so "жa" (three bytes) counts 2.
  for (const char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

std::string_view FirstChars(std::string_view utf8, std::size_t n) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) continue;
    // Cuts at the lead byte after n characters: "жab" with n = 1 stops at i = 2. The view points
    // into the caller's text.
    if (seen == n) return utf8.substr(0, i);
    ++seen;
  }
  return utf8;
}

std::string UpperFirst(std::string utf8) {
  if (utf8.empty()) return utf8;
  const auto* p = reinterpret_cast<const uint8_t*>(utf8.data());
  const int32_t n = static_cast<int32_t>(utf8.size());
  int32_t end = 0;
  UChar32 c;
  U8_NEXT(p, end, n, c);
  if (c < 0) return utf8;  // not a character: left as it is
  const UChar32 up = u_toupper(c);
  if (up == c) return utf8;
  char buf[U8_MAX_LENGTH];
  int32_t len = 0;
  UBool error = false;
  U8_APPEND(reinterpret_cast<uint8_t*>(buf), len, U8_MAX_LENGTH, up, error);
  if (error) return utf8;
  // The capital may differ in byte length: "ı" takes two bytes, "I" one.
  return std::string(buf, static_cast<std::size_t>(len)) + utf8.substr(static_cast<std::size_t>(end));
}

}  // namespace game
