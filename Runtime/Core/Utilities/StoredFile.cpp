/*
 * Reads a store's file whole and decides at the next write whether it may be replaced. Read clears
 * the flags of an earlier read, and a file it finds but cannot take in is kept, which blocks Write
 * until another Read. SetDamaged only marks the file; the move aside waits for the first Write.
 */
#include "Runtime/Core/Utilities/StoredFile.h"

#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace Orvex {

StoredFile::StoredFile(std::string path, std::string name, size_t maxSize)
    : m_Path(std::move(path)), m_Name(std::move(name)), m_MaxSize(maxSize) {}

StoredFile::Found StoredFile::Read(std::string& bytes) {
    bytes.clear();
    m_Kept = false;
    m_Damaged = false;
    m_KeptReported = false;
    struct stat status;
    // Only ENOENT counts as missing; after any other failure the read below is still tried.
    if (stat(m_Path.c_str(), &status) != 0 && errno == ENOENT)
        return Found::kMissing;
    if (IsRegularFile(m_Path) && static_cast<size_t>(status.st_size) > m_MaxSize) {
        Keep("is larger than its store takes");
        return Found::kUnreadable;
    }
    if (!ReadFileToString(bytes, m_Path)) {
        Keep(std::string("cannot be read (") + std::strerror(errno) + ")");
        return Found::kUnreadable;
    }
    return Found::kRead;
}

void StoredFile::SetDamaged() {
    // A kept file stays kept, so it is never moved aside.
    if (!m_Kept)
        m_Damaged = true;
}

bool StoredFile::Write(const void* data, size_t length) {
    // SetAside clears the mark, so the move is tried once; if it fails, Keep makes the check below
    // refuse this write and later ones.
    if (m_Damaged && !SetAside())
        Keep("is damaged and cannot be moved aside");
    if (m_Kept) {
        if (!m_KeptReported) {
            m_KeptReported = true;
            ReportError(0, (m_Name + " " + m_Path + " is kept as it is; this run's changes stay in memory").c_str());
        }
        return false;
    }
    return WritePrivateFileAtomically(data, length, m_Path);
}

void StoredFile::Keep(const std::string& reason) {
    m_Kept = true;
    m_Damaged = false;
    ReportError(0, (m_Name + " " + m_Path + " " + reason + "; it is not written over in this run").c_str());
}

// An earlier damaged copy is the player's too, so it is never replaced.
bool StoredFile::SetAside() {
    m_Damaged = false;
    const std::string aside = m_Path + ".damaged";
    struct stat status;
    // rename would replace an existing target, so the name is checked first.
    if (stat(aside.c_str(), &status) == 0 || std::rename(m_Path.c_str(), aside.c_str()) != 0)
        return false;
    ReportError(0, (m_Name + " " + m_Path + " is damaged and moved aside as " + aside).c_str());
    return true;
}

} // namespace Orvex
