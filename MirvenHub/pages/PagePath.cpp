// MirvenHub/pages/PagePath.cpp
#include "MirvenHub/pages/PagePath.h"

#include <algorithm>
#include <filesystem>

namespace Mirven {

// Folder and file are both resolved first, then compared component by component: /a/Docs against
// /a/DocsOther/x parts at the second name and is refused. The folder itself is refused too,
// because both paths end together there.
bool PagePath::IsStrictlyBelow(const std::string& file, const std::string& folder) {
    if (file.empty() || folder.empty())
        return false;
    std::error_code error;
    const std::filesystem::path root = std::filesystem::weakly_canonical(folder, error);
    if (error)
        return false;
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(file, error);
    if (error)
        return false;
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end());
    return rootEnd == root.end() && fileAt != resolved.end();
}

} // namespace Mirven
