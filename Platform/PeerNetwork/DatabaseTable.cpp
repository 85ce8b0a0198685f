// Platform/PeerNetwork/DatabaseTable.cpp
#include "Platform/PeerNetwork/DatabaseTable.h"

#include "Platform/PeerNetwork/BitStream.h"
#include "Runtime/Core/Utilities/Log.h"

#include <bit>

namespace Orvex {
namespace {

// Logs why a table was refused and answers false, so a check in Deserialize can report and leave
// in one return.
bool Refuse(const char* reason) {
    ReportLogMessage(reason, 0, "", 0, kLogError, 0, 0);
    return false;
}

// Counted bytes, the count checked against the bits left before anything is sized by it.
bool ReadCounted(BitStream& stream, uint32_t maxBytes, std::vector<uint8_t>& bytes) {
    uint32_t length = 0;
    if (!stream.ReadUInt32(length))
        return false;
    // Both limits are tested before the resize below. Dividing the bits left, instead of
    // multiplying length, also avoids a 32-bit overflow: with 39 bits left, 39 / 8 gives 4, so a
    // length of 5 is refused.
    if (length > maxBytes || length > stream.GetNumberOfUnreadBits() / 8)
        return false;
    bytes.resize(length);
    // A zero length succeeds without a read, since data() of an empty vector may be null.
    return length == 0 || stream.ReadBits(bytes.data(), length * 8);
}

// Writes a 32-bit byte count, then the bytes. No bound is applied here; the limits are enforced on
// reading.
void WriteCounted(const uint8_t* bytes, size_t length, BitStream& stream) {
    stream.WriteUInt32(static_cast<uint32_t>(length));
    if (length != 0)
        stream.WriteBits(bytes, static_cast<uint32_t>(length * 8));
}

} // namespace

// The count stands in for a terminator, so zero bytes inside the text survive the trip.
void DatabaseTable::WriteText(const std::string& text, BitStream& stream) {
    WriteCounted(reinterpret_cast<const uint8_t*>(text.data()), text.size(), stream);
}

bool DatabaseTable::ReadText(BitStream& stream, std::string& text, uint32_t maxBytes) {
    std::vector<uint8_t> bytes;
    if (!ReadCounted(stream, maxBytes, bytes))
        return false;
    // Reached only after the whole run was read, so a failed read leaves text as it was.
    text.assign(bytes.begin(), bytes.end());
    return true;
}

void DatabaseTable::WriteCell(const DatabaseCell& cell, BitStream& stream) {
    // An absent cell costs this one bit and nothing else. The bit also shifts what follows, so
    // cell values are generally not byte-aligned.
    stream.WriteBit(cell.present);
    if (!cell.present)
        return;
    switch (cell.kind) {
    case kDatabaseNumeric:
        // Sends the exact bit pattern of the double, not a rounded text: 1.0 travels as 3F F0 and
        // six zero bytes.
        stream.WriteUInt64(std::bit_cast<uint64_t>(cell.number));
        break;
    case kDatabaseText:
        WriteText(cell.text, stream);
        break;
    case kDatabaseBlock:
        WriteCounted(cell.block.data(), cell.block.size(), stream);
        break;
    }
}

bool DatabaseTable::ReadCell(DatabaseCellKind kind, BitStream& stream, DatabaseCell& cell) {
    // Starting from a fresh cell drops any old text or block. The kind comes from the caller
    // because WriteCell does not send it.
    cell = DatabaseCell{};
    cell.kind = kind;
    if (!stream.ReadBit(cell.present))
        return false;
    if (!cell.present)
        return true;
    switch (kind) {
    case kDatabaseNumeric: {
        uint64_t bits = 0;
        if (!stream.ReadUInt64(bits))
            return false;
        cell.number = std::bit_cast<double>(bits);
        return true;
    }
    case kDatabaseText:
        return ReadText(stream, cell.text);
    case kDatabaseBlock:
        return ReadCounted(stream, kMaxBlockBytes, cell.block);
    }
    // Reached only by a kind outside the enumeration.
    return false;
}

// Writes the column count, each name with its kind, the row count, then each row's identifier and
// cells in column order. columnKinds must be at least as long as columnNames, as both are read
// with the same index.
void DatabaseTable::Serialize(BitStream& stream) const {
    stream.WriteUInt32(static_cast<uint32_t>(columnNames.size()));
    for (size_t i = 0; i < columnNames.size(); ++i) {
        WriteText(columnNames[i], stream);
        stream.WriteUInt8(columnKinds[i]);
    }
    stream.WriteUInt32(static_cast<uint32_t>(rows.size()));
    for (const DatabaseRow& row : rows) {
        stream.WriteUInt32(row.rowID);
        for (size_t i = 0; i < columnNames.size(); ++i) {
            // A row shorter than the columns is padded with absent cells, and cells beyond the
            // columns are not written. With three columns and two cells, the third goes out as a
            // single 0 bit, which keeps the reader in step.
            DatabaseCell empty;
            empty.kind = columnKinds[i];
            empty.present = false;
            WriteCell(i < row.cells.size() ? row.cells[i] : empty, stream);
        }
    }
}

// Reads in the order Serialize writes. The old contents go first, and a failure leaves whatever
// was read up to then, so the table is meaningful only after true.
bool DatabaseTable::Deserialize(BitStream& stream) {
    columnNames.clear();
    columnKinds.clear();
    rows.clear();
    uint32_t columns = 0;
    if (!stream.ReadUInt32(columns) || columns > kMaxColumns)
        return Refuse("Table refused: its column count is missing or above the bound");
    for (uint32_t i = 0; i < columns; ++i) {
        std::string name;
        uint8_t kind = 0;
        // The kind is checked before the cast below, so ReadCell's switch receives one of the
        // three known kinds.
        if (!ReadText(stream, name) || !stream.ReadUInt8(kind) || kind > kDatabaseBlock)
            return Refuse("Table refused: a column is cut short or of no known kind");
        columnNames.push_back(std::move(name));
        columnKinds.push_back(static_cast<DatabaseCellKind>(kind));
    }
    uint32_t count = 0;
    // Every row takes at least its identifier and one bit a cell.
    if (!stream.ReadUInt32(count) || count > kMaxRows || count > stream.GetNumberOfUnreadBits() / (32 + columns))
        return Refuse("Table refused: its row count is missing, above the bound or beyond the bytes left");
    // With three columns a row needs at least 32 + 3 = 35 bits, so 350 bits left admit ten rows at
    // most. That check bounds this allocation by the size of the message.
    rows.resize(count);
    for (DatabaseRow& row : rows) {
        if (!stream.ReadUInt32(row.rowID))
            return Refuse("Table refused: a row is cut short");
        row.cells.resize(columns);
        for (uint32_t i = 0; i < columns; ++i)
            if (!ReadCell(columnKinds[i], stream, row.cells[i]))
                return Refuse("Table refused: a cell is cut short or above its bound");
    }
    return true;
}

} // namespace Orvex
