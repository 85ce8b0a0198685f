// Assets/net/Tests/NetTestSupport.h
#pragma once
// Helpers of the server link's tests: the managed exception a call raised, and hex texts of bytes.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Tovrel::Testing {

// What a call raised: the exception's class and message, or an empty class when it returned.
struct RaisedError {
    std::string className;
    std::string message;
};
RaisedError CatchRaised(const std::function<void()>& call);

// "01 00 FF" and back.
std::string ToHex(const std::vector<uint8_t>& bytes);
std::vector<uint8_t> FromHex(const std::string& text);

} // namespace Tovrel::Testing
