/*
 * Turns the program's arguments into a CommandLine in one pass from left to right. Flags that take
 * a value fetch it through one shared lambda, and numbers must also pass ParseNumber and a range
 * check. The first bad argument ends the parse with its message in error and no result. Flags that
 * exclude each other are compared only after the loop, so their order on the command line does not
 * matter. On success error is left as the caller passed it.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace qt {

namespace {
// Succeeds only when the number takes up the whole text: "12x" stops at the x and fails, though
// out already holds 12 by then. Empty text, a leading space or plus sign, and a value too large
// for T fail as well.
template <class T>
bool ParseNumber(const char* text, T& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end;
}
} // namespace

const char* CommandLine::Usage() {
    return "usage: quarterturn [--headless] [--scene NAME|INDEX] [--frames N | --seconds S]\n"
           "                  [--taps FILE | --solution] [--lessons-done] [--data-dir DIR] [--screenshot FILE.png]\n"
           "                  [--fps N]\n"
           "       quarterturn --check-level FILE.tmj\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, char** argv, std::string& error) {
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like: "--scene --headless" asks for a scene named
        // "--headless".
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = flag + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (flag == "--headless") {
            line.headless = true;
        } else if (flag == "--solution") {
            line.solution = true;
        } else if (flag == "--lessons-done") {
            line.lessonsDone = true;
        } else if (flag == "--help" || flag == "-h") {
            // Parsing goes on after this flag, so a bad argument later on still makes the whole
            // parse fail.
            line.help = true;
        } else if (flag == "--scene") {
            const char* v = value();
            if (!v) return std::nullopt;
            line.scene = v;
        } else if (flag == "--frames") {
            const char* v = value();
            long long frames = 0;
            if (!v) return std::nullopt;
            if (!ParseNumber(v, frames) || frames < 0 || frames > MaxFrames) {
                error = "--frames takes a whole number from 0 to " + std::to_string(MaxFrames) + ", not '" + std::string(v) + "'";
                return std::nullopt;
            }
            line.frames = frames;
        } else if (flag == "--seconds") {
            const char* v = value();
            double seconds = 0;
            if (!v) return std::nullopt;
            // from_chars reads "inf" and "nan" as doubles. A NaN compares false with both bounds
            // and would pass them, hence the isfinite test.
            if (!ParseNumber(v, seconds) || !std::isfinite(seconds) || seconds < 0 || seconds > MaxSeconds) {
                error = "--seconds takes a number of seconds from 0 to " + std::to_string(static_cast<long long>(MaxSeconds)) +
                        ", not '" + std::string(v) + "'";
                return std::nullopt;
            }
            line.seconds = seconds;
        } else if (flag == "--fps") {
            const char* v = value();
            if (!v) return std::nullopt;
            // Parsed as an int, so "59.9" is refused because ".9" is left over. Writing straight
            // into line does no harm on failure, since line is then dropped.
            if (!ParseNumber(v, line.fps) || line.fps <= 0 || line.fps > 1000) {
                error = "--fps takes a frame rate from 1 to 1000, not '" + std::string(v) + "'";
                return std::nullopt;
            }
        } else if (flag == "--taps") {
            const char* v = value();
            if (!v) return std::nullopt;
            line.tapsFile = v;
        } else if (flag == "--data-dir") {
            const char* v = value();
            if (!v) return std::nullopt;
            line.dataDir = v;
        } else if (flag == "--check-level") {
            const char* v = value();
            if (!v) return std::nullopt;
            line.checkLevel = v;
        } else if (flag == "--screenshot") {
            const char* v = value();
            if (!v) return std::nullopt;
            line.screenshot = v;
        } else {
            error = "unknown flag '" + flag + "'";
            return std::nullopt;
        }
    }
    if (line.solution && !line.tapsFile.empty()) {
        error = "give --solution or --taps, not both";
        return std::nullopt;
    }
    // Tests whether the flags were given, not their values: "--frames 0 --seconds 0" is refused
    // too.
    if (line.frames && line.seconds) {
        error = "give --frames or --seconds, not both";
        return std::nullopt;
    }
    return line;
}

} // namespace qt
