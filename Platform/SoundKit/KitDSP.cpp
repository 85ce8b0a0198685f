// Platform/SoundKit/KitDSP.cpp
#include "Platform/SoundKit/KitDSP.h"

#include "Platform/SoundKit/KitChannelGroup.h"
#include "Platform/SoundKit/KitSystem.h"

#include <algorithm>
#include <mutex>
#include <span>

namespace Orvex::SoundKit {

namespace {

struct ParameterRange {
    float initial, minimum, maximum;
};

// Each unit's parameters by index: the value a new unit holds and the range it keeps them in.
constexpr ParameterRange kLowpass[] = {{5000, 10, 22000}, {1, 1, 10}};
constexpr ParameterRange kHighpass[] = {{5000, 10, 22000}, {1, 1, 10}};
// Delay (ms), decay ratio, maximum channels, dry and wet levels.
constexpr ParameterRange kEcho[] = {{500, 10, 5000}, {0.5f, 0, 1}, {0, 0, 16}, {1, 0, 1}, {1, 0, 1}};
constexpr ParameterRange kDistortion[] = {{0.5f, 0, 1}};
// Dry and three tap levels, delay (ms), modulation rate (Hz) and depth, feedback.
constexpr ParameterRange kChorus[] = {{0.5f, 0, 1}, {0.5f, 0, 1}, {0.5f, 0, 1}, {0.5f, 0, 1},
                                      {40, 0.1f, 100}, {0.8f, 0, 20}, {0.03f, 0, 1}, {0, 0, 1}};
// Levels in millibels, times in seconds, diffusion and density in percent, references in Hz.
constexpr ParameterRange kSfxReverb[] = {
    {0, -10000, 0},        {-10000, -10000, 0}, {0, -10000, 0},     {1, 0.1f, 20},     {0.5f, 0.1f, 2},
    {-10000, -10000, 1000}, {0.02f, 0, 0.3f},   {0, -10000, 2000},  {0.04f, 0, 0.1f},  {100, 0, 100},
    {100, 0, 100},          {5000, 20, 20000},  {0, -10000, 0},     {250, 20, 1000},
};

std::span<const ParameterRange> RangesOf(DSPType type) {
    switch (type) {
    case kDSPTypeLowpass:
        return kLowpass;
    case kDSPTypeHighpass:
        return kHighpass;
    case kDSPTypeEcho:
        return kEcho;
    case kDSPTypeDistortion:
        return kDistortion;
    case kDSPTypeChorus:
        return kChorus;
    case kDSPTypeSfxReverb:
        return kSfxReverb;
    default:
        return {};
    }
}

} // namespace

bool IsKnownDSPType(DSPType type) {
    return !RangesOf(type).empty();
}

DSP::DSP(System& system, DSPType type) : m_System(system), m_Type(type) {
    for (const ParameterRange& range : RangesOf(type))
        m_Parameters.push_back(range.initial);
}

Result DSP::setParameter(int32_t index, float value) {
    const std::span<const ParameterRange> ranges = RangesOf(m_Type);
    if (index < 0 || size_t(index) >= ranges.size() || value != value)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    m_Parameters[size_t(index)] = std::clamp(value, ranges[size_t(index)].minimum, ranges[size_t(index)].maximum);
    return kOk;
}

Result DSP::getParameter(int32_t index, float* value) {
    if (!value || index < 0 || size_t(index) >= m_Parameters.size())
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *value = m_Parameters[size_t(index)];
    return kOk;
}

Result DSP::getNumParameters(int32_t* count) {
    if (!count)
        return kErrInvalidParam;
    *count = int32_t(m_Parameters.size());
    return kOk;
}

Result DSP::setBypass(bool bypass) {
    std::lock_guard lock(m_System.GetLock());
    m_Bypass = bypass;
    return kOk;
}

Result DSP::getBypass(bool* bypass) {
    if (!bypass)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *bypass = m_Bypass;
    return kOk;
}

Result DSP::setActive(bool active) {
    std::lock_guard lock(m_System.GetLock());
    m_Active = active;
    return kOk;
}

Result DSP::getActive(bool* active) {
    if (!active)
        return kErrInvalidParam;
    std::lock_guard lock(m_System.GetLock());
    *active = m_Active;
    return kOk;
}

Result DSP::getType(DSPType* type) {
    if (!type)
        return kErrInvalidParam;
    *type = m_Type;
    return kOk;
}

Result DSP::remove() {
    std::lock_guard lock(m_System.GetLock());
    if (m_Group)
        m_Group->RemoveDSPUnlocked(this);
    return kOk;
}

Result DSP::release() {
    return m_System.ReleaseDSP(this);
}

} // namespace Orvex::SoundKit
