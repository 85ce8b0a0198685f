#include "Tools/ContentBuilder/EngineDemo/DemoData.h"

#include "Game/DemoPicture.h"
#include "Game/DemoScripts.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Graphics/ImageEncoding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/UI/Core/UIAssembly.h"
#include "Tools/ContentBuilder/Animation/AnimatorControllers.h"
#include "Tools/ContentBuilder/EngineDemo/BuiltinResources.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/EngineDemo/PlayerBundle.h"
#include "Tools/ContentBuilder/WebContainerWriter.h"

#include <cstdint>
#include <string>

namespace Orvex {
namespace {

constexpr int32_t kCountdownSteps = 3;
// Apart from the level's countdown, so that a run shows which one counts.
constexpr int32_t kBundleCountdownSteps = 5;
constexpr const char* kBundleFileName = "CAB-countdown";
constexpr const char* kBundleAssetName = "countdown";
constexpr const char* kBundleSwingName = "swing";
constexpr const char* kBundleControllerName = "controller";
// Long enough that the runs a frame count ends are over well before the scripts quit.
constexpr int32_t kSessionSeconds = 10;

// The bundle object at path ID 1 listing the countdown's game object, which preloads everything after
// the bundle object before the swing, the swing's, which preloads the swing's objects, and the
// animator controller, which preloads itself.
bool AddBundledAssets(DemoContent& bundleContent) {
    auto* bundle = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (bundle == nullptr) {
        PrintfConsole("The asset bundle class is not registered\n");
        return false;
    }
    bundleContent.AddObject(*bundle);
    GameObject* countdown = bundleContent.AddScriptedGameObject("Countdown", "steps", kBundleCountdownSteps);
    if (countdown == nullptr || !bundleContent.AddSwing(kBundledSwingEventText))
        return false;
    for (size_t index = 1; index < bundleContent.GetObjects().size(); ++index)
        bundle->m_PreloadTable.emplace_back(bundleContent.GetObjects()[index]->GetInstanceID());
    AssetBundleRecord::AssetInfo info;
    info.preloadSize = static_cast<int32_t>(bundle->m_PreloadTable.size());
    info.assetInstanceID = countdown->GetInstanceID();
    bundle->AddAsset(kBundleAssetName, info);
    bundle->m_MainAsset = info;
    const SwingLevel& swing = *bundleContent.GetSwing();
    AssetBundleRecord::AssetInfo swingInfo;
    swingInfo.preloadIndex = info.preloadSize;
    for (const Object* object : swing.GetObjects().Get())
        bundle->m_PreloadTable.emplace_back(object->GetInstanceID());
    swingInfo.preloadSize = static_cast<int32_t>(bundle->m_PreloadTable.size()) - swingInfo.preloadIndex;
    swingInfo.assetInstanceID = swing.GetGameObject()->GetInstanceID();
    bundle->AddAsset(kBundleSwingName, swingInfo);
    AnimatorController* controller = MakeDemoController();
    if (controller == nullptr)
        return false;
    bundleContent.AddObject(*controller);
    AssetBundleRecord::AssetInfo controllerInfo;
    controllerInfo.preloadIndex = static_cast<int32_t>(bundle->m_PreloadTable.size());
    controllerInfo.preloadSize = 1;
    controllerInfo.assetInstanceID = controller->GetInstanceID();
    bundle->m_PreloadTable.emplace_back(controller->GetInstanceID());
    bundle->AddAsset(kBundleControllerName, controllerInfo);
    return true;
}

// The picture the demo shows on its fixed-function quad: a 2 x 2 checker of a warm and a cool colour,
// the warm one at the lower left.
bool WriteDemoPicture(const std::string& path) {
    constexpr int32_t kEdge = 2;
    constexpr int32_t kFormatRGBA32 = 4;
    uint8_t texels[kEdge * kEdge * 4] = {255, 204, 102, 255, 102, 153, 255, 255,
                                         102, 153, 255, 255, 255, 204, 102, 255};
    if (!EncodeImageToPNGFile(Images::ImageView(kEdge, kEdge, kEdge * 4, kFormatRGBA32, texels), path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

// The global managers and the first level.
bool WriteMainData(const std::string& path, DemoSession session) {
    DemoContent content;
    if (!content.AddGlobalManagers({kGameAssemblyName, OrvexEngine::UI::kUIAssemblyName}) ||
        !content.AddScriptedGameObject("Spinner") ||
        !content.AddScriptedGameObject("GUIDemo") ||
        !content.AddScriptedGameObject("Countdown", "steps", kCountdownSteps) || !content.AddTrack() ||
        !content.AddScriptedGameObject("Turner") ||
        (session == DemoSession::QuitsAfterTenSeconds &&
         !content.AddScriptedGameObject("Session", "seconds", kSessionSeconds)) ||
        !content.AddDrop() || !content.AddDrop2D() || !content.AddSwing() || !content.AddRamp() || !content.AddCubes() || !content.AddScenery() ||
        !content.AddText() || !content.AddNavMesh() || !content.AddTerrain() || !content.AddPrimitives() ||
        !content.AddCanvases() || !content.AddCloth() || !content.AddCharacter())
        return false;
    if (!content.Write(path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool WriteDemoAssetBundle(const std::string& path) {
    // The managers give the game's scripts; only the bundle's own objects are written.
    DemoContent managers;
    DemoContent bundleContent;
    if (!managers.AddGlobalManagers() || !AddBundledAssets(bundleContent))
        return false;
    const std::string file = bundleContent.WriteToMemory();
    WebContainerWriter container;
    container.AddFile(kBundleFileName, file);
    const std::string bytes = file.empty() ? std::string() : container.Write(true);
    if (bytes.empty() || !WriteBytesToFile(bytes.data(), bytes.size(), path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteDemoData(const std::string& bundleFolder, DemoSession session) {
    const std::string dataFolder = MakeBundle(bundleFolder);
    if (dataFolder.empty())
        return false;
    // The built-in resources end the shader system, after the level's shader is gone.
    const bool mainDataWritten = WriteMainData(AppendPathName(dataFolder, "mainData"), session);
    return WriteBuiltinResources(dataFolder) && mainDataWritten &&
           WriteDemoPicture(AppendPathName(dataFolder, DemoPicture::kFileName));
}

} // namespace Orvex
