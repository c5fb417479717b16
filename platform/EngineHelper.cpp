/*
 * Fills in the static engine descriptor of KVEngineInfo: the default path writes release and
 * platform directly and logs the summary, while the runtime path writes only the platform and then
 * runs KVEngineInfo::Init.
 */
#include "platform/EngineHelper.h"

#include "platform/KVEngineInfo.h"
#include "platform/KVGlobal.h"
#include "platform/KVLog.h"

namespace qt {

void EngineHelper::ImportNativeDll() { KVLog::debug("@" + KVGlobal::korvatVersion()); }

void EngineHelper::InitEnvironment() { InitEnvironment(false); }

void EngineHelper::InitEnvironment(bool runtime) {
    if (runtime) {
        KVLog::debug("EngineHelper.InitEnvironment runtime");
        KVEngineInfo::_platform = KVEngineInfo::Platform::Android;
        KVEngineInfo::Init();
        return;
    }
    KVEngineInfo::_version = KVEngineInfo::Version::Engine3;
    KVEngineInfo::_platform = KVEngineInfo::Platform::Android;
    KVLog::debug(KVEngineInfo::summary());
}

} // namespace qt
