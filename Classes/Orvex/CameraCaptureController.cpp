/*
 * Drives one camera: it picks a frame rate and size the device supports, runs a capture session
 * and turns its samples into textures. InitCapture sets up the session and sampling, and Stop
 * tears both down, after which Start and Pause do nothing. Each usable sample is copied into a
 * pixel buffer, uploaded, and announced through one callback shared by all controllers. The last
 * buffer stays in memory, so ReadToMemory needs no GPU read.
 */
#include "Classes/Orvex/CameraCaptureController.h"

#include "Classes/Orvex/CVTextureCache.h"
#include "Classes/UI/OrvexView.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/Media/CaptureDevice.h"
#include "Platform/Media/CaptureSession.h"
#include "Platform/Media/MediaSample.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Platform/Device/DeviceQueries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Orvex {

namespace {

struct CapturePreset {
    int32_t width;
    int32_t height;
    const char* name;
};

// Built once; read only afterwards.
const CapturePreset kPresets[] = {
    {352, 288, "Preset352x288"},
    {640, 480, "Preset640x480"},
    {1280, 720, "Preset1280x720"},
    {1920, 1080, "Preset1920x1080"},
};

CameraCaptureController::FrameCallback g_FrameCallback = nullptr;

enum { kOrientationPortrait = 1, kOrientationPortraitUpsideDown, kOrientationLandscapeLeft, kOrientationLandscapeRight };

const CapturePreset* FindPreset(const char* name) {
    for (const CapturePreset& preset : kPresets)
        if (name != nullptr && std::strcmp(preset.name, name) == 0)
            return &preset;
    return nullptr;
}

} // namespace

CameraCaptureController::CameraCaptureController() = default;

CameraCaptureController::~CameraCaptureController() {
    Stop();
}

void CameraCaptureController::SetFrameCallback(FrameCallback callback) {
    g_FrameCallback = callback;
}

bool CameraCaptureController::InitCapture(CaptureDevice& device, int32_t width, int32_t height, float fps) {
    if (GetCaptureAuthorization(kCaptureVideo) == 2)
        return false;
    Application* application = Application::GetShared();
    if (application == nullptr)
        return false;
    // Set first, as the rate and preset choices below read the device through this member.
    m_CaptureDevice = &device;
    // The callback holds a bare this, so the session must not outlive the controller; Stop, which
    // the destructor also calls, destroys it.
    m_CaptureSession = std::make_unique<CaptureSession>(
        device, application->GetMainRunLoop(),
        [this](std::unique_ptr<MediaSample> sample) { CaptureOutput(std::move(sample)); });
    // With no range to choose, the rate is only capped, at a whole number: 29.97 becomes 29.
    if (const std::optional<FrameRateRange> range = PickFrameRateRange(fps))
        device.SetActiveFrameRateRange(*range);
    else
        m_CaptureSession->SetMaxFrameRate(std::trunc(fps));
    const CapturePreset* preset = FindPreset(PickPresetFromWidth(width, height));
    if (preset == nullptr)
        ReportError(0, "Cannot pick capture preset");
    else
        m_CaptureSession->SetFrameSize(preset->width, preset->height);
    CMVideoSampling_Initialize(&m_CMVideoSampling);
    m_Width = m_Height = 0;
    return true;
}

// Takes the supported preset nearest in width; the height is ignored. For 1000 the distances are
// 648, 360, 280 and 920, so with all supported the best moves from 352 to 640 to 1280 and stays.
// Only a strictly smaller distance wins: 960 is 320 from both 640 and 1280 and gives 640.
const char* CameraCaptureController::PickPresetFromWidth(int32_t width, int32_t) const {
    int32_t bestWidth = -10000;
    const CapturePreset* best = nullptr;
    for (const CapturePreset& preset : kPresets) {
        if (std::abs(width - preset.width) >= std::abs(width - bestWidth))
            continue;
        if (m_CaptureDevice->SupportsFrameSize(preset.width, preset.height)) {
            bestWidth = preset.width;
            best = &preset;
        }
    }
    return best != nullptr ? best->name : nullptr;
}

std::optional<FrameRateRange> CameraCaptureController::PickFrameRateRange(float fps) const {
    const std::vector<FrameRateRange>& ranges = m_CaptureDevice->GetFrameRateRanges();
    const double rate = fps;
    double bestDistance = std::numeric_limits<double>::infinity();
    std::optional<FrameRateRange> best;
    for (const FrameRateRange& range : ranges) {
        // The requested rate is clamped to the range. For 40, a range of 1 to 30 gives 30 at
        // distance 10 and one of 60 to 60 gives 60 at distance 20, so the first is taken; on a tie
        // the earlier range stays.
        const double reachable =
            rate > range.maxFrameRate ? range.maxFrameRate : (rate > range.minFrameRate ? rate : range.minFrameRate);
        const double distance = std::fabs(rate - reachable);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = range;
        }
    }
    if (!best)
        ReportError(0, "Cannot pick frame rate range");
    return best;
}

void CameraCaptureController::Start() {
    if (m_CaptureSession)
        m_CaptureSession->StartRunning();
}

void CameraCaptureController::Pause() {
    if (m_CaptureSession)
        m_CaptureSession->StopRunning();
}

void CameraCaptureController::Stop() {
    // The session goes first because its callback uses the sampling state released below.
    m_CaptureSession.reset();
    m_CaptureDevice = nullptr;
    CMVideoSampling_Uninitialize(&m_CMVideoSampling);
}

void CameraCaptureController::CaptureOutput(std::unique_ptr<MediaSample> sample) {
    CVPixelBuffer* pixels = CreatePixelBufferForTextureCache(sample->GetWidth(), sample->GetHeight());
    if (pixels == nullptr || !sample->IsMapped()) {
        ReleasePixelBuffer(pixels);
        return;
    }
    // Copied row by row, as the sample's rows may be longer than the buffer's tightly packed ones.
    for (uint32_t row = 0; row < pixels->height; ++row)
        std::memcpy(pixels->baseAddress + row * pixels->bytesPerRow, sample->GetData() + row * sample->GetBytesPerRow(),
                    pixels->bytesPerRow);
    const CMSampleBuffer buffer{pixels};
    int32_t width = 0;
    int32_t height = 0;
    const uintptr_t texture = CMVideoSampling_SampleBuffer(&m_CMVideoSampling, &buffer, &width, &height);
    // Drops the reference from creation; the sampling took its own, so the count goes from 2 to 1
    // and the pixels stay for ReadToMemory.
    ReleasePixelBuffer(pixels);
    m_Width = static_cast<uint32_t>(width);
    m_Height = static_cast<uint32_t>(height);
    if (g_FrameCallback != nullptr)
        g_FrameCallback(texture, m_UserData);
}

void CameraCaptureController::ReadToMemory(void* destination, int32_t width, int32_t height) const {
    const CVPixelBuffer* pixels = m_CMVideoSampling.cvImageBuffer;
    // Before the first frame the size matches 0 x 0 and there is no buffer to read.
    if (pixels == nullptr || width != static_cast<int32_t>(m_Width) || height != static_cast<int32_t>(m_Height))
        return;
    const size_t destinationRow = size_t{m_Width} * 4;
    const size_t copied = std::min(pixels->bytesPerRow, destinationRow);
    auto* out = static_cast<uint8_t*>(destination);
    // Rows come out bottom first: at a height of 480, output row 0 is buffer row 479. The
    // destination must hold width * height * 4 bytes.
    for (uint32_t row = 0; row < m_Height; ++row)
        std::memcpy(out + row * destinationRow, pixels->baseAddress + (m_Height - 1 - row) * pixels->bytesPerRow,
                    copied);
}

int32_t CameraCaptureController::GetVideoRotationDegrees() const {
    return CameraRotationDegrees(OrvexGetContentOrientation(),
                                 m_CaptureDevice != nullptr &&
                                     m_CaptureDevice->GetPosition() == CaptureDevice::Position::Front);
}

bool CameraCaptureController::IsFlipped() const {
    return IsTextureCacheTextureFlipped(m_CMVideoSampling.cvTextureCacheTexture);
}

// Facing matters only in landscape, where it swaps 0 and 180: orientation 3 gives 0 for a rear
// camera and 180 for a front one. An unknown orientation is reported and gives 0.
int32_t CameraRotationDegrees(int32_t contentOrientation, bool frontFacing) {
    switch (contentOrientation) {
    case kOrientationPortrait:
        return 90;
    case kOrientationPortraitUpsideDown:
        return 270;
    case kOrientationLandscapeLeft:
        return frontFacing ? 180 : 0;
    case kOrientationLandscapeRight:
        return frontFacing ? 0 : 180;
    default:
        ReportError(0, "bad orientation returned from OrvexCurrentOrientation()");
        return 0;
    }
}

} // namespace Orvex
