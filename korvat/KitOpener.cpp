#include "korvat/KitOpener.h"

#include <cerrno>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace korvat {

bool KitOpener::IsWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    std::size_t scheme = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || url.size() <= scheme || url[scheme] == '/') return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool KitOpener::Open(const std::string& url, std::string& error) {
    if (!IsWebAddress(url)) {
        error = "not an http or https address";
        return false;
    }
    // Made before forking: between fork and exec the child only calls async-signal-safe functions.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    // Two forks, so the opener is adopted by init and never left a zombie of the game.
    pid_t child = fork();
    if (child < 0) {
        error = std::string("fork: ") + std::strerror(errno);
        return false;
    }
    if (child == 0) {
        pid_t opener = fork();
        if (opener == 0) {
            execvp(argv[0], const_cast<char* const*>(argv));
            _exit(127);
        }
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "the opener could not be started";
        return false;
    }
    return true;
}

} // namespace korvat
