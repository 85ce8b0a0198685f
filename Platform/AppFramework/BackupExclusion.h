// Platform/AppFramework/BackupExclusion.h
#pragma once

namespace Orvex {

// Marks the file as one that backups leave out, with the one-byte extended attribute the backup
// service reads. 0 when set; -1 with errno set when not.
int SetBackupExclusionAttribute(const char* path);

} // namespace Orvex
