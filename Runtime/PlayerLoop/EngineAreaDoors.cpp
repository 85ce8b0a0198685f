#include "Runtime/PlayerLoop/EngineAreaDoors.h"

#include "Runtime/Audio/IAudio.h"
#include "Runtime/Camera/CanvasRendering.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Graphics/TextureModule.h"
#include "Runtime/IMGUI/AuthorizationDialogServices.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Particles/ParticleSystemFrame.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"
#include "Runtime/ScriptBindings/FontServicesBindings.h"
#include "Runtime/ScriptBindings/TargetFrameRateServices.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Terrain/TerrainManager.h"
#include "Runtime/UI/CanvasManager.h"

namespace Orvex {

namespace {

const ModuleDoor kAudioDoors[] = {{"IAudio", &IsModuleInterfaceInstalled<IAudio>}};
// Audio and animation are linked wherever the player loop is: their declarations name no library.
const ModuleAreaDoors kAudio{"audio", kAudioDoors};
const ModuleDoor kLegacyAnimationDoors[] = {
    {"IAnimationStateNetworkProvider", &IsModuleInterfaceInstalled<IAnimationStateNetworkProvider>}};
const ModuleAreaDoors kLegacyAnimation{"legacy animation", kLegacyAnimationDoors};
const ModuleDoor kAnimationDoors[] = {{"IAnimation", &IsModuleInterfaceInstalled<IAnimation>}};
const ModuleAreaDoors kAnimation{"animation", kAnimationDoors};

// The immediate-mode GUI's services and script calls are installed with the script bindings' font
// services; the canvases' passes by the canvas manager.
const ModuleDoor kGUIDoors[] = {{"GUIServices", &IsModuleInterfaceInstalled<GUIServices>},
                                {"GUIScriptCalls", &IsModuleInterfaceInstalled<GUIScriptCalls>}};
const ModuleAreaDoors kGUI{"the immediate-mode GUI", kGUIDoors, kFontServicesLibrary};
const ModuleDoor kCanvasDoors[] = {{"CanvasRendering", &IsModuleInterfaceInstalled<CanvasRendering>}};
const ModuleAreaDoors kCanvases{"canvases", kCanvasDoors, UI::kCanvasManagerLibrary};

const ModuleDoor kEngineStartupDoors[] = {
    {"TargetFrameRateServices", &IsModuleInterfaceInstalled<TargetFrameRateServices>},
    {"AuthorizationDialogServices", &IsModuleInterfaceInstalled<AuthorizationDialogServices>},
    {"LocalBoundsServices", &IsModuleInterfaceInstalled<LocalBoundsServices>},
};

} // namespace

const ModuleAreaDoors& GetEngineStartupDoors() {
    static const ModuleAreaDoors area{"the engine start-up", kEngineStartupDoors};
    return area;
}

void DeclareEngineAreaDoors() {
    const ModuleAreaDoors* const built[] = {&GetEngineStartupDoors(), &GetScriptHostDoors(), &GetScriptBindingDoors(),
                                            &GetPhysicsDoors(), &GetPhysics2DDoors(), &ShaderLang::GetShaderDoors(), &GUILayer::GetDoors(),
                                            &ScriptBehaviour::GetDoors(), &GetTextureDoors(),
                                            &GetParticleDoors(), &GetProceduralDoors(), &GetTerrainDoors(), &kAudio,
                                            &kLegacyAnimation, &kAnimation, &kGUI, &kCanvases};
    for (const ModuleAreaDoors* area : built)
        DeclareModuleAreaDoors(*area);
}

} // namespace Orvex
