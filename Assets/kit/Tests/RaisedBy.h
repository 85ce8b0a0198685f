// Assets/kit/Tests/RaisedBy.h
#pragma once
// What a call of compiled game code raised into the calling script, as a test reads it.
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedException.h"

#include <string>

namespace Game::KitTests {

// The class of the managed exception the call raised, or "none".
template <typename Call>
std::string RaisedBy(Call call) {
    try {
        call();
    } catch (...) {
        Orvex::ManagedObject* exception = nullptr;
        Orvex::StoreCaughtException(&exception);
        return exception != nullptr ? exception->m_Class->GetName() : "null";
    }
    return "none";
}

} // namespace Game::KitTests
