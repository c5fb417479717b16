/*
 * Turns tap script text into a list of timed events, one per line. Each line is cut at '#', split
 * into words and read from left to right: a time, an optional action, then the arguments that
 * action takes. The first bad line ends the parse with its number and text in the error, so a
 * caller gets the whole script or nothing. The result is sorted by time, which playback relies on.
 */
#include "engine/backend/ScriptedInput.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>

namespace qt {

KeyCode KeyFromName(const std::string& name) {
    static const std::map<std::string, KeyCode> keys = {
        {"Escape", KeyCode::Escape}, {"Back", KeyCode::Escape},   {"Space", KeyCode::Space},
        {"Return", KeyCode::Return}, {"Backspace", KeyCode::Backspace}, {"F1", KeyCode::F1},
        {"F2", KeyCode::F2},         {"F3", KeyCode::F3},         {"LeftShift", KeyCode::LeftShift}};
    // Only a single capital names a letter key; a lower-case "a" misses the table too and gives
    // KeyCode::None.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return LetterKey(name[0]);
    auto it = keys.find(name);
    return it == keys.end() ? KeyCode::None : it->second;
}

std::optional<std::vector<ScriptedInput>> ParseTapScript(const std::string& text, std::string& error) {
    static const std::map<std::string, ScriptedInput::Kind> kinds = {
        {"tap", ScriptedInput::Kind::Tap},   {"down", ScriptedInput::Kind::Down},
        {"move", ScriptedInput::Kind::Move}, {"up", ScriptedInput::Kind::Up},
        {"key", ScriptedInput::Kind::Key},   {"keydown", ScriptedInput::Kind::KeyDown},
        {"keyup", ScriptedInput::Kind::KeyUp}, {"pause", ScriptedInput::Kind::Pause},
        {"resume", ScriptedInput::Kind::Resume}, {"quit", ScriptedInput::Kind::Quit}};
    std::vector<ScriptedInput> events;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures the line and its number by reference, so the message describes the line being read
    // at the moment of the call. The quoted text is cut to 80 characters.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(number) + ": " + why + " in '" + line.substr(0, 80) + "'";
        return std::nullopt;
    };
    // A whole word as a number within [low, high]; "1e400", "nan" and "2x" are not.
    auto read = [](const std::string& word, double low, double high, double& out) {
        const char* end = word.data() + word.size();
        auto [ptr, ec] = std::from_chars(word.data(), end, out);
        // Each test rejects a different case: a number too large for a double sets ec, "2x" leaves
        // ptr before the end, and "nan" parses but is not finite.
        return ec == std::errc() && ptr == end && std::isfinite(out) && out >= low && out <= high;
    };
    while (std::getline(lines, line)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> word{std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
        // Blank and comment-only lines are skipped after being counted, so error messages match
        // the line numbers of the file.
        if (word.empty()) continue;
        // Checked before the event is added, so exactly MaxScriptEvents events are still accepted
        // and the next one fails.
        if (events.size() >= MaxScriptEvents) return fail("more than " + std::to_string(MaxScriptEvents) + " events");
        ScriptedInput event;
        // Accepts the full range of a double here, so that negative and too large times reach
        // their own messages below.
        if (!read(word[0], -std::numeric_limits<double>::max(), std::numeric_limits<double>::max(), event.time))
            return fail("expected a time in seconds");
        if (event.time < 0) return fail("negative time");
        if (event.time > MaxScriptSeconds)
            return fail("a time beyond " + std::to_string(static_cast<int>(MaxScriptSeconds)) + " seconds");
        std::size_t next = 1;
        // From here on, next is the index of the first word not yet used. "1.5" alone is a tap,
        // but coordinates need the action written out: "1.5 100 200" fails with unknown action
        // '100'.
        const std::string action = word.size() > next ? word[next++] : "tap";
        auto kind = kinds.find(action);
        if (kind == kinds.end()) return fail("unknown action '" + action + "'");
        event.kind = kind->second;
        using Kind = ScriptedInput::Kind;
        const bool keyEvent = event.kind == Kind::Key || event.kind == Kind::KeyDown || event.kind == Kind::KeyUp;
        const bool applicationEvent = event.kind == Kind::Pause || event.kind == Kind::Resume || event.kind == Kind::Quit;
        if (keyEvent) {
            if (word.size() <= next) return fail("missing key name");
            event.key = KeyFromName(word[next]);
            if (event.key == KeyCode::None) return fail("unknown key '" + word[next] + "'");
            ++next;
        } else if (!applicationEvent) {
            event.position = {375, 667}; // a tap without coordinates lands mid-screen
            if (word.size() > next) {
                double x = 0, y = 0, finger = 0;
                // For "2 down 100 200 1", next is 2 here: x is 100, y is 200, next moves to 4 and
                // finger 1 is read from there. Without a fifth word the finger stays 0.
                if (!read(word[next], -MaxScriptPixels, MaxScriptPixels, x))
                    return fail("x '" + word[next] + "' is not a position within the screen's reach");
                if (word.size() <= next + 1) return fail("x without y");
                if (!read(word[next + 1], -MaxScriptPixels, MaxScriptPixels, y))
                    return fail("y '" + word[next + 1] + "' is not a position within the screen's reach");
                next += 2;
                if (word.size() > next) {
                    // The floor test refuses fractions such as 1.5, which the cast below would
                    // silently cut to 1.
                    if (!read(word[next], 0, MaxScriptFinger, finger) || finger != std::floor(finger))
                        return fail("finger '" + word[next] + "' is not a whole number from 0 to " +
                                    std::to_string(static_cast<int>(MaxScriptFinger)));
                    ++next;
                }
                event.position = {static_cast<float>(x), static_cast<float>(y)};
                event.fingerId = static_cast<int>(finger);
            }
        }
        // Every branch has moved next past the words it used, so a leftover word is an error: "3
        // quit now" fails at 'now'.
        if (word.size() > next) return fail("unexpected '" + word[next] + "'");
        events.push_back(event);
    }
    // Lines may stand in any order. The stable sort keeps events of equal time in file order, so a
    // down and an up both at 1.0 do not swap.
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return events;
}

} // namespace qt
