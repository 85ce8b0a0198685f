/*
 * Turns a result code into fixed text by a linear search of one constant table, with two
 * fallbacks: one for codes outside the known range, the other for codes inside it that have no
 * entry.
 */
#include "Platform/SoundKit/KitErrors.h"

namespace Orvex::SoundKit {

namespace {

struct ErrorText {
    Result code;
    const char* text;
};

constexpr ErrorText kTexts[] = {
    {kOk, "Success."},
    {kErrBadCommand, "The object does not support this call."},
    {kErrChannelAlloc, "No free channel."},
    {kErrDspConnection, "The unit cannot be connected there."},
    {kErrFileBad, "The sound data is damaged."},
    {kErrFileCouldNotSeek, "Seek failed."},
    {kErrFileEof, "The sound data ends early."},
    {kErrFileNotFound, "No such file."},
    {kErrFormat, "Unsupported audio format."},
    {kErrInitialized, "Not allowed after the system has started."},
    {kErrInternal, "Internal sound kit fault."},
    {kErrInvalidHandle, "The handle is not valid."},
    {kErrInvalidParam, "A parameter is out of range."},
    {kErrMemory, "Out of memory."},
    {kErrNotReady, "The sound data is not ready yet."},
    {kErrOutputInit, "The output could not be started."},
    {kErrUninitialized, "The system has not been started."},
    {kErrUnsupported, "Not supported here."},
};

// Inclusive upper end of the range: 95 still goes on to the table search, while 96 does not.
constexpr Result kLastKnownCode = 95;

} // namespace

const char* ErrorString(Result result) {
    if (result < 0 || result > kLastKnownCode)
        return "Unknown error.";
    // The texts are string literals, so a caller may keep the pointer and must not free it.
    for (const ErrorText& entry : kTexts)
        if (entry.code == result)
            return entry.text;
    return "Sound kit error.";
}

} // namespace Orvex::SoundKit
