/*
 * Keeps a tree of groups linked by parent pointers alone, so gain, pause and effects are found by
 * walking from a group up towards the master, whose parent is null. Setters store their value
 * under the system's lock, and the mixer's path methods read it with that lock already held. A
 * unit's place is kept twice, in the group's chain and in the unit's own group pointer, and the
 * two change together.
 */
#include "Platform/SoundKit/KitChannelGroup.h"

#include "Platform/SoundKit/KitDSP.h"
#include "Platform/SoundKit/KitSystem.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace Orvex::SoundKit {

Result ChannelGroup::setVolume(float volume) {
    std::lock_guard lock(m_System.GetLock());
    m_Volume = volume;
    return kOk;
}

Result ChannelGroup::getVolume(float* volume) {
    if (!volume)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *volume = m_Volume;
    return kOk;
}

Result ChannelGroup::setPaused(bool paused) {
    std::lock_guard lock(m_System.GetLock());
    m_Paused = paused;
    return kOk;
}

Result ChannelGroup::getPaused(bool* paused) {
    if (!paused)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *paused = m_Paused;
    return kOk;
}

Result ChannelGroup::addGroup(ChannelGroup* child) {
    if (!child)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    // The walk starts at this group, so a child that is this group or one above it is refused;
    // linking it would close a loop and the path walks would not end.
    for (const ChannelGroup* group = this; group; group = group->m_Parent)
        if (group == child)
            return kErrDspConnection;
    child->m_Parent = this;
    return kOk;
}

Result ChannelGroup::getName(char* name, int32_t length) {
    if (!name || length <= 0)
        return kErrInvalidParam;
    // strncpy leaves no terminator when the name fills the space, hence the next line: "Music"
    // with length 4 gives "Mus".
    std::strncpy(name, m_Name.c_str(), size_t(length) - 1);
    name[length - 1] = 0;
    return kOk;
}

Result ChannelGroup::addDSP(DSP* dsp) {
    if (!dsp)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    // Taking the unit out first also covers this same group: adding it again moves it to the head
    // instead of listing it twice.
    if (ChannelGroup* previous = dsp->GetGroup())
        previous->RemoveDSPUnlocked(dsp);
    m_Chain.insert(m_Chain.begin(), dsp);
    dsp->SetGroupUnlocked(this);
    return kOk;
}

Result ChannelGroup::getNumDSPs(int32_t* count) {
    if (!count)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *count = int32_t(m_Chain.size());
    return kOk;
}

Result ChannelGroup::getDSP(int32_t index, DSP** dsp) {
    if (!dsp)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    if (index < 0 || size_t(index) >= m_Chain.size())
        return kErrInvalidParam;
    *dsp = m_Chain[size_t(index)];
    return kOk;
}

void ChannelGroup::RemoveDSPUnlocked(DSP* dsp) {
    std::erase(m_Chain, dsp);
    dsp->SetGroupUnlocked(nullptr);
}

// With master, A, B and C in a line downwards, C and B each have a grandparent and are climbed
// past, so A is returned.
ChannelGroup* ChannelGroup::GetTop() {
    ChannelGroup* group = this;
    while (group->IsBelowTop())
        group = group->m_Parent;
    return group->m_Parent ? group : nullptr;
}

bool ChannelGroup::IsPathFiltered() const {
    for (const ChannelGroup* group = this; group->IsBelowTop(); group = group->m_Parent)
        if (group->HasUnits())
            return true;
    return false;
}

void ChannelGroup::ProcessPath(const void* stream, float* frames, int64_t count, int32_t channels,
                               int32_t rate) const {
    for (const ChannelGroup* group = this; group->IsBelowTop(); group = group->m_Parent)
        group->ProcessChain(stream, frames, count, channels, rate);
}

void ChannelGroup::ProcessChain(const void* stream, float* frames, int64_t count, int32_t channels,
                                int32_t rate) const {
    for (auto dsp = m_Chain.rbegin(); dsp != m_Chain.rend(); ++dsp)
        (*dsp)->Process(stream, frames, count, channels, rate);
}

void ChannelGroup::DetachDSPsUnlocked() {
    for (DSP* dsp : m_Chain)
        dsp->SetGroupUnlocked(nullptr);
    m_Chain.clear();
}

Result ChannelGroup::release() {
    return m_System.ReleaseGroup(this);
}

float ChannelGroup::GetPathGain() const {
    float gain = 1.0f;
    // Unlike the unit walks, this one includes the top group and the master: 0.5 on each gives
    // 0.25.
    for (const ChannelGroup* group = this; group; group = group->m_Parent)
        gain *= group->m_Volume;
    return gain;
}

// The children's own flags stay untouched, so a group paused by itself remains paused after its
// parent resumes.
bool ChannelGroup::IsPathPaused() const {
    for (const ChannelGroup* group = this; group; group = group->m_Parent)
        if (group->m_Paused)
            return true;
    return false;
}

} // namespace Orvex::SoundKit
