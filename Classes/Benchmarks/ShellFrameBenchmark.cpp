// One headless shell frame, from the display refresh that fires the link through the queued frame,
// the player loop and the device's present back to the shell, against a direct call of the same
// empty player loop. The difference is what the shell adds to every frame.
#include "Classes/OrvexAppController.h"
#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/RenderingApiSelection.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/DisplayLink.h"
#include "Platform/AppFramework/HeadlessBackEnd.h"
#include "Platform/AppFramework/ManualRefreshClock.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"
#include "Runtime/PlayerLoop/Tests/PlayerTestEnvironment.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Presents to the shell and records nothing.
class PresentingDevice : public GfxDeviceNull {
public:
    void PresentFrame() override { PresentFrameToAppShell(); }
};

// A bundle folder of its own, removed with it.
class BundleFolder {
public:
    BundleFolder() : m_Path((std::filesystem::temp_directory_path() / "OrvexShellFrame-XXXXXX").string()) {
        if (mkdtemp(m_Path.data()) == nullptr)
            m_Path.clear();
    }
    ~BundleFolder() {
        if (!m_Path.empty())
            std::filesystem::remove_all(m_Path);
    }
    std::string Path(const char* name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

// A started shell over the test environment's engine start, then with every manager and recording
// fake gone, so the frames run the player loop with nothing in it and measure the loop, not the
// fakes appending their steps to an ever longer record.
class StartedShell {
public:
    StartedShell() {
        CreateDirectoryIfMissing(m_Bundle.Path("Data"));
        WriteBytesToFile("", 0, m_Bundle.Path("Data/mainData"));
        SetDataFolderOverride(m_Bundle.Path("Data"));
        std::vector<FakeFileObject>& file = m_Environment.m_Persistent.m_Files["mainData"];
        for (int32_t slot = 0; slot <= kPhysics2DSettingsSlot; ++slot) {
            if (kTestManagerClassIDs[slot] != -1)
                file.push_back(
                    FakeFileObject{1000 + 2 * slot, kTestManagerClassIDs[slot], kTestManagerClassIDs[slot]});
        }
        // The test managers stand in the player settings' slot: no settings limit the choice.
        GetManagerContext().m_ManagerClassIDs[kPlayerSettingsSlot] = PlayerSettings::kClassID;
        file[0] = FakeFileObject{1000, PlayerSettings::kClassID, PlayerSettings::kClassID};
        RenderingApiSelection::Reset();
        m_BackEnd.Launch("OrvexAppController");
        m_BackEnd.RunUntilIdle();
        DestroyAllManagers();
        InstallModuleInterface<RenderLoopServices>(nullptr);
        InstallModuleInterface<RendererServices>(nullptr);
        InstallModuleInterface<ShaderServices>(nullptr);
        InstallModuleInterface<GUIServices>(nullptr);
        InstallModuleInterface<ParticleServices>(nullptr);
        SetIAudio(nullptr);
        SetScreenManager(nullptr);
        InstallModuleInterface<PlatformServices>(nullptr);
        InstallModuleInterface<TextureServices>(nullptr);
        InstallModuleInterface<ScriptHostServices>(nullptr);
        InstallModuleInterface<LoadingServices>(nullptr);
        SetSceneBroadcaster(nullptr);
        for (BehaviourManagerKind kind :
             {kBehaviourManager, kFixedBehaviourManager, kLateBehaviourManager, kUpdateManager})
            SetBehaviourManager(kind, nullptr);
        SetGfxDevice(&m_Device);
        RecordedSteps().clear();
    }

    ~StartedShell() {
        SetDataFolderOverride("");
        RenderingApiSelection::Reset();
    }

    // A fake left installed would show in the record; its figures would not be the loop's.
    static void RequireNothingRecorded(benchmark::State& state) {
        if (!RecordedSteps().empty())
            state.SkipWithError(("a recording fake ran: " + RecordedSteps().front()).c_str());
    }

    int FrameInterval() {
        auto* controller = static_cast<OrvexAppController*>(m_BackEnd.GetApplication().GetDelegate());
        return controller->GetDisplayLink()->GetFrameInterval();
    }

    BundleFolder m_Bundle;
    PlayerTestEnvironment m_Environment;
    PresentingDevice m_Device;
    HeadlessBackEnd m_BackEnd;
};

void ShellFrame(benchmark::State& state) {
    StartedShell shell;
    const uint64_t interval = static_cast<uint64_t>(shell.FrameInterval());
    ManualRefreshClock& clock = *shell.m_BackEnd.GetManualClock();
    for (auto _ : state) {
        clock.Advance(interval);
        shell.m_BackEnd.RunUntilIdle();
    }
    StartedShell::RequireNothingRecorded(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ShellFrame);

void DirectPlayerLoop(benchmark::State& state) {
    StartedShell shell;
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerLoop());
    StartedShell::RequireNothingRecorded(state);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DirectPlayerLoop);

} // namespace
} // namespace Orvex
