/*
 * Asks the Linux kernel for its names and the amount of memory, writing the outputs after the
 * calls have succeeded.
 */
#include "Platform/AppFramework/HostSystem.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace Orvex {

bool HostSystem::GetNames(std::string& systemName, std::string& machine) {
    utsname names{};
    if (uname(&names) != 0)
        return false;
    systemName = names.sysname;
    machine = names.machine;
    return true;
}

bool HostSystem::GetPhysicalMemory(uint64_t& unitCount, uint64_t& unitSize) {
    struct sysinfo information {};
    // The total is unitCount times unitSize, left unmultiplied for the caller. A zero total counts
    // as no answer and falls through to sysconf, where 1000 pages of 4096 bytes would mean 4096000
    // bytes.
    if (sysinfo(&information) == 0 && information.totalram != 0) {
        unitCount = information.totalram;
        unitSize = information.mem_unit;
        return true;
    }
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0)
        return false;
    unitCount = static_cast<uint64_t>(pages);
    unitSize = static_cast<uint64_t>(pageSize);
    return true;
}

} // namespace Orvex
