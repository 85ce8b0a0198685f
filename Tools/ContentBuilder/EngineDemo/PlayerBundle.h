// Tools/ContentBuilder/EngineDemo/PlayerBundle.h
#pragma once
#include <string>

namespace Orvex {

// The bundle's Info.plist and its data folder with the "Managed" folder of the script assemblies;
// the data folder's path, empty, with a line, on failure.
std::string MakeBundle(const std::string& bundleFolder);

} // namespace Orvex
