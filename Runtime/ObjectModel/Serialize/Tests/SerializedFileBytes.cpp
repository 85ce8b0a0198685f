/*
 * Builds the bytes of a serialized file in memory from a list of objects and external paths. The
 * object rows and the object data grow side by side in one pass, because each row stores where its
 * data begins. The header is laid down after both sizes are known, and its numbers are big-endian
 * while those of the metadata are little-endian.
 */
#include "Runtime/ObjectModel/Serialize/Tests/SerializedFileBytes.h"

namespace Orvex {

namespace {

// Writes the low byteCount bytes, lowest first, and drops the rest: 175 in 2 bytes gives AF 00.
// byteCount must not exceed 4, as shifting a uint32_t by 32 is undefined.
void AppendLittleEndian(std::string& out, uint32_t value, int byteCount) {
    for (int i = 0; i < byteCount; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendBigEndian(std::string& out, uint32_t value) {
    for (int i = 3; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendString(std::string& out, const std::string& text) {
    out += text;
    out.push_back('\0');
}

constexpr size_t kHeaderSize = 20;

} // namespace

std::string BuildSerializedFile(const std::vector<StoredObject>& objects,
                                const std::vector<std::string>& externals) {
    std::string data;
    std::string rows;
    for (const StoredObject& object : objects) {
        AppendLittleEndian(rows, static_cast<uint32_t>(object.pathID), 4);
        // The size before the append is this object's start, counted from the data offset. Nothing
        // is padded, so two objects of 4 bytes start at 0 and 4.
        AppendLittleEndian(rows, static_cast<uint32_t>(data.size()), 4);
        AppendLittleEndian(rows, static_cast<uint32_t>(object.bytes.size()), 4);
        AppendLittleEndian(rows, static_cast<uint32_t>(object.classID), 4);
        AppendLittleEndian(rows, static_cast<uint32_t>(object.classID), 2);
        AppendLittleEndian(rows, object.destroyed ? 1 : 0, 2);
        data += object.bytes;
    }
    std::string metadata;
    AppendString(metadata, "4.6.5f1");
    AppendLittleEndian(metadata, 9, 4); // build target
    AppendLittleEndian(metadata, 0, 4); // no type trees
    AppendLittleEndian(metadata, 0, 4); // narrow path IDs
    AppendLittleEndian(metadata, static_cast<uint32_t>(objects.size()), 4);
    metadata += rows;
    AppendLittleEndian(metadata, static_cast<uint32_t>(externals.size()), 4);
    for (const std::string& path : externals) {
        AppendString(metadata, "");
        metadata.append(16, '\0');          // identifier
        AppendLittleEndian(metadata, 0, 4); // type
        AppendString(metadata, path);
    }
    AppendString(metadata, "");

    // One object and no externals give 49 metadata bytes, so the data starts at 69, directly
    // behind them.
    const size_t dataOffset = kHeaderSize + metadata.size();
    std::string file;
    AppendBigEndian(file, static_cast<uint32_t>(metadata.size()));
    AppendBigEndian(file, static_cast<uint32_t>(dataOffset + data.size()));
    AppendBigEndian(file, 9);
    AppendBigEndian(file, static_cast<uint32_t>(dataOffset));
    file.append(4, '\0'); // little-endian, reserved
    return file + metadata + data;
}

std::string LittleEndianWords(std::initializer_list<int32_t> words) {
    std::string bytes;
    // Negative words keep their two's complement bits: -1 becomes FF FF FF FF.
    for (int32_t word : words)
        AppendLittleEndian(bytes, static_cast<uint32_t>(word), 4);
    return bytes;
}

} // namespace Orvex
