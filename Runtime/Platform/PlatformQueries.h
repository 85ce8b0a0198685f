// Runtime/Platform/PlatformQueries.h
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
const char* GetDeviceModel();
int32_t GetRuntimePlatform();

// Whether the system version is at least the minimum and below the maximum, comparing the
// dot-separated numbers one by one (so 8.10 is above 8.9).
bool IsSystemVersionInRange(const char* minimum, const char* maximum);
bool IsVersionInRange(const char* version, const char* minimum, const char* maximum);

// Seconds since the first call, from the clock that never goes back.
double GetElapsedRealtime();

// The folder that holds the "Data" folder.
std::string GetBundlePath();
// Created when missing; empty when the application has no home.
std::string GetDocumentsFolder();
std::string GetLibraryFolder();
std::string GetCachesFolder();

} // namespace Orvex
