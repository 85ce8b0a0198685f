/*
 * Moves the player settings to and from stored data and applies the few that act at run time. One
 * Transfer template serves reading, writing, reference remapping and type-tree building, so all
 * four visit the fields in the same order. Loading also sets the default cursor, provided that a
 * graphics device is present. The colour space is answered through the device's abilities and not
 * straight from the stored value.
 */
#include "Runtime/ObjectModel/Managers/PlayerSettings.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/ObjectModel/DefaultCursor.h"
#include "Runtime/ObjectModel/Managers/GfxDeviceQueries.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/FieldRenameRegistry.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <algorithm>
#include <type_traits>

namespace Orvex {

namespace {

constexpr int32_t kTypeVersion = 3;
constexpr int32_t kTexture2DClassID = 28;
constexpr uint32_t kHotspotTypeFlags = 0x200000;
constexpr int32_t kOrientationCount = 4;

// Old graphics and resolution numbers that stored records may still carry.
constexpr int32_t kOldMetalGraphics = 9000;
constexpr int32_t kMetalGraphics = 4;
constexpr int32_t kOldResolutionHalf = 2;
constexpr int32_t kOldResolutionNative = 1;
constexpr int32_t kResolutionNative = 6;

// Turns the old 9000 into 4 and leaves other values alone, 4 included, so converting twice does no
// harm.
int32_t ConvertTargetIOSGraphics(int32_t value) {
    return value == kOldMetalGraphics ? kMetalGraphics : value;
}

// Maps 2 to 0 and 1 to 6. Neither result is itself an old number, so a converted value passes
// through unchanged the next time.
int32_t ConvertTargetResolution(int32_t value) {
    if (value == kOldResolutionHalf)
        return 0;
    if (value == kOldResolutionNative)
        return kResolutionNative;
    return value;
}

// Handed to the class registration below. The checked cast makes it do nothing when the slot is
// empty or holds an object of another class.
void ApplyDefaultCursorOfManager() {
    if (auto* settings = dynamic_cast<PlayerSettings*>(GetManagerPtrFromContext(kPlayerSettingsSlot)))
        settings->ApplyDefaultCursor();
}

// Ties each older field name to the one Transfer uses now, so that records stored under the older
// name can still be matched.
void RegisterFieldRenames() {
    RegisterFieldRename("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterFieldRename("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
}

} // namespace

// The quoted names are the stored field names and differ from the members' names; renaming a
// member is harmless, while changing a string changes the stored type. The alignment at the end
// belongs to this block, so the field after it starts on a boundary.
template <class TransferFunction>
void PlayerSettings::AspectRatios::Transfer(TransferFunction& transfer) {
    transfer.Transfer(ratio4x3, "4:3");
    transfer.Transfer(ratio5x4, "5:4");
    transfer.Transfer(ratio16x10, "16:10");
    transfer.Transfer(ratio16x9, "16:9");
    transfer.Transfer(others, "Others");
    transfer.Align();
}

template <class TransferFunction>
void PlayerSettings::CursorHotspot::Transfer(TransferFunction& transfer) {
    transfer.Transfer(x, "x");
    transfer.Transfer(y, "y");
}

// The stored type names the cursor a texture reference, and only the hotspot's own node carries
// its type flag: the type-tree pass hands a field's flags down to its children.
template <class TransferFunction>
void PlayerSettings::TransferDefaultCursor(TransferFunction& transfer) {
    // The type-tree pass opens its nodes by hand to set the type name and flag. Both branches must
    // describe the same two fields in the same order, or the tree would no longer match the data
    // written.
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>) {
        transfer.BeginField("defaultCursor", "PPtr<Texture2D>", &m_DefaultCursor, kMetaNone);
        transfer.TransferPPtr();
        transfer.EndField();
        transfer.BeginField("cursorHotspot", CursorHotspot::GetTypeString(), &m_CursorHotspot, kMetaNone);
        m_CursorHotspot.Transfer(transfer);
        // Set after the children are transferred, so they do not inherit the flag, and before
        // EndField, while the hotspot's node is still the active one.
        transfer.GetActiveNode().m_MetaFlag |= kHotspotTypeFlags;
        transfer.EndField();
    } else {
        transfer.Transfer(m_DefaultCursor, "defaultCursor");
        transfer.Transfer(m_CursorHotspot, "cursorHotspot");
    }
}

// The order of these calls is the stored layout. Adding, removing or moving a field, or an Align,
// changes the binary form for the writer, the reader and the type tree together, and data stored
// earlier then depends on its own type tree to be read.
template <class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer) {
    GlobalGameManager::Transfer(transfer);
    transfer.SetVersion(kTypeVersion);
    transfer.Transfer(m_AndroidProfiler, "AndroidProfiler");
    // Narrow fields such as switches can end off a boundary; aligning here keeps the wider values
    // that follow at the offset each pass expects.
    transfer.Align();
    transfer.Transfer(m_DefaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(m_TargetDevice, "targetDevice");
    transfer.Transfer(m_TargetGlesGraphics, "targetGlesGraphics");
    transfer.Transfer(m_TargetIOSGraphics, "targetIOSGraphics");
    // Converted after the transfer because a read fills the member only there. From then on the
    // rest of the engine sees just the current numbers, here and for the resolution below.
    m_TargetIOSGraphics = ConvertTargetIOSGraphics(m_TargetIOSGraphics);
    transfer.Transfer(m_TargetResolution, "targetResolution");
    m_TargetResolution = ConvertTargetResolution(m_TargetResolution);
    transfer.Transfer(m_AccelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(m_CompanyName, "companyName");
    transfer.Transfer(m_ProductName, "productName");
    TransferDefaultCursor(transfer);
    transfer.Transfer(m_DefaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(m_DefaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(m_DefaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(m_DefaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_MobileRenderingPath, "m_MobileRenderingPath");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_MobileMTRendering, "m_MobileMTRendering");
    transfer.Transfer(m_UseDX11, "m_UseDX11");
    transfer.Transfer(m_Stereoscopic3D, "m_Stereoscopic3D");
    // Closes a run of switches. A field added to such a run must go before its Align.
    transfer.Align();
    transfer.Transfer(m_IOSShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(m_AndroidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(m_DisplayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(m_AllowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(m_AllowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(m_AllowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(m_AllowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(m_UseOSAutorotation, "useOSAutorotation");
    transfer.Transfer(m_Use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(m_Use24BitDepthBuffer, "use24BitDepthBuffer");
    transfer.Align();
    transfer.Transfer(m_DefaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(m_DefaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(m_RunInBackground, "runInBackground");
    transfer.Transfer(m_CaptureSingleScreen, "captureSingleScreen");
    // This name and the next contain spaces in the stored data, so they must stay exactly as
    // written.
    transfer.Transfer(m_OverrideIPodMusic, "Override IPod Music");
    transfer.Transfer(m_PrepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(m_EnableHWStatistics, "enableHWStatistics");
    transfer.Transfer(m_UsePlayerLog, "usePlayerLog");
    transfer.Transfer(m_StripPhysics, "stripPhysics");
    transfer.Transfer(m_ForceSingleInstance, "forceSingleInstance");
    transfer.Transfer(m_ResizableWindow, "resizableWindow");
    transfer.Transfer(m_OtherPlatformSwitch, "otherPlatformSwitch");
    transfer.Transfer(m_GpuSkinning, "gpuSkinning");
    transfer.Transfer(m_XboxPIXTextureCapture, "xboxPIXTextureCapture");
    transfer.Transfer(m_XboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(m_XboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(m_XboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(m_XboxEnableFitness, "xboxEnableFitness");
    transfer.Transfer(m_VisibleInBackground, "visibleInBackground");
    transfer.Align();
    transfer.Transfer(m_MacFullscreenMode, "macFullscreenMode");
    transfer.Transfer(m_D3D9FullscreenMode, "d3d9FullscreenMode");
    transfer.Transfer(m_D3D11ForceExclusiveMode, "d3d11ForceExclusiveMode");
    transfer.Align();
    transfer.Transfer(m_XboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(m_XboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Transfer(m_XboxEnableGuest, "xboxEnableGuest");
    transfer.Align();
    transfer.Transfer(m_VideoMemoryForVertexBuffers, "videoMemoryForVertexBuffers");
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios");
    transfer.Transfer(m_IPhoneBundleIdentifier, "iPhoneBundleIdentifier");
    transfer.Transfer(m_MetroEnableIndependentInputSource, "metroEnableIndependentInputSource");
    transfer.Transfer(m_MetroEnableLowLatencyPresentationAPI, "metroEnableLowLatencyPresentationAPI");
    transfer.Align();
}

void PlayerSettings::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void PlayerSettings::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void PlayerSettings::TransferRemap(RemapPPtrTransfer& transfer) {
    Transfer(transfer);
}

// The pass needs one root node around all the fields; it is opened before the shared Transfer and
// closed after it.
void PlayerSettings::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "PlayerSettings", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// The template's body is visible only in this source file, so code elsewhere can link just against
// the instantiations listed here. A further kind of transfer needs its own line.
template void PlayerSettings::Transfer(BinaryTransferWriter&);
template void PlayerSettings::Transfer(BinaryTransferReader&);
template void PlayerSettings::Transfer(RemapPPtrTransfer&);
template void PlayerSettings::Transfer(TypeTreeTransfer&);

// The cursor is applied only for awake modes 1 and 2 and only with a device present. The base
// class finishes its own loading first.
void PlayerSettings::OnLoaded(int32_t awakeMode) {
    GlobalGameManager::OnLoaded(awakeMode);
    if ((awakeMode == 1 || awakeMode == 2) && GetModuleInterface<GfxDeviceQueries>().IsDevicePresent())
        ApplyDefaultCursor();
}

// Pulls stored numbers back into range: a rendering path of 5 becomes 2 and one of -1 becomes 0,
// while the colour space is held to 0 or 1.
void PlayerSettings::CheckConsistency() {
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 2);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

bool PlayerSettings::IsOrientationAllowed(int32_t index) const {
    // The index follows this order: 0 portrait, 1 upside down, 2 landscape right, 3 landscape
    // left. Callers pass plain numbers, so reordering the list would change their answers without
    // any error.
    const bool allowed[kOrientationCount] = {
        m_AllowedAutorotateToPortrait, m_AllowedAutorotateToPortraitUpsideDown,
        m_AllowedAutorotateToLandscapeRight, m_AllowedAutorotateToLandscapeLeft};
    // An index such as -1 or 4 is reported as an error and answered as not allowed, and never
    // reaches the array.
    if (index < 0 || index >= kOrientationCount) {
        ReportLogMessage("orientation out of range", 0, "", 0, kLogError, 0, 0);
        return false;
    }
    return allowed[index];
}

void PlayerSettings::ApplyDefaultCursor() const {
    // The reference is checked by class before use: one that resolves to nothing, or to an object
    // not derived from the texture class, leaves the current cursor as it is.
    const Object* texture = ResolvePPtr(m_DefaultCursor.GetInstanceID());
    if (texture == nullptr || !Object::IsDerivedFrom(texture->GetClassID(), kTexture2DClassID))
        return;
    SetDefaultCursor(texture, m_CursorHotspot.x, m_CursorHotspot.y);
}

// Registers the class under its base, together with the two functions above: one for the renamed
// fields, one for the cursor.
ORVEX_IMPLEMENT_CLASS(PlayerSettings, PlayerSettings::kClassID, GlobalGameManager::kClassID,
                      &RegisterFieldRenames, &ApplyDefaultCursorOfManager)

int32_t PlayerSettings::GetActiveColorSpace() const {
    // A stored 1 is answered as 0 while the device cannot read and write sRGB, and also when no
    // device has installed its answers. The stored value is left alone, so the answer changes once
    // a capable device is there.
    return GetModuleInterface<GfxDeviceQueries>().HasSRGBReadWrite() ? m_ActiveColorSpace : 0;
}

// Callers can tell missing settings, -1, from a colour space of 0. It may therefore be asked
// before the settings are loaded.
int32_t GetActiveColorSpace() {
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->GetActiveColorSpace() : -1;
}

} // namespace Orvex
