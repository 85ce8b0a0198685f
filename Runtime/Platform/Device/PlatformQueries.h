// Runtime/Platform/Device/PlatformQueries.h
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

// The engine's questions about the system it runs on: processor, memory, system version, time and
// the application's folders.

// "<system name> <system version>".
std::string GetOperatingSystemText();
// The running processor architecture, or "UNKNOWN".
const char* GetProcessorTypeText();
int32_t GetProcessorCount();
// Megabytes of physical memory; 0 when the system will not say, asked again on the next call.
uint32_t GetPhysicalMemoryMB();
// pageCount × pageSize bytes in megabytes, rounded down; the product is taken in 64 bits and the
// answer saturates at the largest 32-bit count.
uint32_t MemoryMBFromPages(uint64_t pageCount, uint64_t pageSize);
// The device record's model (GetHardwareModel).
const char* GetDeviceModel();
int32_t GetRuntimePlatform();

// Whether the device record's system version is at least the minimum and below the maximum,
// comparing the dot-separated numbers one by one (so 8.10 is above 8.9).
bool IsSystemVersionInRange(const char* minimum, const char* maximum);
bool IsVersionInRange(const char* version, const char* minimum, const char* maximum);

// Seconds since the first call, from the clock that never goes back.
double GetElapsedRealtime();

// Whether the system may dim and lock the screen when the player leaves it alone; the shell's back
// end reads it.
bool IsIdleTimerEnabled();
void SetIdleTimerEnabled(bool enabled);

// The folder that holds the "Data" folder.
std::string GetBundlePath();
// Created when missing; empty when the application has no home.
std::string GetDocumentsFolder();
std::string GetLibraryFolder();
std::string GetCachesFolder();

// The system font folders, ending with null.
const char* const* GetFontDirectories();

// Marks the file as not to be backed up: its attribute "user.com.apple.MobileBackup" becomes the
// single byte 1. The system call's result: 0, or -1 with errno set.
int ExcludeFileFromBackup(const char* path);

// The main bundle's "UILaunchStoryboardName", read on the first call and kept for the process; null
// when the value is missing, then also on every later call.
const char* GetLaunchStoryboardName();
// The value from the Info.plist of the bundle folder; false when it has none.
bool ReadLaunchStoryboardName(const std::string& bundleFolder, std::string& name);

} // namespace Orvex
