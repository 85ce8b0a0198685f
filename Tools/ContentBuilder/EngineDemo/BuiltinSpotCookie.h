// Tools/ContentBuilder/EngineDemo/BuiltinSpotCookie.h
#pragma once
#include <cstdint>
#include <vector>

namespace Orvex {

class Object;
class SerializedFileWriter;

// The built-in spot cookie, "Soft.psd" in the built-in resource table.
constexpr int32_t kBuiltinSpotCookiePathID = 10001;
constexpr int32_t kBuiltinSpotCookieSize = 32;

// Adds the spot cookie that spot lights without one of their own throw: a soft round spot in an
// alpha texture, opaque across its inner half and fading to nothing at the rim, clamped, so the
// light ends at its cone. The made objects go into made, for the caller to destroy. False, with a
// line, on failure.
bool AddBuiltinSpotCookie(SerializedFileWriter& writer, std::vector<Object*>& made);

} // namespace Orvex
