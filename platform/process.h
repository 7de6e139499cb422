#pragma once
// Starting a program with an argument vector (never through a shell), waiting
// for it with a time limit and collecting what it printed.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace malvo {

/// How to run a program.
struct ProcessOptions {
  std::chrono::milliseconds timeout{std::chrono::minutes(5)};  ///< the program is killed after this long
  std::string workingDirectory;                                 ///< empty: the caller's
  std::vector<std::pair<std::string, std::string>> environment; ///< variables set in addition to the caller's
  std::string standardInput;                                    ///< bytes fed to its standard input
  const std::atomic<int32_t>* stop = nullptr;  ///< when set and it becomes non-zero, the program is killed
};

/// What became of a run.
struct ProcessResult {
  bool started = false;   ///< false when the program could not be started (see error)
  bool timedOut = false;  ///< killed because it ran past the time limit
  int exitCode = -1;      ///< exit status; -1 when it did not exit normally
  int signal = 0;         ///< the signal that ended it, if any
  std::string output;     ///< standard output
  std::string errors;     ///< standard error
  std::string error;      ///< why it could not be started
  bool stopped = false;   ///< killed because the stop flag was set
  bool Succeeded() const { return started && !timedOut && !stopped && exitCode == 0; }
};

/// Runs argv[0] (looked up on PATH when it holds no slash) with the arguments
/// that follow. The program and everything it starts are killed on time-out
/// and when the stop flag is set (checked at least every 100 ms).
ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options = {});

/// Folder of the running program's executable file ("" when it cannot be found).
std::string ExecutableFolder();

}  // namespace malvo
