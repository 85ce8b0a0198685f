// Platform/SoundKit/KitDSP.h
#pragma once
#include "Platform/SoundKit/KitTypes.h"

#include <vector>

namespace Orvex::SoundKit {

class ChannelGroup;
class System;

// An effect unit of the kit: a type, its parameters (each held inside the unit's own range), a
// bypass and an active flag, and a place at most in one group's chain.
class DSP {
public:
    DSP(System& system, DSPType type);

    Result setParameter(int32_t index, float value);
    Result getParameter(int32_t index, float* value);
    Result getNumParameters(int32_t* count);
    Result setBypass(bool bypass);
    Result getBypass(bool* bypass);
    Result setActive(bool active);
    Result getActive(bool* active);
    Result getType(DSPType* type);
    // Takes the unit out of the chain it is in; a unit in none is left as it is.
    Result remove();
    // Takes the unit out of the mix and frees it; the handle is invalid afterwards.
    Result release();

    // Under the system's lock.
    ChannelGroup* GetGroup() const { return m_Group; }
    void SetGroupUnlocked(ChannelGroup* group) { m_Group = group; }

private:
    System& m_System;
    DSPType m_Type;
    std::vector<float> m_Parameters;
    ChannelGroup* m_Group = nullptr;
    bool m_Bypass = false;
    bool m_Active = true;
};

// Whether the kit makes units of this type.
bool IsKnownDSPType(DSPType type);

} // namespace Orvex::SoundKit
