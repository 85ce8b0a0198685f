// OrvexEngine/WWWTranscoderClass.cpp
#include "OrvexEngine/WWWTranscoderClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedEncoding.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

constexpr std::string_view kUpperHex = "0123456789ABCDEF";
constexpr std::string_view kLowerHex = "0123456789abcdef";
constexpr std::string_view kURLForbidden = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
constexpr std::string_view kQPForbidden = "&;=?\"'%+_";

ManagedEncoding& RequireEncoding(ManagedEncoding* e) {
    if (e == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException,
                                                        "Object reference not set to an instance of an object"));
    return *e;
}

ManagedArray* RequireArray(ManagedArray* array) {
    if (array == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreNullReferenceException,
                                                        "Object reference not set to an instance of an object"));
    return array;
}

// 0 to 15 for a hex digit; 'G' to 'K' go past 15, as do all other bytes.
int32_t DigitValue(uint8_t digit) {
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'K')
        return digit - 'A' + 10;
    return digit;
}

} // namespace

std::string WWWTranscoder::Encode(std::string_view input, uint8_t escapeChar, uint8_t space,
                                  std::string_view forbidden, bool uppercase) {
    const std::string_view hex = uppercase ? ManagedByteArrayView(ucHexChars) : ManagedByteArrayView(lcHexChars);
    std::string output;
    output.reserve(input.size() * 2);
    for (const char c : input) {
        const auto b = static_cast<uint8_t>(c);
        if (b == ' ') {
            output.push_back(char(space));
        } else if (b >= 33 && b <= 126 && forbidden.find(c) == std::string_view::npos) {
            output.push_back(c);
        } else {
            output.push_back(char(escapeChar));
            output.push_back(hex[b >> 4]);
            output.push_back(hex[b & 15]);
        }
    }
    return output;
}

std::string WWWTranscoder::Decode(std::string_view input, uint8_t escapeChar, uint8_t space) {
    std::string output;
    output.reserve(input.size());
    for (size_t i = 0; i < input.size(); ++i) {
        const auto b = static_cast<uint8_t>(input[i]);
        if (b == space) {
            output.push_back(' ');
        } else if (b == escapeChar && i + 2 < input.size()) {
            output.push_back(char(Hex2Byte(input[i + 1], input[i + 2])));
            i += 2;
        } else {
            output.push_back(char(b));
        }
    }
    return output;
}

uint8_t WWWTranscoder::Hex2Byte(char high, char low) {
    const int32_t first = DigitValue(static_cast<uint8_t>(high));
    if (first > 15)
        return '?';
    const int32_t second = DigitValue(static_cast<uint8_t>(low));
    if (second > 15)
        return '?';
    return uint8_t(first * 16 + second);
}

bool WWWTranscoder::SevenBitClean(std::string_view bytes) {
    for (const char c : bytes)
        if (static_cast<uint8_t>(c) < 32 || static_cast<uint8_t>(c) > 126)
            return false;
    return true;
}

std::string WWWTranscoder::URLEncodeBytes(std::string_view bytes) {
    return Encode(bytes, urlEscapeChar, urlSpace, ManagedByteArrayView(urlForbidden), false);
}

ManagedString* WWWTranscoder::URLEncode(ManagedString* toEncode, ManagedEncoding* e) {
    const std::string bytes = RequireEncoding(e).Encode(toEncode);
    return ManagedEncoding::GetASCII()->Decode(URLEncodeBytes(bytes));
}

ManagedArray* WWWTranscoder::URLEncode(ManagedArray* toEncode) {
    return NewManagedByteArray(URLEncodeBytes(ManagedByteArrayView(RequireArray(toEncode))));
}

ManagedString* WWWTranscoder::QPEncode(ManagedString* toEncode, ManagedEncoding* e) {
    const std::string bytes = RequireEncoding(e).Encode(toEncode);
    return ManagedEncoding::GetASCII()->Decode(
        Encode(bytes, qpEscapeChar, qpSpace, ManagedByteArrayView(qpForbidden), true));
}

ManagedString* WWWTranscoder::URLDecode(ManagedString* toEncode, ManagedEncoding* e) {
    const std::string bytes = ManagedEncoding::GetASCII()->Encode(toEncode);
    const std::string decoded = Decode(bytes, urlEscapeChar, urlSpace);
    return RequireEncoding(e).Decode(decoded);
}

ManagedArray* WWWTranscoder::Encode(ManagedArray* input, uint8_t escapeChar, uint8_t space, ManagedArray* forbidden,
                                    bool uppercase) {
    return NewManagedByteArray(Encode(ManagedByteArrayView(RequireArray(input)), escapeChar, space,
                                      ManagedByteArrayView(RequireArray(forbidden)), uppercase));
}

ManagedArray* WWWTranscoder::Decode(ManagedArray* input, uint8_t escapeChar, uint8_t space) {
    return NewManagedByteArray(Decode(ManagedByteArrayView(RequireArray(input)), escapeChar, space));
}

uint8_t WWWTranscoder::Hex2Byte(ManagedArray* b, int32_t offset) {
    const std::string_view bytes = ManagedByteArrayView(RequireArray(b));
    if (offset < 0 || size_t(offset) + 1 >= bytes.size())
        RaiseManagedException(ManagedException::NewCore(kCoreIndexOutOfRangeException,
                                                        "Index was outside the bounds of the array."));
    return Hex2Byte(bytes[size_t(offset)], bytes[size_t(offset) + 1]);
}

ManagedArray* WWWTranscoder::Byte2Hex(uint8_t b, ManagedArray* hexChars) {
    const std::string_view hex = ManagedByteArrayView(RequireArray(hexChars));
    if (hex.size() < 16)
        RaiseManagedException(ManagedException::NewCore(kCoreIndexOutOfRangeException,
                                                        "Index was outside the bounds of the array."));
    const char digits[2] = {hex[b >> 4], hex[b & 15]};
    return NewManagedByteArray(std::string_view(digits, 2));
}

bool WWWTranscoder::ByteArrayContains(ManagedArray* array, uint8_t b) {
    return ManagedByteArrayView(RequireArray(array)).find(char(b)) != std::string_view::npos;
}

bool WWWTranscoder::SevenBitClean(ManagedString* s, ManagedEncoding* e) {
    return SevenBitClean(RequireEncoding(e).Encode(s));
}

bool WWWTranscoder::SevenBitClean(ManagedArray* input) {
    return SevenBitClean(ManagedByteArrayView(RequireArray(input)));
}

ManagedClass* DefineWWWTranscoderClass(ManagedImage& image) {
    using T = WWWTranscoder;
    ManagedClass* transcoder = DefineClass(image, "WWWTranscoder", GetCoreClass(kCoreObject),
                                           kPublicClass | kManagedTypeSealed | kManagedTypeAbstract);
    ManagedEncoding* ascii = ManagedEncoding::GetASCII();
    T::ucHexChars = NewManagedByteArray(ascii->Encode(ManagedStringFromUTF8(kUpperHex.data(), kUpperHex.size())));
    T::lcHexChars = NewManagedByteArray(ascii->Encode(ManagedStringFromUTF8(kLowerHex.data(), kLowerHex.size())));
    T::urlForbidden =
        NewManagedByteArray(ascii->Encode(ManagedStringFromUTF8(kURLForbidden.data(), kURLForbidden.size())));
    T::qpForbidden = NewManagedByteArray(ascii->Encode(ManagedStringFromUTF8(kQPForbidden.data(), kQPForbidden.size())));
    const ManagedType* bytes = GetCoreClass(kCoreByte)->GetArrayClass(1)->GetType();
    const ManagedType* byte = GetCoreType(kCoreByte);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* encoding = GetCoreType(kCoreEncoding);
    const ManagedType* int32 = GetCoreType(kCoreInt32);
    constexpr uint32_t field = kManagedFieldPrivate | kManagedFieldStatic;
    transcoder->AddStaticField("ucHexChars", &T::ucHexChars, bytes, field);
    transcoder->AddStaticField("lcHexChars", &T::lcHexChars, bytes, field);
    transcoder->AddStaticField("urlEscapeChar", &T::urlEscapeChar, byte, field);
    transcoder->AddStaticField("urlSpace", &T::urlSpace, byte, field);
    transcoder->AddStaticField("urlForbidden", &T::urlForbidden, bytes, field);
    transcoder->AddStaticField("qpEscapeChar", &T::qpEscapeChar, byte, field);
    transcoder->AddStaticField("qpSpace", &T::qpSpace, byte, field);
    transcoder->AddStaticField("qpForbidden", &T::qpForbidden, bytes, field);
    DefineManagedMethod<static_cast<ManagedString* (*)(ManagedString*, ManagedEncoding*)>(&T::URLEncode)>(
        *transcoder, "URLEncode", kStaticMethod, string, {string, encoding});
    DefineManagedMethod<static_cast<ManagedArray* (*)(ManagedArray*)>(&T::URLEncode)>(*transcoder, "URLEncode",
                                                                                      kStaticMethod, bytes, {bytes});
    DefineManagedMethod<&T::QPEncode>(*transcoder, "QPEncode", kStaticMethod, string, {string, encoding});
    DefineManagedMethod<&T::URLDecode>(*transcoder, "URLDecode", kStaticMethod, string, {string, encoding});
    DefineManagedMethod<static_cast<ManagedArray* (*)(ManagedArray*, uint8_t, uint8_t, ManagedArray*, bool)>(
        &T::Encode)>(*transcoder, "Encode", kStaticMethod, bytes, {bytes, byte, byte, bytes, boolean});
    DefineManagedMethod<static_cast<ManagedArray* (*)(ManagedArray*, uint8_t, uint8_t)>(&T::Decode)>(
        *transcoder, "Decode", kStaticMethod, bytes, {bytes, byte, byte});
    DefineManagedMethod<static_cast<uint8_t (*)(ManagedArray*, int32_t)>(&T::Hex2Byte)>(
        *transcoder, "Hex2Byte", kStaticMethod, byte, {bytes, int32});
    DefineManagedMethod<&T::Byte2Hex>(*transcoder, "Byte2Hex", kStaticMethod, bytes, {byte, bytes});
    DefineManagedMethod<&T::ByteArrayContains>(*transcoder, "ByteArrayContains", kStaticMethod, boolean,
                                               {bytes, byte});
    DefineManagedMethod<static_cast<bool (*)(ManagedString*, ManagedEncoding*)>(&T::SevenBitClean)>(
        *transcoder, "SevenBitClean", kStaticMethod, boolean, {string, encoding});
    DefineManagedMethod<static_cast<bool (*)(ManagedArray*)>(&T::SevenBitClean)>(*transcoder, "SevenBitClean",
                                                                                  kStaticMethod, boolean, {bytes});
    return transcoder;
}

} // namespace Orvex
