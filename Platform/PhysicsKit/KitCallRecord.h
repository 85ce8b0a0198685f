// Platform/PhysicsKit/KitCallRecord.h
#pragma once
#include "Platform/PhysicsKit/KitTypes.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::Kit {

// A list of the kit calls made while tests switch it on, one line a call: the name and its
// arguments, "setParameter(98, 0)". There is one back end, so tests read what the engine passed
// here and check what the back end did with it by its effects.
class CallRecord {
public:
    static void SetEnabled(bool enabled);
    static bool IsEnabled() { return s_Enabled.load(std::memory_order_relaxed); }
    static void Clear();
    static std::vector<std::string> GetCalls();
    // The recorded lines that start with the name.
    static std::vector<std::string> GetCalls(const char* name);

    template <class... Args>
    static void Add(const char* name, const Args&... args) {
        if (!IsEnabled())
            return;
        std::string line(name);
        line += '(';
        bool first = true;
        (void)first;
        (AppendArgument(line, args, first), ...);
        line += ')';
        Append(std::move(line));
    }

private:
    static void Append(std::string line);
    static void AppendText(std::string& line, const std::string& text, bool& first);

    static void AppendArgument(std::string& line, int32_t value, bool& first);
    static void AppendArgument(std::string& line, uint32_t value, bool& first);
    static void AppendArgument(std::string& line, uint16_t value, bool& first) {
        AppendArgument(line, uint32_t(value), first);
    }
    static void AppendArgument(std::string& line, float value, bool& first);
    static void AppendArgument(std::string& line, bool value, bool& first);
    static void AppendArgument(std::string& line, const Vec3& value, bool& first);
    static void AppendArgument(std::string& line, const Quat& value, bool& first);
    static void AppendArgument(std::string& line, const char* value, bool& first);

    static std::atomic<bool> s_Enabled;
};

// The text a float takes in the record: the shortest form that reads back as the same float.
std::string FormatRecordedFloat(float value);

} // namespace Orvex::Kit
