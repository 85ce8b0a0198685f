// Runtime/Platform/Device/DeviceQueries.h
#pragma once
#include "Runtime/Text/FontDirectoryServices.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {

// What the device says of itself: its identifiers, system name and version, hardware model, and the
// generation code and screen density derived from the model. The system name, version and model are
// the application framework's device record (DeviceRecord::GetCurrent), the same record the shell's
// own version checks read, so a configured record answers everywhere; those texts stay valid until
// the record changes. The identifiers are computed once and stay valid for the process.

// The vendor identifier: the system has no unique identifier of its own to offer.
const char* GetDeviceUniqueIdentifier();
// A UUID text derived from the machine's identifier and the bundle identifier, the same on every run
// and never the machine's identifier itself; null when the machine has none.
const char* GetVendorIdentifier();
const char* GetSystemName();
const char* GetSystemVersion();
const char* GetHardwareModel();
// From the record's model on every call, so they follow a model configured later.
int32_t GetDeviceGeneration();
// -1 when the model has no known density.
float GetDeviceDPI();

enum CaptureKind : int32_t { kCaptureVideo = 1, kCaptureAudio = 2 };
// 0 not determined, 1 authorized, 2 denied or restricted. This system keeps no per-application
// permission for the camera or the microphone, so both are authorized; another kind is denied.
int32_t GetCaptureAuthorization(int32_t kind);

// The operating system's font tree; its leaf folders hold the font files.
inline constexpr const char* kSystemFontRoot = "/usr/share/fonts";
// The folders the font engine scans for system fonts, ending with null: the leaf folders of the
// system's font tree, found once.
const char* const* SystemFontDirectories();

// The font folders fonts search, over SystemFontDirectories.
class PlatformFontDirectories : public FontDirectoryServices {
public:
    std::vector<std::string> GetFontDirectories() override;
};
void InstallPlatformFontDirectories();

// The tables behind the generation code and the density.
int32_t DeviceGenerationFromModel(const char* model);
float DeviceDPIFromGeneration(int32_t generation);
// A name-based UUID of the two texts in upper-case text form; empty when the machine identifier is.
std::string MakeVendorIdentifier(std::string_view machineIdentifier, std::string_view bundleIdentifier);

} // namespace Orvex
