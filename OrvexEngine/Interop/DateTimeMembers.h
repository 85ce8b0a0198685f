// OrvexEngine/Interop/DateTimeMembers.h
#pragma once
// The body of System.DateTime's one method in the engine assembly: what the assembly registers, and
// what compiled game code calls directly. It runs on the value's address.
#include "OrvexEngine/DateTimeClass.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <string>

namespace Orvex {

struct DateTimeMembers : DateTimeLayout {
    // "MM/dd/yyyy HH:mm:ss".
    ManagedString* ToString() {
        const std::string text = ToText();
        return ManagedStringFromUTF8(text.data(), text.size());
    }
};

} // namespace Orvex
