#include "Runtime/Dynamics/PhysicsModuleState.h"

#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/ErrorStream.h"
#include "Runtime/Dynamics/NovodexAllocator.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"

namespace Orvex {

namespace {

struct PhysicsModule {
    Kit::Sdk* sdk = nullptr;
    Kit::Scene* mainScene = nullptr;
    Kit::Scene* holdingScene = nullptr;
};

PhysicsModule g_Physics;

// The kit may free memory it took from here after shut-down, so both live for the whole process.
ErrorStream& GetErrorStream() {
    static ErrorStream* const stream = new ErrorStream();
    return *stream;
}

NovodexAllocator& GetNovodexAllocator() {
    static NovodexAllocator* const allocator = new NovodexAllocator();
    return *allocator;
}

Kit::SdkDesc MakeSdkDesc() {
    Kit::SdkDesc desc;
    desc.pageSize = 65536;
    desc.pageMax = 256;
    desc.convexMax = 2048;
    desc.cookerThreadMask = 0;
    desc.flags = 0x80000000;
    desc.heapSize = 128;
    desc.meshCacheSize = -1;
    return desc;
}

} // namespace

Kit::Sdk* GetPhysicsSDK() {
    return g_Physics.sdk;
}

Kit::Scene* GetDynamicsScene() {
    return g_Physics.mainScene;
}

Kit::Scene* GetHoldingScene() {
    return g_Physics.holdingScene;
}

void SetDynamicsScene(Kit::Scene* scene) {
    g_Physics.mainScene = scene;
}

void SetHoldingScene(Kit::Scene* scene) {
    g_Physics.holdingScene = scene;
}

void InitializePhysics() {
    RegisterFieldRename("PhysicsManager", "m_BounceTreshold", "m_BounceThreshold");
    g_Physics.sdk =
        Kit::Sdk::create(Kit::kSdkVersion, &GetNovodexAllocator(), &GetErrorStream(), MakeSdkDesc());
    if (g_Physics.sdk == nullptr) {
        ReportLogMessage("Couldn't load physics", 0, "", 0, kLogError, 0, 0);
        return;
    }
    if (!Kit::Sdk::initCooking(&GetErrorStream()))
        ReportLogMessage("Couldn't load physics ", 0, "", 0, kLogError, 0, 0);
    g_Physics.sdk->setParameter(98, 0.0f);
    PhysicsManager::CreateScene();
    GetGlobalCallbacks().sceneObjectsDestroyed.Register(&PhysicsManager::ResetSceneIfEmpty);
}

void CleanupPhysics() {
    if (g_Physics.sdk == nullptr)
        return;
    GetGlobalCallbacks().sceneObjectsDestroyed.Unregister(&PhysicsManager::ResetSceneIfEmpty);
    // Releasing the SDK releases its scenes.
    g_Physics.sdk->release();
    g_Physics = PhysicsModule{};
}

} // namespace Orvex
