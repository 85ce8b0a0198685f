#include "Runtime/Meshes/CompressedAnimationCurve.h"

#include <algorithm>
#include <vector>

namespace Orvex {

namespace {

constexpr int32_t kSlopeBits = 6;

void AppendQuaternion(std::vector<float>& out, const Quaternionf& q) {
    out.insert(out.end(), {q.x, q.y, q.z, q.w});
}

bool SameQuaternion(const Quaternionf& a, const Quaternionf& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

} // namespace

void CompressedAnimationCurve::Compress(const AnimationCurveQuaternion& curve) {
    const int keys = curve.GetKeyCount();
    float base = 0.0f;
    for (int i = 0; i < keys; ++i)
        base = std::min(base, curve.GetKey(i).time);
    std::vector<uint32_t> deltas(static_cast<size_t>(keys));
    std::vector<Quaternionf> values(static_cast<size_t>(keys));
    uint32_t previous = 0;
    for (int i = 0; i < keys; ++i) {
        const uint32_t hundredths = static_cast<uint32_t>((curve.GetKey(i).time - base) * 100.0f);
        deltas[size_t(i)] = hundredths - previous;
        previous = hundredths;
        values[size_t(i)] = curve.GetKey(i).value;
    }
    m_Times.PackInts(deltas.data(), deltas.size());
    m_Values.PackQuaternions(values.data(), values.size());

    std::vector<float> slopes;
    bool sameSlopes = true;
    for (int i = 0; i < keys; ++i) {
        AppendQuaternion(slopes, curve.GetKey(i).inSlope);
        sameSlopes = sameSlopes && SameQuaternion(curve.GetKey(i).inSlope, curve.GetKey(i).outSlope);
    }
    if (!sameSlopes)
        for (int i = 0; i < keys; ++i)
            AppendQuaternion(slopes, curve.GetKey(i).outSlope);
    m_Slopes.PackFloats(slopes.data(), 1, 4, static_cast<uint32_t>(slopes.size()), kSlopeBits, false);
    m_PreInfinity = curve.GetPreInfinity();
    m_PostInfinity = curve.GetPostInfinity();
}

bool CompressedAnimationCurve::IsConsistent() const {
    // Item counts come from the file: each must be backed by its data before anything is sized
    // from it, and the three must describe the same keys.
    if (!m_Times.IsWellFormed() || !m_Values.IsWellFormed() || !m_Slopes.IsWellFormed())
        return false;
    const uint64_t keys = m_Times.GetNumItems();
    const uint64_t slopes = m_Slopes.GetNumItems();
    return m_Values.GetNumItems() == keys && (slopes == 4 * keys || slopes == 8 * keys);
}

bool CompressedAnimationCurve::Decompress(AnimationCurveQuaternion& curve) const {
    if (!IsConsistent())
        return false;
    const uint32_t keys = m_Times.GetNumItems();
    std::vector<uint32_t> deltas(keys);
    m_Times.UnpackInts(deltas.data());
    std::vector<Quaternionf> values(keys, kZeroKeyValue<Quaternionf>);
    m_Values.UnpackQuaternions(values.data());
    std::vector<float> slopes(8 * size_t(keys), 0.0f);
    m_Slopes.UnpackFloats(slopes.data(), 1, 4, 0, -1);
    const bool separateOut = m_Slopes.GetNumItems() == 8 * uint64_t(keys);

    AnimationCurveQuaternion decoded;
    double time = 0.0;
    for (uint32_t i = 0; i < keys; ++i) {
        time += deltas[i];
        AnimationCurveQuaternion::Keyframe key(static_cast<float>(time * 0.01), values[i]);
        const float* in = &slopes[4 * size_t(i)];
        const float* out = separateOut ? &slopes[4 * size_t(keys) + 4 * size_t(i)] : in;
        key.inSlope = Quaternionf(in[0], in[1], in[2], in[3]);
        key.outSlope = Quaternionf(out[0], out[1], out[2], out[3]);
        decoded.AddKey(key);
    }
    decoded.SetPreInfinity(m_PreInfinity);
    decoded.SetPostInfinity(m_PostInfinity);
    curve = decoded;
    return true;
}

} // namespace Orvex
