#pragma once
// How the executable meets signals. A write into a pipe whose reader has gone, or past the file
// size limit, fails with an error the game handles (EPIPE, EFBIG: the debug log stops, a save
// fails as on a full disk) instead of ending the process. A termination signal (SIGTERM, SIGINT,
// SIGHUP: a shutdown, Ctrl-C, a closed terminal) is noted and interrupts what the main thread is
// blocked in: terminal play, a script and the test bot check for it and end through the game's
// quit path (the engine's close and its saves), and the process then ends by the same signal, so
// that its parent sees the usual status. A write to an output nobody reads (standard output or
// error, the debug log's FIFO) is given up once the signal has come, so the quit never waits on it.
namespace app {

// Installs the handlers; the executable's main calls it once, before anything else runs.
void handle_signals();

// Puts standard output and error (std::cout, std::cerr) on the outputs' writes
// (engine/output.hpp), which an ending process never waits on: a termination signal ends the
// game within its grace whatever output is blocked. The executable's main calls it once.
void guard_outputs();

// The termination signal caught since handle_signals, 0 when none.
int termination_signal();

// A descriptor that becomes readable once a termination signal has been caught (a wait on input
// polls it beside the input); -1 before handle_signals.
int termination_fd();

// Once the game has quit: ends the process by the termination signal caught, as the signal's
// default action would have (output flushed first). Returns when none was caught.
void end_by_signal();

}  // namespace app
