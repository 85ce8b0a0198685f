// Platform/ManagedRuntime/Tests/ManagedRuntimeTestEnvironment.cpp
// Starts the runtime on the main thread before the first test and registers the test images.
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/Tests/ManagedTestImages.h"

#include <gtest/gtest.h>

// The collector finds managed objects held in locals by scanning thread stacks; fake stacks would
// move those locals where it does not look.
extern "C" const char* __asan_default_options() {
    return "detect_stack_use_after_return=0";
}

namespace Orvex {
namespace {

class ManagedRuntimeEnvironment : public testing::Environment {
public:
    void SetUp() override {
        ManagedRuntime::Initialize("Orvex test domain");
        RegisterTestImages();
    }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new ManagedRuntimeEnvironment);

} // namespace
} // namespace Orvex
