// Runtime/Core/Math/AnimationCurve.h
#pragma once
#include "Runtime/Core/Math/Keyframe.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstddef>
#include <cstdint>
#include <utility>

namespace Orvex {

// A keyframed curve: piecewise cubic Hermite segments between keys sorted by time, continued
// before the first and after the last key by a wrap mode. Evaluation keeps the coefficients of the
// last segment it used, so slowly advancing times cost one polynomial; an evaluation therefore
// writes the curve, and one curve is evaluated by one thread at a time.
template <class T>
class AnimationCurveTpl {
public:
    using Keyframe = KeyframeTpl<T>;
    using KeyframeContainer = DynamicArray<Keyframe>;

    enum WrapMode : int32_t { kPingPong = 0, kRepeat = 1, kClamp = 2 };

    // One segment as a cubic in (t - time), valid for time <= t < timeEnd; coeff[0] is the cubic
    // and coeff[3] the constant coefficient. An invalid cache has time +infinity.
    struct Cache {
        int32_t index;
        float time;
        float timeEnd;
        T coeff[4];
    };

    AnimationCurveTpl() { InvalidateCache(); }
    AnimationCurveTpl(const AnimationCurveTpl& other) : AnimationCurveTpl() { *this = other; }
    // Keys, wrap modes and both evaluation caches. Keys that do not fit in memory leave the copy
    // without keys and with invalid caches.
    AnimationCurveTpl& operator=(const AnimationCurveTpl& other);

    // A stored curve without keys: the key count and the two wrap modes.
    static constexpr size_t kMinimumStoredSize = 12;
    static const char* GetTypeString() { return "AnimationCurve"; }

    // Honours the wrap modes; 0 with no key, the key's value with one.
    T Evaluate(float time);
    // Holds the first and last key's values outside the keys; no wrap mode applies.
    T EvaluateClamp(float time);
    // The uncached form of Evaluate; writes no cache.
    T EvaluateWithoutCache(float time) const;
    // The time inside the key range that the wrap modes map the time to.
    float WrapTime(float time) const;

    // (first key time, last key time); (+infinity, -infinity) with no key.
    std::pair<float, float> GetRange() const;
    // The index of the inserted key, or -1 when a key already has its time.
    int AddKey(const Keyframe& key);
    void ScaleTime(float factor);
    void InvalidateCache();

    // The cubic of the segment between two keys, in the time since the left key (the Hermite form
    // evaluation uses); what the particles fit their polynomials from.
    void CalculateSegmentCubic(int left, int right, float timeOffset, Cache& out) const {
        CalculateCacheData(out, left, right, timeOffset);
    }

    int GetKeyCount() const { return static_cast<int>(m_Curve.size()); }
    const Keyframe& GetKey(int index) const { return m_Curve[static_cast<size_t>(index)]; }
    int32_t GetPreInfinity() const { return m_PreInfinity; }
    int32_t GetPostInfinity() const { return m_PostInfinity; }
    void SetPreInfinity(int32_t mode) { m_PreInfinity = mode; }
    void SetPostInfinity(int32_t mode) { m_PostInfinity = mode; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    void FindIndexForSampling(const Cache& cache, float time, int& left, int& right) const;
    void CalculateCacheData(Cache& cache, int left, int right, float timeOffset) const;
    // Caches the segment that holds sampleTime, shifted to the repetition that holds time, and
    // evaluates it at time.
    T EvaluateSegment(Cache& cache, float sampleTime, float time);
    bool InsertKey(size_t index, const Keyframe& key);

    Cache m_EvaluationCache;
    Cache m_ClampCache;
    KeyframeContainer m_Curve;
    int32_t m_PreInfinity = kClamp;
    int32_t m_PostInfinity = kClamp;
};

template <class T>
template <class TransferFunction>
void AnimationCurveTpl<T>::Transfer(TransferFunction& transfer) {
    transfer.SetVersion(2);
    transfer.Transfer(m_Curve, "m_Curve");
    transfer.Transfer(m_PreInfinity, "m_PreInfinity");
    transfer.Transfer(m_PostInfinity, "m_PostInfinity");
    if (transfer.IsReading())
        InvalidateCache();
}

extern template class AnimationCurveTpl<float>;
extern template class AnimationCurveTpl<Vector3f>;
extern template class AnimationCurveTpl<Quaternionf>;

using AnimationCurve = AnimationCurveTpl<float>;
using AnimationCurveVector3 = AnimationCurveTpl<Vector3f>;
using AnimationCurveQuaternion = AnimationCurveTpl<Quaternionf>;

} // namespace Orvex
