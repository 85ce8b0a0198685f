// Assets/net/Wave/FieldCodec.h
#pragma once
// The encodings of list elements and map values, and the list and map operations that generated
// records share; included by generated sources only.
#include "Assets/net/Wave/InsertionOrderedMap.h"
#include "Assets/net/Wave/Internal.h"
#include "Assets/net/Wave/RecordReader.h"
#include "Assets/net/Wave/RecordText.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Tovrel::Wave {

// The text encoding of a string element; numbers and records take none.
struct NoText {};
struct UTF8Text {};
struct UTF16Text {};

template <typename T, typename Text = NoText>
struct FieldCodec;

template <typename T>
    requires std::is_arithmetic_v<T>
struct FieldCodec<T, NoText> {
    static bool Write(Network::Stream& output, T value) { return Internal::Serialize(output, value); }
    static bool Read(RecordReader& input, T& value) { return input.Read(value); }
    static int32_t Size(T) { return static_cast<int32_t>(sizeof(T)); }
    static int32_t Smallest() { return static_cast<int32_t>(sizeof(T)); }
};

// Texts, the heap's of lists and fields and the record pool's of tables, read and written alike.
template <typename S>
concept TextString = std::is_same_v<S, std::u16string> || std::is_same_v<S, RecordText>;

template <TextString S>
struct FieldCodec<S, UTF8Text> {
    static bool Write(Network::Stream& output, const S& value) {
        return Internal::SerializeUTF8String(output, value);
    }
    static bool Read(RecordReader& input, S& value) { return input.ReadUTF8(value); }
    static int32_t Size(const S& value) { return Internal::SizeUTF8String(value); }
    static int32_t Smallest() { return 4; }
};

template <TextString S>
struct FieldCodec<S, UTF16Text> {
    static bool Write(Network::Stream& output, const S& value) {
        return Internal::SerializeUnicodeString(output, value);
    }
    static bool Read(RecordReader& input, S& value) { return input.ReadUnicode(value); }
    static int32_t Size(const S& value) { return Internal::SizeUnicodeString(value); }
    static int32_t Smallest() { return 4; }
};

// A record element is decoded into a new empty record, which is stored only once whole.
template <typename C>
struct FieldCodec<std::shared_ptr<C>, NoText> {
    static bool Write(Network::Stream& output, const std::shared_ptr<C>& value) { return value->Serialize(output); }
    static bool Read(RecordReader& input, std::shared_ptr<C>& value) {
        auto record = C::New();
        if (!record->DeserializeFrom(input))
            return false;
        value = std::move(record);
        return true;
    }
    static int32_t Size(const std::shared_ptr<C>& value) { return value->Size(); }
    static int32_t Smallest() { return C::MinimumSize(); }
};

// Numbers other than bools lie in memory as on the wire, so lists and maps of them go through in
// chunks of whole elements, one stream call a chunk instead of one a field.
template <typename T>
constexpr bool kPackedNumber = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
static_assert(std::endian::native == std::endian::little, "packed numbers are copied as they lie in memory");

template <size_t kElementSize>
class PackedChunk {
public:
    static constexpr size_t kElements = 512 / kElementSize;
    uint8_t* Slot(size_t index) { return m_Bytes + kCountBytes + index * kElementSize; }
    // The count of the whole list or map leads the first chunk written, so that a short one goes
    // out in a single stream call.
    void LeadWithCount(uint32_t count) {
        std::memcpy(m_Bytes, &count, kCountBytes);
        m_Led = true;
    }
    bool Write(Network::Stream& output, size_t elements) {
        const size_t lead = m_Led ? kCountBytes : 0;
        m_Led = false;
        return Internal::SerializeRaw(output, Slot(0) - lead, lead + elements * kElementSize);
    }
    bool Read(RecordReader& input, size_t elements) { return input.ReadRaw(Slot(0), elements * kElementSize); }

private:
    static constexpr size_t kCountBytes = sizeof(uint32_t);
    uint8_t m_Bytes[kCountBytes + kElements * kElementSize];
    bool m_Led = false;
};

// Packed numbers as they lie in a message, read one by one through memcpy since they keep no
// alignment there: a list takes them in one pass, with no zero fill before the copy.
template <typename E>
class PackedElements {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = E;
    using difference_type = std::ptrdiff_t;
    using pointer = const E*;
    using reference = E;

    explicit PackedElements(const uint8_t* at) : m_At(at) {}
    E operator*() const {
        E element;
        std::memcpy(&element, m_At, sizeof(E));
        return element;
    }
    PackedElements& operator++() {
        m_At += sizeof(E);
        return *this;
    }
    PackedElements operator++(int) {
        PackedElements before = *this;
        m_At += sizeof(E);
        return before;
    }
    bool operator==(const PackedElements& other) const { return m_At == other.m_At; }

private:
    const uint8_t* m_At;
};

template <typename E, typename Text = NoText>
bool WriteList(Network::Stream& output, const std::vector<E>& list) {
    if constexpr (kPackedNumber<E>) {
        PackedChunk<sizeof(E)> chunk;
        chunk.LeadWithCount(static_cast<uint32_t>(list.size()));
        size_t start = 0;
        do {
            const size_t elements = std::min(list.size() - start, PackedChunk<sizeof(E)>::kElements);
            if (elements > 0)
                std::memcpy(chunk.Slot(0), list.data() + start, elements * sizeof(E));
            if (!chunk.Write(output, elements))
                return false;
            start += elements;
        } while (start < list.size());
        return true;
    }
    if (!Internal::Serialize(output, static_cast<uint32_t>(list.size())))
        return false;
    for (const E& element : list) {
        if (!FieldCodec<E, Text>::Write(output, element))
            return false;
    }
    return true;
}

// The list takes exactly the count read. Each element is decoded apart and stored only when
// whole, so a decode failing part-way leaves the places filled so far and those held before,
// never an empty one.
template <typename E, typename Text = NoText>
bool ReadList(RecordReader& input, std::vector<E>& list) {
    using Codec = FieldCodec<E, Text>;
    uint32_t count = 0;
    if (!input.ReadCount(Codec::Smallest(), count))
        return false;
    if constexpr (kPackedNumber<E>) {
        if (const uint8_t* bytes = input.Take(size_t(count) * sizeof(E))) {
            list.assign(PackedElements<E>(bytes), PackedElements<E>(bytes + size_t(count) * sizeof(E)));
            return true;
        }
    }
    if (list.size() > count)
        list.resize(count);
    list.reserve(count);
    if constexpr (kPackedNumber<E>) {
        for (size_t start = 0; start < count; start += PackedChunk<sizeof(E)>::kElements) {
            PackedChunk<sizeof(E)> chunk;
            const size_t elements = std::min(size_t(count) - start, PackedChunk<sizeof(E)>::kElements);
            if (!chunk.Read(input, elements))
                return false;
            for (size_t index = start; index < start + elements; ++index) {
                E element;
                std::memcpy(&element, chunk.Slot(index - start), sizeof(E));
                if (index < list.size())
                    list[index] = element;
                else
                    list.push_back(element);
            }
        }
        return true;
    }
    for (uint32_t index = 0; index < count; ++index) {
        E element{};
        if (!Codec::Read(input, element))
            return false;
        if (index < list.size())
            list[index] = std::move(element);
        else
            list.push_back(std::move(element));
    }
    return true;
}

template <typename E, typename Text = NoText>
int32_t SizeList(const std::vector<E>& list) {
    int32_t size = 4;
    for (const E& element : list)
        size += FieldCodec<E, Text>::Size(element);
    return size;
}

template <typename K, typename V, typename Text = NoText>
bool WriteMap(Network::Stream& output, const InsertionOrderedMap<K, V>& map) {
    if constexpr (kPackedNumber<K> && kPackedNumber<V>) {
        PackedChunk<sizeof(K) + sizeof(V)> chunk;
        chunk.LeadWithCount(static_cast<uint32_t>(map.Count()));
        size_t elements = 0;
        for (const auto& [key, value] : map) {
            std::memcpy(chunk.Slot(elements), &key, sizeof(K));
            std::memcpy(chunk.Slot(elements) + sizeof(K), &value, sizeof(V));
            if (++elements == chunk.kElements) {
                if (!chunk.Write(output, elements))
                    return false;
                elements = 0;
            }
        }
        return chunk.Write(output, elements);
    }
    if (!Internal::Serialize(output, static_cast<uint32_t>(map.Count())))
        return false;
    for (const auto& [key, value] : map) {
        if (!Internal::Serialize(output, key) || !FieldCodec<V, Text>::Write(output, value))
            return false;
    }
    return true;
}

// A map of numbers from another stream than memory, a chunk at a time: apart from ReadMap, whose
// frame stays small for the thousands of small maps read in place.
template <typename K, typename V>
[[gnu::noinline]] bool ReadPackedMapInChunks(RecordReader& input, uint32_t count, InsertionOrderedMap<K, V>& map) {
    PackedChunk<sizeof(K) + sizeof(V)> chunk;
    size_t left = count;
    size_t held = 0;
    size_t next = 0;
    return map.SetEach(count, [&](K& key, V& value) {
        if (next == held) {
            held = std::min(left, chunk.kElements);
            next = 0;
            left -= held;
            if (!chunk.Read(input, held))
                return false;
        }
        std::memcpy(&key, chunk.Slot(next), sizeof(K));
        std::memcpy(&value, chunk.Slot(next) + sizeof(K), sizeof(V));
        ++next;
        return true;
    });
}

// Merges into the entries already held; a key read twice keeps the later value.
template <typename K, typename V, typename Text = NoText>
bool ReadMap(RecordReader& input, InsertionOrderedMap<K, V>& map) {
    using Codec = FieldCodec<V, Text>;
    uint32_t count = 0;
    if (!input.ReadCount(static_cast<int32_t>(sizeof(K)) + Codec::Smallest(), count))
        return false;
    if constexpr (kPackedNumber<K> && kPackedNumber<V>) {
        // In place when the bytes lie in memory; a chunk at a time from any other stream.
        if (const uint8_t* bytes = input.Take(size_t(count) * (sizeof(K) + sizeof(V)))) {
            map.SetAll(count, [&bytes](K& key, V& value) {
                std::memcpy(&key, bytes, sizeof(K));
                std::memcpy(&value, bytes + sizeof(K), sizeof(V));
                bytes += sizeof(K) + sizeof(V);
            });
            return true;
        }
        return ReadPackedMapInChunks(input, count, map);
    }
    return map.SetEach(count, [&](K& key, V& value) {
        return input.Read(key) && Codec::Read(input, value);
    });
}

template <typename K, typename V, typename Text = NoText>
int32_t SizeMap(const InsertionOrderedMap<K, V>& map) {
    if constexpr (kPackedNumber<K> && kPackedNumber<V>)
        return 4 + static_cast<int32_t>(map.Count() * (sizeof(K) + sizeof(V)));
    int32_t size = 4;
    for (const auto& [key, value] : map)
        size += static_cast<int32_t>(sizeof(K)) + FieldCodec<V, Text>::Size(value);
    return size;
}

template <typename K, typename V>
void MergeMap(InsertionOrderedMap<K, V>& into, const InsertionOrderedMap<K, V>& from) {
    for (const auto& [key, value] : from)
        into.Set(key, value);
}

template <typename E>
void AppendList(std::vector<E>& into, const std::vector<E>& from) {
    into.insert(into.end(), from.begin(), from.end());
}

} // namespace Tovrel::Wave
