#pragma once
// The kit's writable folders.

#include <string>

namespace qt {

class KVFile {
public:
    /// The kit's writable root folder.
    static std::string getRoot();
    /// `getRoot()` + "/kvres".
    static std::string getResDir();
    /// The application's data folder: the installation folder that holds the read-only content.
    static std::string dataPath();
};

} // namespace qt
