#include "app/signals.hpp"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>

#include "engine/output.hpp"

namespace app {

namespace {

constexpr int kTermination[] = {SIGTERM, SIGINT, SIGHUP};
// Sent to the main thread while the process ends, so that a write it is blocked in returns.
constexpr int kNudge = SIGURG;
constexpr long kNudgeNanoseconds = 50'000'000;

volatile std::sig_atomic_t termination_caught = 0;
// The self-pipe: the handler writes a byte, and a poll on the read end wakes.
int termination_pipe[2] = {-1, -1};
pthread_t main_thread;

// Runs on any thread; only async-signal-safe calls.
extern "C" void on_termination(int sig) {
  const int saved = errno;
  if (!termination_caught) termination_caught = sig;
  engine::stop_waiting_outputs();
  if (termination_pipe[1] >= 0) {
    const char byte = 1;
    // A full pipe is readable already: a failed write loses nothing.
    [[maybe_unused]] const ssize_t n = ::write(termination_pipe[1], &byte, 1);
  }
  errno = saved;
}

// Does nothing: its arrival is what interrupts the main thread's blocked call.
extern "C" void on_nudge(int) {}

// The watch: once a termination signal has been caught it nudges the main thread every 50 ms
// until the process ends. The signal itself interrupts the call the main thread is blocked in
// when it lands there, but it may land on another thread, or just before the main thread starts
// a write that then waits: the nudges bound that wait. All signals are blocked on this thread.
extern "C" void* watch_termination(void*) {
  pollfd p{termination_pipe[0], POLLIN, 0};
  while (::poll(&p, 1, -1) <= 0 || !(p.revents & POLLIN)) {
  }
  const timespec period{0, kNudgeNanoseconds};
  while (true) {
    ::pthread_kill(main_thread, kNudge);
    ::nanosleep(&period, nullptr);
  }
  return nullptr;
}

}  // namespace

void handle_signals() {
  if (termination_pipe[0] < 0 && ::pipe2(termination_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    termination_pipe[0] = termination_pipe[1] = -1;
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  struct sigaction sa {};
  sa.sa_handler = on_termination;
  // No SA_RESTART: a write blocked on an output nobody reads returns (EINTR), and the outputs
  // give it up once the process is ending (engine/output.hpp). Writes to the data folder's
  // regular files are not interrupted; waits and reads go on after an interruption.
  sa.sa_flags = 0;
  sigemptyset(&sa.sa_mask);
  for (int s : kTermination) sigaddset(&sa.sa_mask, s);
  for (int s : kTermination) ::sigaction(s, &sa, nullptr);
  struct sigaction nudge {};
  nudge.sa_handler = on_nudge;
  nudge.sa_flags = 0;
  sigemptyset(&nudge.sa_mask);
  ::sigaction(kNudge, &nudge, nullptr);

  main_thread = ::pthread_self();
  if (termination_pipe[0] >= 0) {
    // The watch inherits a mask that blocks every signal, so none is ever delivered to it.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    pthread_t watch;
    if (::pthread_create(&watch, nullptr, watch_termination, nullptr) == 0) ::pthread_detach(watch);
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  }
}

void guard_outputs() {
  // Never freed: the streams flush into them at the process's very end.
  static auto* out = new engine::OutputBuf(STDOUT_FILENO, BUFSIZ, ::isatty(STDOUT_FILENO) == 1);
  static auto* err = new engine::OutputBuf(STDERR_FILENO, 0);
  std::cout.rdbuf(out);
  std::cerr.rdbuf(err);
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
