// Assets/net/Tests/NetTestSupport.cpp
#include "Assets/net/Tests/NetTestSupport.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>

// The collector finds managed objects held in locals by scanning thread stacks; fake stacks would
// move those locals where it does not look.
extern "C" const char* __asan_default_options() {
    return "detect_stack_use_after_return=0";
}

namespace Tovrel::Testing {
namespace {

class ManagedRuntimeEnvironment : public testing::Environment {
public:
    void SetUp() override { Orvex::ManagedRuntime::Initialize("net tests"); }
};

testing::Environment* const g_Environment = testing::AddGlobalTestEnvironment(new ManagedRuntimeEnvironment);

} // namespace

RaisedError CatchRaised(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        Orvex::ManagedObject* raised = nullptr;
        Orvex::StoreCaughtException(&raised);
        auto* exception = static_cast<Orvex::ManagedException*>(raised);
        std::string name = exception->m_Class->GetNamespace();
        name += '.';
        name += exception->m_Class->GetName();
        return {name, Orvex::ManagedStringToUTF8(exception->GetMessage())};
    }
    return {};
}

std::string ToHex(const std::vector<uint8_t>& bytes) {
    std::string text;
    for (uint8_t byte : bytes) {
        char part[4];
        std::snprintf(part, sizeof(part), "%02X", byte);
        if (!text.empty())
            text += ' ';
        text += part;
    }
    return text;
}

std::vector<uint8_t> FromHex(const std::string& text) {
    std::vector<uint8_t> bytes;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        bytes.push_back(static_cast<uint8_t>(std::stoul(word, nullptr, 16)));
    return bytes;
}

} // namespace Tovrel::Testing
