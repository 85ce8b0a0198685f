// Assets/net/Network/NetworkError.h
#pragma once
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"

#include <string_view>

namespace Tovrel::Network {

// Raises a managed exception of the core class; a parameter name, when given, follows the text on
// a line of its own as the class library prints it.
[[noreturn]] void RaiseNetworkError(Orvex::ManagedCoreClass kind, std::string_view text,
                                    std::string_view parameter = {});

} // namespace Tovrel::Network
