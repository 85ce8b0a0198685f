// Runtime/Core/Math/AnimationCurve.cpp
#include "Runtime/Core/Math/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace Orvex {

namespace {

// Marks a step when it stands in a slope, and an invalid cache when it stands in Cache::time,
// since no time can lie inside an interval that starts at infinity.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Keys closer than this are interpolated as if this far apart.
constexpr float kMinSegmentLength = 0.0001f;
// How far before the first key a clamped constant interval starts.
constexpr float kClampLeadTime = 1000.0f;

// Values are interpolated component by component.
template <class T>
constexpr int kComponentCount = 1;
template <>
constexpr int kComponentCount<Vector3f> = 3;
template <>
constexpr int kComponentCount<Quaternionf> = 4;

// The i-th float of a value, mutable or not.
template <class V>
auto& Component(V& value, int i) {
    using Value = std::remove_const_t<V>;
    if constexpr (std::is_same_v<Value, float>)
        return value;
    else if constexpr (std::is_same_v<Value, Vector3f>)
        return value[i];
    else
        return i == 0 ? value.x : (i == 1 ? value.y : (i == 2 ? value.z : value.w));
}

// Only +infinity marks a step. A quaternion steps as a whole, so that it never mixes held and
// interpolated components; the other values step per component.
template <class T>
bool IsStepped(const KeyframeTpl<T>& left, const KeyframeTpl<T>& right, int i) {
    if constexpr (std::is_same_v<T, Quaternionf>) {
        for (int c = 0; c < kComponentCount<T>; ++c) {
            if (Component(left.outSlope, c) == kInfinity || Component(right.inSlope, c) == kInfinity)
                return true;
        }
        return false;
    } else {
        return Component(left.outSlope, i) == kInfinity || Component(right.inSlope, i) == kInfinity;
    }
}

// The end is excluded, so a key's time belongs to the segment that starts at it, and a cache whose
// two times are equal never hits.
template <class Cache>
bool IsInside(const Cache& cache, float time) {
    return cache.time <= time && time < cache.timeEnd;
}

// Horner form in the time since cache.time. The interval is not tested, so the caller has checked
// IsInside or just filled the cache. A quaternion is treated as four separate floats and returned
// without normalising.
template <class Cache>
auto EvaluateCache(const Cache& cache, float time) {
    auto value = cache.coeff[3];
    const float d = time - cache.time;
    for (int i = 0; i < kComponentCount<decltype(value)>; ++i) {
        Component(value, i) = Component(cache.coeff[3], i) +
                              d * (Component(cache.coeff[2], i) +
                                   d * (Component(cache.coeff[1], i) + d * Component(cache.coeff[0], i)));
    }
    return value;
}

// The time inside [first, last] that repeating the key range maps the time to.
float RepeatTime(float time, float first, float last) {
    const float range = last - first;
    const float x = time - first;
    // floor also carries times before the first key forward: with keys from 0 to 2, -0.5 gives
    // -0.5 - 2 * floor(-0.25) = 1.5. The last key's time maps to the first.
    return first + (x - range * std::floor(x / range));
}

// A cache that will be evaluated needs a finite time, because an infinite distance times the zero
// coefficients is NaN; timeEnd is only compared and may be infinite. The index is left alone and
// remains a search hint.
template <class Cache, class T>
void SetConstant(Cache& cache, float time, float timeEnd, const T& value) {
    cache.time = time;
    cache.timeEnd = timeEnd;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = kZeroKeyValue<T>;
    cache.coeff[3] = value;
}

} // namespace

// A hit answers without reading any key, so an edit of the keys has to drop the cache. A miss
// refills it with a constant or a segment before evaluating, except in the uncached last case.
template <class T>
T AnimationCurveTpl<T>::Evaluate(float time) {
    if (IsInside(m_EvaluationCache, time))
        return EvaluateCache(m_EvaluationCache, time);
    const size_t count = m_Curve.size();
    if (count < 2)
        return count == 0 ? kZeroKeyValue<T> : m_Curve[0].value;

    const Keyframe& first = m_Curve[0];
    const Keyframe& last = m_Curve[count - 1];
    int32_t mode;
    // The last key's own time takes this branch, so the clamped interval starts exactly there, and
    // kRepeat gives the first key's value for it.
    if (time >= last.time) {
        mode = m_PostInfinity;
        if (mode == kClamp)
            SetConstant(m_EvaluationCache, last.time, kInfinity, last.value);
    } else if (time < first.time) {
        mode = m_PreInfinity;
        // With the first key at 0, time -5 caches -1005 to 0, so times moving a little further
        // back still hit.
        if (mode == kClamp)
            SetConstant(m_EvaluationCache, time - kClampLeadTime, first.time, first.value);
    } else {
        return EvaluateSegment(m_EvaluationCache, time, time);
    }

    if (mode == kClamp)
        return EvaluateCache(m_EvaluationCache, time);
    if (mode == kRepeat)
        return EvaluateSegment(m_EvaluationCache, RepeatTime(time, first.time, last.time), time);
    // A ping-pong time runs backwards in every second repetition, which a segment merely shifted
    // in time cannot represent, so nothing is cached.
    return EvaluateWithoutCache(time);
}

// Has a cache of its own because outside the keys its held value can differ from what the wrap
// modes give Evaluate for the same time.
template <class T>
T AnimationCurveTpl<T>::EvaluateClamp(float time) {
    if (IsInside(m_ClampCache, time))
        return EvaluateCache(m_ClampCache, time);
    // A stored curve may hold no key; it evaluates to 0 as Evaluate does.
    if (m_Curve.empty())
        return kZeroKeyValue<T>;
    const Keyframe& first = m_Curve[0];
    const Keyframe& last = m_Curve[m_Curve.size() - 1];
    // Strict, unlike Evaluate: at the last key's own time the segment search returns that key as
    // both ends, and the cubic at distance 0 is its value.
    if (time > last.time) {
        SetConstant(m_ClampCache, last.time, kInfinity, last.value);
    } else if (time < first.time) {
        SetConstant(m_ClampCache, time - kClampLeadTime, first.time, first.value);
    } else {
        return EvaluateSegment(m_ClampCache, time, time);
    }
    return EvaluateCache(m_ClampCache, time);
}

// With keys at 0 and 2, time 5 under kRepeat samples at 1. The offset of 4 makes the cache cover 4
// to 6, so later times in that repetition hit without wrapping again.
template <class T>
T AnimationCurveTpl<T>::EvaluateSegment(Cache& cache, float sampleTime, float time) {
    int left, right;
    FindIndexForSampling(cache, sampleTime, left, right);
    CalculateCacheData(cache, left, right, time - sampleTime);
    return EvaluateCache(cache, time);
}

template <class T>
T AnimationCurveTpl<T>::EvaluateWithoutCache(float time) const {
    const size_t count = m_Curve.size();
    if (count < 2)
        return count == 0 ? kZeroKeyValue<T> : m_Curve[0].value;

    const float wrapped = WrapTime(time);
    int left, right;
    // The cached index serves only as a search hint, but reading it still conflicts with another
    // thread that is evaluating the curve.
    FindIndexForSampling(m_EvaluationCache, wrapped, left, right);
    const Keyframe& l = m_Curve[static_cast<size_t>(left)];
    const Keyframe& r = m_Curve[static_cast<size_t>(right)];
    const float dx = r.time - l.time;
    // At the last key's time both ends are the same key; s = 0 then makes h00 1 and the other
    // weights 0, which yields its value instead of 0 / 0.
    const float s = dx != 0.0f ? (wrapped - l.time) / dx : 0.0f;
    const float s2 = s * s;
    const float s3 = s * s2;
    const float h00 = ((s3 + s3) - 3.0f * s2) + 1.0f;
    const float h10 = s + (s3 - (s2 + s2));
    const float h01 = 3.0f * s2 + (-2.0f * s3);
    const float h11 = s3 - s2;

    // Stepped components keep this left value, so their infinite slopes never enter the sum.
    T value = l.value;
    for (int i = 0; i < kComponentCount<T>; ++i) {
        if (IsStepped(l, r, i))
            continue;
        const float a = dx != 0.0f ? dx * Component(l.outSlope, i) : 0.0f;
        const float b = dx != 0.0f ? dx * Component(r.inSlope, i) : 0.0f;
        Component(value, i) =
            Component(r.value, i) * h01 + (b * h11 + (a * h10 + Component(l.value, i) * h00));
    }
    return value;
}

template <class T>
float AnimationCurveTpl<T>::WrapTime(float time) const {
    if (m_Curve.empty())
        return time;
    const float first = m_Curve[0].time;
    const float last = m_Curve[m_Curve.size() - 1].time;
    int32_t mode;
    if (time < first)
        mode = m_PreInfinity;
    else if (time > last)
        mode = m_PostInfinity;
    else
        return time;

    if (mode == kClamp)
        return time < first ? first : last;
    // Any mode other than kClamp and kPingPong repeats.
    if (mode != kPingPong)
        return RepeatTime(time, first, last);
    const float range = last - first;
    const float twoRanges = 2.0f * range;
    const float x = time - first;
    // v runs from -range to range over a there-and-back cycle, and its absolute value folds the
    // way back. With keys from 0 to 2, time 3 gives v = 3 - 0 - 2 = 1 and the result 2 - 1 = 1.
    const float v = (x - twoRanges * std::floor(x / twoRanges)) - range;
    return first + (range - std::fabs(v));
}

template <class T>
std::pair<float, float> AnimationCurveTpl<T>::GetRange() const {
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve[0].time, m_Curve[m_Curve.size() - 1].time};
}

// Bisects for the first key not earlier than the new one, which is either its duplicate or the
// place to insert. -1 is also returned when memory runs out, and the caches are dropped in every
// case.
template <class T>
int AnimationCurveTpl<T>::AddKey(const Keyframe& key) {
    InvalidateCache();
    size_t first = 0;
    size_t length = m_Curve.size();
    while (length > 0) {
        const size_t half = length / 2;
        if (m_Curve[first + half].time < key.time) {
            first += half + 1;
            length -= half + 1;
        } else {
            length = half;
        }
    }
    if (first < m_Curve.size() && m_Curve[first].time == key.time)
        return -1;
    return InsertKey(first, key) ? static_cast<int>(first) : -1;
}

template <class T>
bool AnimationCurveTpl<T>::InsertKey(size_t index, const Keyframe& key) {
    // The argument may refer to a key of this very curve, as GetKey returns a reference, and
    // growing or shifting the array would change it.
    const Keyframe copy = key;
    const size_t count = m_Curve.size();
    if (count == m_Curve.capacity() && !m_Curve.reserve(std::max(m_Curve.capacity() * 2, count + 1)))
        return false;
    m_Curve.resize_uninitialized(count + 1);
    // Shifts the tail as raw bytes over an overlapping range, so index must not exceed count and
    // keys must stay trivially copyable.
    std::memmove(m_Curve.data() + index + 1, m_Curve.data() + index, (count - index) * sizeof(Keyframe));
    m_Curve[index] = copy;
    return true;
}

// Slopes are divided so that the shape is kept: factor 2 moves a key from time 2 to 4 and turns
// slope 3 into 1.5. The factor must be positive, or the keys lose their order; infinite step
// slopes stay infinite.
template <class T>
void AnimationCurveTpl<T>::ScaleTime(float factor) {
    for (Keyframe& key : m_Curve) {
        key.time *= factor;
        for (int i = 0; i < kComponentCount<T>; ++i) {
            Component(key.inSlope, i) /= factor;
            Component(key.outSlope, i) /= factor;
        }
    }
    InvalidateCache();
}

template <class T>
AnimationCurveTpl<T>& AnimationCurveTpl<T>::operator=(const AnimationCurveTpl& other) {
    if (this == &other)
        return *this;
    m_PreInfinity = other.m_PreInfinity;
    m_PostInfinity = other.m_PostInfinity;
    // On failure the old keys are given up too, while the wrap modes already copied stay.
    if (!m_Curve.resize_uninitialized(other.m_Curve.size())) {
        m_Curve.clear();
        InvalidateCache();
        return *this;
    }
    if (!other.m_Curve.empty())
        std::memcpy(m_Curve.data(), other.m_Curve.data(), other.m_Curve.size() * sizeof(Keyframe));
    // Still valid here, because the keys they were computed from have just been copied as well.
    m_EvaluationCache = other.m_EvaluationCache;
    m_ClampCache = other.m_ClampCache;
    return *this;
}

template <class T>
void AnimationCurveTpl<T>::InvalidateCache() {
    for (Cache* cache : {&m_EvaluationCache, &m_ClampCache}) {
        cache->index = 0;
        SetConstant(*cache, kInfinity, kInfinity, kZeroKeyValue<T>);
    }
}

// Needs at least one key. Yields the neighbouring keys with left <= time < right, or the last key
// twice from its time onwards.
template <class T>
void AnimationCurveTpl<T>::FindIndexForSampling(const Cache& cache, float time, int& left, int& right) const {
    const int count = static_cast<int>(m_Curve.size());
    const int hint = cache.index;
    // Slowly moving times usually land in one of the next or previous few segments.
    if (hint >= 0 && hint < count && m_Curve[hint].time < time) {
        for (int k = 0; k < 3; ++k) {
            const int next = hint + k + 1;
            if (next < count && m_Curve[next].time > time) {
                left = hint + k;
                right = std::min(next, count - 1);
                return;
            }
        }
    }
    if (hint >= 0 && hint < count && m_Curve[hint].time >= time) {
        // Walks down from the hint: with hint 4 and a time between keys 2 and 3, keys 4 and 3 are
        // too late and key 2 becomes left.
        for (int k = 0; k < 3; ++k) {
            const int i = hint - k;
            if (i >= 0 && m_Curve[i].time <= time) {
                left = i;
                right = std::min(i + 1, count - 1);
                return;
            }
        }
    }

    // Finds the first key later than the time. For keys at 0, 1, 2 and time 1 that is index 2, so
    // the matching key becomes the left end.
    int first = 0;
    int length = count;
    while (length > 0) {
        const int half = length / 2;
        const int middle = first + half;
        if (m_Curve[middle].time > time) {
            length = half;
        } else {
            first = middle + 1;
            length = length - half - 1;
        }
    }
    // A wrapped time that rounding put just before the first key samples the first segment.
    first = std::max(first, 1);
    left = first - 1;
    right = std::min(first, count - 1);
}

// Converts values and slopes at both ends into powers of the time since the left key. A length of
// 2, a rise of 4 and flat slopes give -1, 3, 0 and the left value, which has risen by -1 + 3 = 2
// at distance 1.
template <class T>
void AnimationCurveTpl<T>::CalculateCacheData(Cache& cache, int left, int right, float timeOffset) const {
    const Keyframe& l = m_Curve[static_cast<size_t>(left)];
    const Keyframe& r = m_Curve[static_cast<size_t>(right)];
    cache.index = left;
    cache.time = l.time + timeOffset;
    cache.timeEnd = r.time + timeOffset;

    // Only the divisor is widened; the cached interval keeps the true key times.
    const float dx = std::max(r.time - l.time, kMinSegmentLength);
    const float inv = 1.0f / (dx * dx);
    for (int i = 0; i < kComponentCount<T>; ++i) {
        const float value = Component(l.value, i);
        // An infinite slope would make the coefficients infinite or NaN, so a held component
        // becomes a constant.
        if (IsStepped(l, r, i)) {
            Component(cache.coeff[0], i) = 0.0f;
            Component(cache.coeff[1], i) = 0.0f;
            Component(cache.coeff[2], i) = 0.0f;
            Component(cache.coeff[3], i) = value;
            continue;
        }
        const float dy = Component(r.value, i) - value;
        const float m1 = Component(l.outSlope, i);
        const float m2 = Component(r.inSlope, i);
        Component(cache.coeff[0], i) = ((((dx * m1 + dx * m2) - dy) - dy) * inv) / dx;
        Component(cache.coeff[1], i) = ((((dy + (dy + dy)) - dx * m1) - dx * m1) - dx * m2) * inv;
        Component(cache.coeff[2], i) = m1;
        Component(cache.coeff[3], i) = value;
    }
}

// The members defined here exist for these three types only; a curve of another type would not
// link.
template class AnimationCurveTpl<float>;
template class AnimationCurveTpl<Vector3f>;
template class AnimationCurveTpl<Quaternionf>;

} // namespace Orvex
