#pragma once
// Runs a measurement in a forked child, so that it starts as a new process of the game would:
// nothing read, compiled or kept by the process yet (layout records are shared by all engines of
// a process, so a second engine in the same process would find them compiled). The child
// reports its figures back through a pipe.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

inline double process_cpu_s() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

inline double thread_cpu_ms() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The figures `measure` answers in the child; none when the child fails or reports nothing.
// The parent must hold no engine with threads of its own (they do not survive the fork).
inline std::optional<std::vector<double>> in_fresh_process(const std::function<std::vector<double>()>& measure) {
  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    ::close(fds[0]);
    std::vector<double> figures;
    try {
      figures = measure();
    } catch (...) {
      ::_exit(1);  // never back into the parent's benchmark loop
    }
    const char* p = reinterpret_cast<const char*>(figures.data());
    std::size_t left = figures.size() * sizeof(double);
    while (left > 0) {
      const ssize_t n = ::write(fds[1], p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) ::_exit(1);
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    ::close(fds[1]);
    ::_exit(0);  // no destructors of the parent's objects run twice
  }
  ::close(fds[1]);
  std::vector<char> bytes;
  char buf[65536];
  while (true) {
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.insert(bytes.end(), buf, buf + n);
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || bytes.empty() || bytes.size() % sizeof(double) != 0)
    return std::nullopt;
  std::vector<double> figures(bytes.size() / sizeof(double));
  std::memcpy(figures.data(), bytes.data(), bytes.size());
  return figures;
}

}  // namespace bench
