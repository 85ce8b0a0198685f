#include "Runtime/AssetBundles/Tests/AssetBundleBuilder.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Serialize/PreloadData.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"
#include "Tools/ContentBuilder/WebContainerWriter.h"

namespace Orvex {

namespace {

template <class T>
T* ProduceRuntimeObject() {
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

} // namespace

AssetBundleBuilder::AssetBundleBuilder(std::string firstFileName, Layout layout)
    : m_FirstFileName(std::move(firstFileName)),
      m_Layout(layout),
      m_Bundle(ProduceRuntimeObject<AssetBundle>()),
      m_NextPathID(kFirstAssetPathID) {
    if (layout == kBundleBehindPreloadData)
        m_PreloadData = ProduceRuntimeObject<PreloadData>();
}

AssetBundleBuilder::~AssetBundleBuilder() {
    for (GameObject* prefab : m_Prefabs)
        DestroyObjectHighLevel(prefab, true);
    for (ScriptAsset* script : m_PrefabScripts)
        DestroySingleObject(script);
    DestroySingleObject(m_Bundle);
    DestroySingleObject(m_PreloadData);
}

void AssetBundleBuilder::AddAsset(const std::string& name, Object& asset, const std::vector<Object*>& preloads) {
    m_Objects.emplace_back(m_NextPathID++, &asset);
    if (name.empty())
        return;
    AssetBundleRecord::AssetInfo info;
    info.preloadIndex = static_cast<int32_t>(m_Bundle->m_PreloadTable.size());
    info.preloadSize = static_cast<int32_t>(preloads.size() + 1);
    info.assetInstanceID = asset.GetInstanceID();
    for (Object* preload : preloads)
        m_Bundle->m_PreloadTable.emplace_back(preload->GetInstanceID());
    m_Bundle->m_PreloadTable.emplace_back(asset.GetInstanceID());
    m_Bundle->AddAsset(name, info);
}

void AssetBundleBuilder::SetMainAsset(Object& asset) {
    m_Bundle->m_MainAsset.assetInstanceID = asset.GetInstanceID();
}

GameObject* AssetBundleBuilder::AddPrefab(const std::string& name, const char* className,
                                          const char* nameSpace, const char* assemblyName) {
    ScriptingManager* scripting = GetScriptingManagerPtr();
    ScriptingClass* klass =
        scripting != nullptr ? scripting->FindClass(assemblyName, nameSpace, className) : nullptr;
    if (klass == nullptr) {
        ReportErrorFormat(0, "The script %s.%s of %s is not loaded", nameSpace, className, assemblyName);
        return nullptr;
    }
    ScriptAsset* script = ScriptAsset::CreateForClass(klass);
    auto* gameObject = ProduceRuntimeObject<GameObject>();
    gameObject->SetName(name.c_str());
    auto* transform = ProduceRuntimeObject<Transform>();
    auto* component = ProduceRuntimeObject<ScriptBehaviour>();
    component->SetScript(PPtr<ScriptAsset>(script->GetInstanceID()), nullptr);
    gameObject->AttachComponent(*transform);
    gameObject->AttachComponent(*component);
    gameObject->SetActive(true);
    m_Prefabs.push_back(gameObject);
    m_PrefabScripts.push_back(script);
    AddAsset("", *script);
    AddAsset("", *transform);
    AddAsset("", *component);
    AddAsset(name, *gameObject, {script, transform, component});
    return gameObject;
}

void AssetBundleBuilder::AddFile(const std::string& name, const std::string& bytes) {
    m_OtherFiles.emplace_back(name, bytes);
}

std::string AssetBundleBuilder::BuildFirstFile() const {
    SerializedFileWriter writer;
    bool added = true;
    if (m_Layout == kBundleAtPathOne)
        added = writer.AddObject(*m_Bundle, 1);
    else if (m_Layout == kBundleBehindPreloadData)
        added = writer.AddObject(*m_PreloadData, 1) && writer.AddObject(*m_Bundle, 2);
    for (const auto& [pathID, object] : m_Objects)
        added = added && writer.AddObject(*object, pathID);
    DynamicArray<uint8_t> bytes;
    if (!added || !writer.WriteToMemory(bytes))
        return std::string();
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::pair<std::string, std::string>> AssetBundleBuilder::BuildFiles() const {
    std::vector<std::pair<std::string, std::string>> files{{m_FirstFileName, BuildFirstFile()}};
    files.insert(files.end(), m_OtherFiles.begin(), m_OtherFiles.end());
    return files;
}

std::string AssetBundleBuilder::WriteContainer(bool compressed) const {
    WebContainerWriter container;
    for (const auto& [name, bytes] : BuildFiles()) {
        if (bytes.empty())
            return std::string();
        container.AddFile(name, bytes);
    }
    return container.Write(compressed);
}

} // namespace Orvex
