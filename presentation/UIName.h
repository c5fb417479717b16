#pragma once
// The names under which the UI scenes (full-screen dialog panels) are registered: each is the
// panel object's name.

namespace qt {

struct UIName {
    static constexpr const char* UIEvaluate = "UIScene_Evaluate";
    static constexpr const char* UICommondialog = "UIScene_CommonDialog";
    static constexpr const char* UIResurengeDialog = "UIScene_Resurenge";
};

} // namespace qt
