#pragma once
// Lets the kit ask the bridge for a text of the bridge's own. Registered on first use.

namespace qt {

class StringHelper {
public:
    /// The answer of the creation callback.
    static constexpr const char* aaa = "kkkkk";
    /// The registration has been made.
    static bool registered;

    /// Registers `CreateString` with the kit, once.
    static void Register();
    /// The kit's creation callback: logs the text and answers "kkkkk".
    static const char* CreateString(const char* text);
};

} // namespace qt
