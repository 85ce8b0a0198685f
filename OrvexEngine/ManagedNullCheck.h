// OrvexEngine/ManagedNullCheck.h
#pragma once
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"

namespace Orvex {

// The value a script passed, or the null-reference exception raised in the script that passed null.
template <typename Layout>
Layout* Required(Layout* value) {
    if (value == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException, ""));
    return value;
}

} // namespace Orvex
