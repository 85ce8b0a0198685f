// Platform/ProceduralKit/KitPackage.cpp
#include "Platform/ProceduralKit/KitPackage.h"

#include "Platform/ProceduralKit/ProceduralKit.h"

#include <cstring>

namespace Orvex {

namespace {

// Turns packages and linked binaries into bytes and back, with strict checks on the way in. Both
// Write methods put out a magic and then each list as a 32-bit count followed by its entries. Both
// Read methods take the lists in that order through ReadList, while the Reader remembers a failure
// so that the entry readers need no checks of their own. A value comes back only if the magic
// fits, no read failed, no byte is left over and the graph outputs pass IsValidOutput. A field
// added to a writer must therefore be added to its reader and to the entry size as well.
constexpr char kPackageMagic[4] = {'O', 'P', 'K', '1'};
constexpr char kLinkedMagic[4] = {'O', 'L', 'K', '1'};
// Far more than any graph holds; a count past it is a damaged file.
constexpr uint32_t kMaxEntries = 4096;

class Writer {
public:
    void Bytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        m_Data.insert(m_Data.end(), bytes, bytes + size);
    }
    void U8(uint8_t value) { m_Data.push_back(value); }
    void U16(uint16_t value) {
        U8(static_cast<uint8_t>(value));
        U8(static_cast<uint8_t>(value >> 8));
    }
    void U32(uint32_t value) {
        U16(static_cast<uint16_t>(value));
        U16(static_cast<uint16_t>(value >> 16));
    }
    // Copies the bit pattern instead of converting the value, so fractions and NaNs go out bit for
    // bit.
    void F32(float value) {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    std::vector<uint8_t>& Data() { return m_Data; }

private:
    std::vector<uint8_t> m_Data;
};

class Reader {
public:
    // Null data counts as zero bytes, so the first read fails instead of touching the pointer.
    Reader(const void* data, size_t size) : m_Data(static_cast<const uint8_t*>(data)), m_Size(data ? size : 0) {}
    // Takes all of the bytes or none. On a short buffer the offset and the target stay as they are
    // and m_Failed is set for good. The offset cannot pass the size, so the subtraction does not
    // wrap.
    bool Bytes(void* out, size_t size) {
        if (m_Size - m_Offset < size)
            return m_Failed = true, false;
        std::memcpy(out, m_Data + m_Offset, size);
        m_Offset += size;
        return true;
    }
    // Gives 0 when nothing is left. Callers read on with such zeros and find out from Failed or
    // Done at the end.
    uint8_t U8() {
        uint8_t value = 0;
        Bytes(&value, 1);
        return value;
    }
    uint16_t U16() { return static_cast<uint16_t>(U8() | (U8() << 8)); }
    uint32_t U32() { return U16() | (static_cast<uint32_t>(U16()) << 16); }
    float F32() {
        const uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, 4);
        return value;
    }
    // A count of entries at least minimumEntrySize bytes each, checked against what remains.
    bool Count(uint32_t& count, size_t minimumEntrySize) {
        count = U32();
        // Bounds the count before ReadList reserves memory for it. With 48 bytes left and 24-byte
        // entries, a count of 2 passes and 3 fails.
        if (m_Failed || count > kMaxEntries || count * minimumEntrySize > m_Size - m_Offset)
            return m_Failed = true, false;
        return true;
    }
    bool Magic(const char (&magic)[4]) {
        char read[4] = {};
        return Bytes(read, 4) && std::memcmp(read, magic, 4) == 0;
    }
    // Bytes left after the last list fail the read just as missing ones do.
    bool Done() const { return !m_Failed && m_Offset == m_Size; }
    bool Failed() const { return m_Failed; }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
    bool m_Failed = false;
};

// Two 32-bit fields and four floats: 4 + 4 + 16. The linked form adds the constant flag and four
// integers, 4 + 16. Count relies on these sizes, so one larger than the real entry would turn good
// files away.
constexpr size_t kInputBytes = 24;
constexpr size_t kLinkedInputBytes = kInputBytes + 20;
// 4 + 2 + 2 + 1 + 4 + 4 + 4, with no padding because the fields are written one by one.
constexpr size_t kOutputBytes = 21;
// Three 32-bit fields, four channels of 16 bytes and the levels field: 12 + 64 + 4.
constexpr size_t kShuffledOutputBytes = 80;

void WriteInput(Writer& out, const KitInput& input, bool linked) {
    out.U32(input.uid);
    out.U32(input.type);
    for (float value : input.defaultValue)
        out.F32(value);
    if (!linked)
        return;
    out.U32(input.constant ? 1 : 0);
    for (int32_t value : input.constantValue)
        out.U32(static_cast<uint32_t>(value));
}

KitInput ReadInput(Reader& in, bool linked) {
    KitInput input;
    input.uid = in.U32();
    input.type = in.U32();
    for (float& value : input.defaultValue)
        value = in.F32();
    if (linked) {
        // Any nonzero value counts as fixed, though WriteInput only puts out 0 or 1.
        input.constant = in.U32() != 0;
        for (int32_t& value : input.constantValue)
            value = static_cast<int32_t>(in.U32());
    }
    return input;
}

void WriteOutput(Writer& out, const KitOutput& output) {
    out.U32(output.uid);
    out.U16(output.width);
    out.U16(output.height);
    out.U8(output.kind);
    out.U32(output.driverUID);
    out.Bytes(output.colour, 4);
    out.Bytes(output.secondColour, 4);
}

KitOutput ReadOutput(Reader& in) {
    KitOutput output;
    output.uid = in.U32();
    output.width = in.U16();
    output.height = in.U16();
    output.kind = in.U8();
    output.driverUID = in.U32();
    in.Bytes(output.colour, 4);
    in.Bytes(output.secondColour, 4);
    return output;
}

// The kind arrives as a raw byte, so values above the last enumerator have to be turned away here,
// together with outputs that have an empty side.
bool IsValidOutput(const KitOutput& output) {
    return output.width != 0 && output.height != 0 && output.kind <= kKitOutputImage;
}

// Reads a count, then that many entries through the given function. Failure is tested once after
// the loop, which Count keeps short, so on false the list may hold entries filled with zeros and
// must be dropped.
template <class Entry, class ReadEntry>
bool ReadList(Reader& in, std::vector<Entry>& list, size_t entryBytes, ReadEntry read) {
    uint32_t count = 0;
    if (!in.Count(count, entryBytes))
        return false;
    list.reserve(count);
    for (uint32_t i = 0; i < count; ++i)
        list.push_back(read(in));
    return !in.Failed();
}

} // namespace

int32_t GetKitInputComponentCount(uint32_t type) {
    switch (type) {
    case 0: case 1: case 2: case 3: return static_cast<int32_t>(type) + 1;
    case 4: return 1;
    // Types 8, 9 and 10 give 2, 3 and 4 components; the single integer is type 4 above.
    case 8: case 9: case 10: return static_cast<int32_t>(type) - 6;
    default: return 0;
    }
}

bool IsKitIntegerInput(uint32_t type) {
    return type == 4 || (type >= 8 && type <= 10);
}

std::vector<uint8_t> KitPackage::Write() const {
    Writer out;
    out.Bytes(kPackageMagic, 4);
    out.U32(static_cast<uint32_t>(inputs.size()));
    for (const KitInput& input : inputs)
        WriteInput(out, input, false);
    out.U32(static_cast<uint32_t>(outputs.size()));
    for (const KitOutput& output : outputs)
        WriteOutput(out, output);
    // Data returns a reference, so without the move the whole buffer would be copied.
    return std::move(out.Data());
}

std::optional<KitPackage> KitPackage::Read(const void* data, size_t size) {
    Reader in(data, size);
    KitPackage package;
    if (!in.Magic(kPackageMagic) ||
        !ReadList(in, package.inputs, kInputBytes, [](Reader& r) { return ReadInput(r, false); }) ||
        !ReadList(in, package.outputs, kOutputBytes, ReadOutput) || !in.Done())
        return std::nullopt;
    for (const KitOutput& output : package.outputs)
        if (!IsValidOutput(output))
            return std::nullopt;
    return package;
}

std::vector<uint8_t> KitLinkedBinary::Write() const {
    Writer out;
    out.Bytes(kLinkedMagic, 4);
    out.U32(static_cast<uint32_t>(inputs.size()));
    for (const KitInput& input : inputs)
        WriteInput(out, input, true);
    out.U32(static_cast<uint32_t>(sources.size()));
    for (const KitOutput& output : sources)
        WriteOutput(out, output);
    out.U32(static_cast<uint32_t>(outputs.size()));
    for (const KitShuffledOutput& output : outputs) {
        out.U32(output.uid);
        out.U32(output.format);
        out.U32(output.mipmapCount);
        for (const KitShuffledOutput::Channel& channel : output.channels) {
            out.U32(channel.sourceUID);
            out.U32(channel.sourceChannel);
            out.F32(channel.levelLow);
            out.F32(channel.levelHigh);
        }
        out.U32(static_cast<uint32_t>(output.levels));
    }
    return std::move(out.Data());
}

std::optional<KitLinkedBinary> KitLinkedBinary::Read(const void* data, size_t size) {
    Reader in(data, size);
    KitLinkedBinary binary;
    const auto readShuffled = [](Reader& r) {
        KitShuffledOutput output;
        output.uid = r.U32();
        output.format = r.U32();
        output.mipmapCount = r.U32();
        for (KitShuffledOutput::Channel& channel : output.channels) {
            channel.sourceUID = r.U32();
            // Keeps the channel within 0 to 3, as Render uses it to index a four-byte sample: a
            // stored 6 becomes 2.
            channel.sourceChannel = r.U32() & 3;
            channel.levelLow = r.F32();
            channel.levelHigh = r.F32();
        }
        output.levels = static_cast<int32_t>(r.U32());
        return output;
    };
    if (!in.Magic(kLinkedMagic) ||
        !ReadList(in, binary.inputs, kLinkedInputBytes, [](Reader& r) { return ReadInput(r, true); }) ||
        !ReadList(in, binary.sources, kOutputBytes, ReadOutput) ||
        !ReadList(in, binary.outputs, kShuffledOutputBytes, readShuffled) || !in.Done())
        return std::nullopt;
    // Only the sources' own fields are checked. Whether a channel's source UID exists is settled
    // by FindSource at render time.
    for (const KitOutput& output : binary.sources)
        if (!IsValidOutput(output))
            return std::nullopt;
    return binary;
}

} // namespace Orvex
