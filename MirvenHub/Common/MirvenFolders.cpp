// MirvenHub/Common/MirvenFolders.cpp
#include "MirvenHub/Common/MirvenFolders.h"

#include "Runtime/Core/Utilities/ApplicationFolders.h"

#include <mutex>

namespace Mirven {
namespace {

std::mutex g_Mutex;
std::string g_Documents;

} // namespace

std::string MirvenFolders::DocumentsFolder() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_Documents.empty() ? Orvex::GetPersistentDataPath() : g_Documents;
}

void MirvenFolders::SetDocumentsFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Documents = folder;
}

std::string MirvenFolders::InDocuments(const std::string& name) {
    return DocumentsFolder() + "/" + name;
}

} // namespace Mirven
