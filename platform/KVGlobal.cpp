/*
 * Fetches the kit's platform and version, takes over texts the kit allocated, and runs a self-test
 * that logs what a callback and a wrapped text bring back.
 */
#include "platform/KVGlobal.h"

#include "korvat/korvat.h"
#include "platform/KVLog.h"
#include "platform/StringHelper.h"

#include <cstdlib>

namespace qt {

KVPlatform KVGlobal::platform = KVPlatform::Unkonw;

namespace {
static_assert(sizeof(KVGlobal::Parameter) == sizeof(KVParameter), "the self-test record crosses the boundary as it is");

void TestCallback(KVParameter* parameter) {
    KVGlobal::Parameter copy{parameter->a, parameter->b};
    KVGlobal::CallBackFunc(&copy);
}
} // namespace

void KVGlobal::initialize() {
    StringHelper::Register();
    // The leading :: picks the kit's function; the plain name is this namespace's enum.
    platform = static_cast<KVPlatform>(::KVPlatform());
}

std::string KVGlobal::korvatVersion() {
    const char* version = ::korvatVersion();
    return version ? version : "";
}

std::string KVGlobal::GetCppAllocStringAndFree(char* pointer) {
    if (!pointer) return "";
    // The copy has to come before Free, as the buffer is gone afterwards.
    std::string copy = pointer;
    Free(pointer);
    return copy;
}

void KVGlobal::Test() {
    StringHelper::Register();
    KVLog::debug("===================== Test Begin =====================");
    TestFunc(&TestCallback);
    char initial[] = "000";
    char* ret = initial;
    wrapString("aaa", &ret);
    // If the pointer still refers to the local array, that memory is on the stack and must not be
    // freed; only a replaced pointer is handed back.
    std::string wrapped = ret == initial ? std::string(initial) : GetCppAllocStringAndFree(ret);
    KVLog::debug("wrapString: aaa -> " + wrapped);
    KVLog::debug("===================== Test End =====================");
}

void KVGlobal::CallBackFunc(Parameter* parameter) {
    KVLog::debug("a:" + std::to_string(parameter->a) + " b:" + std::to_string(parameter->b));
}

} // namespace qt
