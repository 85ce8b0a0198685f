/*
 * Decodes a stored report by walking its bytes once, from front to back. ReadFields drives each
 * message level: it reads a key, offers the field to that level's callback and skips what the
 * callback leaves. Nested messages are read through a WireReader limited to their own payload, so
 * an inner length cannot reach into the outer message. A false from any step travels straight up
 * and makes Parse fail.
 */
#include "Platform/CrashReporter/CrashReportParser.h"

#include <string>

namespace Orvex {
namespace {

// A window of the stored bytes with the protocol-buffers reading steps.
class WireReader {
public:
    WireReader(const uint8_t* bytes, size_t length) : m_Next(bytes), m_End(bytes + length) {}

    bool AtEnd() const { return m_Next == m_End; }

    bool ReadVarint(uint64_t& value) {
        value = 0;
        // Ten bytes at most, with shifts 0 to 63. Bytes 0xAC 0x02 give 0x2C + (2 << 7) = 300; a
        // tenth byte that still has its high bit set ends the loop and is refused.
        for (unsigned shift = 0; shift < 64; shift += 7) {
            if (m_Next == m_End)
                return false;
            const uint8_t byte = *m_Next++;
            value |= static_cast<uint64_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0)
                return true;
        }
        return false;
    }

    bool ReadKey(uint32_t& field, uint32_t& type) {
        uint64_t key = 0;
        // Field number 0 is not valid in the format, and a number above 32 bits would be cut to a
        // different field by the cast below.
        if (!ReadVarint(key) || (key >> 3) == 0 || (key >> 3) > UINT32_MAX)
            return false;
        field = static_cast<uint32_t>(key >> 3);
        type = static_cast<uint32_t>(key & 7);
        return true;
    }

    // The length-delimited payload that follows, as a reader of its own.
    bool ReadDelimited(WireReader& payload) {
        uint64_t length = 0;
        // Compared with the remaining bytes before any pointer moves, and in 64 bits, so a huge
        // length can neither wrap nor be shortened into one that fits.
        if (!ReadVarint(length) || length > static_cast<uint64_t>(m_End - m_Next))
            return false;
        payload = WireReader(m_Next, static_cast<size_t>(length));
        m_Next += length;
        return true;
    }

    bool ReadText(std::string& text) {
        // An empty placeholder that ReadDelimited replaces.
        WireReader payload(nullptr, 0);
        if (!ReadDelimited(payload))
            return false;
        text.assign(reinterpret_cast<const char*>(payload.m_Next), payload.m_End - payload.m_Next);
        return true;
    }

    // Moves past a value whose key has already been read. Wire types 1 and 5 are fixed at 8 and 4
    // bytes; the group types 3 and 4 and the undefined 6 and 7 have no length to skip by, so they
    // are refused.
    bool Skip(uint32_t type) {
        uint64_t ignored = 0;
        WireReader payload(nullptr, 0);
        switch (type) {
        case 0:
            return ReadVarint(ignored);
        case 1:
            return Advance(8);
        case 2:
            return ReadDelimited(payload);
        case 5:
            return Advance(4);
        default:
            return false;
        }
    }

private:
    bool Advance(size_t count) {
        if (count > static_cast<size_t>(m_End - m_Next))
            return false;
        m_Next += count;
        return true;
    }

    const uint8_t* m_Next;
    const uint8_t* m_End;
};

// Hands each field to take(field, type, reader, taken): it reads the fields it knows, setting
// taken, and answers false for a malformed value; the others are skipped by their wire type.
template <class Take>
bool ReadFields(WireReader& reader, Take take) {
    // Each round consumes at least the key's byte, so the loop ends on any input. An empty message
    // is well formed.
    while (!reader.AtEnd()) {
        uint32_t field = 0;
        uint32_t type = 0;
        bool taken = false;
        if (!reader.ReadKey(field, type) || !take(field, type, reader, taken))
            return false;
        // A callback that reads a value must set taken, or the bytes after it would be skipped as
        // if they were the value.
        if (!taken && !reader.Skip(type))
            return false;
    }
    return true;
}

bool ReadTextField(uint32_t type, WireReader& reader, std::string& text, bool& taken) {
    // A known number with another wire type counts as unknown: taken stays false and ReadFields
    // skips it.
    if (type != 2)
        return true;
    taken = true;
    return reader.ReadText(text);
}

bool ReadApplication(WireReader& reader, CrashReport& report) {
    return ReadFields(reader, [&](uint32_t field, uint32_t type, WireReader& in, bool& taken) {
        switch (field) {
        case CrashReport::kIdentifier:
            return ReadTextField(type, in, report.applicationIdentifier, taken);
        case CrashReport::kName:
            return ReadTextField(type, in, report.applicationName, taken);
        case CrashReport::kVersion:
            return ReadTextField(type, in, report.applicationVersion, taken);
        default:
            return true;
        }
    });
}

bool ReadEngine(WireReader& reader, CrashReport& report) {
    return ReadFields(reader, [&](uint32_t field, uint32_t type, WireReader& in, bool& taken) {
        // Other fields short-circuit to true with taken still false, which leaves them to be
        // skipped.
        return field != CrashReport::kEngineVersion || ReadTextField(type, in, report.engineVersion, taken);
    });
}

bool ReadApplicationRecord(WireReader& reader, CrashReport& report) {
    return ReadFields(reader, [&](uint32_t field, uint32_t type, WireReader& in, bool& taken) {
        if (type != 2 || (field != CrashReport::kApplication && field != CrashReport::kEngine))
            return true;
        taken = true;
        WireReader payload(nullptr, 0);
        if (!in.ReadDelimited(payload))
            return false;
        return field == CrashReport::kApplication ? ReadApplication(payload, report)
                                                  : ReadEngine(payload, report);
    });
}

bool IsReportVarint(uint32_t field) {
    // Relies on the top-level varint fields being numbered 1 to 7 without a gap.
    return field >= CrashReport::kSignal && field <= CrashReport::kProcess;
}

void TakeVarint(uint32_t field, uint64_t value, CrashReport& report, bool& sawSignal) {
    switch (field) {
    case CrashReport::kSignal:
        // Narrowing restores negative values: -6 is stored as 64-bit two's complement and its low
        // 32 bits are -6 again. A repeated field keeps its last value, except frames, which
        // accumulate in stored order.
        report.signal = static_cast<int32_t>(value);
        sawSignal = true;
        break;
    case CrashReport::kSignalCode:
        report.signalCode = static_cast<int32_t>(value);
        break;
    case CrashReport::kFaultAddress:
        report.faultAddress = value;
        break;
    case CrashReport::kTimestamp:
        report.timestamp = value;
        report.hasTimestamp = true;
        break;
    case CrashReport::kThread:
        report.thread = value;
        break;
    case CrashReport::kFrame:
        report.frames.push_back(value);
        break;
    // Only kProcess arrives here, since IsReportVarint has filtered the numbers. A field added to
    // that range needs its own case.
    default:
        report.process = value;
        break;
    }
}

} // namespace

bool CrashReportParser::Parse(const uint8_t* bytes, size_t length, CrashReport& report) {
    // Starts from defaults so that a reused object keeps no frames or texts from an earlier parse.
    report = CrashReport{};
    WireReader reader(bytes, length);
    bool sawSignal = false;
    const bool wellFormed = ReadFields(reader, [&](uint32_t field, uint32_t type, WireReader& in, bool& taken) {
        if (type == 0 && IsReportVarint(field)) {
            taken = true;
            uint64_t value = 0;
            if (!in.ReadVarint(value))
                return false;
            TakeVarint(field, value, report, sawSignal);
            return true;
        }
        if (type != 2 || field != CrashReport::kApplicationRecord)
            return true;
        taken = true;
        WireReader payload(nullptr, 0);
        return in.ReadDelimited(payload) && ReadApplicationRecord(payload, report);
    });
    // Empty input passes as well formed, so the signal check is what refuses it.
    return wellFormed && sawSignal;
}

} // namespace Orvex
