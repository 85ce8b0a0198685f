// Assets/data/Fuzz/TimelineFuzzer.cpp
// Hands arbitrary text to the clan timeline's reader, then each message it lists to the message
// formatter: a list of objects or null, a text or false with the empty text, never an exception.
#include "Assets/data/ClanManager.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Orvex::ManagedRuntime::Initialize("timeline fuzzing");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto list = Game::ClanManager::ParseTimeline(text);
    if (list == nullptr)
        return 0;
    if (!list->is_array())
        std::abort();
    for (const nlohmann::json& message : *list) {
        if (!message.is_object())
            std::abort();
        std::string msg;
        if (!Game::ClanManager::CreateMsgFromObject(message, msg) && !msg.empty())
            std::abort();
    }
    return 0;
}
