// Compiled into every test program over the managed runtime (an interface source of the scripting
// test support), once.
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/ObjectModel/MessageHandlerTable.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/Testing/FileEnvironments.h"

// The collector finds managed objects held in locals by scanning thread stacks; fake stacks would
// move those locals where it does not look.
extern "C" const char* __asan_default_options() {
    return "detect_stack_use_after_return=0";
}

namespace Orvex {
namespace {

// The programs merged into one each registered their own engine and script images and classes.
void DropTestImages() {
    if (ManagedDomain* domain = ManagedRuntime::GetDomain())
        domain->DropImagesAfterCorlib();
}

const bool g_ResetsAdded = [] {
    FileEnvironments::AddReset(&Object::ResetClassesForTests);
    // Its handlers were registered for the classes just forgotten.
    FileEnvironments::AddReset(&ReleaseMessageHandlerTable);
    FileEnvironments::AddReset(&DropTestImages);
    return true;
}();

} // namespace
} // namespace Orvex
