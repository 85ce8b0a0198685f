// Runtime/Core/Utilities/BundleIdentifier.h
#pragma once

namespace Orvex {

// The program's bundle identifier; it names the application's home folder.
inline constexpr char kBundleIdentifier[] = "com.mirven.pipkar";

} // namespace Orvex
