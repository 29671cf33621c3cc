#include "engine/output.hpp"

#include <limits.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::atomic<bool> outputs_ending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

}  // namespace

void stop_waiting_outputs() noexcept { outputs_ending.store(true, std::memory_order_relaxed); }

bool outputs_stopping() noexcept { return outputs_ending.load(std::memory_order_relaxed); }

bool write_output(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    std::size_t chunk = size;
    if (outputs_stopping()) {
      // Ending: only what the output takes now. A pipe that polls writable takes PIPE_BUF bytes
      // without waiting; a write that waits all the same is interrupted (the signals' watch).
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, kEndingGrace) <= 0) {
        errno = EINTR;  // it took nothing in time, or a signal came first: given up
        return false;
      }
      chunk = std::min<std::size_t>(size, PIPE_BUF);  // writable, or an error the write reports
    }
    const ssize_t n = ::write(fd, data, chunk);
    if (n < 0) {
      if (errno == EINTR && !outputs_stopping()) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

OutputBuf::OutputBuf(int fd, std::size_t buffer_size, bool by_line) : fd_(fd), size_(buffer_size), by_line_(by_line) {
  buffer_.reserve(buffer_size);
}

OutputBuf::~OutputBuf() { flush_buffer(); }

bool OutputBuf::flush_buffer() {
  if (failed_) return false;
  if (buffer_.empty()) return true;
  failed_ = !write_output(fd_, buffer_.data(), buffer_.size());
  buffer_.clear();
  return !failed_;
}

int OutputBuf::overflow(int c) {
  if (c == traits_type::eof()) return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
  const char ch = static_cast<char>(c);
  return xsputn(&ch, 1) == 1 ? c : traits_type::eof();
}

std::streamsize OutputBuf::xsputn(const char* s, std::streamsize n) {
  if (failed_) return 0;
  const auto size = static_cast<std::size_t>(n);
  const bool line_end = by_line_ && std::memchr(s, '\n', size);
  if (buffer_.size() + size <= size_) {
    buffer_.append(s, size);
    return !line_end || flush_buffer() ? n : 0;
  }
  if (!flush_buffer()) return 0;
  if (size < size_) {
    buffer_.append(s, size);
    return !line_end || flush_buffer() ? n : 0;
  }
  failed_ = !write_output(fd_, s, size);
  return failed_ ? 0 : n;
}

int OutputBuf::sync() { return flush_buffer() ? 0 : -1; }

}  // namespace engine
