#include "Runtime/PlayerLoop/EngineAreaDoors.h"

#include "Runtime/Audio/IAudio.h"
#include "Runtime/Camera/CanvasRendering.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/ObjectModel/LocalBoundsServices.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/Graphics/TextureModule.h"
#include "Runtime/IMGUI/AuthorizationDialogServices.h"
#include "Runtime/IMGUI/GUILayer.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Particles/ParticleSystemFrame.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/ScriptBindings/EngineInternalCalls.h"
#include "Runtime/ScriptBindings/TargetFrameRateServices.h"
#include "Runtime/Shaders/ShaderLangServices.h"
#include "Runtime/Terrain/TerrainManager.h"

namespace Orvex {

namespace {

const ModuleDoor kAudioDoors[] = {{"IAudio", &IsModuleInterfaceInstalled<IAudio>}};
const ModuleAreaDoors kAudio{"audio", true, kAudioDoors};
const ModuleDoor kLegacyAnimationDoors[] = {
    {"IAnimationStateNetworkProvider", &IsModuleInterfaceInstalled<IAnimationStateNetworkProvider>}};
const ModuleAreaDoors kLegacyAnimation{"legacy animation", true, kLegacyAnimationDoors};
const ModuleDoor kAnimationDoors[] = {{"IAnimation", &IsModuleInterfaceInstalled<IAnimation>}};
const ModuleAreaDoors kAnimation{"animation", true, kAnimationDoors};

// Areas not built yet: nothing installs their doors, and their callers meet the defaults.
const ModuleDoor kGUIDoors[] = {{"GUIServices", &IsModuleInterfaceInstalled<GUIServices>}};
const ModuleDoor kCanvasDoors[] = {{"CanvasRendering", &IsModuleInterfaceInstalled<CanvasRendering>}};

const ModuleAreaDoors kUnbuiltAreas[] = {
    {"the immediate-mode GUI", false, kGUIDoors},
    {"canvases", false, kCanvasDoors},
};

const ModuleDoor kEngineStartupDoors[] = {
    {"TargetFrameRateServices", &IsModuleInterfaceInstalled<TargetFrameRateServices>},
    {"AuthorizationDialogServices", &IsModuleInterfaceInstalled<AuthorizationDialogServices>},
    {"LocalBoundsServices", &IsModuleInterfaceInstalled<LocalBoundsServices>},
};

} // namespace

const ModuleAreaDoors& GetEngineStartupDoors() {
    static const ModuleAreaDoors area{"the engine start-up", true, kEngineStartupDoors};
    return area;
}

void DeclareEngineAreaDoors() {
    const ModuleAreaDoors* const built[] = {&GetEngineStartupDoors(), &GetScriptHostDoors(), &GetScriptBindingDoors(),
                                            &GetPhysicsDoors(), &GetPhysics2DDoors(), &ShaderLang::GetShaderDoors(), &GUILayer::GetDoors(),
                                            &ScriptBehaviour::GetDoors(), &GetTextureDoors(),
                                            &GetParticleDoors(), &GetProceduralDoors(), &GetTerrainDoors(), &kAudio,
                                            &kLegacyAnimation, &kAnimation};
    for (const ModuleAreaDoors* area : built)
        DeclareModuleAreaDoors(*area);
    for (const ModuleAreaDoors& area : kUnbuiltAreas)
        DeclareModuleAreaDoors(area);
}

} // namespace Orvex
