// Platform/ManagedRuntime/ManagedEncoding.h
#pragma once
// The core library's System.Text.Encoding, in its two forms scripts use: ASCII, which turns every
// character or byte outside seven bits into '?', and UTF-8. One shared instance each.
#include "Platform/ManagedRuntime/ManagedObject.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvex {

class ManagedClass;
class ManagedImage;
struct ManagedArray;
struct ManagedString;

struct ManagedEncoding : ManagedObject {
    static constexpr int32_t kASCIICodePage = 20127;
    static constexpr int32_t kUTF8CodePage = 65001;

    int32_t m_CodePage;

    static ManagedEncoding* GetASCII();
    static ManagedEncoding* GetUTF8();

    // A null text raises System.ArgumentNullException, as does a null array.
    ManagedArray* GetBytes(ManagedString* text);
    ManagedString* GetString(ManagedArray* bytes);
    // "us-ascii" or "utf-8".
    ManagedString* GetWebName();

    // The same conversions on native bytes, for script-side code that builds its text in place.
    std::string Encode(ManagedString* text) const;
    ManagedString* Decode(std::string_view bytes) const;
};

// A managed byte array of these bytes.
ManagedArray* NewManagedByteArray(std::string_view bytes);
// The bytes of a managed byte array; empty for null.
std::string_view ManagedByteArrayView(ManagedArray* bytes);

// Into the core image, after String and the byte arrays' element class.
ManagedClass* DefineEncodingClass(ManagedImage& coreImage);

} // namespace Orvex
