// Runtime/AssetBundles/Tests/AssetBundleBuilder.h
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

class AssetBundle;
class GameObject;
class Object;
class ScriptAsset;

// Builds an asset bundle: its first serialized file holds the bundle object and the assets given,
// further files are added as bytes, and the whole is packed as a downloadable container. The assets
// are not owned and must live until the bundle is built; the bundle object and the prefabs are the
// builder's.
class AssetBundleBuilder {
public:
    enum Layout {
        kBundleAtPathOne,
        // The level layout: a preload list at path ID 1, the bundle object at 2.
        kBundleBehindPreloadData,
        // Only the assets, no bundle object.
        kNoBundleObject,
    };

    // Assets take path IDs from here on, in the order they are added.
    static constexpr int32_t kFirstAssetPathID = 10;

    explicit AssetBundleBuilder(std::string firstFileName, Layout layout = kBundleAtPathOne);
    ~AssetBundleBuilder();
    AssetBundleBuilder(const AssetBundleBuilder&) = delete;
    AssetBundleBuilder& operator=(const AssetBundleBuilder&) = delete;

    // The stored bundle object, to fill in its compatibility data.
    AssetBundle& GetBundle() { return *m_Bundle; }
    // Stores the object in the first file. A non-empty name lists it in the container, as given,
    // with a preload range of the preloads and then the object itself.
    void AddAsset(const std::string& name, Object& asset, const std::vector<Object*>& preloads = {});
    void SetMainAsset(Object& asset);
    // Stores a prefab in the first file, listed under the name: a game object of that name with its
    // transform and a script component whose script is the loaded script class of the full name,
    // preloading the script and both components. Null, reported, when no such class is loaded.
    GameObject* AddPrefab(const std::string& name, const char* className, const char* nameSpace,
                          const char* assemblyName);
    // A further file of the container, after the first.
    void AddFile(const std::string& name, const std::string& bytes);
    // Empty, reported, when the file cannot be written.
    std::string BuildFirstFile() const;
    // The files as written into the container's directory, the first file first.
    std::vector<std::pair<std::string, std::string>> BuildFiles() const;
    // Empty when a file cannot be written or the compressor fails.
    std::string WriteContainer(bool compressed) const;

private:
    std::string m_FirstFileName;
    Layout m_Layout;
    AssetBundle* m_Bundle;
    Object* m_PreloadData = nullptr;
    std::vector<std::pair<int32_t, Object*>> m_Objects;
    std::vector<GameObject*> m_Prefabs;
    std::vector<ScriptAsset*> m_PrefabScripts;
    int32_t m_NextPathID;
    std::vector<std::pair<std::string, std::string>> m_OtherFiles;
};

} // namespace Orvex
