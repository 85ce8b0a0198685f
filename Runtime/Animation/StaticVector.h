// Runtime/Animation/StaticVector.h
#pragma once
// A stored array of fixed capacity held inline in its record: written always at full capacity,
// read up to the stored count. A stored count above the capacity fills the array and the surplus
// is read past, so that the stream stays in step.
#include "Runtime/ObjectModel/Serialize/TransferTraits.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

template <class T, size_t Capacity>
struct StaticVector {
    T m_Data[Capacity] = {};

    static constexpr size_t kCapacity = Capacity;
    static constexpr size_t kMinimumStoredSize = 4;
    static const char* GetTypeString() { return "staticvector"; }

    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) {
        if constexpr (requires { transfer.BeginArray("", "", nullptr, 0u); }) {
            transfer.BeginArray("Array", "Array", nullptr, 0u);
            T element{};
            transfer.Transfer(element, "data");
            transfer.EndArray();
        } else if constexpr (requires { transfer.GetCachedReader(); }) {
            Read(transfer);
        } else {
            int32_t count = static_cast<int32_t>(Capacity);
            transfer.Transfer(count, "size");
            for (T& element : m_Data)
                transfer.Transfer(element, "data");
        }
    }

private:
    template <class Reader>
    void Read(Reader& transfer) {
        int32_t count = 0;
        transfer.Transfer(count, "size");
        if (count < 0 || !transfer.GetCachedReader().CheckCount(count, MinimumStoredSize<T>()))
            return;
        for (int32_t i = 0; i < count; ++i) {
            T surplus{};
            transfer.Transfer(static_cast<size_t>(i) < Capacity ? m_Data[i] : surplus, "data");
        }
    }
};

} // namespace Orvex
