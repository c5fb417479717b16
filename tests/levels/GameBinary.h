#pragma once
// Runs the built game binary with arguments, as a designer or a script does, and collects what it
// prints on standard output (and, when asked, its log) and its exit status.

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace qt::test {

struct GameRun {
    int status = -1;
    std::string output;
};

/// `withLog`: the log lines on standard error are collected too.
inline GameRun RunGame(const std::string& args, bool withLog = false) {
    const std::string command = std::string(QT_BINARY_DIR) + "/quarterturn " + args + (withLog ? " 2>&1" : " 2>/dev/null");
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

} // namespace qt::test
