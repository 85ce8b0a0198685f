// MirvenHub/Common/MirvenFolders.cpp
#include "MirvenHub/Common/MirvenFolders.h"

#include "Runtime/Core/Utilities/ApplicationFolders.h"

#include <mutex>

namespace Mirven {
namespace {

std::mutex g_Mutex;
std::string g_Documents;
std::string g_Library;

std::string Chosen(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return folder.empty() ? Orvex::GetPersistentDataPath() : folder;
}

} // namespace

std::string MirvenFolders::DocumentsFolder() {
    return Chosen(g_Documents);
}

void MirvenFolders::SetDocumentsFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Documents = folder;
}

std::string MirvenFolders::LibraryFolder() {
    return Chosen(g_Library);
}

void MirvenFolders::SetLibraryFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Library = folder;
}

std::string MirvenFolders::InDocuments(const std::string& name) {
    return DocumentsFolder() + "/" + name;
}

} // namespace Mirven
