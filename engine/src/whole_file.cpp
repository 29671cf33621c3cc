/*
 * Loads one file through a single descriptor, from opening through the type check to the read
 * loop, and hands the text over only on success.
 */
#include "whole_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

Read read_whole_file(const std::string& path, std::string& out, bool follow_links) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    if (errno == ENOENT) return Read::Missing;
    // ELOOP stands for a refused link only under O_NOFOLLOW; when links are followed it means too
    // many of them, which is a failure.
    return errno == ELOOP && !follow_links ? Read::NotRegular : Read::Failed;
  }
  struct stat st {};
  Read result = Read::Ok;
  if (::fstat(fd, &st) != 0) result = Read::Failed;
  else if (!S_ISREG(st.st_mode)) result = Read::NotRegular;
  std::string text;
  std::size_t got = 0;
  // One more than its size, so the end is seen in the same read.
  if (result == Read::Ok) text.resize(static_cast<std::size_t>(st.st_size) + 1);
  while (result == Read::Ok) {
    if (got == text.size()) text.resize(text.size() * 2);  // the file grew meanwhile
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = Read::Failed;
    // A zero is the end of the file and leaves the result Ok.
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (result != Read::Ok) return result;
  text.resize(got);
  out = std::move(text);
  return Read::Ok;
}

}  // namespace engine
