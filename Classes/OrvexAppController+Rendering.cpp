/*
 * Drives the frames: the display link fires, a block on the main run loop calls Repaint, and that
 * brings orientation and surface up to date before stepping the player loop. Presenting is a
 * separate callback into the controller, which can hold a finished frame back. The free shims
 * reach the controller through GetInstance and do nothing when there is none.
 */
#include "Classes/OrvexAppController.h"

#include "Classes/OrvexEngineEntryPoints.h"
#include "Classes/ShellOperations.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/AppFramework/DisplayLink.h"
#include "Platform/AppFramework/RunLoop.h"

namespace Orvex {

void OrvexAppController::CreateDisplayLink() {
    // The fraction is dropped: a target of 30 gives 2 and 25 gives 2 (from 2.4), while 120 gives 0
    // and fails the check below.
    const int interval = static_cast<int>(60.0f / static_cast<float>(OrvexTargetFrameRate()));
    if (interval <= 0)
        AssertionHandler::HandleFailure("animationFrameInterval >= 1");
    m_DisplayLink =
        std::make_unique<DisplayLink>(m_Application->GetRefreshClock(), [this] { RepaintDisplayLink(); });
    m_DisplayLink->SetFrameInterval(interval);
    m_DisplayLink->Start();
}

void OrvexAppController::CallbackFramerateChange(int32_t rate) {
    // Before the link exists a change needs no handling, because CreateDisplayLink reads the
    // target rate itself.
    if (m_DisplayLink)
        m_DisplayLink->SetFrameInterval(OrvexFrameIntervalForRate(rate));
}

// The link stays paused until the queued frame has run, so at most one frame is ever pending and a
// slow frame delays the next firing instead of queueing another.
void OrvexAppController::RepaintDisplayLink() {
    m_DisplayLink->SetPaused(true);
    m_Application->GetMainRunLoop().PostBlock([this] {
        // While inactive the frame is skipped but the link is still released, so drawing resumes
        // without a restart.
        if (!m_ResignedActive)
            Repaint();
        m_DisplayLink->SetPaused(false);
    });
}

void OrvexAppController::Repaint() {
    ShellOperations& shell = GetShellOperations();
    shell.CheckOrientationRequest();
    shell.RecreateMainSurfaceIfNeeded();
    if (!OrvexIsPaused())
        RepaintStep();
}

void OrvexAppController::CallbackPresent(const PresentFrameRecord* record) {
    // Statistics are noted even for a frame that is then not shown.
    if (record != nullptr)
        GetShellOperations().NoteFrameStatistics(*record);
    if (m_SuppressPresent || m_ResignedActive)
        return;
    GetShellOperations().PresentDisplays();
}

void CallbackPresentShim(const PresentFrameRecord* record) {
    if (OrvexAppController* controller = OrvexAppController::GetInstance())
        controller->CallbackPresent(record);
}

void CallbackFramerateChangeShim(int32_t rate) {
    if (OrvexAppController* controller = OrvexAppController::GetInstance())
        controller->CallbackFramerateChange(rate);
}

void RepaintStep() {
    ProcessDisplayLinkFrame(false);
}

void ForcedFrameStep() {
    ProcessDisplayLinkFrame(true);
}

void ProcessDisplayLinkFrame(bool forced) {
    OrvexUpdateInput();
    ShellOperations& shell = GetShellOperations();
    shell.PrepareFrameRendering();
    if (forced)
        OrvexPlayerLoopStepForced();
    else
        OrvexPlayerLoopStep();
    shell.TeardownRendering();
}

} // namespace Orvex
