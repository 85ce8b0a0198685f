/*
 * Answers the engine's questions about the machine and the application, mostly by passing them to
 * the device record, the system or the folder utilities and shaping the result. Processor text,
 * launch storyboard name and the start of elapsed time are fixed by their first call, while the
 * memory size is kept only once it is non-zero. Version checks share one number-by-number
 * comparison, which reads a missing number as 0. The idle timer switch is just a stored flag, and
 * nothing here acts on it.
 */
#include "Runtime/Platform/Device/PlatformQueries.h"

#include "Platform/AppFramework/BackupExclusion.h"
#include "Platform/AppFramework/Bundle.h"
#include "Platform/AppFramework/HostSystem.h"
#include "Runtime/Core/Utilities/ApplicationFolders.h"
#include "Runtime/Core/Utilities/MonotonicClock.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Platform/Device/DeviceQueries.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <limits>
#include <optional>

namespace Orvex {

namespace {

constexpr int32_t kRuntimePlatform = 8;

bool g_IdleTimerEnabled = true;

uint32_t ReadPhysicalMemoryMB() {
    uint64_t unitCount = 0;
    uint64_t unitSize = 0;
    return HostSystem::GetPhysicalMemory(unitCount, unitSize) ? MemoryMBFromPages(unitCount, unitSize) : 0;
}

bool StartsWithDigit(const char* text) {
    return *text >= '0' && *text <= '9';
}

// Reads the number at the text and steps past it and one following dot; no number reads as 0 and
// stays in place.
unsigned long long TakeVersionNumber(const char*& text) {
    // strtoull by itself would skip spaces and accept a sign, so the digit test comes first. For
    // "8.10" the call returns 8 and leaves the text at "10".
    if (!StartsWithDigit(text))
        return 0;
    char* end = nullptr;
    const unsigned long long number = std::strtoull(text, &end, 10);
    text = *end == '.' ? end + 1 : end;
    return number;
}

// Numbers are compared until one differs or both texts run out of numbers.
int CompareVersions(const char* left, const char* right) {
    // Each pass consumes a number from at least one text, so the loop ends. The shorter text
    // supplies zeros, which makes "8" equal to "8.0" and puts "8.0.1" above "8". Comparison stops
    // at the first part that does not begin with a digit.
    while (StartsWithDigit(left) || StartsWithDigit(right)) {
        const unsigned long long a = TakeVersionNumber(left);
        const unsigned long long b = TakeVersionNumber(right);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

} // namespace

std::string GetOperatingSystemText() {
    return std::string(GetSystemName()) + " " + GetSystemVersion();
}

// The processor this process runs on, not the device record's model, which a test may pose as.
const char* GetProcessorTypeText() {
    // Computed once and kept for the process, so the returned pointer stays valid; the system name
    // is fetched only because the call gives both.
    static const std::string machine = [] {
        std::string systemName;
        std::string machine;
        HostSystem::GetNames(systemName, machine);
        return machine;
    }();
    return machine.empty() ? "UNKNOWN" : machine.c_str();
}

int32_t GetProcessorCount() {
    // sysconf gives -1 when it cannot tell, and callers then get 1, so the count is at least one.
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int32_t>(count) : 1;
}

uint32_t MemoryMBFromPages(uint64_t pageCount, uint64_t pageSize) {
    uint64_t bytes = 0;
    // A product beyond 64 bits would wrap to a small number, so it is answered with the largest
    // count instead.
    if (__builtin_mul_overflow(pageCount, pageSize, &bytes))
        return std::numeric_limits<uint32_t>::max();
    // The shift divides by 1,048,576: 2,097,152 pages of 4,096 bytes are 8,589,934,592 bytes,
    // which gives 8192.
    const uint64_t megabytes = bytes >> 20;
    return megabytes > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max()
                                                            : static_cast<uint32_t>(megabytes);
}

uint32_t GetPhysicalMemoryMB() {
    // Zero doubles as "not known yet", so a failed read is tried again. Relaxed order is enough
    // because the number stands alone; threads that race here merely read the system twice.
    static std::atomic<uint32_t> cached{0};
    uint32_t megabytes = cached.load(std::memory_order_relaxed);
    if (megabytes == 0) {
        megabytes = ReadPhysicalMemoryMB();
        cached.store(megabytes, std::memory_order_relaxed);
    }
    return megabytes;
}

const char* GetDeviceModel() {
    return GetHardwareModel();
}

int32_t GetRuntimePlatform() {
    return kRuntimePlatform;
}

// The minimum is included and the maximum is not, so ranges that share a bound do not overlap.
// With 8.0 and 9.0, "8.4.1" is inside and "9" is outside. A null text is in no range.
bool IsVersionInRange(const char* version, const char* minimum, const char* maximum) {
    if (version == nullptr || minimum == nullptr || maximum == nullptr)
        return false;
    return CompareVersions(version, minimum) >= 0 && CompareVersions(version, maximum) < 0;
}

bool IsSystemVersionInRange(const char* minimum, const char* maximum) {
    return IsVersionInRange(GetSystemVersion(), minimum, maximum);
}

double GetElapsedRealtime() {
    // The origin is taken before the second clock reading, so the first call returns about zero
    // and never a negative time.
    static const double origin = GetMonotonicTimeSeconds();
    return GetMonotonicTimeSeconds() - origin;
}

bool IsIdleTimerEnabled() {
    return g_IdleTimerEnabled;
}

void SetIdleTimerEnabled(bool enabled) {
    g_IdleTimerEnabled = enabled;
}

std::string GetBundlePath() {
    return GetBundleFolder();
}

std::string GetDocumentsFolder() {
    return GetPersistentDataPath();
}

// The caches folder lies inside the library folder, so making it makes the library too.
std::string GetLibraryFolder() {
    const std::string caches = GetTemporaryCachePath();
    return caches.empty() ? std::string() : DeleteLastPathNameComponent(caches);
}

std::string GetCachesFolder() {
    return GetTemporaryCachePath();
}

const char* const* GetFontDirectories() {
    return SystemFontDirectories();
}

int ExcludeFileFromBackup(const char* path) {
    return SetBackupExclusionAttribute(path);
}

bool ReadLaunchStoryboardName(const std::string& bundleFolder, std::string& name) {
    Bundle bundle;
    return bundle.Open(bundleFolder) && bundle.GetString("UILaunchStoryboardName", name);
}

const char* GetLaunchStoryboardName() {
    // The optional keeps a missing value apart from an empty one: missing gives null, while an
    // empty value that was read gives an empty text.
    static const std::optional<std::string> name = [] {
        std::string value;
        return ReadLaunchStoryboardName(GetBundlePath(), value) ? std::optional<std::string>(value)
                                                                : std::nullopt;
    }();
    return name ? name->c_str() : nullptr;
}

} // namespace Orvex
