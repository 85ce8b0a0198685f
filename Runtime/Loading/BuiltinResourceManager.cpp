/*
 * Keeps a table of the engine's built-in resources and loads them on request by class ID and name.
 * Creation yields an empty manager; a separate initialization step fills the table from the fixed
 * rows, sorts it and only then installs the adapters through which shader and texture code reaches
 * it. A lookup is a binary search for an instance ID, which is then resolved to the object.
 * Cleanup deletes the manager and resets the state, so creation and initialization can run again.
 */
#include "Runtime/Loading/BuiltinResourceManager.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Graphics/BuiltinTextureServices.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/Serialize/PersistentManager.h"
#include "Runtime/Shaders/BuiltinShaderServices.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

namespace Orvex {

namespace {

// Together with a row's local identifier, this path is what the persistent manager turns into an
// instance ID.
constexpr const char* kResourceFilePath = "Library/orvex default resources";

// The class is held as text and becomes a class ID only at registration, through
// Object::StringToClassID.
struct ResourceRow {
    int32_t localIdentifier;
    const char* name;
    const char* className;
};

// In registration order, which decides the order in which the entries receive their instance IDs.
constexpr ResourceRow kResourceRows[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {11000, "GameSkin/GameSkin.guiskin", "ScriptBehaviour"},
    {11001, "GameSkin/box.png", "Texture2D"},
    {11002, "GameSkin/button active.png", "Texture2D"},
    {11003, "GameSkin/button hover.png", "Texture2D"},
    {11004, "GameSkin/button on hover.png", "Texture2D"},
    {11005, "GameSkin/button on.png", "Texture2D"},
    {11006, "GameSkin/button.png", "Texture2D"},
    {11007, "GameSkin/horizontal scrollbar thumb.png", "Texture2D"},
    {11008, "GameSkin/horizontal scrollbar.png", "Texture2D"},
    {11009, "GameSkin/horizontalslider.png", "Texture2D"},
    {11010, "GameSkin/slider thumb active.png", "Texture2D"},
    {11011, "GameSkin/slider thumb.png", "Texture2D"},
    {11012, "GameSkin/slidert humb hover.png", "Texture2D"},
    {11013, "GameSkin/toggle active.png", "Texture2D"},
    {11014, "GameSkin/toggle hover.png", "Texture2D"},
    {11015, "GameSkin/toggle on hover.png", "Texture2D"},
    {11016, "GameSkin/toggle on.png", "Texture2D"},
    {11017, "GameSkin/toggle on active.png", "Texture2D"},
    {11018, "GameSkin/toggle.png", "Texture2D"},
    {11019, "GameSkin/vertical scrollbar thumb.png", "Texture2D"},
    {11020, "GameSkin/vertical scrollbar.png", "Texture2D"},
    {11021, "GameSkin/verticalslider.png", "Texture2D"},
    {11022, "GameSkin/window on.png", "Texture2D"},
    {11023, "GameSkin/window.png", "Texture2D"},
    {11024, "GameSkin/textfield.png", "Texture2D"},
    {11025, "GameSkin/textfield on.png", "Texture2D"},
    {11026, "GameSkin/textfield hover.png", "Texture2D"},
    {11998, "DeveloperConsole", "ScriptAsset"},
    {11999, "UserAuthorizationDialog", "ScriptAsset"},
    {12000, "Terrain", "ScriptAsset"},
    {12001, "GUISkin", "ScriptAsset"},
    {10770, "UI/Default", "Shader"},
    {10771, "UI/Default Font", "Shader"},
};

// Name in strcmp order, then class ID.
int CompareResource(const BuiltinResourceManager::Resource& resource, const char* name, int32_t classID) {
    // strcmp makes names case-sensitive: "quad.fbx" does not find "Quad.fbx".
    const int byName = std::strcmp(resource.name, name);
    if (byName != 0)
        return byName;
    // The class ID separates rows that share a name: "Arial.ttf" stands for a Material, a Font and
    // a Texture2D. Comparing instead of subtracting cannot overflow.
    return resource.classID < classID ? -1 : (resource.classID > classID ? 1 : 0);
}

// Sorting and searching both go through CompareResource; if their orders differed, the binary
// search would miss entries.
bool ResourceLess(const BuiltinResourceManager::Resource& a, const BuiltinResourceManager::Resource& b) {
    return CompareResource(a, b.name, b.classID) < 0;
}

// Null before CreateBuiltinResourceManager and again after DestroyBuiltinResourceManager.
BuiltinResourceManager* g_BuiltinResourceManager = nullptr;
bool g_BuiltinResourcesInitialized = false;

// Shaders load their error and clear shaders from this table once it is built.
class TableBuiltinShaders : public BuiltinShaderServices {
public:
    // The downcast holds because GetResource returns either null or an object whose class is, or
    // derives from, the requested one. The other loaders rely on the same check.
    Shader* LoadBuiltinShader(const char* name) override {
        return static_cast<Shader*>(GetBuiltinResourceManager().GetResource(Shader::kClassID, name));
    }
    Material* LoadBuiltinMaterial(const char* name) override {
        return static_cast<Material*>(GetBuiltinResourceManager().GetResource(Material::kClassID, name));
    }
    Mesh* LoadBuiltinMesh(const char* name) override {
        return static_cast<Mesh*>(GetBuiltinResourceManager().GetResource(Mesh::kClassID, name));
    }
};

// A static object without state of its own: it fetches the manager on every call, so it stays
// usable when the manager is destroyed and created again.
TableBuiltinShaders g_BuiltinShaders;

class TableBuiltinTextures : public BuiltinTextureServices {
public:
    Texture* LoadBuiltinTexture2D(const char* name) override {
        return static_cast<Texture*>(GetBuiltinResourceManager().GetResource(Texture2D::kClassID, name));
    }
};

TableBuiltinTextures g_BuiltinTextures;

// Hooks up only creation and destruction. Filling the table is left to InitializeBuiltinResources,
// which needs the manager to exist already.
RegisterRuntimeInitializeAndCleanup s_BuiltinResourceCallbacks(&CreateBuiltinResourceManager,
                                                               &DestroyBuiltinResourceManager);

} // namespace

BuiltinResourceManager::BuiltinResourceManager() : m_Resources(kMemResource) {}

void BuiltinResourceManager::InitializeResources() {
    // Must be set before the loop, since RegisterResource reads it for every row.
    m_ResourcePath = kResourceFilePath;
    m_Resources.reserve(std::size(kResourceRows));
    for (const ResourceRow& row : kResourceRows)
        RegisterResource(row.localIdentifier, row.name, row.className);
    // Sorting comes after all rows are registered, so instance IDs are requested in row order
    // while lookups get the name order they need.
    std::sort(m_Resources.begin(), m_Resources.end(), &ResourceLess);
}

// The entry stores the name pointer without copying the text, so the text must outlive the table,
// as the rows' literals do. Entries are appended unsorted; one added after the sort could break
// the search.
int32_t BuiltinResourceManager::RegisterResource(int32_t localIdentifier, const char* name,
                                                 const char* className) {
    // Without a persistent manager nothing can load, so the entry keeps the null instance ID.
    PersistentManager* persistent = GetPersistentManagerPtr();
    const int32_t instanceID =
        persistent != nullptr ? persistent->GetInstanceIDFromPathAndPathID(m_ResourcePath, localIdentifier)
                              : 0;
    m_Resources.push_back(Resource{name, Object::StringToClassID(className), localIdentifier, instanceID});
    return instanceID;
}

Object* BuiltinResourceManager::GetResource(int32_t classID, const char* name) const {
    if (name == nullptr)
        return nullptr;
    // The search key carries only the name, so the lambda captures the class ID to compare the
    // full pair.
    const Resource* found = std::lower_bound(m_Resources.begin(), m_Resources.end(), name,
                                             [classID](const Resource& resource, const char* key) {
                                                 return CompareResource(resource, key, classID) < 0;
                                             });
    // lower_bound gives the first entry not below the key, which may be a different one.
    // "Arial.ttf" asked for as a Mesh has no entry and yields null without a log message. The
    // class must be the row's own: asking for "Soft.psd" by a base class of Texture2D finds
    // nothing.
    if (found == m_Resources.end() || CompareResource(*found, name, classID) != 0)
        return nullptr;

    Object* object = ResolvePPtr(found->instanceID);
    // The row only states which class is expected; the loaded object's own class is checked before
    // callers cast it.
    if (object != nullptr && Object::IsDerivedFrom(object->GetClassID(), classID))
        return object;
    // Reached only for a listed resource that did not load or has the wrong class.
    const std::string message =
        std::string("The resource ") + name + " could not be loaded from the resource file!";
    ReportLogMessage(message.c_str(), 0, "", 0, kLogError, 0, 0);
    return nullptr;
}

// Dereferences without a check, so it may be called only between creation and destruction.
BuiltinResourceManager& GetBuiltinResourceManager() {
    return *g_BuiltinResourceManager;
}

void InitializeBuiltinResources() {
    // A second run would append every row again.
    if (g_BuiltinResourcesInitialized)
        return;
    GetBuiltinResourceManager().InitializeResources();
    g_BuiltinResourcesInitialized = true;
    // Installed last, so that a request arriving through either adapter meets a filled and sorted
    // table.
    InstallModuleInterface<BuiltinShaderServices>(&g_BuiltinShaders);
    InstallModuleInterface<BuiltinTextureServices>(&g_BuiltinTextures);
}

void CreateBuiltinResourceManager() {
    g_BuiltinResourceManager = ORVEX_NEW(BuiltinResourceManager, kMemResource);
}

void DestroyBuiltinResourceManager() {
    ORVEX_DELETE(g_BuiltinResourceManager, kMemResource);
    g_BuiltinResourceManager = nullptr;
    // Without this reset, a manager created later would keep an empty table, because
    // InitializeBuiltinResources would return at once.
    g_BuiltinResourcesInitialized = false;
    // Null replaces both adapters, whose loads would otherwise go through the cleared manager
    // pointer.
    InstallModuleInterface<BuiltinShaderServices>(nullptr);
    InstallModuleInterface<BuiltinTextureServices>(nullptr);
}

} // namespace Orvex
