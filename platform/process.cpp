/*
 * Runs a program through posix_spawnp in a process group of its own, with its standard input,
 * output and error on pipes. One poll loop then feeds the input and drains both outputs until both
 * close. That loop and the later wait share one deadline and the stop flag, and either one kills
 * the whole group with SIGKILL. Once the outputs close, waitpid reaps the child, and its status
 * fills exitCode or signal.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace malvo {

namespace {

/// Closes a pipe end when it goes out of scope.
struct CFd {
  int fd = -1;
  ~CFd() { Close(); }
  void Close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
};

/// How long a wait for output lasts before the stop flag is looked at again.
constexpr int64_t kPollStep = 100;

bool StopRequested(const ProcessOptions& options) { return options.stop != nullptr && options.stop->load() != 0; }

}  // namespace

ProcessResult RunProcess(const std::vector<std::string>& argv, const ProcessOptions& options) {
  ProcessResult result;
  if (argv.empty()) {
    result.error = "no program given";
    return result;
  }

  int outPipe[2], errPipe[2], inPipe[2];
  // O_CLOEXEC keeps these ends out of the child; the dup2 actions give it copies on 0, 1 and 2,
  // which lose the flag.
  if (pipe2(outPipe, O_CLOEXEC) != 0) {
    result.error = std::strerror(errno);
    return result;
  }
  CFd outRead{outPipe[0]}, outWrite{outPipe[1]};
  if (pipe2(errPipe, O_CLOEXEC) != 0) {
    result.error = std::strerror(errno);
    return result;
  }
  CFd errRead{errPipe[0]}, errWrite{errPipe[1]};
  if (pipe2(inPipe, O_CLOEXEC) != 0) {
    result.error = std::strerror(errno);
    return result;
  }
  CFd inRead{inPipe[0]}, inWrite{inPipe[1]};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inRead.fd, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outWrite.fd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errWrite.fd, STDERR_FILENO);
  if (!options.workingDirectory.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, options.workingDirectory.c_str());
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so that a time-out kills everything it started.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  // Group id 0 makes the child lead a group numbered by its own pid, which kill(-pid, ...) then
  // reaches.
  posix_spawnattr_setpgroup(&attributes, 0);
  sigset_t noSignals, defaultSignals;
  sigemptyset(&noSignals);
  // The child starts with nothing blocked and these signals at their default action, whatever this
  // process blocks or ignores.
  posix_spawnattr_setsigmask(&attributes, &noSignals);
  sigemptyset(&defaultSignals);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT}) sigaddset(&defaultSignals, s);
  posix_spawnattr_setsigdefault(&attributes, &defaultSignals);

  std::vector<std::string> environmentStrings;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    bool replaced = false;
    for (const auto& [name, value] : options.environment) {
      // An inherited entry is dropped when it begins with a given name and '=', so each given
      // variable appears once, with the given value appended below.
      if (entry.compare(0, name.size() + 1, name + "=") == 0) replaced = true;
    }
    if (!replaced) environmentStrings.push_back(std::move(entry));
  }
  for (const auto& [name, value] : options.environment) environmentStrings.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& entry : environmentStrings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  // posix_spawnp takes non-const char pointers, so the arguments are copied into strings that can
  // be written.
  std::vector<std::string> args = argv;
  std::vector<char*> cargs;
  for (auto& arg : args) cargs.push_back(arg.data());
  cargs.push_back(nullptr);

  pid_t pid = -1;
  int spawnError = posix_spawnp(&pid, cargs[0], &actions, &attributes, cargs.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawnError != 0) {
    result.error = std::strerror(spawnError);
    return result;
  }
  result.started = true;
  // The parent's copies of the child's ends must close, or the output reads never see end of file
  // after the child exits.
  inRead.Close();
  outWrite.Close();
  errWrite.Close();

  size_t inputSent = 0;
  // With no input the pipe closes at once, and the child reads end of file instead of waiting.
  if (options.standardInput.empty()) inWrite.Close();
  auto deadline = std::chrono::steady_clock::now() + options.timeout;
  char buffer[65536];
  while (outRead.fd >= 0 || errRead.fd >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timedOut = true;
      ::kill(-pid, SIGKILL);
      break;
    }
    if (StopRequested(options)) {
      result.stopped = true;
      ::kill(-pid, SIGKILL);
      break;
    }
    pollfd fds[3];
    int count = 0;
    if (outRead.fd >= 0) fds[count++] = {outRead.fd, POLLIN, 0};
    if (errRead.fd >= 0) fds[count++] = {errRead.fd, POLLIN, 0};
    if (inWrite.fd >= 0) fds[count++] = {inWrite.fd, POLLOUT, 0};
    // The wait lasts at most 100 ms, or less near the deadline, so the stop flag is looked at that
    // often: 250 ms left waits 100, and 40 ms left waits 40.
    int ready = ::poll(fds, count, static_cast<int>(std::min<int64_t>(left.count(), kPollStep)));
    // An interrupted poll just goes round again; any other failure ends the reading.
    if (ready < 0 && errno != EINTR) break;
    for (int i = 0; i < count && ready > 0; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inWrite.fd) {
        ssize_t n = ::write(inWrite.fd, options.standardInput.data() + inputSent,
                            options.standardInput.size() - inputSent);
        if (n > 0) inputSent += static_cast<size_t>(n);
        // A failed write, or the last byte sent, closes the input so the child sees end of file.
        if (n < 0 || inputSent == options.standardInput.size()) inWrite.Close();
        continue;
      }
      // End of file closes that pipe, and the loop ends once both outputs are closed.
      ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (fds[i].fd == outRead.fd ? result.output : result.errors).append(buffer, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        (fds[i].fd == outRead.fd ? outRead : errRead).Close();
      }
    }
  }
  // Input still unsent when both outputs close is dropped.
  inWrite.Close();

  // It may run on after closing its output: the time limit still holds.
  int status = 0;
  while (true) {
    // After a kill, waitpid blocks, since SIGKILL ends the group; otherwise WNOHANG lets the loop
    // check the deadline and stop flag every 10 ms.
    pid_t done = ::waitpid(pid, &status, result.timedOut || result.stopped ? 0 : WNOHANG);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) break;
    if (done == 0) {
      if (std::chrono::steady_clock::now() >= deadline) {
        result.timedOut = true;
        ::kill(-pid, SIGKILL);
      } else if (StopRequested(options)) {
        result.stopped = true;
        ::kill(-pid, SIGKILL);
      } else {
        ::usleep(10000);
      }
    }
  }
  // A child ended by a signal leaves exitCode at -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

std::string ExecutableFolder() {
  char path[4096];
  // readlink writes no terminating NUL and truncates a longer path at 4095 bytes; the length it
  // returns bounds the string.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  std::string folder(path, static_cast<size_t>(length));
  const size_t slash = folder.rfind('/');
  // A slash at position 0 keeps "/" as the folder, as for "/prog".
  return slash == std::string::npos ? std::string() : folder.substr(0, slash == 0 ? 1 : slash);
}

}  // namespace malvo
