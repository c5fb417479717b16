/*
 * Asks the kit for its root folder and derives the resource folder from it.
 */
#include "platform/KVFile.h"

#include "korvat/korvat.h"
#include "platform/KVGlobal.h"

namespace qt {

std::string KVFile::getRoot() { return KVGlobal::GetCppAllocStringAndFree(KVFile_getRoot()); }
std::string KVFile::getResDir() { return getRoot() + "/kvres"; }

} // namespace qt
