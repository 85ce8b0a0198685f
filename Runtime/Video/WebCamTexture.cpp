// Runtime/Video/WebCamTexture.cpp
#include "Runtime/Video/WebCamTexture.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Video/CameraCaptureServices.h"

#include <cmath>
#include <limits>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(WebCamTexture, WebCamTexture::kClassID, Texture::kClassID)

namespace {

// Looked up at each use and null when no shell has installed it. Callers either check the result
// or run only while m_CaptureStarted is set, which needed the interface in the first place.
CameraCaptureServices* Capture() {
    return FindModuleInterface<CameraCaptureServices>();
}

void ReportCameraError(const std::string& message) {
    ReportLogMessage(message.c_str(), 0, "", 0, kLogError, 0, 0);
}

// Appends " n" with a counter from 1 while a listed camera already has the name; the suffixes add
// up, so a third "Cam" becomes "Cam 1 2".
std::string UniqueName(const std::vector<WebCamDevice>& devices, std::string name) {
    const auto taken = [&](const std::string& candidate) {
        for (const WebCamDevice& device : devices)
            if (device.m_Name == candidate)
                return true;
        return false;
    };
    for (int counter = 1; taken(name); ++counter)
        name += Format(" %d", counter);
    return name;
}

} // namespace

WebCamTexture::~WebCamTexture() {
    // The shell holds the address of the capture record as user data, so the capture has to end
    // before the texture goes. The virtual call resolves to this class's Stop here, even for a
    // derived object.
    if (m_CaptureStarted)
        Stop();
}

void WebCamTexture::SetRequest(int32_t width, int32_t height, float frameRate, std::string deviceName) {
    // Only stored: StartCapture reads these values, so a change during a running capture takes
    // effect at the first Play after a Stop.
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_RequestedFrameRate = frameRate;
    m_DeviceName = std::move(deviceName);
}

std::vector<WebCamDevice> WebCamTexture::GetDevices() {
    std::vector<WebCamDevice> devices;
    if (CameraCaptureServices* capture = Capture())
        capture->EnumerateDevices(&devices, [](void* userData, const char* name, bool frontFacing) {
            // The user data is the list being filled, so each name is made unique against the
            // cameras before it. A null name counts as an empty one.
            auto& list = *static_cast<std::vector<WebCamDevice>*>(userData);
            list.push_back(WebCamDevice{UniqueName(list, name ? name : ""), frontFacing ? 1 : 0});
        });
    return devices;
}

int32_t WebCamTexture::FindDevice(const std::string& name) {
    // The index returned is the position in the enumeration, which StartCapture hands to Init; the
    // list must therefore be neither sorted nor filtered.
    const std::vector<WebCamDevice> devices = GetDevices();
    if (!name.empty()) {
        for (size_t index = 0; index < devices.size(); ++index)
            if (devices[index].m_Name == name)
                return int32_t(index);
        ReportCameraError("Cannot find webcam device " + name + ".");
        return -1;
    }
    if (!devices.empty())
        return 0;
    ReportCameraError("No available webcams are found. Either there is no webcam connected, or they are all in use by "
                "other applications (like Skype).");
    return -1;
}

void WebCamTexture::StartCapture() {
    m_Readable = false;
    // FindDevice has already logged the reason when it returns -1, so nothing more is reported
    // here.
    const int32_t index = FindDevice(m_DeviceName);
    CameraCaptureServices* capture = Capture();
    if (index < 0 || !capture)
        return;
    // Created before Init because its address is the user data that comes back with each frame. It
    // carries the texture's id, so a frame can be registered without access to the texture object.
    m_Capture = new CaptureRecord{nullptr, 0, GetTextureID(), false, false};
    capture->SetFrameCallback(&OnFrameCaptured);
    m_Capture->controller =
        capture->Init(index, m_RequestedWidth, m_RequestedHeight, m_RequestedFrameRate, m_Capture);
    // From here on the flag implies a record with a controller, which the other methods rely on
    // when they use it unchecked.
    m_CaptureStarted = m_Capture->controller != nullptr;
    if (!m_CaptureStarted) {
        delete m_Capture;
        m_Capture = nullptr;
    }
}

void WebCamTexture::Play() {
    // Pause leaves the capture open, so playing again resumes the same controller; after a Stop or
    // a failed opening the camera is opened anew.
    if (!m_CaptureStarted)
        StartCapture();
    if (m_CaptureStarted)
        Capture()->Start(m_Capture->controller);
    BaseVideoTexture::Play();
}

void WebCamTexture::Pause() {
    if (m_CaptureStarted)
        Capture()->Pause(m_Capture->controller);
    BaseVideoTexture::Pause();
}

void WebCamTexture::Stop() {
    if (m_CaptureStarted) {
        if (CameraCaptureServices* capture = Capture())
            capture->Stop(m_Capture->controller);
        // Freed only after the shell has stopped the capture, since until then a frame could still
        // arrive with this address.
        delete m_Capture;
        m_Capture = nullptr;
        m_CaptureStarted = false;
        m_Copy.clear();
        // Clearing alone keeps the memory; a 1280 x 720 frame would go on holding 3,686,400 bytes.
        m_Copy.shrink_to_fit();
    }
    BaseVideoTexture::Stop();
}

void WebCamTexture::OnFrameCaptured(uintptr_t platformTexture, void* captureRecord) {
    auto* record = static_cast<CaptureRecord*>(captureRecord);
    if (!record)
        return;
    // Frames are not queued: if two arrive before Update, the second replaces the first. The flags
    // serve separate readers, newFrame for Update and readThisFrame for GetImageBuffer, so neither
    // uses up the frame for the other.
    record->platformTexture = platformTexture;
    record->newFrame = true;
    record->readThisFrame = false;
    if (IsGfxDevicePresent())
        GetGfxDevice().RegisterNativeTexture(static_cast<TextureID>(record->textureID), intptr_t(platformTexture));
}

void WebCamTexture::Update() {
    if (!m_CaptureStarted || !m_Capture || !m_Capture->newFrame)
        return;
    int32_t width = 0, height = 0;
    // The size is asked for with each new frame, as the camera need not deliver the size that was
    // requested.
    Capture()->GetSize(m_Capture->controller, &width, &height);
    SetFrameSize(width, height);
    GfxDevice& device = GetGfxDevice();
    const TextureID id = static_cast<TextureID>(GetTextureID());
    device.SetTexture(2, 0, 0, id, kDimension2D, std::numeric_limits<float>::infinity());
    device.SetTextureParams(id, kDimension2D, kFilterBilinear, kWrapClamp, 1, false, 0);
    m_UpdatedThisFrame = true;
    m_Capture->newFrame = false;
}

uint32_t* WebCamTexture::GetImageBuffer() const {
    if (!m_CaptureStarted || !m_Capture)
        return nullptr;
    // The first read of a frame copies it and later ones return the same memory, until
    // OnFrameCaptured resets the flag.
    if (!m_Capture->readThisFrame) {
        int32_t width = 0, height = 0;
        Capture()->GetSize(m_Capture->controller, &width, &height);
        // A negative side would turn into a huge size_t below. The flag stays unset, so the next
        // call tries again.
        if (width <= 0 || height <= 0)
            return nullptr;
        // One element per pixel gives the rows of width × 4 bytes that ReadToMemory writes.
        // Growing may move the memory, so pointers from earlier frames must not be kept.
        m_Copy.resize(size_t(width) * size_t(height));
        Capture()->ReadToMemory(m_Capture->controller, m_Copy.data(), width, height);
        m_Capture->readThisFrame = true;
    }
    return m_Copy.data();
}

bool WebCamTexture::SetReadable(bool readable) {
    if (IsPlaying()) {
        ReportLogMessage("Can't change readable state while already playing.", 0, "", 0, kLogError, GetInstanceID(), 0);
        return false;
    }
    CameraCaptureServices* capture = Capture();
    // Readable frames are accepted at once; doing without the copy in memory needs the shell's
    // texture cache.
    if (readable || (capture && capture->HasTextureCache()))
        return true;
    ReportLogMessage("Can't change readable state because CVOpenGLESTextureCache is not supported.", 0, "", 0,
                     kLogWarning, GetInstanceID(), 0);
    return false;
}

int32_t WebCamTexture::GetVideoRotationAngle() const {
    return m_CaptureStarted ? Capture()->GetVideoRotationAngle(m_Capture->controller) : 0;
}

bool WebCamTexture::IsVideoVerticallyMirrored() const {
    return m_CaptureStarted && Capture()->IsFlipped(m_Capture->controller);
}

} // namespace Orvex
