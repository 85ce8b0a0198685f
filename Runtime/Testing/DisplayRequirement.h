// Runtime/Testing/DisplayRequirement.h
#pragma once
// Window tests skip where no X server can be had, so that a developer can run a test program by
// hand on a bare machine. A run that sets ORVEX_REQUIRE_DISPLAY (the project's test script does)
// fails them instead, so that a machine missing its X server cannot pass them unnoticed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace Orvex {

inline bool IsDisplayRequired() {
    const char* value = std::getenv("ORVEX_REQUIRE_DISPLAY");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// For its life the process names no display, as on a machine without one, so a test of the
// headless road runs it even under an X server; the display named before comes back after.
class HeadlessScope {
public:
    HeadlessScope() {
        if (const char* display = std::getenv("DISPLAY"))
            m_Saved = display;
        unsetenv("DISPLAY");
    }
    ~HeadlessScope() {
        if (!m_Saved.empty())
            setenv("DISPLAY", m_Saved.c_str(), 1);
    }
    HeadlessScope(const HeadlessScope&) = delete;
    HeadlessScope& operator=(const HeadlessScope&) = delete;

private:
    std::string m_Saved;
};

} // namespace Orvex

// Ends the current test, or its SetUp, for want of a display: a failure where one is required, a
// skip elsewhere. A macro, as both must return from the function they are written in.
#define ORVEX_END_TEST_WITHOUT_DISPLAY(reason)                                                      \
    do {                                                                                           \
        if (::Orvex::IsDisplayRequired())                                                          \
            GTEST_FAIL() << (reason) << ", and ORVEX_REQUIRE_DISPLAY says this run needs one";     \
        GTEST_SKIP() << (reason);                                                                  \
    } while (false)
