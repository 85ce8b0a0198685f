// Runtime/PlayerLoop/Tests/PlayerTestEnvironment.h
#pragma once
#include "Runtime/Audio/IAudio.h"
#include "Runtime/Camera/RenderLoopServices.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Graphics/TextureServices.h"
#include "Runtime/IMGUI/GUIServices.h"
#include "Runtime/Loading/HardwareReportServices.h"
#include "Runtime/Managed/ScriptHostServices.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/PlayerLoopHooks.h"
#include "Runtime/ObjectModel/SceneBroadcaster.h"
#include "Runtime/ObjectModel/Serialize/AsyncOperation.h"
#include "Runtime/ObjectModel/Serialize/AwakeFromLoadQueue.h"
#include "Runtime/ObjectModel/Serialize/LoadingServices.h"
#include "Runtime/ObjectModel/Serialize/PathNamePersistentManager.h"
#include "Runtime/Particles/ParticleServices.h"
#include "Runtime/Platform/Device/PlatformServices.h"
#include "Runtime/Platform/Screen/ScreenManager.h"
#include "Runtime/PlayerLoop/PlayerLoop.h"
#include "Runtime/PlayerLoop/Tests/PlayerTestManagers.h"
#include "Runtime/Renderers/RendererServices.h"
#include "Runtime/Shaders/ShaderServices.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvex {

// Recording fakes of everything the player loop and engine start-up call, installed together.

class FakeGfxDevice : public GfxDeviceNull {
public:
    void BeginFrame() override;
    void EndFrame() override;
    bool IsValidState() override { return m_Valid; }
    bool HandleInvalidState() override;
    void PresentFrame() override;
    // The fakes write to one shared list through RecordStep, so a test can check the order of
    // calls across subsystems, such as cameras before the GUI repaint. Tests compare these texts,
    // so rewording a step changes what they must expect.
    void ResetFrameStats() override { RecordStep("reset frame stats"); }

    // IsValidState returns this as it stands and records nothing, so a test that clears it gets an
    // invalid device without an extra step in the list.
    bool m_Valid = true;
    bool m_RestoreSucceeds = false;
    // The timing record as the shell reads it while each frame is presented.
    std::vector<PlayerLoopTimings> m_PresentedTimings;
};

class FakeTextureServices : public TextureServices {
public:
    void UpdateProceduralMaterialQueue() override { RecordStep("procedural materials"); }
};

// Draws nothing and needs no scene or camera: a render stage leaves just its name, which is enough
// to check the order of the stages within a frame.
class FakeRenderLoop : public RenderLoopServices {
public:
    void NotifyInvisibleRenderers() override { RecordStep("invisible renderers"); }
    void UpdateAllRenderers() override { RecordStep("update renderers"); }
    void RenderOffscreenCameras() override { RecordStep("offscreen cameras"); }
    void RenderCameras() override { RecordStep("cameras"); }
};

class FakeRenderers : public RendererServices {
public:
    void UpdateAllSkinnedMeshes(int32_t mode, int32_t flags) override {
        // The arguments are part of the step, so mode 1 with flags 0 records "skinned meshes 1 0"
        // and a wrong argument shows up as a different text.
        RecordStep("skinned meshes " + std::to_string(mode) + " " + std::to_string(flags));
    }
    void TruncateIntermediateRenderers(int32_t count) override {
        RecordStep("truncate intermediate renderers " + std::to_string(count));
    }
};

class FakeShaders : public ShaderServices {
public:
    void UnloadQueuedShaderLang() override { RecordStep("unload queued shaders"); }
};

class FakeGUI : public GUIServices {
public:
    void ProcessInputEvents() override { RecordStep("gui input events"); }
    // A query answered from m_EventUsed without a step, so the list stays the same however often
    // the loop asks.
    bool WasLastEventUsedByGUI() const override { return m_EventUsed; }
    void RepaintAll() override { RecordStep("gui repaint"); }
    void ClearInputEventQueue() override { RecordStep("clear input events"); }
    void CollectTextMeshes() override { RecordStep("text meshes"); }
    void SetupDefaultFont() override { RecordStep("default font"); }

    bool m_EventUsed = false;
};

class FakeParticles : public ParticleServices {
public:
    // Begin and end are separate steps, so the list shows what ran between them.
    void BeginUpdateAll() override { RecordStep("particles begin"); }
    void EndUpdateAll() override { RecordStep("particles end"); }
    void UpdateAllEmitters() override { RecordStep("legacy particles"); }
};

// Pauses, updates and video calls are recorded. The calls that create or look up clips and filters
// return null or false and leave no step, so code under test has to cope with getting nothing
// back.
class FakeAudio : public IAudio {
public:
    void SetPause(bool paused) override { RecordStep(std::string("audio pause ") + (paused ? "1" : "0")); }
    void FixedUpdate() override { RecordStep("audio fixed update"); }
    void Update() override { RecordStep("audio update"); }
    void UpdateVideoTextures() override { RecordStep("video textures"); }
    // Named for the event and not for the method: this call appears as "audio quit" and
    // PauseVideoTextures as "audio level change". Expected lists have to use those texts.
    void StopVideoTextures() override { RecordStep("audio quit"); }
    void PauseVideoTextures() override { RecordStep("audio level change"); }
    AudioClip* CreateClipFromWebStream(WWW*, bool, bool, bool, int) override { return nullptr; }
    AudioClip* CreateOggClipFromWeb(WWW*) override { return nullptr; }
    bool IsFormatSupported(const std::string&) override { return false; }
    SoundKit::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter*) override { return nullptr; }
    AudioCustomFilter* CreateCustomFilter(ScriptBehaviour*) override { return nullptr; }
    SoundKit::DSP* GetCustomFilterDSP(AudioCustomFilter*) override { return nullptr; }
    void SetDSPBypass(SoundKit::DSP*, bool) override {}
    void AfterLoadManager(int) override {}
};

class FakeScreen : public ScreenManager {
public:
    int32_t GetWidth() const override { return m_Width; }
    int32_t GetHeight() const override { return m_Height; }
    void SetCursorInsideWindow(bool inside) override;
    bool ApplyPendingRequests() override;

    // A plain field, so a test can resize the screen between two frames; GetWidth and GetHeight
    // return the new value at their next call.
    int32_t m_Width = 640;
    int32_t m_Height = 480;
};

// One object implements both interfaces, so it can be installed as either service, and start-up
// reports and platform calls fall into the same order of steps.
class FakePlatform : public PlatformServices, public HardwareReportServices {
public:
    void DeliverPendingPlatformEvents() override { RecordStep("platform events"); }
    void DeliverNativeMessages() override { RecordStep("native messages"); }
    void DeliverQueuedGameCenterCallback() override { RecordStep("game center"); }
    void NotifyTargetFrameRate(int32_t rate) override {
        // The rate is written unchanged, so a negative one stays visible: -1 records "target frame
        // rate -1".
        RecordStep("target frame rate " + std::to_string(rate));
    }
    void NotifyLevelIntegration() override { RecordStep("level integration notice"); }
    void SendHardwareReport() override { RecordStep("hardware report"); }
    void ReleaseHardwareReport() override { RecordStep("release hardware report"); }
    void SyncPlayerPrefs() override { RecordStep("sync player prefs"); }
    void PlatformCleanup() override { RecordStep("platform cleanup"); }
};

class FakeScriptHost : public ScriptHostServices {
public:
    void InvokeSendMouseEvents(int32_t mouseUsedByGUI, int32_t second) override {
        // The GUI flag comes first, then the second argument: 1 and 0 give "mouse events 1 0".
        RecordStep("mouse events " + std::to_string(mouseUsedByGUI) + " " + std::to_string(second));
    }
    void RunPendingFinalizers() override { RecordStep("finalizers"); }
};

class FakeBroadcaster : public SceneBroadcaster {
public:
    void SendMessageToEveryActiveGameObject(MessageRecord message, MessagePayload payload) override;
};

// Update records the name of the pass and does not call the base, so no behaviour runs. The name
// is the one thing that tells the passes apart in the list.
class RecordingBehaviourManager : public BaseBehaviourManager {
public:
    explicit RecordingBehaviourManager(const char* pass) : m_Pass(pass) {}
    void Update() override { RecordStep(m_Pass); }

private:
    // Just the pointer is kept, so the text must outlive this object, and it must not be null
    // because Update builds a std::string from it. The string literals passed by
    // PlayerTestEnvironment last for the whole program.
    const char* m_Pass;
};

// Serialized files of the fake persistent manager: what each object claims to be in the file's
// list, and the class actually made when it is read.
struct FakeFileObject {
    int32_t instanceID;
    // Equal to producedClassID for an ordinary object, as in {5, 210, 210}. With {5, 210, 215} the
    // file lists class 210 but reading it makes an object of class 215, which lets a test cover a
    // listing that disagrees with the object.
    int32_t listedClassID;
    int32_t producedClassID;
};

// The engine's manager with its files' objects served from the lists above, under fixed IDs.
class FakePersistentManager : public PathNamePersistentManager {
public:
    Object* LoadObjectImmediately(int32_t instanceID) override;
    // An object counts as available as soon as it has an entry in the lists; asking neither makes
    // it nor records a step.
    bool IsObjectAvailable(int32_t instanceID) override { return FindObject(instanceID) != nullptr; }

    const FakeFileObject* FindObject(int32_t instanceID) const;

    std::map<std::string, std::vector<FakeFileObject>> m_Files;
};

class FakeAwakeQueue : public AwakeFromLoadQueue {
public:
    FakeAwakeQueue() : AwakeFromLoadQueue(kMemTempAlloc) {}
    // Records the mode without calling the base, so this call wakes no manager itself. Mode 2
    // gives "awake queued managers 2".
    void AwakeManagers(int32_t awakeMode) override {
        RecordStep("awake queued managers " + std::to_string(awakeMode));
    }
};

class FakeLoadingServices : public LoadingServices {
public:
    // The reference is kept for this object's whole life, so the persistent manager passed in must
    // outlive it.
    explicit FakeLoadingServices(FakePersistentManager& persistent) : m_Persistent(persistent) {}

    bool InitializeEngineNoGraphics() override;
    bool InitializeEngineGraphics() override;
    void CleanupEngine() override { RecordStep("cleanup engine"); }
    // Creating and deleting leave nothing but a step. The manager itself is a member of
    // PlayerTestEnvironment, so it exists before the first step and is still there after the
    // second.
    void CreatePersistentManager() override { RecordStep("create persistent manager"); }
    void DeletePersistentManager() override { RecordStep("delete persistent manager"); }
    void SetPathRemap(const char* pathName, const char* filePath) override;
    void CollectObjectsInFile(const char* fileName, DynamicArray<SerializedObjectInfo>& out) override;
    bool IsKnownFile(const char* fileName) override;
    void NotifyGlobalManagersLoaded() override { RecordStep("global managers loaded"); }
    bool HadObjectsToIntegrate() override;
    void UpdateDownloadStreams() override { RecordStep("download streams"); }
    void UpdatePreloading() override { RecordStep("preloading"); }
    void UpdatePreloadingOnMainThread() override;
    // True while the count is above zero. With the default 0 a loop that waits on this stops at
    // its first check; a test sets, say, 3 to keep loading pending.
    bool HasPendingPreloadOperations() override { return m_PendingRounds > 0; }
    void DeletePreloadManager() override { RecordStep("delete preload manager"); }
    void WakeLoadingThread() override { RecordStep("wake loading thread"); }
    AsyncOperation* LoadLevel(const char* levelFile, const char* assetFile, int32_t buildIndex,
                              int32_t loadMode, bool loadInNextFrame) override;
    void CollectHierarchy(Object& object, std::set<int32_t>& instanceIDs) override;
    void UnloadCurrentLevel() override;
    void IntegrateLevel(const char* levelPath, AwakeFromLoadQueue& awakeQueue) override;

    bool m_EngineStartSucceeds = true;
    bool m_GraphicsStartSucceeds = true;
    std::set<std::string> m_KnownFiles;
    // Rounds of main-thread loading until nothing is pending; the rounds listed here had nothing
    // to integrate.
    int m_PendingRounds = 0;
    std::set<int> m_IdleRounds;
    // The objects each object owns, for the hierarchy collection.
    std::map<int32_t, std::vector<int32_t>> m_Owned;
    // The unloading records whether each of these objects is protected from it.
    std::vector<int32_t> m_WatchedDuringUnload;

private:
    // The one operation is a member of the services and not a heap object, so Release records the
    // call and frees nothing. Its lifetime is that of FakeLoadingServices.
    class Operation : public AsyncOperation {
    public:
        void Release() override { RecordStep("release operation"); }
    };

    FakePersistentManager& m_Persistent;
    Operation m_Operation;
    int m_Round = 0;
};

// Every fake installed, the manager context on the test managers' classes with empty slots, and
// the hook table empty; all as before when it ends, with every manager destroyed.
class PlayerTestEnvironment {
public:
    PlayerTestEnvironment();
    ~PlayerTestEnvironment();
    // A copy would be wrong in two ways: its m_Loading would still refer to the first
    // environment's m_Persistent, and two destructors would each put back the saved context and
    // hooks.
    PlayerTestEnvironment(const PlayerTestEnvironment&) = delete;
    PlayerTestEnvironment& operator=(const PlayerTestEnvironment&) = delete;

    // Each of the 22 hook slots records "hook <slot>".
    static void InstallRecordingHooks();

    FakeGfxDevice m_Device;
    FakeTextureServices m_Textures;
    FakeRenderLoop m_RenderLoop;
    FakeRenderers m_Renderers;
    FakeShaders m_Shaders;
    FakeGUI m_GUI;
    FakeParticles m_Particles;
    FakeAudio m_Audio;
    FakeScreen m_Screen;
    FakePlatform m_Platform;
    FakeScriptHost m_ScriptHost;
    FakeBroadcaster m_Broadcaster;
    // These four share one class and differ just by text, so each name has to stay unique or two
    // passes would look the same in the list.
    RecordingBehaviourManager m_UpdatePass{"Update"};
    RecordingBehaviourManager m_FixedUpdatePass{"FixedUpdate"};
    RecordingBehaviourManager m_LateUpdatePass{"LateUpdate"};
    RecordingBehaviourManager m_UpdateManagerPass{"update manager"};
    FakePersistentManager m_Persistent;
    // Has to stay below m_Persistent: members are built in the order they are declared and
    // destroyed in reverse, so the reference passed here is to a finished object that is still
    // alive when m_Loading goes away.
    FakeLoadingServices m_Loading{m_Persistent};

private:
    // Held by value, so a test may overwrite slots and class IDs in the live context while the
    // earlier ones wait here to be put back.
    ManagerContext m_SavedContext;
    // What the program's classes installed (the canvases' passes), back when the test ends.
    PlayerLoopHooks m_SavedHooks;
};

} // namespace Orvex
