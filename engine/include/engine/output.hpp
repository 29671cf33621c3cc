#pragma once
// Writes to the outputs another process reads: standard output and error, the debug log's file.
// A pipe, a FIFO or a terminal whose reader has stopped reading makes such a write wait, which is
// right while the game runs (the reader may go on) but must not hold up its end. Once the process
// is ending (stop_waiting_outputs, which a termination signal's handler calls), a write takes only
// what its output accepts at once or within kEndingGrace: an output that takes nothing, or whose
// write a signal interrupts, is given up (the write fails with EINTR) and the end goes on.
#include <cstddef>
#include <streambuf>
#include <string>

namespace engine {

// After this, writes no longer wait on their outputs. Async-signal-safe.
void stop_waiting_outputs() noexcept;
bool outputs_stopping() noexcept;

// How long an ending process waits for an output to take a write, in milliseconds.
constexpr int kEndingGrace = 100;

// Writes all `size` bytes to the descriptor, going on after an interruption while the process is
// not ending. false when the output failed or was given up (errno says why: EINTR when given up).
bool write_output(int fd, const char* data, std::size_t size);

// A stream buffer over write_output. With a buffer size, what is put waits in the buffer until it
// is full, flushed, or the buffer ends (or, by_line, until a line ends, as for a terminal); with 0
// each put is written at once. Once a write has failed, nothing more is written and every put fails.
class OutputBuf : public std::streambuf {
 public:
  OutputBuf(int fd, std::size_t buffer_size, bool by_line = false);
  ~OutputBuf() override;
  OutputBuf(const OutputBuf&) = delete;
  OutputBuf& operator=(const OutputBuf&) = delete;
  bool failed() const { return failed_; }

 protected:
  int overflow(int c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  bool flush_buffer();
  int fd_;
  std::size_t size_;  // what the buffer holds at most
  bool by_line_;
  std::string buffer_;
  bool failed_ = false;
};

}  // namespace engine
