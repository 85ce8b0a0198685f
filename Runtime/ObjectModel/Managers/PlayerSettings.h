// Runtime/ObjectModel/Managers/PlayerSettings.h
#pragma once
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

#include <cstdint>

namespace Orvex {

// The project's player configuration (manager-context slot 0): names, default cursor, screen,
// orientation, rendering and audio choices, and options kept for other platforms. Loaded once at
// start-up and read-only afterwards.
class PlayerSettings : public GlobalGameManager {
public:
    static constexpr int32_t kClassID = 129;

    // Kept "Others" first in memory; stored with it last.
    struct AspectRatios {
        static const char* GetTypeString() { return "AspectRatios"; }
        bool others = true;
        bool ratio4x3 = true;
        bool ratio5x4 = true;
        bool ratio16x10 = true;
        bool ratio16x9 = true;

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    struct CursorHotspot {
        static const char* GetTypeString() { return "Vector2f"; }
        float x = 0.0f;
        float y = 0.0f;

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };

    PlayerSettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    void OnLoaded(int32_t awakeMode) override;
    void CheckConsistency() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    // Index 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left; any other
    // index is reported and answers false.
    bool IsOrientationAllowed(int32_t index) const;
    int32_t GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    // 0 gamma, 1 linear; gamma when the device cannot read and write sRGB.
    int32_t GetActiveColorSpace() const;
    // Hands the default cursor and its hotspot to the cursor state; nothing changes when the
    // reference resolves to no texture.
    void ApplyDefaultCursor() const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    EngineString m_CompanyName;
    EngineString m_ProductName;
    PPtr<Object> m_DefaultCursor;
    CursorHotspot m_CursorHotspot;
    bool m_AndroidProfiler = false;
    int32_t m_DefaultScreenOrientation = 4;
    int32_t m_TargetDevice = 2;
    int32_t m_TargetGlesGraphics = 1;
    int32_t m_TargetIOSGraphics = -1;
    int32_t m_TargetResolution = 0;
    int32_t m_AccelerometerFrequency = 60;
    int32_t m_DefaultScreenWidth = 1024;
    int32_t m_DefaultScreenHeight = 768;
    int32_t m_DefaultScreenWidthWeb = 960;
    int32_t m_DefaultScreenHeightWeb = 600;
    int32_t m_DisplayResolutionDialog = 1;
    AspectRatios m_SupportedAspectRatios;
    int32_t m_RenderingPath = 1;
    int32_t m_MobileRenderingPath = 1;
    int32_t m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    bool m_MobileMTRendering = false;
    bool m_UseDX11 = true;
    bool m_Stereoscopic3D = false;
    int32_t m_AndroidShowActivityIndicatorOnLoading = -1;
    int32_t m_IOSShowActivityIndicatorOnLoading = -1;
    bool m_AllowedAutorotateToPortrait = true;
    bool m_AllowedAutorotateToPortraitUpsideDown = true;
    bool m_AllowedAutorotateToLandscapeRight = true;
    bool m_AllowedAutorotateToLandscapeLeft = true;
    bool m_UseOSAutorotation = true;
    bool m_Use32BitDisplayBuffer = true;
    bool m_Use24BitDepthBuffer = true;
    bool m_DefaultIsFullScreen = true;
    bool m_DefaultIsNativeResolution = true;
    bool m_RunInBackground = false;
    bool m_CaptureSingleScreen = false;
    bool m_OverrideIPodMusic = false;
    bool m_PrepareIOSForRecording = false;
    bool m_EnableHWStatistics = true;
    bool m_UsePlayerLog = true;
    bool m_StripPhysics = false;
    // A switch of another platform, stored and read back unchanged.
    bool m_OtherPlatformSwitch = false;
    bool m_VisibleInBackground = false;
    int32_t m_MacFullscreenMode = 2;
    int32_t m_D3D9FullscreenMode = 1;
    bool m_D3D11ForceExclusiveMode = false;
    bool m_ForceSingleInstance = false;
    bool m_ResizableWindow = false;
    bool m_GpuSkinning = false;
    bool m_XboxPIXTextureCapture = false;
    bool m_XboxEnableAvatar = false;
    bool m_XboxEnableKinect = false;
    bool m_XboxEnableKinectAutoTracking = false;
    uint32_t m_XboxSpeechDB = 0;
    bool m_XboxEnableFitness = false;
    bool m_XboxEnableHeadOrientation = false;
    bool m_XboxEnableGuest = false;
    int32_t m_VideoMemoryForVertexBuffers = 0;
    EngineString m_IPhoneBundleIdentifier = "com.Company.ProductName";
    bool m_MetroEnableIndependentInputSource = false;
    bool m_MetroEnableLowLatencyPresentationAPI = false;

private:
    template <class TransferFunction>
    void TransferDefaultCursor(TransferFunction& transfer);
};

ORVEX_DECLARE_CLASS(PlayerSettings)

// The active colour space of the player settings in the manager context; -1 before they exist.
int32_t GetActiveColorSpace();

} // namespace Orvex
