#include "app/signals.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace app {

namespace {

constexpr int kTermination[] = {SIGTERM, SIGINT, SIGHUP};

volatile std::sig_atomic_t termination_caught = 0;
// The self-pipe: the handler writes a byte, and a poll on the read end wakes.
int termination_pipe[2] = {-1, -1};

// Runs on any thread; only async-signal-safe calls.
extern "C" void on_termination(int sig) {
  const int saved = errno;
  if (!termination_caught) termination_caught = sig;
  if (termination_pipe[1] >= 0) {
    const char byte = 1;
    // A full pipe is readable already: a failed write loses nothing.
    [[maybe_unused]] const ssize_t n = ::write(termination_pipe[1], &byte, 1);
  }
  errno = saved;
}

}  // namespace

void handle_signals() {
  if (termination_pipe[0] < 0 && ::pipe2(termination_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    termination_pipe[0] = termination_pipe[1] = -1;
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  struct sigaction sa {};
  sa.sa_handler = on_termination;
  // Restarted system calls: a save being written when the signal lands goes on (the quit saves
  // after it); a wait on input polls the self-pipe instead of relying on an interruption.
  sa.sa_flags = SA_RESTART;
  sigemptyset(&sa.sa_mask);
  for (int s : kTermination) sigaddset(&sa.sa_mask, s);
  for (int s : kTermination) ::sigaction(s, &sa, nullptr);
}

int termination_signal() { return termination_caught; }

int termination_fd() { return termination_pipe[0]; }

void end_by_signal() {
  const int sig = termination_caught;
  if (!sig) return;
  std::cerr << "game: ended by signal " << sig << " (" << ::strsignal(sig) << ") after the game's quit\n";
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  std::signal(sig, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(sig);
  std::_Exit(128 + sig);  // not reached: the default action ends the process
}

}  // namespace app
