/*
 * Keeps the newest log lines in memory and, while a file is open, appends the same lines to it
 * through a buffer. Lines of all kinds arrive in write(); only debug() can bypass it, when a
 * custom output is set. While held_ is above zero, lines stay in the buffer until it fills or
 * release() brings the count back to zero. A failed flush closes the file, and the warning about
 * it then goes to memory but no file.
 */
#include "engine/log.hpp"

#include "engine/output.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace engine {

Log::~Log() {
  if (file_fd_ < 0) return;
  write_output(file_fd_, file_buffer_.data(), file_buffer_.size());
  ::close(file_fd_);
}

void Log::write(std::string line) {
  if (file_fd_ >= 0) {
    file_buffer_ += line;
    file_buffer_ += '\n';
    // Held lines wait, but no more than a buffer's worth of them.
    if (held_ == 0 || file_buffer_.size() >= kFileBuffer) flush_file();
  }
  lines_.push_back(std::move(line));
  if (lines_.size() > kKeptLines) lines_.pop_front();
  ++written_;
}

void Log::release() {
  if (--held_ > 0 || file_fd_ < 0) return;
  flush_file();
}

void Log::flush_file() {
  if (file_buffer_.empty()) return;
  // A failure that sets no errno must not report an older error.
  errno = 0;
  const bool written = write_output(file_fd_, file_buffer_.data(), file_buffer_.size());
  file_buffer_.clear();
  if (!written) file_failed(errno ? std::strerror(errno) : "write error");
}

void Log::debug(std::string_view line) {
  // A debug line sent by the output itself is written as a plain line, which prevents endless
  // recursion.
  if (!output_ || in_output_) {
    write(std::string(line));
    return;
  }
  // A copy: the output may replace or restore itself while it runs.
  const DebugOutput out = output_;
  // Resets the flag even when the output throws.
  struct Running {
    bool& flag;
    ~Running() { flag = false; }
  } running{in_output_};
  in_output_ = true;
  out(line);
}

Log::OutputId Log::set_debug_output(DebugOutput out) {
  if (!out) return 0;
  output_ = std::move(out);
  output_id_ = ++next_output_id_;
  return output_id_;
}

bool Log::restore_debug_output(OutputId id) {
  // An id whose output was replaced is refused: after outputs 1 and 2 are set, restoring 1 leaves
  // 2 in place.
  if (id == 0 || id != output_id_) return false;
  output_ = nullptr;
  output_id_ = 0;
  return true;
}

void Log::warning(std::string_view text) {
  ++warnings_;
  write("WARNING: " + std::string(text));
}

void Log::missing_object(std::string_view operation, std::string_view name) {
  ++missing_objects_;
  warning(std::string(operation) + ": no object named '" + std::string(name) + "'");
}

bool Log::contains(std::string_view text) const {
  for (const auto& l : lines_)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void Log::clear() {
  lines_.clear();
  written_ = 0;
  warnings_ = 0;
  missing_objects_ = 0;
}

bool Log::open_file(const std::string& path) {
  if (file_fd_ >= 0) {
    flush_file();
    // Tested again, since a failed flush has already closed it.
    if (file_fd_ >= 0) ::close(file_fd_);
  }
  file_fd_ = -1;
  file_buffer_.clear();
  file_path_ = path;
  file_error_.clear();
  // Not blocking: a FIFO nobody reads is refused instead of stopping the start.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    file_error_ = std::strerror(errno);
    return false;
  }
  // Later writes block again; only the opening must not.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file_fd_ = fd;
  return true;
}

void Log::file_failed(const std::string& why) {
  ::close(file_fd_);
  // Cleared ahead of warning(), whose write() would otherwise flush to the closed file.
  file_fd_ = -1;
  file_buffer_.clear();
  file_error_ = why;
  const std::string text = "the debug log file '" + file_path_ + "' cannot be written (" + why +
                           "); no more lines go to it";
  std::cerr << "warning: " << text << '\n';
  warning(text);
}

}  // namespace engine
