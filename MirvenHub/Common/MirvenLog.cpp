// MirvenHub/Common/MirvenLog.cpp
#include "MirvenHub/Common/MirvenLog.h"

#include "Platform/AppFramework/SystemLog.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <exception>
#include <mutex>
#include <set>

namespace Mirven {
namespace {

std::atomic<bool> g_DebugMode{false};

struct LongestFirst {
    bool operator()(const std::string& a, const std::string& b) const {
        return a.size() != b.size() ? a.size() > b.size() : a < b;
    }
};

std::mutex g_SecretsMutex;
std::set<std::string, LongestFirst> g_Secrets;

std::string Format(const char* format, va_list arguments) {
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.resize(static_cast<size_t>(length));
    return text;
}

} // namespace

void MirvenLog::setDebugMode(bool on) {
    g_DebugMode.store(on, std::memory_order_relaxed);
}

bool MirvenLog::debugMode() {
    return g_DebugMode.load(std::memory_order_relaxed);
}

void MirvenLog::log(const char* format, ...) {
    if (!debugMode() || format == nullptr)
        return;
    try {
        va_list arguments;
        va_start(arguments, format);
        const std::string text = redact(Format(format, arguments));
        va_end(arguments);
        Orvex::SystemLog::Write("%s", text.c_str());
    } catch (const std::exception& failure) {
        Orvex::SystemLog::Write("log exception:%s", failure.what());
    }
}

void MirvenLog::registerSecret(const std::string& secret) {
    if (secret.empty())
        return;
    std::lock_guard<std::mutex> lock(g_SecretsMutex);
    g_Secrets.insert(secret);
}

std::string MirvenLog::redact(std::string text) {
    std::lock_guard<std::mutex> lock(g_SecretsMutex);
    for (const std::string& secret : g_Secrets) {
        for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 3))
            text.replace(at, secret.size(), "***");
    }
    return text;
}

} // namespace Mirven
