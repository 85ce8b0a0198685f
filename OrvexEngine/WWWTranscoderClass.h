// OrvexEngine/WWWTranscoderClass.h
// OrvexEngine.WWWTranscoder: the script-side escaper behind WWW.EscapeURL and the form bodies, which
// builds URL-encoded and quoted-printable text from bytes and decodes URL escapes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Orvex {

class ManagedClass;
class ManagedImage;
struct ManagedArray;
struct ManagedEncoding;
struct ManagedString;

struct WWWTranscoder {
    // Its static fields, made from the default (ASCII) encoding when the class is defined.
    static inline ManagedArray* ucHexChars = nullptr;
    static inline ManagedArray* lcHexChars = nullptr;
    static inline uint8_t urlEscapeChar = '%';
    static inline uint8_t urlSpace = '+';
    static inline ManagedArray* urlForbidden = nullptr;
    static inline uint8_t qpEscapeChar = '=';
    static inline uint8_t qpSpace = '_';
    static inline ManagedArray* qpForbidden = nullptr;

    // A null encoding raises System.NullReferenceException.
    static ManagedString* URLEncode(ManagedString* toEncode, ManagedEncoding* e);
    static ManagedArray* URLEncode(ManagedArray* toEncode);
    static ManagedString* QPEncode(ManagedString* toEncode, ManagedEncoding* e);
    static ManagedString* URLDecode(ManagedString* toEncode, ManagedEncoding* e);
    static ManagedArray* Encode(ManagedArray* input, uint8_t escapeChar, uint8_t space, ManagedArray* forbidden,
                                bool uppercase);
    static ManagedArray* Decode(ManagedArray* input, uint8_t escapeChar, uint8_t space);
    static uint8_t Hex2Byte(ManagedArray* b, int32_t offset);
    static ManagedArray* Byte2Hex(uint8_t b, ManagedArray* hexChars);
    static bool ByteArrayContains(ManagedArray* array, uint8_t b);
    static bool SevenBitClean(ManagedString* s, ManagedEncoding* e);
    static bool SevenBitClean(ManagedArray* input);

    // The same passes on native bytes, which the form body builds on.
    static std::string Encode(std::string_view input, uint8_t escapeChar, uint8_t space, std::string_view forbidden,
                              bool uppercase);
    static std::string Decode(std::string_view input, uint8_t escapeChar, uint8_t space);
    static uint8_t Hex2Byte(char high, char low);
    static bool SevenBitClean(std::string_view bytes);
    static std::string URLEncodeBytes(std::string_view bytes);
};

// Into the engine image; answers OrvexEngine.WWWTranscoder.
ManagedClass* DefineWWWTranscoderClass(ManagedImage& image);

} // namespace Orvex
