// Runtime/Core/Math/Keyframe.h
#pragma once
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Orvex {

// The zero of a key value; a default quaternion is the identity, not zero.
template <class T>
inline constexpr T kZeroKeyValue = T();
template <>
inline constexpr Quaternionf kZeroKeyValue<Quaternionf>{0.0f, 0.0f, 0.0f, 0.0f};

// One key of a curve: its time, its value and the slopes arriving at it and leaving it, in value
// per second. The fields are contiguous floats, so a stored key array is one block of bytes.
template <class T>
struct KeyframeTpl {
    float time = 0.0f;
    T value = kZeroKeyValue<T>;
    T inSlope = kZeroKeyValue<T>;
    T outSlope = kZeroKeyValue<T>;

    KeyframeTpl() = default;
    KeyframeTpl(float inTime, const T& inValue) : time(inTime), value(inValue) {}

    // What a stored key count is checked against: a key is stored as its floats alone.
    static constexpr size_t kMinimumStoredSize = sizeof(float) + 3 * sizeof(T);
    static const char* GetTypeString() { return "Keyframe"; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        transfer.Transfer(time, "time");
        TransferValue(transfer, value, "value");
        TransferValue(transfer, inSlope, "inSlope");
        TransferValue(transfer, outSlope, "outSlope");
    }

private:
    // Stored type names of the vector values, and the type flag their own node carries.
    static constexpr const char* ValueTypeName() {
        return std::is_same_v<T, Vector3f> ? "Vector3f" : "Quaternionf";
    }
    static constexpr uint32_t kVectorNodeFlags = 0x200000;

    // Only the type-tree pass opens fields itself; it names the vector nodes and flags them (after
    // their children, which would otherwise inherit the flag).
    template <class TransferFunction>
    static void TransferValue(TransferFunction& transfer, T& data, const char* name) {
        if constexpr (!std::is_same_v<T, float> && requires { transfer.BeginField(name, name, &data, 0u); }) {
            transfer.BeginField(name, ValueTypeName(), &data, 0u);
            data.Transfer(transfer);
            transfer.GetActiveNode().m_MetaFlag |= kVectorNodeFlags;
            transfer.EndField();
        } else {
            transfer.Transfer(data, name);
        }
    }
};

using Keyframe = KeyframeTpl<float>;

} // namespace Orvex
