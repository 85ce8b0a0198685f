// Runtime/Core/Memory/ResidentMemory.h
#pragma once

namespace Orvex {

// The process's pages held in memory, in kilobytes, as the system counts them: what the
// allocators' own counters cannot see (blocks the C library keeps after they are freed, the
// graphics driver's storage) is in it.
long GetResidentKilobytes();

} // namespace Orvex
