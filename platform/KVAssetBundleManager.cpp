/*
 * Works out the root folders for content bundles from the detected platform and logs them. Phones
 * get two roots, the streaming assets and the kit's resource folder; other platforms get one below
 * the data path.
 */
#include "platform/KVAssetBundleManager.h"

#include "engine/Application.h"
#include "platform/KVEngineInfo.h"
#include "platform/KVFile.h"
#include "platform/KVLog.h"

#include <algorithm>
#include <cctype>

namespace qt {

std::vector<std::string> KVAssetBundleManager::rootPaths;

void KVAssetBundleManager::initialize() {
    // Cleared so that a repeated call does not list the roots twice.
    rootPaths.clear();
    KVEngineInfo::Platform platform = KVEngineInfo::platform();
    if (platform == KVEngineInfo::Platform::Android || platform == KVEngineInfo::Platform::Ios) {
        rootPaths.push_back(Application::streamingAssetsPath());
        rootPaths.push_back(KVFile::getResDir() + "/AssetBundles");
    } else {
        std::string folder = Application::dataPath();
        // Outside the editor, a path such as "/game/proj.x/data" is cut before "/proj." and
        // becomes "/game/Assets"; other paths stay whole.
        if (auto project = folder.find("/proj."); !KVEngineInfo::isEditor() && project != std::string::npos && project > 0)
            folder = folder.substr(0, project) + "/Assets";
        std::string name = KVEngineInfo::PlatformName(platform);
        // The unsigned char parameter matters: std::tolower is undefined for negative values other
        // than EOF.
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        rootPaths.push_back(folder + "/Bundles/" + name + "/AssetBundles");
    }
    for (const std::string& root : rootPaths) KVLog::debug("KVAssetBundleManager rootPaths:" + root);
}

} // namespace qt
