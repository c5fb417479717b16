/*
 * Runs another program with its output appended to a log, and collects its exit status without
 * leaving it running. The constructor sets pid_ only if the spawn succeeds, and signals are sent
 * only until reaped_ is set, as a reaped pid may belong to another process. Run does it all in one
 * call, with a limit of 120 seconds.
 */
#include "tests/server/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace qt::server::testing {

ChildProcess::ChildProcess(std::vector<std::string> argv, const std::string& logPath,
                           const std::vector<std::string>& extraEnvironment) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Must follow the open above, since it duplicates descriptor 1 to send errors to the same log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (std::string& arg : argv) {
        args.push_back(arg.data());
    }
    args.push_back(nullptr);
    std::vector<std::string> environment(extraEnvironment);
    for (char** entry = environ; *entry; ++entry) {
        environment.emplace_back(*entry);
    }
    // Filled only once environment is complete: growing that vector could move its strings and
    // leave these pointers dangling.
    std::vector<char*> env;
    for (std::string& entry : environment) {
        env.push_back(entry.data());
    }
    env.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, args[0], &actions, nullptr, args.data(), env.data()) == 0) {
        pid_ = child;
    }
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (Started() && !reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
    }
}

void ChildProcess::Signal(int signal) {
    if (Started() && !reaped_) {
        kill(pid_, signal);
    }
}

std::optional<int> ChildProcess::Wait(double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (Started() && !reaped_) {
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            reaped_ = true;
        } else if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    // A child that never started ends up here too, and one ended by a signal has no exit code.
    if (!reaped_ || !WIFEXITED(status_)) {
        return std::nullopt;
    }
    return WEXITSTATUS(status_);
}

bool ChildProcess::Run(std::vector<std::string> argv, const std::string& logPath) {
    ChildProcess child(std::move(argv), logPath);
    // On a timeout the empty optional does not equal 0, and the destructor then kills the child.
    return child.Wait(120) == 0;
}

} // namespace qt::server::testing
