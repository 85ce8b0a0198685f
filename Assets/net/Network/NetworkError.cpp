// Assets/net/Network/NetworkError.cpp
#include "Assets/net/Network/NetworkError.h"

#include "Platform/ManagedRuntime/ManagedException.h"

#include <string>

namespace Tovrel::Network {

// Text "Bad" with parameter "index" gives "Bad", a line break, then "Parameter name: index"; with
// an empty text the line break is left out, so the message never starts with a blank line.
void RaiseNetworkError(Orvex::ManagedCoreClass kind, std::string_view text, std::string_view parameter) {
    std::string message(text);
    if (!parameter.empty()) {
        if (!message.empty())
            message += '\n';
        message += "Parameter name: ";
        message += parameter;
    }
    Orvex::RaiseManagedException(Orvex::ManagedException::NewCore(kind, message.c_str()));
}

} // namespace Tovrel::Network
