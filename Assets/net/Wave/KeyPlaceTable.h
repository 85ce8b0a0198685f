// Assets/net/Wave/KeyPlaceTable.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Tovrel::Wave {

// The places of the keys of a small map while it is decoded, by open addressing in a table on the
// stack: a key read is found or added in about one probe, where a search of the entries compares it
// with every key before it, and nothing is allocated. It holds at most kCapacity keys, half its
// slots, so that probes stay short and always end.
template <typename K>
class KeyPlaceTable {
public:
    static constexpr size_t kCapacity = 32;

    // The place among entries[0, size) whose key is `key`; a key not there yet takes `size`.
    template <typename Entry>
    size_t FindOrAdd(const K& key, const Entry* entries, size_t size) {
        size_t slot = SlotOf(key);
        while ((m_Used & (uint64_t(1) << slot)) != 0) {
            const size_t place = m_Places[slot];
            if (entries[place].first == key)
                return place;
            slot = (slot + 1) % kSlots;
        }
        m_Used |= uint64_t(1) << slot;
        m_Places[slot] = static_cast<uint16_t>(size);
        return size;
    }

private:
    static constexpr size_t kSlots = 2 * kCapacity;

    // Tables of properties are runs of neighbouring keys, which the low bits keep apart, so their
    // probes meet no other key; the next bits folded in spread keys that share their low bits.
    static size_t SlotOf(const K& key) {
        const auto bits = static_cast<uint64_t>(std::hash<K>{}(key));
        return static_cast<size_t>((bits ^ (bits >> 6)) % kSlots);
    }

    static_assert(kSlots == 64, "one bit of m_Used a slot");

    // Only the places of used slots are read, so they need no clearing. They are wider than a
    // byte, as a byte store may alias anything and would make the decoding loop reload the map's
    // entries after every key.
    uint64_t m_Used = 0;
    uint16_t m_Places[kSlots];
};

} // namespace Tovrel::Wave
