#include "Runtime/AssetBundles/AssetBundleLoading.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/AssetBundles/AssetBundleUnloading.h"
#include "Runtime/AssetBundles/WWWCached.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/Web/FileStream.h"
#include "Runtime/Web/OrvexWebStream.h"
#include "Runtime/Web/WWW.h"
#include "Runtime/Web/WebBlockTable.h"

#include <cstdarg>
#include <cstdio>

namespace Orvex {

namespace {

constexpr int32_t kCreatedFromCodeAwakeMode = 4;
constexpr uint32_t kWarningMode = 512;

bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool NamesMarkABundle(const std::vector<WebFileEntry>& files) {
    if (files.empty())
        return false;
    const std::string& first = files[0].name;
    return StartsWith(first, "BuildPlayer-") || (files.size() >= 2 && StartsWith(files[1].name, "BuildPlayer-")) ||
           StartsWith(first, "CustomAssetBundle") || StartsWith(first, "CAB");
}

void ReportWarningFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ReportWarningFormat(const char* format, ...) {
    char message[2048];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    ReportLogMessage(message, 0, "", 0, kWarningMode, 0, 0);
}

std::string Format(const char* format, const std::string& argument) {
    char text[2048];
    std::snprintf(text, sizeof(text), format, argument.c_str());
    return text;
}

// Registers the files in order; on a failure unregisters those this call registered.
bool RegisterMemoryFiles(PersistentManager& manager, const std::vector<WebFileEntry>& files) {
    std::vector<std::string> registered;
    for (const WebFileEntry& file : files) {
        uint8_t** blocks = file.blocks != nullptr ? file.blocks->GetBlockPointers() : nullptr;
        if (blocks == nullptr || !manager.LoadFromMemory(file.name, blocks, file.start, file.end)) {
            UnregisterBundleFiles(registered);
            return false;
        }
        registered.push_back(file.name);
    }
    return true;
}

bool AnyFileOpen(PersistentManager& manager, const std::vector<WebFileEntry>& files) {
    for (const WebFileEntry& file : files)
        if (manager.IsFileOpen(file.name))
            return true;
    return false;
}

AssetBundle* FindBundleObject(const std::string& firstFile) {
    PersistentManager& manager = GetPersistentManager();
    int32_t pathID = 0;
    if (manager.GetSerializedClassID(firstFile, 1) == AssetBundle::kClassID)
        pathID = 1;
    else if (manager.GetSerializedClassID(firstFile, 2) == AssetBundle::kClassID)
        pathID = 2;
    if (pathID == 0)
        return nullptr;
    return PPtr<AssetBundle>::Resolve(manager.GetInstanceIDFromPathAndPathID(firstFile, pathID));
}

AssetBundle* MakeBundleObject() {
    auto* bundle = dynamic_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (bundle == nullptr)
        return nullptr;
    bundle->Reset();
    bundle->OnLoaded(kCreatedFromCodeAwakeMode);
    // Without a bundle object the files carry no compatibility data: never trust them blindly.
    bundle->m_RuntimeCompatibility = 0;
    return bundle;
}

std::string ScriptFullName(const AssetBundleScriptInfo& script) {
    return script.nameSpace.empty() ? script.className : script.nameSpace + "." + script.className;
}

bool ScriptHashesMatch(const AssetBundle& bundle) {
    ScriptingManager* scripting = GetScriptingManagerPtr();
    bool allMatch = true;
    for (const AssetBundleScriptInfo& script : bundle.m_ScriptCompatibility) {
        ScriptAsset* loaded =
            scripting == nullptr ? nullptr
                                 : FindScriptByFullName(scripting->GetScripts(), script.className.c_str(),
                                                        script.nameSpace.c_str(), script.assemblyName.c_str());
        if (loaded == nullptr || loaded->GetPropertiesHash() == script.hash)
            continue;
        ReportWarningFormat("AssetBundle loading failed because the %s script serialization hash does not match. "
                            "Supported: %08x, loading: %08x\n",
                            ScriptFullName(script).c_str(), loaded->GetPropertiesHash(), script.hash);
        allMatch = false;
    }
    return allMatch;
}

bool ClassHashesMatch(const AssetBundle& bundle) {
    const BuildSettings* settings = GetBuildSettingsPtr();
    bool allMatch = true;
    for (const AssetBundleClassInfo& entry : bundle.m_ClassCompatibility) {
        const uint32_t runtimeHash = settings != nullptr ? settings->GetRuntimeClassHash(entry.first) : 0;
        if (runtimeHash == 0 || runtimeHash == entry.second)
            continue;
        const char* name = Object::ClassIDToString(entry.first);
        ReportWarningFormat("AssetBundle loading failed because the %s class serialization hash does not match. "
                            "Supported: %08x, loading: %08x\n",
                            name != nullptr ? name : "", runtimeHash, entry.second);
        allMatch = false;
    }
    return allMatch;
}

} // namespace

AssetBundle* GetAssetBundleFromWWW(WWW& request) {
    if (!request.IsDataReady())
        return nullptr;
    request.BlockUntilDone();
    if (request.GetType() == WWWCached::kRequestType)
        return static_cast<WWWCached&>(request).GetAssetBundle();
    return LoadAssetBundleFromStream(request.GetWebStream(), request.GetUrl(), true);
}

AssetBundle* LoadAssetBundleFromStream(OrvexWebStream* stream, const std::string& bundleName,
                                       bool testCompatibility) {
    const FileStream* fileStream = stream != nullptr ? stream->GetFileStream() : nullptr;
    if (fileStream == nullptr)
        return nullptr;
    const std::vector<WebFileEntry> files = fileStream->GetFiles();
    if (!files.empty()) {
        Object* opened = ResolvePPtr(stream->GetAssetBundleID());
        if (opened != nullptr && Object::IsDerivedFrom(opened->GetClassID(), AssetBundle::kClassID))
            return static_cast<AssetBundle*>(opened);
    }
    if (!NamesMarkABundle(files)) {
        ReportError(0, "The orvex3d file is not a valid asset bundle.");
        return nullptr;
    }
    PersistentManager& manager = GetPersistentManager();
    manager.Lock();
    if (AnyFileOpen(manager, files)) {
        manager.Unlock();
        ReportErrorFormat(0,
                          "The asset bundle '%s' can't be loaded because another asset bundle with the same "
                          "files are already loaded",
                          bundleName.c_str());
        return nullptr;
    }
    if (!RegisterMemoryFiles(manager, files)) {
        manager.Unlock();
        ReportErrorFormat(0,
                          "The asset bundle '%s' can't be loaded because it was not built with the right "
                          "version or build target.",
                          bundleName.c_str());
        return nullptr;
    }
    manager.Unlock();
    return CreateAssetBundleFromFiles(bundleName, files[0].name, stream, testCompatibility);
}

AssetBundle* CreateAssetBundleFromFiles(const std::string& bundleName, const std::string& firstFile,
                                        OrvexWebStream* stream, bool testCompatibility) {
    AssetBundle* bundle = FindBundleObject(firstFile);
    if (bundle == nullptr)
        bundle = MakeBundleObject();
    if (bundle == nullptr)
        return nullptr;
    if (stream != nullptr) {
        bundle->SetSourceStream(stream);
        stream->SetAssetBundleID(bundle->GetInstanceID());
    }
    std::string error;
    if (testCompatibility && !TestAssetBundleCompatibility(*bundle, bundleName, error)) {
        ReportError(0, error.c_str());
        UnloadAssetBundle(*bundle, true);
        return nullptr;
    }
    return bundle;
}

bool TestAssetBundleCompatibility(AssetBundle& bundle, const std::string& bundleName, std::string& error) {
    error.clear();
    if (!ScriptHashesMatch(bundle)) {
        error = Format("The asset bundle '%s' could not be loaded because it references scripts that are not "
                       "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.",
                       bundleName);
        return false;
    }
    if (!ClassHashesMatch(bundle)) {
        error = Format("The asset bundle '%s' could not be loaded because it contains run-time classes of "
                       "incompatible version. Rebuild the AssetBundle to fix this error.",
                       bundleName);
        return false;
    }
    if (bundle.m_RuntimeCompatibility == 0) {
        error = Format("The asset bundle '%s' could not be loaded because it is not compatible with this newer "
                       "version of the Orvex runtime. Rebuild the AssetBundle to fix this error.",
                       bundleName);
        return false;
    }
    return true;
}

} // namespace Orvex
