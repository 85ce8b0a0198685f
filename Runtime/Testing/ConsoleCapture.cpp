/*
 * Routes the engine's console output into one mutex-guarded string through a log hook:
 * constructing a capture empties the string and then installs the hook, and destroying it takes
 * the hook out but leaves the text.
 */
#include "Runtime/Testing/ConsoleCapture.h"

#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"

#include <mutex>

namespace Orvex {

namespace {

std::mutex g_CaptureMutex;
std::string g_CapturedText;

int RecordConsoleText(ConsoleOutputKind, const char* format, va_list arguments) {
    // Formatted before the lock is taken, which keeps the locked part short.
    const std::string text = VFormat(format, arguments);
    std::lock_guard<std::mutex> lock(g_CaptureMutex);
    g_CapturedText += text;
    return 0;
}

} // namespace

ConsoleCapture::ConsoleCapture() {
    Clear();
    SetLogConsoleHook(&RecordConsoleText);
}

ConsoleCapture::~ConsoleCapture() {
    SetLogConsoleHook(nullptr);
}

std::string ConsoleCapture::GetText() const {
    std::lock_guard<std::mutex> lock(g_CaptureMutex);
    return g_CapturedText;
}

void ConsoleCapture::Clear() {
    std::lock_guard<std::mutex> lock(g_CaptureMutex);
    g_CapturedText.clear();
}

} // namespace Orvex
