/*
 * Keeps the recorded calls as lines of text in one process-wide list, guarded by one mutex.
 * CallRecord::Add builds a line on the calling thread through the AppendArgument overloads, which
 * meet in AppendText, and Append then takes the lock just to store it. Readers get copies, so a
 * test can walk its list while other threads still record.
 */
#include "Platform/PhysicsKit/KitCallRecord.h"

#include <charconv>
#include <mutex>

namespace Orvex::Kit {

namespace {

// Ray casts may come from worker threads.
std::mutex& RecordMutex() {
    static std::mutex mutex;
    return mutex;
}

// The caller holds RecordMutex for as long as it uses the reference.
std::vector<std::string>& Lines() {
    static std::vector<std::string> lines;
    return lines;
}

// "(x, y, z)".
std::string FormatRecordedTuple(const float* parts, size_t count) {
    std::string text(1, '(');
    for (size_t i = 0; i < count; ++i) {
        if (i != 0)
            text.append(", ");
        text.append(FormatRecordedFloat(parts[i]));
    }
    text.push_back(')');
    return text;
}

} // namespace

std::atomic<bool> CallRecord::s_Enabled{false};

std::string FormatRecordedFloat(float value) {
    // The shortest form of a float fits in 32 characters. to_chars writes no terminating zero, so
    // its end pointer gives the length.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value);
    return std::string(text, result.ptr);
}

void CallRecord::SetEnabled(bool enabled) {
    // Relaxed order is enough: the flag only switches recording, and the mutex orders access to
    // the list.
    s_Enabled.store(enabled, std::memory_order_relaxed);
}

void CallRecord::Clear() {
    std::lock_guard lock(RecordMutex());
    Lines().clear();
}

std::vector<std::string> CallRecord::GetCalls() {
    std::lock_guard lock(RecordMutex());
    return Lines();
}

std::vector<std::string> CallRecord::GetCalls(const char* name) {
    std::string prefix(name);
    // With the bracket in the prefix, "move" finds "move(1)" but not "moveActor(1)".
    prefix.push_back('(');
    std::vector<std::string> matching;
    for (std::string& line : GetCalls())
        if (line.compare(0, prefix.size(), prefix) == 0)
            matching.push_back(std::move(line));
    return matching;
}

void CallRecord::Append(std::string line) {
    std::lock_guard lock(RecordMutex());
    Lines().push_back(std::move(line));
}

// Clears first once an argument is in, so 98 and then 0 become "98, 0".
void CallRecord::AppendText(std::string& line, const std::string& text, bool& first) {
    if (!first)
        line += ", ";
    first = false;
    line += text;
}

void CallRecord::AppendArgument(std::string& line, int32_t value, bool& first) {
    AppendText(line, std::to_string(value), first);
}

void CallRecord::AppendArgument(std::string& line, uint32_t value, bool& first) {
    AppendText(line, std::to_string(value), first);
}

void CallRecord::AppendArgument(std::string& line, float value, bool& first) {
    AppendText(line, FormatRecordedFloat(value), first);
}

void CallRecord::AppendArgument(std::string& line, bool value, bool& first) {
    AppendText(line, value ? "true" : "false", first);
}

void CallRecord::AppendArgument(std::string& line, const Vec3& value, bool& first) {
    const float parts[] = {value.x, value.y, value.z};
    AppendText(line, FormatRecordedTuple(parts, 3), first);
}

void CallRecord::AppendArgument(std::string& line, const Quat& value, bool& first) {
    const float parts[] = {value.x, value.y, value.z, value.w};
    AppendText(line, FormatRecordedTuple(parts, 4), first);
}

void CallRecord::AppendArgument(std::string& line, const char* value, bool& first) {
    AppendText(line, value != nullptr ? value : "null", first);
}

} // namespace Orvex::Kit
