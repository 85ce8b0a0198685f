// MirvenHub/Common/MirvenFolders.h
#pragma once
#include <string>

namespace Mirven {

// The application's Documents folder, where the SDK keeps its caches and logs: the persistent data
// folder unless a test or the shell names its own.
class MirvenFolders {
public:
    static std::string DocumentsFolder();
    static void SetDocumentsFolder(const std::string& folder);
    // The folder followed by "/" and the name.
    static std::string InDocuments(const std::string& name);
};

} // namespace Mirven
