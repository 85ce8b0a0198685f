// Runtime/NavMesh/Crowd/CrowdProfiler.h
#pragma once
#include <cstdint>

namespace Orvex {

// The crowd step's timing context: while timing is on, the step brackets its request servicing
// (section 6) and its grid fill (section 4). The sections cost nothing unless a subclass measures.
class CrowdProfiler {
public:
    static constexpr int32_t kRequestSection = 6;
    static constexpr int32_t kGridSection = 4;

    virtual ~CrowdProfiler() = default;
    virtual void beginSection(int32_t) {}
    virtual void endSection(int32_t) {}
    // A measured value; none is measured here.
    virtual double measured(int32_t) const { return -1.0; }

    bool logEnabled() const { return m_LogEnabled; }
    bool timerEnabled() const { return m_TimerEnabled; }

private:
    bool m_LogEnabled = true;
    bool m_TimerEnabled = true;
};

} // namespace Orvex
