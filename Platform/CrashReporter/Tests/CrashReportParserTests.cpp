/*
 * Checks the writer, the parser and the formatter against bytes and text worked out by hand, so
 * that an error shared by writer and parser cannot hide. Written sends the writer's output through
 * a real temporary file, and the parser and formatter tests share one hand-made report. Refusals
 * are tested with short inputs that each break one rule.
 */
#include "Platform/CrashReporter/CrashRecordWriter.h"
#include "Platform/CrashReporter/CrashReportFormatter.h"
#include "Platform/CrashReporter/CrashReportParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace Orvex {
namespace {

using Bytes = std::vector<uint8_t>;

bool Parse(const Bytes& bytes, CrashReport& report) {
    return CrashReportParser::Parse(bytes.data(), bytes.size(), report);
}

// Bytes a writer sends to a file, and the count it reported.
Bytes Written(void (*write)(CrashRecordWriter&), size_t& counted) {
    FILE* file = std::tmpfile();
    CrashRecordWriter writer(fileno(file));
    write(writer);
    // The writer has no more to send after this, and it bypasses the FILE's buffer, so the file
    // can be read back through stdio.
    EXPECT_TRUE(writer.Flush());
    counted = writer.GetByteCount();
    // Room for one byte more than was counted, so a file longer than the count shows up as a
    // longer result instead of being cut to match.
    Bytes bytes(counted + 1);
    std::rewind(file);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    return bytes;
}

TEST(CrashRecordWriter, WritesVarintsLeastSignificantGroupFirst) {
    struct Case {
        uint64_t value;
        Bytes expected;
    };
    // Values on both sides of a length change: 127 is the last to fit one byte, 128 the first to
    // need two, and the largest 64-bit value needs ten.
    const Case cases[] = {
        {0, {0x00}},
        {127, {0x7F}},
        {128, {0x80, 0x01}},
        {300, {0xAC, 0x02}},
        {8002, {0xC2, 0x3E}},
        {UINT64_MAX, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
    };
    for (const Case& c : cases) {
        // Written takes a plain function pointer, which a capturing lambda cannot become. A static
        // can be used without capture.
        static uint64_t value;
        value = c.value;
        size_t counted = 0;
        EXPECT_EQ(Written([](CrashRecordWriter& writer) { writer.WriteVarint(value); }, counted), c.expected)
            << c.value;
        // Without a file the writer must count exactly the bytes it would have written.
        CrashRecordWriter measuring;
        measuring.WriteVarint(c.value);
        EXPECT_EQ(measuring.GetByteCount(), c.expected.size()) << c.value;
    }
}

TEST(CrashRecordWriter, BufferOverflowKeepsEveryByteInOrder) {
    size_t counted = 0;
    const Bytes bytes = Written(
        [](CrashRecordWriter& writer) {
            // Values below 100 take one byte each. The 256-byte buffer is flushed three times on
            // the way, at 768 bytes, and the last 232 go out with the flush in Written.
            for (int index = 0; index < 1000; ++index)
                writer.WriteVarint(static_cast<uint64_t>(index % 100));
        },
        counted);
    ASSERT_EQ(bytes.size(), 1000u);
    EXPECT_EQ(counted, 1000u);
    for (size_t index = 0; index < bytes.size(); ++index)
        ASSERT_EQ(bytes[index], index % 100) << index;
}

// A report laid out by hand: signal 11, code 1, address 0x10, time 1700000000, thread 42, two
// frames, process 7, an unknown field, then the application record for "a", "b", "c".
const Bytes kHandMadeReport = {
    0x08, 0x0B, 0x10, 0x01, 0x18, 0x10, 0x20, 0x80, 0xE2, 0xCF, 0xAA, 0x06, 0x28, 0x2A,
    0x30, 0x90, 0x02, 0x30, 0xA0, 0x03, 0x38, 0x07,
    0x4A, 0x02, 'z', 'z',
    0xC2, 0x3E, 0x16, 0x0A, 0x09, 0x0A, 0x01, 'a', 0x12, 0x01, 'b', 0x1A, 0x01, 'c',
    0x12, 0x09, 0x0A, 0x07, '4', '.', '6', '.', '5', 'f', '1',
};

TEST(CrashReportParser, ReadsEveryFieldAndSkipsUnknownOnes) {
    CrashReport report;
    ASSERT_TRUE(Parse(kHandMadeReport, report));
    EXPECT_EQ(report.signal, 11);
    EXPECT_EQ(report.signalCode, 1);
    EXPECT_EQ(report.faultAddress, 0x10u);
    EXPECT_TRUE(report.hasTimestamp);
    EXPECT_EQ(report.timestamp, 1700000000u);
    EXPECT_EQ(report.thread, 42u);
    EXPECT_EQ(report.process, 7u);
    // The bytes 0x90 0x02 give 0x10 + 2 * 128 = 0x110, and 0xA0 0x03 give 0x20 + 3 * 128 = 0x1A0.
    EXPECT_EQ(report.frames, (std::vector<uint64_t>{0x110, 0x1A0}));
    EXPECT_EQ(report.applicationIdentifier, "a");
    EXPECT_EQ(report.applicationName, "b");
    EXPECT_EQ(report.applicationVersion, "c");
    // The record's length of 0x16 is 22: two nested messages, each with a key, a length and 9
    // bytes.
    EXPECT_EQ(report.engineVersion, "4.6.5f1");
}

TEST(CrashReportParser, RefusesWhatIsNoReport) {
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The text case fails on its third byte: 'h' reads as field 13 with a varint, 'e' is its
    // value, and 'l' is a key with group type 4. The case without a signal is well formed and
    // fails only for lacking one. From the first length case on, each input begins with a valid
    // signal, so the refusal must come from the broken part that follows.
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o', '\n'}},
        {"no signal", {0x28, 0x2A}},
        {"varint cut short", {0x08, 0x8B}},
        {"varint past 64 bits", {0x08, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01}},
        {"length past the end", {0x08, 0x0B, 0x4A, 0x05, 'z'}},
        {"record length past the end", {0x08, 0x0B, 0xC2, 0x3E, 0x16, 0x0A}},
        {"nested length past its record", {0x08, 0x0B, 0xC2, 0x3E, 0x03, 0x0A, 0x09, 0x0A}},
        {"group wire type", {0x08, 0x0B, 0x4B}},
        {"field number 0", {0x08, 0x0B, 0x00, 0x01}},
        {"fixed field cut short", {0x08, 0x0B, 0x49, 0x01, 0x02}},
    };
    for (const Case& c : cases) {
        CrashReport report;
        EXPECT_FALSE(Parse(c.bytes, report)) << c.what;
    }
}

TEST(CrashReportFormatter, WritesTheCrashLogLines) {
    CrashReport report;
    ASSERT_TRUE(Parse(kHandMadeReport, report));
    // Compared as a whole, so spacing, blank lines, zero padding and lower-case hex digits are all
    // fixed by this test.
    EXPECT_EQ(CrashReportFormatter::Format(report),
              "Process:         b [7]\n"
              "Identifier:      a\n"
              "Version:         c\n"
              "Engine Version:  4.6.5f1\n"
              "Code Type:       X86-64\n"
              "\n"
              "Date/Time:       2023-11-14 22:13:20 +0000\n"
              "\n"
              "Exception Type:  SIGSEGV\n"
              "Exception Codes: 1 at 0x0000000000000010\n"
              "Crashed Thread:  42\n"
              "\n"
              "Thread 42 Crashed:\n"
              "0   0x0000000000000110\n"
              "1   0x00000000000001a0\n");
}

} // namespace
} // namespace Orvex
