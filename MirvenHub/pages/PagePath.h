// MirvenHub/pages/PagePath.h
#pragma once
#include <string>

namespace Mirven {

// Where a page's file lies: decided on resolved paths (links followed, "." and ".." gone), so a
// path that only reads as inside a folder is not taken for one that is.
class PagePath {
public:
    // The file lies below the folder, not at it; false when either cannot be resolved.
    static bool IsStrictlyBelow(const std::string& file, const std::string& folder);
};

} // namespace Mirven
