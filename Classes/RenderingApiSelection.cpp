#include "Classes/RenderingApiSelection.h"

#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/AppFramework/DeviceRecord.h"
#include "Platform/AppFramework/EglContext.h"
#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalFrameworkBundle.h"
#include "Runtime/Core/Utilities/CommandLine.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"

#include <memory>

namespace Orvex {

namespace {

// The launch context only needs to exist; displays draw through contexts of their own.
const int kLaunchSurfaceSize = 1;

int32_t s_SelectedAPI = apiNone;
std::unique_ptr<EglContext> s_LaunchContext;
std::unique_ptr<MetalFrameworkBundle> s_MetalBundle;
std::unique_ptr<MetalDevice> s_MetalDevice;

struct Candidate {
    int32_t api;
    const char* minimumSystemVersion;
    bool (*probe)(int32_t api);
};

bool ProbeMetalCandidate(int32_t) {
    return ProbeMetal();
}

const Candidate kCandidates[] = {
    {apiMetal, "8.0", ProbeMetalCandidate},
    {apiOpenGLES3, "7.0", ProbeGLES},
    {apiOpenGLES2, nullptr, ProbeGLES},
};

bool IsConsidered(const Candidate& candidate) {
    return !candidate.minimumSystemVersion ||
           DeviceRecord::GetCurrent().CompareSystemVersion(candidate.minimumSystemVersion) >= 0;
}

} // namespace

void RenderingApiSelection::SelectRenderingAPI() {
    if (s_SelectedAPI != apiNone)
        AssertionHandler::HandleFailure("[OrvexAppController selectRenderingApi] called twice");
    for (const Candidate& candidate : kCandidates) {
        if (IsConsidered(candidate) && IsRenderingAPIAllowed(candidate.api) &&
            candidate.probe(candidate.api)) {
            s_SelectedAPI = candidate.api;
            return;
        }
    }
}

int32_t RenderingApiSelection::GetRenderingAPI() {
    if (s_SelectedAPI == apiNone)
        AssertionHandler::HandleFailure(
            "[OrvexAppController renderingAPI] called before [OrvexAppController selectRenderingApi]");
    return s_SelectedAPI;
}

void RenderingApiSelection::Reset() {
    s_SelectedAPI = apiNone;
    s_LaunchContext.reset();
    s_MetalDevice.reset();
    s_MetalBundle.reset();
}

bool IsRenderingAPIAllowed(int32_t api) {
    // Before the engine has its settings nothing limits the choice, as with the setting's default.
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const int32_t newestAllowed = settings ? settings->m_TargetIOSGraphics : -1;
    return newestAllowed == -1 || newestAllowed >= api;
}

bool ProbeMetal() {
    if (!HasOption("metal"))
        return false;
    s_MetalBundle = std::make_unique<MetalFrameworkBundle>();
    s_MetalDevice = std::make_unique<MetalDevice>();
    return true;
}

bool ProbeGLES(int32_t api) {
    s_LaunchContext = EglContext::CreateOffscreen(api, kLaunchSurfaceSize, kLaunchSurfaceSize);
    return s_LaunchContext != nullptr;
}

int32_t OrvexSelectedRenderingAPI() {
    return s_SelectedAPI;
}

int32_t OrvexSelectedRenderingAPIForEngine() {
    return s_SelectedAPI;
}

EglContext* OrvexGetGLESContext() {
    return s_LaunchContext.get();
}

const MetalFrameworkBundle* OrvexGetMetalBundle() {
    return s_MetalBundle.get();
}

const MetalDevice* OrvexGetMetalDevice() {
    return s_MetalDevice.get();
}

} // namespace Orvex
