// Platform/PeerNetwork/DatabaseTable.h
#pragma once
// The lightweight-database plug-in's table as it travels: named columns of a kind (a number, a
// text, a block of bytes), rows of cells with the row's identifier, and the cells of a row update.
// Reading checks every count and length against the bits left and against bounds of its own.
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class BitStream;

enum DatabaseCellKind : uint8_t { kDatabaseNumeric = 0, kDatabaseText = 1, kDatabaseBlock = 2 };

struct DatabaseCell {
    DatabaseCellKind kind = kDatabaseNumeric;
    // A row of a reply may leave a cell empty.
    bool present = true;
    double number = 0.0;
    std::string text;
    std::vector<uint8_t> block;

    bool operator==(const DatabaseCell&) const = default;
};

// A column update of a row: which column, by name, and its new value.
struct DatabaseCellUpdate {
    std::string column;
    DatabaseCell cell;
};

struct DatabaseRow {
    uint32_t rowID = 0;
    std::vector<DatabaseCell> cells;
};

struct DatabaseTable {
    static constexpr uint32_t kMaxColumns = 64;
    static constexpr uint32_t kMaxRows = 65536;
    static constexpr uint32_t kMaxTextBytes = 4096;
    static constexpr uint32_t kMaxBlockBytes = 65536;

    std::vector<std::string> columnNames;
    std::vector<DatabaseCellKind> columnKinds;
    std::vector<DatabaseRow> rows;

    void Serialize(BitStream& stream) const;
    // False, with the reason logged, when the stream is cut short or passes a bound.
    bool Deserialize(BitStream& stream);

    // A cell by its value's kind: 64-bit number, length-counted text or block.
    static void WriteCell(const DatabaseCell& cell, BitStream& stream);
    static bool ReadCell(DatabaseCellKind kind, BitStream& stream, DatabaseCell& cell);
    static void WriteText(const std::string& text, BitStream& stream);
    static bool ReadText(BitStream& stream, std::string& text, uint32_t maxBytes = kMaxTextBytes);
};

} // namespace Orvex
