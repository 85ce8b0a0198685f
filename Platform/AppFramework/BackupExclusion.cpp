/*
 * Stores the single byte 1 as an extended attribute; flags of 0 let setxattr create or replace it.
 */
#include "Platform/AppFramework/BackupExclusion.h"

#include <sys/xattr.h>

#include <cstdint>

namespace Orvex {

int SetBackupExclusionAttribute(const char* path) {
    const uint8_t excluded = 1;
    return setxattr(path, "user.com.apple.MobileBackup", &excluded, sizeof(excluded), 0);
}

} // namespace Orvex
