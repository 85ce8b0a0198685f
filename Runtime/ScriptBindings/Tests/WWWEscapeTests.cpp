// Scripts' URL escapes, quoted-printable names and form bodies, through the real engine assembly as
// a script calls them: WWW's escapers over the transcoder, the form's headers and body, and the
// header flattening a form post goes through.
#include "OrvexEngine/WWWFormClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedEncoding.h"
#include "Platform/ManagedRuntime/ManagedHashtable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/ScriptBindings/Tests/MathScripting.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace WWWEscapeTests {
namespace {

const ManagedType* StringType() {
    return CoreType(kCoreString);
}

ManagedString* Text(const char* text) {
    return text != nullptr ? ManagedStringFromUTF8(text) : nullptr;
}

ScriptResult Escape(ManagedString* text) {
    return CallMethod("WWW", "EscapeURL", {StringType()}, nullptr, {text});
}

ScriptResult UnEscape(ManagedString* text, ManagedEncoding* encoding) {
    return CallMethod("WWW", "UnEscapeURL", {StringType(), CoreType(kCoreEncoding)}, nullptr, {text, encoding});
}

std::string BodyOf(const ScriptResult& result) {
    return std::string(ManagedByteArrayView(static_cast<ManagedArray*>(result.value)));
}

TEST(WWWEscapes, EscapeURLKeepsOnlyUnreservedBytesAndSpellsTheRestInLowerCaseHex) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"a b&c/d", "a+b%26c%2fd"},
        {"\xC3\xA9", "%c3%a9"},
        {"AZaz09-._~*()", "AZaz09-._~*()"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"tab\tnew\n", "tab%09new%0a"},
        {"", ""},
    };
    for (const Case& c : cases) {
        const ScriptResult result = Escape(Text(c.text));
        EXPECT_EQ(result.exception, nullptr) << c.text;
        EXPECT_EQ(result.Text(), c.escaped) << c.text;
    }
    EXPECT_EQ(Escape(nullptr).value, nullptr);
    const ScriptResult withoutEncoding = CallMethod("WWW", "EscapeURL", {StringType(), CoreType(kCoreEncoding)},
                                                    nullptr, {Text("a b"), nullptr});
    EXPECT_EQ(withoutEncoding.value, nullptr);
    EXPECT_EQ(withoutEncoding.exception, nullptr);
}

TEST(WWWEscapes, UnEscapeURLDecodesPlusAndHexPairsAndLeavesShortOrPlainTextAlone) {
    struct Case {
        const char* text;
        const char* decoded;
    };
    const Case cases[] = {
        {"a+b%2Fc", "a b/c"},
        {"%2f%2F", "//"},
        {"%c3%a9", "\xC3\xA9"},
        {"ab%2", "ab%2"},
        {"%zz", "?"},
        {"%G0", "?"},
        {"%0", "%0"},
    };
    for (const Case& c : cases) {
        const ScriptResult result = UnEscape(Text(c.text), ManagedEncoding::GetUTF8());
        EXPECT_EQ(result.exception, nullptr) << c.text;
        EXPECT_EQ(result.Text(), c.decoded) << c.text;
    }
    ManagedString* plain = Text("plain-text");
    EXPECT_EQ(CallMethod("WWW", "UnEscapeURL", {StringType()}, nullptr, {plain}).value, plain)
        << "nothing to decode hands back the same string";
    EXPECT_EQ(UnEscape(plain, nullptr).value, plain);
    EXPECT_EQ(UnEscape(Text("%41"), nullptr).ExceptionClass(), "NullReferenceException");
}

TEST(WWWEscapes, QuotedPrintableUsesUpperCaseHexAndUnderscoreForBlank) {
    const ScriptResult result = CallMethod("WWWTranscoder", "QPEncode", {StringType(), CoreType(kCoreEncoding)},
                                           nullptr, {Text("a=b c_d"), ManagedEncoding::GetUTF8()});
    EXPECT_EQ(result.Text(), "a=3Db_c=5Fd");
}

class WWWFormBodies : public testing::Test {
protected:
    WWWFormLayout* Form(const char* boundary = "B") {
        WWWFormLayout* form = WWWFormLayout::New();
        form->boundary = NewManagedByteArray(boundary);
        return form;
    }
    static void AddText(WWWFormLayout* form, const char* name, const char* value, const char* type = "text/plain",
                        const char* fileName = nullptr) {
        form->AddField(Text(name), NewManagedByteArray(value), Text(fileName), Text(type));
    }
    static std::string ContentType(WWWFormLayout* form) {
        const ScriptResult headers = CallMember(*form->m_Class, form, "get_headers", {});
        auto* table = static_cast<ManagedHashtable*>(headers.value);
        EXPECT_EQ(table->GetCount(), 1);
        return ManagedStringToUTF8(static_cast<ManagedString*>(table->GetItem(Text("Content-Type"))));
    }
    static std::string Body(WWWFormLayout* form) { return BodyOf(CallMember(*form->m_Class, form, "get_data", {})); }
};

TEST_F(WWWFormBodies, PlainFieldsAreURLEncodedNamesAndValuesJoinedByAmpersands) {
    WWWFormLayout* form = Form();
    AddText(form, "name", "x y");
    AddText(form, "id", "1");
    AddText(form, "a&b", "c=d");
    EXPECT_EQ(Body(form), "name=x+y&id=1&a%26b=c%3dd");
    EXPECT_EQ(ContentType(form), "application/x-www-form-urlencoded");
}

TEST_F(WWWFormBodies, AFileMakesTheBodyMultipartUnderTheQuotedBoundary) {
    WWWFormLayout* form = Form();
    AddText(form, "n", "v");
    EXPECT_EQ(ContentType(form), "application/x-www-form-urlencoded");
    AddText(form, "f", "bytes", "application/octet-stream", "a.txt");
    EXPECT_EQ(ContentType(form), "multipart/form-data; boundary=\"B\"");
    EXPECT_EQ(Body(form),
              "\r\n--B\r\nContent-Type: text/plain\r\nContent-disposition: form-data; name=\"n\"\r\n\r\nv"
              "\r\n--B\r\nContent-Type: application/octet-stream\r\n"
              "Content-disposition: form-data; name=\"f\"; filename=\"a.txt\"\r\n\r\nbytes"
              "\r\n--B--\r\n");
}

TEST_F(WWWFormBodies, NamesThatCouldBreakTheirHeaderAreSentAsEncodedWords) {
    struct Case {
        const char* name;
        const char* written;
    };
    const Case cases[] = {
        {"=?x", "=?utf-8?Q?=3D=3Fx?="},
        {"caf\xC3\xA9", "=?utf-8?Q?caf=C3=A9?="},
        {"a\"; filename=\"evil", "=?utf-8?Q?a=22=3B_filename=3D=22evil?="},
        {"line\r\nX-Injected: 1", "=?utf-8?Q?line=0D=0AX-Injected:_1?="},
    };
    for (const Case& c : cases) {
        WWWFormLayout* form = Form();
        AddText(form, c.name, "v", "text/plain", "file");
        const std::string expected = std::string("name=\"") + c.written + "\"; filename=\"file\"\r\n";
        EXPECT_NE(Body(form).find(expected), std::string::npos) << c.name << "\n" << Body(form);
    }
}

TEST(WWWFormPost, HeadersFlattenInPairsAndANullValueOrFormRaises) {
    const auto* hashtable = CoreType(kCoreHashtable);
    EXPECT_EQ(CallMethod("WWW", "FlattenedHeadersFrom", {hashtable}, nullptr, {nullptr}).value, nullptr);
    ManagedHashtable* headers = ManagedHashtable::New();
    headers->SetItem(Text("Content-Type"), Text("text/plain"));
    headers->SetItem(Text("X-Count"), Text("2"));
    const ScriptResult flattened = CallMethod("WWW", "FlattenedHeadersFrom", {hashtable}, nullptr, {headers});
    auto* array = static_cast<ManagedArray*>(flattened.value);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(ManagedArrayGetLength(array), 4);
    std::string joined;
    for (int32_t i = 0; i < 4; ++i)
        joined += ManagedStringToUTF8(*static_cast<ManagedString**>(ManagedArrayElementAddress(array, size_t(i), sizeof(void*)))) + ";";
    EXPECT_EQ(joined, "Content-Type;text/plain;X-Count;2;");
    headers->SetItem(Text("X-Count"), nullptr);
    EXPECT_EQ(CallMethod("WWW", "FlattenedHeadersFrom", {hashtable}, nullptr, {headers}).ExceptionClass(),
              "NullReferenceException");

    ManagedObject* request = ManagedHeap::NewObject(EngineClass("WWW"));
    const ScriptResult noForm = CallMethod("WWW", ".ctor", {StringType(), EngineType("WWWForm")}, request,
                                           {Text("http://127.0.0.1:1/"), nullptr});
    EXPECT_EQ(noForm.ExceptionClass(), "NullReferenceException");
    EXPECT_EQ(*reinterpret_cast<void**>(ManagedObjectGetData(request)), nullptr) << "no request was started";
}

} // namespace
} // namespace WWWEscapeTests
} // namespace Orvex
