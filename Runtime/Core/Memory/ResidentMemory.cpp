/*
 * Scales the second field of /proc/self/statm, the resident pages, to kilobytes; an unreadable
 * file gives 0.
 */
#include "Runtime/Core/Memory/ResidentMemory.h"

#include <fstream>

#include <unistd.h>

namespace Orvex {

long GetResidentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

} // namespace Orvex
