// Runtime/Core/Utilities/Log.h
#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

namespace Orvex {

// The single log and error entry of the engine. Reports become console text in a few fixed
// formats; an installed console hook may take the text instead of standard output, and an
// installed preprocessing hook may add stack traces. The log never stops the program.

// Mode bits of a report: its kind, and options for the preprocessing hook.
enum LogMode : uint32_t {
    kLogError = 0x1,
    kLogAssert = 0x2,
    kLogMessage = 0x4,
    kLogFatal = 0x10,
    kLogScriptingError = 0x100,
    kLogWarning = 0x200,
    kLogScriptingLog = 0x400,
    kLogScriptCompileError = 0x800,
    kLogNoFileLine = 0x4000,
    kLogSevere = 0x8000,
    kLogScriptingException = 0x20000,
    kLogNoStackTrace = 0x40000,
};

enum class LogType : int32_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

enum ConsoleOutputKind : int32_t {
    kConsoleError = 0,
    kConsoleAssert = 1,
    kConsoleWarning = 2,
    kConsoleLog = 3,
    kConsolePrintf = 5,
};

// Returns 1 when the text is to be written to standard output as well.
using LogConsoleHook = int (*)(ConsoleOutputKind kind, const char* format, va_list arguments);
using LogPreprocessHook = void (*)(const char* message, std::string& shortTrace, std::string& fullTrace,
                                   int32_t errorNumber, std::string& file, int32_t& line, uint32_t mode,
                                   int32_t instanceID);

LogType GetLogType(uint32_t mode);
ConsoleOutputKind GetConsoleOutputKind(uint32_t mode);

void ReportLogMessage(const char* message, int32_t errorNumber, const char* file, int32_t line, uint32_t mode,
                      int32_t instanceID, int32_t identifier);
// A null trace is absent; an empty one is present.
void WriteLogMessage(const char* message, const char* shortTrace, const char* fullTrace, int32_t errorNumber,
                     const char* file, int32_t line, uint32_t mode, int32_t instanceID, int32_t identifier);

// Receives every written entry: its message, its stripped stack trace (empty when it has none) and
// its log type. The scripts' log callback would be installed here; nothing in the player installs it.
using LogEntryHook = void (*)(const char* message, const char* shortTrace, LogType type);

void SetLogPreprocessHook(LogPreprocessHook hook);
void SetLogConsoleHook(LogConsoleHook hook);
void SetLogEntryHook(LogEntryHook hook);

// The format attributes let -Wformat check every caller's arguments against its format.
int PrintConsoleKind(ConsoleOutputKind kind, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));
int PrintfConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintfConsoleError(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintfConsoleAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintfConsoleWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
int PrintfConsoleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Prints a long text line by line; a maxLineLength of -1 means 1023.
void PrintMessageLines(const char* text, int maxLineLength = -1);
// The lines only a user looking into a run needs (the memory overview, tracking events, cache
// paths, decoders' notes) go to the run's log file once one is open, and to the console as well
// with the verbose console; with no log file open they go to the console.
bool OpenLogFile(const std::string& path);
void CloseLogFile();
int PrintfLogFile(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether the console also takes the lines only a user looking into a run needs (the graphics
// driver's extension list, the log file's lines); off unless the program is asked for them.
void SetVerboseConsole(bool verbose);
bool IsVerboseConsole();

// Engine errors (mode 1, no error number, empty file name). The line is the number a report is
// known by, kept stable rather than taken from __LINE__.
void ReportError(int32_t line, const char* message, int32_t instanceID = 0);
void ReportErrorFormat(int32_t line, const char* format, ...) __attribute__((format(printf, 2, 3)));

} // namespace Orvex
