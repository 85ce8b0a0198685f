/*
 * Turns engine reports into console text and keeps an optional log file beside it. A report goes
 * from ReportError or ReportLogMessage, where the preprocessing hook may add traces and change the
 * location, to WriteLogMessage, which tells the entry hook and picks a layout. There it joins the
 * plain printf-style calls in PrintConsoleKind, which offers the text to the console hook before
 * standard output. PrintfLogFile tries the file first and falls back on the same console path. The
 * hooks are atomics, so they can be swapped while other threads log; the file pointer is guarded
 * by a mutex.
 */
#include "Runtime/Core/Utilities/Log.h"

#include "Runtime/Core/Utilities/Format.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace Orvex {

namespace {

std::atomic<LogConsoleHook> g_ConsoleHook{nullptr};
std::atomic<LogPreprocessHook> g_PreprocessHook{nullptr};
std::atomic<LogEntryHook> g_EntryHook{nullptr};
std::atomic<FILE*> g_OutputStream{nullptr};
std::atomic<bool> g_VerboseConsole{false};
// The run's log file; its lines come from the loading and web threads too.
std::mutex g_LogFileMutex;
// Read, replaced and closed under g_LogFileMutex; while it is null, PrintfLogFile sends its lines
// to the console.
FILE* g_LogFile = nullptr;
// Set while this thread is inside WriteLogMessage, so a hook that logs cannot recurse.
thread_local bool t_InsideLog = false;

constexpr int kDefaultMaxLineLength = 1023;

// Builds the va_list that PrintConsoleKind takes, so WriteLogMessage can pass its arguments
// directly.
__attribute__((format(printf, 2, 3))) int PrintConsoleKindVariadic(ConsoleOutputKind kind, const char* format,
                                                                   ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = PrintConsoleKind(kind, format, arguments);
    va_end(arguments);
    return result;
}

} // namespace

// The first matching mask wins, so a report with several bits gets one type: 0x201 (error and
// warning) is an Error, while 0x4 meets no mask and falls through to Log.
LogType GetLogType(uint32_t mode) {
    if (mode & 0x20000)
        return LogType::Exception;
    if (mode & 0x102951)
        return LogType::Error;
    if (mode & 0x2)
        return LogType::Assert;
    if (mode & 0x1280)
        return LogType::Warning;
    return LogType::Log;
}

// The masks are tried in another order than in GetLogType, and no match means an error. Mode 0x201
// therefore prints as a warning though its type is Error, and mode 0 prints as an error though its
// type is Log.
ConsoleOutputKind GetConsoleOutputKind(uint32_t mode) {
    if (mode & 0x404)
        return kConsoleLog;
    if (mode & 0x280)
        return kConsoleWarning;
    if (mode & 0x2)
        return kConsoleAssert;
    return kConsoleError;
}

void SetLogPreprocessHook(LogPreprocessHook hook) {
    g_PreprocessHook.store(hook);
}

void SetLogEntryHook(LogEntryHook hook) {
    g_EntryHook.store(hook);
}

void SetLogConsoleHook(LogConsoleHook hook) {
    g_ConsoleHook.store(hook);
}

void ReportLogMessage(const char* message, int32_t errorNumber, const char* file, int32_t line, uint32_t mode,
                      int32_t instanceID, int32_t identifier) {
    std::string shortTrace;
    std::string fullTrace;
    std::string fileName = file ? file : "";
    // The traces, file name and line are passed by reference, so what the hook leaves in them is
    // what gets printed. Without a hook both traces stay empty, but they are not null when passed
    // on.
    if (LogPreprocessHook hook = g_PreprocessHook.load()) {
        const std::string messageCopy = message ? message : "";
        hook(messageCopy.c_str(), shortTrace, fullTrace, errorNumber, fileName, line, mode, instanceID);
    }
    WriteLogMessage(message, shortTrace.c_str(), fullTrace.c_str(), errorNumber, fileName.c_str(), line, mode,
                    instanceID, identifier);
}

// The short trace, the instance ID and the identifier travel with a report but are not printed.
void WriteLogMessage(const char* message, const char* shortTrace, const char* fullTrace, int32_t errorNumber,
                     const char* file, int32_t line, uint32_t mode, [[maybe_unused]] int32_t instanceID,
                     [[maybe_unused]] int32_t identifier) {
    if (t_InsideLog)
        return;
    // Each return below has to clear this flag again; left set, it would silence the later reports
    // of this thread.
    t_InsideLog = true;
    if (LogEntryHook hook = g_EntryHook.load())
        hook(message ? message : "", shortTrace ? shortTrace : "", GetLogType(mode));

    std::string text = message ? message : "";
    const ConsoleOutputKind kind = GetConsoleOutputKind(mode);
    // A line that asks for no file and line and has no trace to follow it is printed as it is.
    if ((mode & kLogNoFileLine) != 0 && errorNumber == 0 && (fullTrace == nullptr || *fullTrace == '\0')) {
        // The message is an argument and not the format, so a percent sign inside it is printed
        // literally.
        PrintConsoleKindVariadic(kind, "%s\n", text.c_str());
        t_InsideLog = false;
        return;
    }
    // An empty trace still adds its line break, which selects the multi-line layout. With no hooks
    // installed, ReportError(7, "bad") makes the text "bad\n" and prints "bad", a line holding one
    // space, "(Filename:  Line: 7)" and a blank line.
    if (fullTrace != nullptr) {
        text += '\n';
        text += fullTrace;
    }
    const bool multiLine = text.find('\n') != std::string::npos;
    const char* fileName = file ? file : "";
    const long lineNumber = line;
    if (errorNumber != 0) {
        const long error = errorNumber;
        PrintConsoleKindVariadic(kind,
                                 multiLine ? "%s \n(Error: %li Filename: %s Line: %li)\n\n"
                                           : "%s (Error: %li Filename: %s Line: %li)\n",
                                 text.c_str(), error, fileName, lineNumber);
    } else {
        PrintConsoleKindVariadic(
            kind, multiLine ? "%s \n(Filename: %s Line: %li)\n\n" : "%s (Filename: %s Line: %li)\n",
            text.c_str(), fileName, lineNumber);
    }

    t_InsideLog = false;
}

// Returns the hook's own answer when that is not 1, and nothing is printed here. Otherwise the
// result is that of fflush, 0 or EOF, and not a character count.
int PrintConsoleKind(ConsoleOutputKind kind, const char* format, va_list arguments) {
    if (LogConsoleHook hook = g_ConsoleHook.load()) {
        va_list hookArguments;
        // The hook may use up the list it is given, and vfprintf still needs the arguments when
        // the hook answers 1.
        va_copy(hookArguments, arguments);
        const int handled = hook(kind, format, hookArguments);
        va_end(hookArguments);
        if (handled != 1)
            return handled;
    }
    FILE* stream = g_OutputStream.load();
    if (stream == nullptr) {
        stream = stdout;
        g_OutputStream.store(stream);
    }
    if (stream == nullptr)
        return 0;
    std::vfprintf(stream, format, arguments);
    return std::fflush(stream);
}

// One variadic function cannot forward its arguments to another, so each printer opens its own
// list; the printers differ only in the kind they pass.
#define ORVEX_DEFINE_CONSOLE_PRINTER(Name, Kind)                                                             \
    int Name(const char* format, ...) {                                                                      \
        va_list arguments;                                                                                   \
        va_start(arguments, format);                                                                         \
        const int result = PrintConsoleKind(Kind, format, arguments);                                        \
        va_end(arguments);                                                                                   \
        return result;                                                                                       \
    }

ORVEX_DEFINE_CONSOLE_PRINTER(PrintfConsole, kConsolePrintf)
ORVEX_DEFINE_CONSOLE_PRINTER(PrintfConsoleError, kConsoleError)
ORVEX_DEFINE_CONSOLE_PRINTER(PrintfConsoleAssert, kConsoleAssert)
ORVEX_DEFINE_CONSOLE_PRINTER(PrintfConsoleWarning, kConsoleWarning)
ORVEX_DEFINE_CONSOLE_PRINTER(PrintfConsoleLog, kConsoleLog)

#undef ORVEX_DEFINE_CONSOLE_PRINTER

bool OpenLogFile(const std::string& path) {
    // Opened before the current file is closed, so a failed open leaves the current log in use.
    // Mode "w" empties a file that already exists.
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    std::lock_guard<std::mutex> lock(g_LogFileMutex);
    if (g_LogFile != nullptr)
        std::fclose(g_LogFile);
    g_LogFile = file;
    return true;
}

void CloseLogFile() {
    std::lock_guard<std::mutex> lock(g_LogFileMutex);
    if (g_LogFile != nullptr)
        std::fclose(g_LogFile);
    g_LogFile = nullptr;
}

int PrintfLogFile(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    bool written = false;
    {
        // The lock ends with this block, before the console step: a console hook that calls
        // PrintfLogFile would otherwise lock the same mutex twice on one thread.
        std::lock_guard<std::mutex> lock(g_LogFileMutex);
        if (g_LogFile != nullptr) {
            va_list fileArguments;
            va_copy(fileArguments, arguments);
            std::vfprintf(g_LogFile, format, fileArguments);
            va_end(fileArguments);
            std::fflush(g_LogFile);
            written = true;
        }
    }
    // A line that went to the file alone gives 0.
    const int result = !written || IsVerboseConsole() ? PrintConsoleKind(kConsolePrintf, format, arguments) : 0;
    va_end(arguments);
    return result;
}

void SetVerboseConsole(bool verbose) {
    g_VerboseConsole.store(verbose);
}

bool IsVerboseConsole() {
    return g_VerboseConsole.load();
}

void PrintMessageLines(const char* text, int maxLineLength) {
    const size_t longest = maxLineLength == -1 ? kDefaultMaxLineLength : static_cast<size_t>(maxLineLength);
    if (text == nullptr || longest == 0)
        return;
    auto isLineBreak = [](char c) { return c == '\n' || c == '\r'; };
    const char* position = text;
    while (isLineBreak(*position))
        ++position;
    // Each pass starts on a character that is neither a break nor the end, so it takes at least
    // one and the loop ends. With a limit of 4, "abcdef\n\ngh" prints as "abcd", "ef" and "gh";
    // the run of breaks leaves no empty line.
    while (*position != '\0') {
        size_t length = 0;
        while (position[length] != '\0' && !isLineBreak(position[length]) && length < longest)
            ++length;
        const std::string line(position, length);
        PrintfConsole("%s\n", line.c_str());
        position += length;
        while (isLineBreak(*position))
            ++position;
    }
}

void ReportError(int32_t line, const char* message, int32_t instanceID) {
    ReportLogMessage(message, 0, "", line, kLogError, instanceID, 0);
}

void ReportErrorFormat(int32_t line, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const std::string message = VFormat(format, arguments);
    va_end(arguments);
    ReportError(line, message.c_str());
}

} // namespace Orvex
