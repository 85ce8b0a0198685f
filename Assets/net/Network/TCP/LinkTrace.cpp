// Assets/net/Network/TCP/LinkTrace.cpp
#include "Assets/net/Network/TCP/LinkTrace.h"

#include "Assets/net/Logging/Log.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <ctime>

namespace Tovrel::Network::TCP {
namespace {

std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    const size_t length = std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return std::string(text, length);
}

void InfoWithValue(std::string_view format, uint32_t value, bool withTime) {
    if (!Logging::Log::HasInfo())
        return;
    Orvex::ManagedObject* const args[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementU4, &value)};
    if (!withTime) {
        Logging::Log::Info(format, args);
        return;
    }
    const std::string text = std::string(format) + LocalTimeText();
    Logging::Log::Info(text, args);
}

} // namespace

void LinkTrace::InfoWithTime(std::string_view text) {
    if (Logging::Log::HasInfo())
        Logging::Log::Info(std::string(text) + LocalTimeText());
}

void LinkTrace::Info(std::string_view format, uint32_t value) {
    InfoWithValue(format, value, false);
}

void LinkTrace::InfoWithTime(std::string_view format, uint32_t value) {
    InfoWithValue(format, value, true);
}

void LinkTrace::Error(std::string_view format, uint32_t value) {
    if (!Logging::Log::HasError())
        return;
    Orvex::ManagedObject* const args[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementU4, &value)};
    Logging::Log::Error(format, args);
}

std::string LinkTrace::CaughtText() {
    Orvex::ManagedObject* caught = nullptr;
    Orvex::StoreCaughtException(&caught);
    if (!Orvex::ManagedException::IsException(caught))
        return "unknown failure";
    return Orvex::ManagedStringToUTF8(static_cast<Orvex::ManagedException*>(caught)->GetMessage());
}

} // namespace Tovrel::Network::TCP
