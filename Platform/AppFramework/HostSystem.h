// Platform/AppFramework/HostSystem.h
#pragma once
#include <cstdint>
#include <string>

namespace Orvex {

// What the running kernel says about the machine the process runs on, asked afresh at each call:
// its system and machine names and its physical memory.
class HostSystem {
public:
    // The kernel's system name ("Linux") and machine text ("x86_64"); false, both left alone, when
    // the kernel does not answer.
    static bool GetNames(std::string& systemName, std::string& machine);
    // The physical memory as a count of units and the size of one unit in bytes, from the kernel's
    // memory record or else its page count; false, both left alone, when neither answers.
    static bool GetPhysicalMemory(uint64_t& unitCount, uint64_t& unitSize);
};

} // namespace Orvex
