#pragma once
// Where content bundles would be looked for. Nothing reads the folders in this game; they are
// worked out and logged at start-up.

#include <string>
#include <vector>

namespace qt {

class KVAssetBundleManager {
public:
    static std::vector<std::string> rootPaths;

    static void initialize();
};

} // namespace qt
