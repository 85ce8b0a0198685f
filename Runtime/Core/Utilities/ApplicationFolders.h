// Runtime/Core/Utilities/ApplicationFolders.h
#pragma once
#include <string>

namespace Orvex {

// The application's folders: its read-only data beside the program, and the documents and caches
// folders of its home, laid out as on the device (Documents/, Library/, Library/Caches/).

// The "Data" folder beside the executable, unless the command line named another; empty when the
// executable's folder cannot be learned.
std::string GetDataPath();
// The program's entry calls this when its command line names a data folder; empty clears it.
void SetDataFolderOverride(const std::string& path);
// The folder whose Info.plist describes the application: the one the program's entry named (a data
// folder named on its command line is played whatever its name and wherever it lies, so it is its
// own), otherwise the data folder's parent.
std::string GetBundleFolder();
// Empty clears it.
void SetBundleFolderOverride(const std::string& path);

// $XDG_DATA_HOME, else $HOME/.local/share, joined with the bundle identifier; empty when neither is
// set to an absolute path.
std::string GetApplicationHomePath();
// Tests point the home at a folder of their own; empty clears it.
void SetApplicationHomeOverride(const std::string& path);

// Created with their parent folders when missing; empty when that cannot be done.
std::string GetPersistentDataPath();
std::string GetTemporaryCachePath();

} // namespace Orvex
