#pragma once
// A program the tests start: its output goes to a log file, it can be signalled, and waiting for it
// has a time limit so a hung child fails the test instead of hanging it.

#include <optional>
#include <string>
#include <vector>

namespace qt::server::testing {

/// One started program.
class ChildProcess {
public:
    /// Starts argv[0] (searched on PATH) with stdin from /dev/null and stdout and stderr appended to logPath.
    /// Extra environment entries are "NAME=value".
    ChildProcess(std::vector<std::string> argv, const std::string& logPath,
                 const std::vector<std::string>& extraEnvironment = {});
    /// Kills a child still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signal);
    /// The exit status once the child has exited within the time; none if it has not (or died by a signal).
    std::optional<int> Wait(double seconds);

    /// Runs a program to its end; true when it exits 0.
    static bool Run(std::vector<std::string> argv, const std::string& logPath);

private:
    int pid_ = -1;
    bool reaped_ = false;
    int status_ = 0;
};

} // namespace qt::server::testing
