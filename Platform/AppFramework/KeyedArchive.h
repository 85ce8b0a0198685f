// Platform/AppFramework/KeyedArchive.h
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Orvex {

class ArchiveValue;

// The keyed archive of a value as a binary property list: the objects in one table ("$objects",
// "$null" first), referred to by number; dictionaries as their "NS.keys" and "NS.objects" lists and
// dates by their "NS.time", each with its class. Archives arrive from other applications' writes, so
// reading is strict: binary lists only, within a size cap, a bound on nesting and on the values
// decoded (a shared object counts each time it is reached), and nothing but the value types above.
class KeyedArchive {
public:
    static constexpr size_t kMaxArchiveBytes = 64 * 1024;
    static constexpr int kMaxDepth = 8;
    static constexpr size_t kMaxValues = 4096;

    // False for a value that holds nulls or is itself null.
    static bool Archive(const ArchiveValue& root, std::string& out);
    // Nothing, with the reason in one log line, for anything but a sound archive.
    static std::optional<ArchiveValue> Unarchive(std::string_view bytes);
    // The same within the caller's bounds, for archives of its own that grow with what they cache.
    static std::optional<ArchiveValue> Unarchive(std::string_view bytes, size_t maxBytes, size_t maxValues);
};

} // namespace Orvex
