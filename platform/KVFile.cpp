#include "platform/KVFile.h"

#include "engine/Application.h"
#include "korvat/korvat.h"
#include "platform/KVGlobal.h"

#include <filesystem>

namespace qt {

std::string KVFile::getRoot() { return KVGlobal::GetCppAllocStringAndFree(KVFile_getRoot()); }
std::string KVFile::getResDir() { return getRoot() + "/kvres"; }

std::string KVFile::dataPath() {
    return std::filesystem::path(Application::streamingAssetsPath()).lexically_normal().parent_path().string();
}

} // namespace qt
