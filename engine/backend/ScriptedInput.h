#pragma once
// Tap scripts: the input of a headless run as timed lines of text (see the README).

#include "engine/Input.h"
#include "engine/Math.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qt {

/// One scripted input or application event at a point of virtual time.
struct ScriptedInput {
    /// Pause and Resume send OnApplicationPause(true / false), as the platform does when the game
    /// goes to the background and back; Quit asks the application to quit after that frame.
    enum class Kind { Tap, Down, Move, Up, Key, KeyDown, KeyUp, Pause, Resume, Quit };
    double time = 0;
    Kind kind = Kind::Tap;
    Vector2 position;
    int fingerId = 0;
    KeyCode key = KeyCode::None;
};

/// Limits of a tap script: a day of virtual time, positions a few screens around the canvas, a
/// finger number as SDL gives them, and a bound on events so a runaway file fails quickly.
constexpr double MaxScriptSeconds = 86400;
constexpr double MaxScriptPixels = 10000;
constexpr double MaxScriptFinger = 255;
constexpr std::size_t MaxScriptEvents = 200000;
constexpr std::size_t MaxScriptBytes = 8 << 20;

/// Parses a tap script (see the README); on error returns nullopt and sets `error`.
std::optional<std::vector<ScriptedInput>> ParseTapScript(const std::string& text, std::string& error);
/// The key named in a script ("Escape", "Space" …), or KeyCode::None.
KeyCode KeyFromName(const std::string& name);

} // namespace qt
