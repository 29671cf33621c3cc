#include "engine/log.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

namespace engine {

Log::~Log() {
  if (file_) std::fclose(file_);
}

void Log::write(std::string line) {
  if (file_) {
    errno = 0;
    const bool written =
        std::fputs(line.c_str(), file_) >= 0 && std::fputc('\n', file_) != EOF && (held_ > 0 || std::fflush(file_) == 0);
    if (!written) file_failed(errno ? std::strerror(errno) : "write error");
  }
  lines_.push_back(std::move(line));
  if (lines_.size() > kKeptLines) lines_.pop_front();
  ++written_;
}

void Log::release() {
  if (--held_ > 0 || !file_) return;
  errno = 0;
  if (std::fflush(file_) != 0) file_failed(errno ? std::strerror(errno) : "write error");
}

void Log::debug(std::string_view line) {
  if (!output_ || in_output_) {
    write(std::string(line));
    return;
  }
  // A copy: the output may replace or restore itself while it runs.
  const DebugOutput out = output_;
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
  if (file_) std::fclose(file_);
  file_ = nullptr;
  file_path_ = path;
  file_error_.clear();
  // Not blocking: a FIFO nobody reads is refused instead of stopping the start.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    file_error_ = std::strerror(errno);
    return false;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  file_ = ::fdopen(fd, "a");
  if (!file_) {
    file_error_ = std::strerror(errno);
    ::close(fd);
    return false;
  }
  return true;
}

void Log::file_failed(const std::string& why) {
  std::fclose(file_);
  file_ = nullptr;
  file_error_ = why;
  const std::string text = "the debug log file '" + file_path_ + "' cannot be written (" + why +
                           "); no more lines go to it";
  std::cerr << "warning: " << text << '\n';
  warning(text);
}

}  // namespace engine
