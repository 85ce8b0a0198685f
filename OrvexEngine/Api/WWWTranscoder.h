// OrvexEngine/Api/WWWTranscoder.h
#pragma once
// OrvexEngine.WWWTranscoder for compiled game code: URL escapes (lower-case hex, '+' for a blank),
// quoted-printable text (upper-case hex, '_' for a blank) and their decoding, on bytes or text.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/WWWForm.h"
#include "OrvexEngine/WWWTranscoderClass.h"

namespace OrvexEngine {

// Hands calls from game code to Orvex::WWWTranscoder and returns its results unchanged, keeping no
// state of its own. A method first opens an EngineFrame with the class name, the member name and
// its parameter count, then makes the one forwarding call while that frame is in scope. The member
// table at the end lists the same functions under the same names, so a changed signature has to be
// changed in three places: the method, its frame's count and, for an overload, the table's Pick.
class WWWTranscoder {
public:
    static constexpr const char* kClassName = "WWWTranscoder";
    using T = Orvex::WWWTranscoder;
    using Bytes = Orvex::ManagedArray*;
    using Text = Orvex::ManagedString*;
    using Encoding = Orvex::ManagedEncoding*;

    static Text URLEncode(String toEncode, Encoding e) {
        // The number is this overload's parameter count, 2 here and 1 for the byte overload, which
        // share one name.
        EngineFrame<"WWWTranscoder", "URLEncode", 2> frame;
        return T::URLEncode(toEncode, e);
    }
    static Bytes URLEncode(Bytes toEncode) {
        EngineFrame<"WWWTranscoder", "URLEncode", 1> frame;
        return T::URLEncode(toEncode);
    }
    static Text QPEncode(String toEncode, Encoding e) {
        EngineFrame<"WWWTranscoder", "QPEncode", 2> frame;
        return T::QPEncode(toEncode, e);
    }
    // Whatever its name says, toEncode is the escaped text coming in; the result is that text
    // decoded in the encoding e.
    static Text URLDecode(String toEncode, Encoding e) {
        EngineFrame<"WWWTranscoder", "URLDecode", 2> frame;
        return T::URLDecode(toEncode, e);
    }
    // The general form behind the two named styles: the caller picks what sets them apart, such as
    // '+' with lower-case digits or '_' with upper-case ones.
    static Bytes Encode(Bytes input, uint8_t escapeChar, uint8_t space, Bytes forbidden, bool uppercase) {
        EngineFrame<"WWWTranscoder", "Encode", 5> frame;
        return T::Encode(input, escapeChar, space, forbidden, uppercase);
    }
    // An escape with fewer than two bytes after it stays as it is.
    static Bytes Decode(Bytes input, uint8_t escapeChar, uint8_t space) {
        EngineFrame<"WWWTranscoder", "Decode", 3> frame;
        return T::Decode(input, escapeChar, space);
    }
    // '?' for a digit past 'F' ('G' to 'K' included).
    static uint8_t Hex2Byte(Bytes b, int32_t offset) {
        EngineFrame<"WWWTranscoder", "Hex2Byte", 2> frame;
        return T::Hex2Byte(b, offset);
    }
    static Bytes Byte2Hex(uint8_t b, Bytes hexChars) {
        EngineFrame<"WWWTranscoder", "Byte2Hex", 2> frame;
        return T::Byte2Hex(b, hexChars);
    }
    static bool ByteArrayContains(Bytes array, uint8_t b) {
        EngineFrame<"WWWTranscoder", "ByteArrayContains", 2> frame;
        return T::ByteArrayContains(array, b);
    }
    // Every byte from 32 to 126.
    static bool SevenBitClean(String s, Encoding e) {
        EngineFrame<"WWWTranscoder", "SevenBitClean", 2> frame;
        return T::SevenBitClean(s, e);
    }
    // Tests the bytes as given, so no encoding is needed; the same range holds, and a tab (9) or a
    // line feed (10) makes it false.
    static bool SevenBitClean(Bytes input) {
        EngineFrame<"WWWTranscoder", "SevenBitClean", 1> frame;
        return T::SevenBitClean(input);
    }
};

} // namespace OrvexEngine

// URLEncode and SevenBitClean have two overloads each, so their bare address would be ambiguous
// and Pick selects one by signature. The other names have a single function; giving one of them an
// overload means adding a Pick to its entry too.
ORVEX_API_MEMBERS(WWWTranscoder,
                  Method<"URLEncode">(Pick<WWWTranscoder::Text(String, WWWTranscoder::Encoding)>(&WWWTranscoder::URLEncode)),
                  Method<"URLEncode">(Pick<WWWTranscoder::Bytes(WWWTranscoder::Bytes)>(&WWWTranscoder::URLEncode)),
                  Method<"QPEncode">(&WWWTranscoder::QPEncode), Method<"URLDecode">(&WWWTranscoder::URLDecode),
                  Method<"Encode">(&WWWTranscoder::Encode), Method<"Decode">(&WWWTranscoder::Decode),
                  Method<"Hex2Byte">(&WWWTranscoder::Hex2Byte), Method<"Byte2Hex">(&WWWTranscoder::Byte2Hex),
                  Method<"ByteArrayContains">(&WWWTranscoder::ByteArrayContains),
                  Method<"SevenBitClean">(Pick<bool(String, WWWTranscoder::Encoding)>(&WWWTranscoder::SevenBitClean)),
                  Method<"SevenBitClean">(Pick<bool(WWWTranscoder::Bytes)>(&WWWTranscoder::SevenBitClean)))
