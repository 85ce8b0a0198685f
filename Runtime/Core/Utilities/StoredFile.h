#pragma once
#include <cstddef>
#include <string>

namespace Orvex {

// A file that a store reads and later writes over whole. What the player stored is never lost to
// the store's next write: a file that cannot be read is left untouched and not written over in
// this run, and one whose bytes the store cannot use is moved aside as <name>.damaged before the
// first write. Each of these says so in one line.
class StoredFile {
public:
    enum class Found { kMissing, kRead, kUnreadable };

    // name says what the file is in the lines it reports ("The preferences file").
    StoredFile(std::string path, std::string name, size_t maxSize);

    // Reads the whole file; one that cannot be read, or is larger than the store's limit, is kept.
    Found Read(std::string& bytes);
    // The bytes Read gave do not hold the store's data.
    void SetDamaged();
    // Replaces the file whole, privately (WritePrivateFileAtomically); false for a kept file.
    bool Write(const void* data, size_t length);

    const std::string& GetPath() const { return m_Path; }
    bool IsKept() const { return m_Kept; }

private:
    void Keep(const std::string& reason);
    bool SetAside();

    std::string m_Path;
    std::string m_Name;
    size_t m_MaxSize;
    bool m_Kept = false;
    bool m_Damaged = false;
    bool m_KeptReported = false;
};

} // namespace Orvex
