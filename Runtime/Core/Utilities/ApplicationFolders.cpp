/*
 * Works out the application's folders from overrides held in function-local statics, the
 * executable's own location and the environment. A getter that has an override looks at it first
 * and derives a path only when it is empty, so the bundle folder follows an overridden data folder
 * unless it has an override of its own. The home getter only composes a path, while the documents
 * and caches getters also make sure their folder exists on each call.
 */
#include "Runtime/Core/Utilities/ApplicationFolders.h"

#include "Runtime/Core/Utilities/BundleIdentifier.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"

#include <unistd.h>

#include <cstdlib>

namespace Orvex {

namespace {

// The overrides are set before other threads ask for folders, so they are read without a lock.
std::string& DataFolderOverride() {
    static std::string path;
    return path;
}

std::string& BundleFolderOverride() {
    static std::string path;
    return path;
}

std::string& ApplicationHomeOverride() {
    static std::string path;
    return path;
}

std::string ReadExecutablePath() {
    std::string path(256, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return std::string();
        // readlink cuts a long path without an error and adds no terminator, so only a result
        // shorter than the buffer is known to be whole. A length of 256 in the first buffer is
        // doubtful, and the link is read again with 512 bytes.
        if (static_cast<size_t>(length) < path.size()) {
            path.resize(static_cast<size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// Fetched once: the executable does not move while it runs.
const std::string& GetExecutableDataPath() {
    static const std::string path = [] {
        const std::string executable = ReadExecutablePath();
        const size_t slash = executable.rfind('/');
        if (slash == std::string::npos)
            return std::string();
        // The slash is kept so that an executable directly under the root, such as /game, gives
        // "/" and not an empty folder.
        return AppendPathName(executable.substr(0, slash + 1), "Data");
    }();
    return path;
}

// Base folders named by the environment count only when absolute; a relative one is ignored.
std::string GetAbsoluteEnvironmentPath(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// Climbs until it meets an existing folder or runs out of parents, then creates the missing ones
// on the way back, outermost first. The first failure stops the rest.
bool CreateDirectoryWithParents(const std::string& path) {
    if (IsDirectory(path))
        return true;
    const std::string parent = DeleteLastPathNameComponent(path);
    if (!parent.empty() && !CreateDirectoryWithParents(parent))
        return false;
    return CreateDirectoryIfMissing(path);
}

std::string GetHomeFolder(const char* relativePath) {
    const std::string home = GetApplicationHomePath();
    if (home.empty())
        return std::string();
    std::string folder = AppendPathName(home, relativePath);
    return CreateDirectoryWithParents(folder) ? folder : std::string();
}

} // namespace

std::string GetDataPath() {
    const std::string& named = DataFolderOverride();
    return named.empty() ? GetExecutableDataPath() : named;
}

void SetDataFolderOverride(const std::string& path) {
    DataFolderOverride() = path;
}

std::string GetBundleFolder() {
    const std::string& named = BundleFolderOverride();
    return named.empty() ? DeleteLastPathNameComponent(GetDataPath()) : named;
}

void SetBundleFolderOverride(const std::string& path) {
    BundleFolderOverride() = path;
}

std::string GetApplicationHomePath() {
    if (!ApplicationHomeOverride().empty())
        return ApplicationHomeOverride();
    // A relative XDG_DATA_HOME comes back empty here, so it falls through to HOME just as an unset
    // one does.
    std::string base = GetAbsoluteEnvironmentPath("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = GetAbsoluteEnvironmentPath("HOME");
        if (home.empty())
            return std::string();
        base = AppendPathName(home, ".local/share");
    }
    return AppendPathName(base, kBundleIdentifier);
}

void SetApplicationHomeOverride(const std::string& path) {
    ApplicationHomeOverride() = path;
}

std::string GetPersistentDataPath() {
    return GetHomeFolder("Documents");
}

std::string GetTemporaryCachePath() {
    return GetHomeFolder("Library/Caches");
}

} // namespace Orvex
