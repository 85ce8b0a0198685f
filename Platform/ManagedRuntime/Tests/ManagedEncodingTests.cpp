// The core library's text encodings as scripts call them: ASCII turns each character outside seven
// bits into one '?' (a surrogate pair is one character), UTF-8 round-trips.
#include "Platform/ManagedRuntime/ManagedEncoding.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

ManagedObject* Call(ManagedObject* target, const char* name, ManagedObject* argument, ManagedObject** exception) {
    const ManagedMethod* method = GetCoreClass(kCoreEncoding)->FindMethod(name, 1, 0);
    void* arguments[] = {argument};
    return method->Invoke(target, arguments, exception);
}

TEST(ManagedEncoding, ASCIIReplacesWhatSevenBitsCannotHoldAndUTF8KeepsIt) {
    struct Case {
        ManagedEncoding* encoding;
        const char* text;
        std::string bytes;
        const char* decoded;
    };
    const Case cases[] = {
        {ManagedEncoding::GetASCII(), "caf\xC3\xA9 \xF0\x9F\x98\x80!", "caf? ?!", "caf? ?!"},
        {ManagedEncoding::GetUTF8(), "caf\xC3\xA9", "caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        ManagedObject* exception = nullptr;
        auto* bytes = static_cast<ManagedArray*>(Call(c.encoding, "GetBytes", ManagedStringFromUTF8(c.text), &exception));
        ASSERT_EQ(exception, nullptr);
        EXPECT_EQ(std::string(ManagedByteArrayView(bytes)), c.bytes) << c.text;
        auto* text = static_cast<ManagedString*>(Call(c.encoding, "GetString", bytes, &exception));
        EXPECT_EQ(ManagedStringToUTF8(text), c.decoded) << c.text;
    }
    EXPECT_EQ(ManagedStringToUTF8(ManagedEncoding::GetASCII()->Decode("\xC3\xA9")), "??");
    EXPECT_EQ(ManagedStringToUTF8(ManagedEncoding::GetUTF8()->GetWebName()), "utf-8");
    EXPECT_EQ(ManagedEncoding::GetUTF8(), ManagedEncoding::GetUTF8()) << "one shared instance";
    ManagedObject* exception = nullptr;
    Call(ManagedEncoding::GetUTF8(), "GetBytes", nullptr, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_Class, GetCoreClass(kCoreArgumentNullException));
}

// Short strings convert on the stack and long ones in an allocation: both hold the widest UTF-8,
// three bytes a unit, or four for a surrogate pair.
TEST(ManagedEncoding, StringsOfAnyLengthRoundTripThroughUTF8) {
    for (const std::string unit : {"a", "\xE2\x82\xAC", "\xF0\x9F\x9A\x97"})
        for (const size_t count : {1, 32, 63, 64, 65, 300}) {
            std::string text;
            for (size_t i = 0; i < count; ++i)
                text += unit;
            EXPECT_EQ(ManagedStringToUTF8(ManagedStringFromUTF8(text.data(), text.size())), text)
                << unit.size() << " bytes x " << count;
        }
}

} // namespace
} // namespace Orvex
