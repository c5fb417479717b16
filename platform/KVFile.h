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
};

} // namespace qt
