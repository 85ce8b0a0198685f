// Runtime/Core/Utilities/Format.h
#pragma once
#include <cstdarg>
#include <cstddef>
#include <string>

namespace Orvex {

// printf-style formatting into strings. Output longer than 10,239 characters is cut there. The
// format attributes let -Wformat check every caller's arguments (a va_list's format text only).
int VSNPrintf(char* buffer, size_t size, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));
std::string VFormat(const char* format, va_list arguments) __attribute__((format(printf, 1, 0)));
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace Orvex
