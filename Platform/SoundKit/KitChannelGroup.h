// Platform/SoundKit/KitChannelGroup.h
#pragma once
#include "Platform/SoundKit/KitTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::SoundKit {

class DSP;
class System;

// A named node of the kit's mixing tree. Its volume and pause apply to every channel and group
// below it: the gains multiply down the path to the master group. A group right below the master
// that holds units is a tree mixed apart: its units run once on the mix of the voices below it.
class ChannelGroup {
public:
    ChannelGroup(System& system, std::string name) : m_System(system), m_Name(std::move(name)) {}

    Result setVolume(float volume);
    Result getVolume(float* volume);
    Result setPaused(bool paused);
    Result getPaused(bool* paused);
    // Moves the child under this group; a group cannot go below itself.
    Result addGroup(ChannelGroup* child);
    Result getName(char* name, int32_t length);
    // Puts the unit at the head of the group's chain, out of any chain it was in before.
    Result addDSP(DSP* dsp);
    Result getNumDSPs(int32_t* count);
    // The chain from its head: the unit the sound passes last is added first.
    Result getDSP(int32_t index, DSP** dsp);
    // Detaches the group: its children and channels move to the master group, its units to none.
    Result release();

    // Under the system's lock, on the mixer.
    float GetPathGain() const;
    bool IsPathPaused() const;
    ChannelGroup* GetParent() const { return m_Parent; }
    void SetParent(ChannelGroup* parent) { m_Parent = parent; }
    void RemoveDSPUnlocked(DSP* dsp);
    // The group right below the master on the path up from this one; null for the master.
    ChannelGroup* GetTop();
    bool HasUnits() const { return !m_Chain.empty(); }
    // Whether a unit sits in the chain of this group or of one above it, short of the top group,
    // whose units run on its tree's mix.
    bool IsPathFiltered() const;
    // Runs one stream's frames through the chains from this group up to the top group's child,
    // each chain from its tail to its head.
    void ProcessPath(const void* stream, float* frames, int64_t count, int32_t channels, int32_t rate) const;
    // Runs the frames through this group's own chain.
    void ProcessChain(const void* stream, float* frames, int64_t count, int32_t channels, int32_t rate) const;
    void DetachDSPsUnlocked();

private:
    bool IsBelowTop() const { return m_Parent && m_Parent->m_Parent; }

    System& m_System;
    std::string m_Name;
    ChannelGroup* m_Parent = nullptr;
    std::vector<DSP*> m_Chain;
    float m_Volume = 1.0f;
    bool m_Paused = false;
};

} // namespace Orvex::SoundKit
