#pragma once
// Process-wide facts the kit reports, the kit's string hand-over and the start-up self-test.

#include <string>

namespace qt {

/// What the kit reports as its platform.
enum class KVPlatform { Unkonw = 0, Ios = 1, Android = 2, Win32 = 3, Mac = 8 };

class KVGlobal {
public:
    /// The record the kit passes to the self-test callback.
    struct Parameter {
        int a;
        int b;
    };

    /// `Unkonw` until `initialize`.
    static KVPlatform platform;

    static void initialize();
    /// The kit's version text.
    static std::string korvatVersion();
    /// Copies a text the kit allocated and hands the buffer back to the kit; "" for null.
    static std::string GetCppAllocStringAndFree(char* pointer);
    /// The start-up self-test: the kit calls back once and wraps a text.
    static void Test();
    /// The self-test callback.
    static void CallBackFunc(Parameter* parameter);
};

} // namespace qt
