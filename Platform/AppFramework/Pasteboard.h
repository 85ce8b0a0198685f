// Platform/AppFramework/Pasteboard.h
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Orvex {

// Named pasteboards: items of data by type under a name any application of the user may open. A
// persistent one outlives the process as a file of its own in one store folder that the
// publisher's applications share, private to the user and replaced whole at each change, so another
// application's write is seen at once and never half made. Others live in the process until it ends.
class Pasteboard {
public:
    using Data = std::vector<uint8_t>;

    // A pasteboard file larger than this is no pasteboard of ours and reads as empty.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // The store folder; empty goes back to the default, "named-pasteboards" beside the application's
    // home folder, made private when it is created.
    static void SetStoreFolder(const std::string& folder);

    // Nothing when no pasteboard has the name and create is false, and for a name that cannot name
    // a file of the store (empty, "." or "..", holding "/" or NUL, longer than 200 bytes).
    static std::optional<Pasteboard> WithName(const std::string& name, bool create);
    static void Remove(const std::string& name);

    const std::string& GetName() const { return m_Name; }
    bool IsPersistent() const;
    // Moves the items to the store, or back into the process.
    void SetPersistent(bool persistent);

    std::optional<Data> DataForType(const std::string& type) const;
    // Replaces the pasteboard's items with this one; false when it could not be stored.
    bool SetData(const Data& data, const std::string& type);
    void ClearItems();

private:
    explicit Pasteboard(std::string name) : m_Name(std::move(name)) {}

    std::string m_Name;
};

} // namespace Orvex
