/*
 * Builds the splash scene with the global managers, the shared assets it loads, on request the
 * race track's served bundle, and then the two later scenes. WriteSplashScene fills two contents
 * side by side: one for the scene, one for prefabs, icons, sound clips, track resources and the
 * kit's shader. The managers come first, because the build settings, resource manager and script
 * mapper are fetched from the context and filled while the assets are made. Path IDs are taken
 * once the assets are complete, and the scene, the bundle and the pickup reference share that one
 * table. A failing step ends the run with false.
 */
#include "Tools/ContentBuilder/GameContent/SplashScene.h"

#include "Assets/clan/ClanScripts.h"
#include "Assets/crew/CrewScripts.h"
#include "Assets/data/DataScripts.h"
#include "Assets/garage/GarageScreenScripts.h"
#include "Assets/garage_data/GarageDataScripts.h"
#include "Assets/league_cup/LeagueCupScripts.h"
#include "Assets/lobby/LobbyScripts.h"
#include "Assets/league_cup/LeagueCupScripts.h"
#include "Assets/missions/MissionScripts.h"
#include "Assets/net/Components/NetScripts.h"
#include "Assets/race/car/CarScripts.h"
#include "Assets/race/control/RaceControlScripts.h"
#include "Assets/race/drivers/DriverScripts.h"
#include "Assets/race/track/TrackScripts.h"
#include "Assets/race_ui/hud/HudScripts.h"
#include "Assets/race_ui/results/ResultScripts.h"
#include "Assets/shop/ShopScripts.h"
#include "Assets/startup/StartupScripts.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/UICommonScripts.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUITexture.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/BuildSettings.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Text/Font.h"
#include "Tools/ContentBuilder/EngineDemo/DemoContent.h"
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"
#include "Tools/ContentBuilder/GameContent/InitialScene.h"
#include "Tools/ContentBuilder/GameContent/MainMenuScene.h"
#include "Tools/ContentBuilder/GameContent/GarageIcons.h"
#include "Tools/ContentBuilder/GameContent/MenuScreenPrefabs.h"
#include "Tools/ContentBuilder/GameContent/PlayerInfoPrefab.h"
#include "Tools/ContentBuilder/GameContent/RequestErrorPopup.h"
#include "Tools/ContentBuilder/GameContent/SoundEffectClips.h"
#include "Tools/ContentBuilder/GameContent/TitleCamera.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrack.h"
#include "Tools/ContentBuilder/RaceTrack/RaceTrackBundle.h"

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {
namespace {

// The first level's own assets, read whole as it loads.
constexpr const char* kSharedAssetsFile = "sharedassets0.assets";
constexpr const char* kPlayerInfoResource = "newuser/panel-playerinfo";
// The race track is served as this track's bundle.
constexpr int32_t kServedTrackNo = 1;
// The game's scenes in build order; the first is stored in "mainData", the second in "level0".
constexpr const char* kGameScenes[] = {"Assets/Scenes/Splash.orvex", "Assets/Scenes/Initial.orvex",
                                       "Assets/Scenes/MainMenu.orvex"};
constexpr const char* kInitialFile = "level0";
// The level files follow kGameScenes: entry 1, "Initial", goes to level0 and entry 2, "MainMenu",
// to level1, so a file's number is the scene's index less one. Reordering the scenes means
// changing these two names with them.
constexpr const char* kMainMenuFile = "level1";

// The splash picture: a screen-space GUI texture over the whole screen, drawn by the camera's GUI
// layer, of a small texture of the title's colours, lightest at the top.
bool AddSplashPicture(DemoContent& content, GameObject& camera, GameObject& splash) {
    constexpr int32_t kEdge = 4;
    std::string error;
    auto* layer = static_cast<GUILayer*>(camera.ProduceAndAttachComponent(GUILayer::kClassID, error));
    auto* picture = static_cast<GUITexture*>(splash.ProduceAndAttachComponent(GUITexture::kClassID, error));
    Texture2D* texture = NewTexture2DObject(Texture2D::kAwakeFromCode, kMemBaseObject);
    // Neither component nor the texture has been given to the content yet, so a failure has to
    // destroy the texture here. Past this check the content has it, and the function has no
    // further way to fail.
    if (layer == nullptr || picture == nullptr ||
        !texture->InitTexture(kEdge, kEdge, kTexFormatRGBA32, 0, 1) || texture->GetRawImageData() == nullptr) {
        PrintfConsole("The splash picture cannot be made: %s\n", error.c_str());
        DestroySingleObject(texture);
        return false;
    }
    content.AddObject(*layer);
    content.AddObject(*texture);
    content.AddObject(*picture);
    texture->SetName("Splash");
    uint8_t* texels = texture->GetRawImageData();
    for (int32_t row = 0; row < kEdge; ++row)
        for (int32_t column = 0; column < kEdge; ++column) {
            uint8_t* texel = texels + (row * kEdge + column) * 4;
            // Rows run 64, 112, 160, 208, so the last row is (208, 104, 32, 255). A fifth row
            // would reach 256 and wrap to 0 in the byte, so a larger kEdge needs a smaller step.
            const uint8_t shade = static_cast<uint8_t>(64 + row * 48);
            texel[0] = shade;
            texel[1] = static_cast<uint8_t>(shade / 2);
            texel[2] = 32;
            texel[3] = 255;
        }
    picture->SetTexture(texture);
    layer->SetEnabled(true);
    picture->SetEnabled(true);
    splash.GetTransformComponent()->SetLocalPosition(Vector3f(0.5f, 0.5f, 0.0f));
    return true;
}

// The served bundle of the race track, "<track>.orvex3d" in the folder, whose scene refers to the
// resources among the first level's assets.
bool WriteTrackBundle(const Game::RaceTrackBundle& track, const DemoContent::PathIDTable& assets,
                      const std::string& servedFolder) {
    // The track asks the callback for the path ID of a resource it refers to, and gets the ID that
    // resource has in the shared assets file. The table must therefore be the one made from the
    // assets that are written.
    const std::string container =
        track.Write(std::to_string(kServedTrackNo), kSharedAssetsFile,
                    [&assets](const Object& object) { return DemoContent::PathIDIn(assets, object); });
    const std::string path = AppendPathName(servedFolder, std::to_string(kServedTrackNo) + ".orvex3d");
    if (container.empty() || !CreateDirectoryIfMissing(servedFolder) ||
        !WriteBytesToFile(container.data(), container.size(), path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

bool AddGameManagers(DemoContent& content) {
    return content.AddGlobalManagers({Tovrel::Components::kNetAssemblyName, Game::kUIAssemblyName,
                                      Game::kDataAssemblyName, Game::kStartupAssemblyName,
                                      Game::kRaceControlAssemblyName, Game::kRaceHudAssemblyName,
                                      Game::kRaceCarAssemblyName, Game::kRaceDriversAssemblyName,
                                      Game::kRaceTrackAssemblyName, Game::kRaceHudDisplaysAssemblyName,
                                      Game::kRaceResultsAssemblyName, Game::kGarageAssemblyName,
                                      Game::kUICommonAssemblyName, Game::kShopAssemblyName, Game::kClanAssemblyName,
                                      Game::kGarageScreensAssemblyName, Game::kMissionsAssemblyName,
                                      Game::kLeagueCupAssemblyName, Game::kCrewAssemblyName,
                                      Game::kLobbyAssemblyName});
}

bool WriteSplashScene(const std::string& path, const std::string& servedFolder) {
    DemoContent content;
    if (!AddGameManagers(content))
        return false;
    BuildSettings::StringList levels;
    for (const char* scene : kGameScenes)
        levels.emplace_back(scene);
    // The pointer is used without a null check: AddGameManagers has to succeed before this line,
    // and the same goes for the resource manager fetched further down.
    static_cast<BuildSettings*>(GetManagerPtrFromContext(kBuildSettingsSlot))->SetLevels(std::move(levels));
    DemoContent assets;
    GameObject* playerInfo = AddPlayerInfoPrefab(assets);
    if (playerInfo == nullptr)
        return false;
    auto* resources = static_cast<ResourceManager*>(GetManagerPtrFromContext(kResourceManagerSlot));
    resources->AddResource(kPlayerInfoResource, PPtr<Object>(playerInfo->GetInstanceID()));
    if (!AddMenuScreenPrefabs(assets, *resources) || !AddGarageCarIcons(assets, *resources) ||
        !AddGaragePartsIcons(assets, *resources))
        return false;
    for (const SoundEffectClip& effect : MakeSoundEffectClips()) {
        assets.AddObject(*effect.clip);
        resources->AddResource(effect.resourcePath.c_str(), PPtr<Object>(effect.clip->GetInstanceID()));
    }
    // The race track's resources join the first level's assets; its scene is the served bundle.
    std::set<int32_t> resourcesBefore = Game::RaceTrackBundle::ResourceIDs(*resources);
    // The display's texts are in the built-in font, which the built-in resources hold.
    Font& font = assets.BuiltinFont();
    // The set marks what was registered before the track is built, so that the bundle can tell the
    // track's own resources from the rest. The font is added by hand to count as present too.
    // Taking the set after Build would make the track's resources look old.
    resourcesBefore.insert(font.GetInstanceID());
    Game::RaceTrack track;
    if (!track.Build(*resources, &font))
        return false;
    const Game::RaceTrackBundle trackBundle(track, *resources, resourcesBefore);
    assets.AddBorrowed(trackBundle.ResourceObjects());
    // Screens put textures they load (a car's thumbnail, a track's, an atlas's) on materials of
    // the kit's shader, which they find by its name through the script mapper.
    Shader* uiShader = MakeUIShader();
    ScriptMapper* mapper = GetScriptMapper();
    // The shader is not among the assets until AddObject below, so this exit destroys it itself.
    if (mapper == nullptr) {
        PrintfConsole("The kit's shader cannot be listed\n");
        DestroySingleObject(uiShader);
        return false;
    }
    assets.AddObject(*uiShader);
    mapper->AddShader(*uiShader, Game::kUIShaderName);
    // The script mapper lists the panel's scripts too.
    const DemoContent::PathIDTable assetPathIDs = assets.PathIDs();
    // References from the scene's file to these objects are written as references into the shared
    // assets file, by the path IDs just taken. An object added to the assets after the table was
    // made would have no ID in it, so additions belong above.
    content.AddExternals(assets.GetObjects(), kSharedAssetsFile, assetPathIDs);
    content.AddExternals(trackBundle.ResourceObjects(), kSharedAssetsFile, assetPathIDs);
    GameObject* camera = content.AddGameObject("Main Camera");
    GameObject* splash = content.AddGameObject("Splash");
    if (!AddTitleCamera(content, *camera) || !DemoData::AddRequestErrorPopup(content))
        return false;
    ScriptBehaviour* controller = content.AddScript(*splash, Game::kStartupAssemblyName, "", "SplashSceneController");
    if (controller == nullptr || !AddSplashPicture(content, *camera, *splash))
        return false;
    // The objects are switched on last, when the camera, the picture and the controller are all in
    // place.
    camera->SetActive(true);
    splash->SetActive(true);
    controller->SetEnabled(true);
    const std::string folder = DeleteLastPathNameComponent(path);
    // The shared assets land beside the scene, under the same file name that the external
    // references carry.
    if (!content.Write(path) || !assets.Write(AppendPathName(folder, kSharedAssetsFile))) {
        PrintfConsole("%s or its assets cannot be written\n", path.c_str());
        return false;
    }
    // An empty served folder means no bundle is wanted and is no failure. The bundle uses the path
    // IDs of the assets file written just above.
    if (!servedFolder.empty() && !WriteTrackBundle(trackBundle, assetPathIDs, servedFolder))
        return false;
    // Written while the managers this scene made still name the script classes.
    GameObject* pickup = track.PickupPrefab();
    // The pickup belongs to the track and already lies in the shared assets, so the initial scene
    // gets the object together with its file and path ID and can refer to it there. The main menu
    // is written only if the initial scene succeeded.
    return WriteInitialScene(AppendPathName(folder, kInitialFile),
                             {pickup, kSharedAssetsFile, DemoContent::PathIDIn(assetPathIDs, *pickup)}) &&
           WriteMainMenuScene(AppendPathName(folder, kMainMenuFile));
}

} // namespace Orvex
