// Runtime/Managed/Tests/ScriptingWrappersTests.cpp
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ObjectModel/Managers/TagManager.h"

#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedThread.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaces.h"
#include "Runtime/Managed/Tests/ScriptingWrapperTestImage.h"
#include "Runtime/ObjectModel/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace Orvex {
namespace {

// A handle and the managed object behind it share one address, so this is a plain cast. Nothing
// checks that the two types belong together; the caller must pick the right pair.
template <typename Handle, typename Managed>
Handle* ToHandle(Managed* managed) {
    return reinterpret_cast<Handle*>(managed);
}

const WrapperTestClasses& Classes() {
    return GetWrapperTestClasses();
}

ScriptingClass* ClassOf(ManagedClass* klass) {
    return ToHandle<ScriptingClass>(klass);
}

ScriptingClass* CoreClass(const char* nameSpace, const char* name) {
    return ScriptingClassFromName(ScriptingGetCorlib(), nameSpace, name);
}

// The text starts out as "stale", so a conversion that left its output alone for an empty or null
// string would show up as a wrong result.
std::string ToUTF8(ScriptingString* string) {
    std::string text = "stale";
    ScriptingStringToUTF8(text, string);
    return text;
}

// Builds the string from raw code units, without going through UTF-8, so that unpaired surrogates
// can be put into it. The copy is needed because char16_t and uint16_t are distinct types.
ScriptingString* NewUTF16(std::u16string_view units) {
    std::vector<uint16_t> copy(units.begin(), units.end());
    return ToHandle<ScriptingString>(ManagedHeap::NewString(copy.data(), static_cast<int32_t>(copy.size())));
}

// Reads the message field directly instead of calling a managed getter, so the tests see exactly
// what the raise stored.
std::string ExceptionMessage(ScriptingObject* exception) {
    return ToUTF8(ToHandle<ScriptingString>(reinterpret_cast<ManagedException*>(exception)->m_Message));
}

std::string FullClassName(ScriptingClass* klass) {
    return std::string(ScriptingClassGetNamespace(klass)) + "." + ScriptingClassGetName(klass);
}

// Raises through the test image's internal call and answers what the invocation caught.
ScriptingObject* InvokeRaise(int32_t which) {
    ScriptingMethod* raise = nullptr;
    ScriptingFindMethod(&raise, ClassOf(Classes().raiser), "Raise", 1);
    // An argument is passed as the address of its value, so the integer's own address goes into
    // the array. The object is null because the method is static.
    void* arguments[] = {&which};
    ScriptingObject* exception = nullptr;
    // A raise leaves no result: the call returns null and the exception arrives through the last
    // parameter.
    EXPECT_EQ(ScriptingInvokeMethod(raise, nullptr, arguments, &exception), nullptr);
    return exception;
}

ScriptingImage* TestEngineImage() {
    return ToHandle<ScriptingImage>(GetWrapperTestClasses().engineImage);
}

// Writes through the setters but also reads the raw bytes, which would catch a getter and a setter
// that agree on a wrong offset.
TEST(ScriptingObjectLink, InstanceIDAndPointerFollowTheHeader) {
    ScriptingObject* object = ScriptingObjectNew(ClassOf(Classes().engineObject));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ScriptingObjectGetInstanceID(object), 0);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(object), nullptr);
    // Stands in for a native object. Just its address is stored and compared, so it need not be a
    // real Object.
    int native = 0;
    ScriptingObjectSetInstanceID(object, -42);
    ScriptingObjectSetCachedPtr(object, reinterpret_cast<Object*>(&native));
    const char* bytes = reinterpret_cast<const char*>(object);
    int32_t storedID = 0;
    void* storedPointer = nullptr;
    // The object header takes two eight-byte words, so the ID starts at 16. The pointer is aligned
    // to eight bytes and follows at 24, after four bytes of padding.
    std::memcpy(&storedID, bytes + 16, sizeof(storedID));
    std::memcpy(&storedPointer, bytes + 24, sizeof(storedPointer));
    EXPECT_EQ(storedID, -42);
    EXPECT_EQ(storedPointer, &native);
    EXPECT_EQ(ScriptingObjectGetInstanceID(object), -42);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(object), reinterpret_cast<Object*>(&native));
}

TEST(ScriptingObjectLink, NullReferencesGiveZeroAndNull) {
    EXPECT_EQ(ScriptingObjectGetInstanceID(nullptr), 0);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(nullptr), nullptr);
    EXPECT_EQ(ScriptingArrayGetLength(nullptr), 0);
    EXPECT_EQ(ScriptingClassGetSystemType(nullptr), nullptr);
    EXPECT_EQ(ScriptingSystemTypeToClass(nullptr), nullptr);
    EXPECT_EQ(ScriptingClassFromSystemType(nullptr), nullptr);
    EXPECT_EQ(ScriptingObjectNull(), nullptr);
    // Nothing is expected of this call except that it returns.
    ScriptingObjectInvokeConstructorLogged(nullptr);
}

// Engine classes of the test: 402 derives from 401, which derives from 400, which derives from 0.
ManagedClass* g_CommonClasses[500];

// Null means that the class ID has no managed class, be it outside the table or an empty entry.
// The creation of objects by class ID takes it as the sign to try the base class.
ScriptingClass* CommonClass(int32_t classID) {
    return classID >= 0 && classID < 500 ? ClassOf(g_CommonClasses[classID]) : nullptr;
}

// Supplies the two lookups that the wrappers ask the scripting manager for, the class of an ID and
// the engine image, without a real manager.
class ScriptingManagerHooksTest : public testing::Test {
protected:
    void SetUp() override {
        Object::RegisterClass(400, 0, "WrapperTestRoot", 8, nullptr, true);
        Object::RegisterClass(401, 400, "WrapperTestMiddle", 8, nullptr, true);
        Object::RegisterClass(402, 401, "WrapperTestLeaf", 8, nullptr, true);
        // The table is shared by the tests, and an entry left by an earlier one would end the walk
        // up the base classes too soon.
        std::fill(std::begin(g_CommonClasses), std::end(g_CommonClasses), nullptr);
        ScriptingManagerHooks hooks;
        hooks.getCommonClass = CommonClass;
        hooks.getEngineImage = TestEngineImage;
        SetScriptingManagerHooks(hooks);
    }
    // Default hooks put the wrappers back to having no manager, which the exception tests further
    // down rely on.
    void TearDown() override { SetScriptingManagerHooks(ScriptingManagerHooks()); }
};

TEST_F(ScriptingManagerHooksTest, NewForClassIDFallsBackToTheNearestBaseWithAClass) {
    g_CommonClasses[0] = Classes().engineObject;
    g_CommonClasses[400] = Classes().base;
    // 402 and 401 have no entry, so the walk goes up to 400 and creates a Base.
    ScriptingObject* object = ScriptingObjectNewForClassID(402);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(ScriptingObjectGetClass(object), ClassOf(Classes().base));
    // Asked for directly, class 0 does use its own entry; the next test shows that it isn't
    // accepted as a fallback.
    EXPECT_EQ(ScriptingObjectGetClass(ScriptingObjectNewForClassID(0)), ClassOf(Classes().engineObject));
}

TEST_F(ScriptingManagerHooksTest, NewForClassIDIsNullWhenOnlyClassZeroRemains) {
    g_CommonClasses[0] = Classes().engineObject;
    // The walk from 402 finds nothing at 401 and 400 and stops before using the entry of class 0.
    // A null result is better than an object of the bare root type standing for an unrelated
    // class.
    EXPECT_EQ(ScriptingObjectNewForClassID(402), nullptr);
}

TEST_F(ScriptingManagerHooksTest, OrvexExceptionMessageIsCutAt5119Characters) {
    // The exception's class is looked up in the engine image, so this raise needs the hook that
    // the fixture sets.
    ScriptingObject* exception = InvokeRaise(1);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(FullClassName(ScriptingObjectGetClass(exception)), "OrvexEngine.OrvexException");
    EXPECT_EQ(ExceptionMessage(exception), std::string(5119, 'x'));
}

TEST_F(ScriptingManagerHooksTest, ScriptTagNamesAreCheckedAgainstTheTagTable) {
    // Puts the table into a known state first, so that "Player" is defined and the name used by
    // the raise is not.
    TagManager::ResetDefaults();
    EXPECT_EQ(TagManager::StringToTagChecked(ScriptingStringNew("Player")), 6);
    ScriptingObject* exception = InvokeRaise(3);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(FullClassName(ScriptingObjectGetClass(exception)), "OrvexEngine.OrvexException");
    EXPECT_EQ(ExceptionMessage(exception), "Tag: NoSuchTag is not defined!");
}

TEST(ScriptingStrings, ConvertUTF16ToUTF8Leniently) {
    struct Case {
        std::u16string_view units;
        const char* expected;
    };
    // A lone surrogate is encoded as if it were a character: D800 becomes the three bytes ED A0
    // 80. The pair D83D DE00 is joined into U+1F600 and takes four bytes. In the reversed order
    // DC00 D800 the halves don't pair up, so each gets its own three bytes.
    const Case cases[] = {
        {u"", ""},
        {u"abc", "abc"},
        {u"\u00e9\u20ac", "\xc3\xa9\xe2\x82\xac"},
        {std::u16string_view(u"\xd800", 1), "\xed\xa0\x80"},
        {std::u16string_view(u"\xd83d\xde00", 2), "\xf0\x9f\x98\x80"},
        {std::u16string_view(u"\xdc00\xd800x", 3), "\xed\xb0\x80\xed\xa0\x80x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToUTF8(NewUTF16(c.units)), c.expected) << c.expected;
    // A null string converts to empty text, which must replace the text that was there.
    EXPECT_EQ(ToUTF8(nullptr), "");
}

TEST(ScriptingStrings, NewStringsDecodeUTF8) {
    // One byte for "h", two for U+00E9 and four for U+1F600 make seven bytes of UTF-8 but four
    // code units, since the last character needs a surrogate pair.
    ManagedString* string = reinterpret_cast<ManagedString*>(ScriptingStringNew("h\xc3\xa9\xf0\x9f\x98\x80"));
    ASSERT_NE(string, nullptr);
    ASSERT_EQ(string->m_Length, 4);
    const uint16_t* units = ManagedStringGetChars(string);
    EXPECT_EQ(units[0], 0x68);
    EXPECT_EQ(units[1], 0xe9);
    EXPECT_EQ(units[2], 0xd83d);
    EXPECT_EQ(units[3], 0xde00);
    // The length cuts the text short of its terminator: two of six characters are taken.
    EXPECT_EQ(ToUTF8(ScriptingStringNewLength("abcdef", 2)), "ab");
    EXPECT_EQ(ToUTF8(ScriptingStringNewLength("", 0)), "");
}

// The header is four eight-byte words, so element 0 starts at byte 32 for every element size.
// Native code computes addresses from this, and a different header size would make it read and
// write the wrong memory.
TEST(ScriptingArrays, ElementsFollowFourHeaderWords) {
    ScriptingClass* int32Class = CoreClass("System", "Int32");
    ScriptingArray* numbers = ScriptingArrayNew(int32Class, 3);
    ASSERT_NE(numbers, nullptr);
    EXPECT_EQ(ScriptingArrayGetLength(numbers), 3);
    EXPECT_EQ(ScriptingArrayGetLengthUnchecked(numbers), 3);
    char* base = reinterpret_cast<char*>(numbers);
    // Index 2 with four-byte elements is 8 bytes past the header.
    EXPECT_EQ(ScriptingArrayElementAddress(numbers, 2, 4), base + 32 + 8);
    const int32_t value = 77;
    // The value is written to the raw bytes of element 1, so the getter has to find the same place
    // by itself.
    std::memcpy(base + 32 + 4, &value, sizeof(value));
    EXPECT_EQ(ScriptingArrayGetInt(numbers, 1), 77);

    ScriptingClass* objectClass = CoreClass("System", "Object");
    ScriptingArray* objects = ScriptingArrayNew(objectClass, 2);
    ScriptingString* text = ScriptingStringNew("x");
    ScriptingArraySetString(objects, 1, text);
    // Word addressing steps by eight bytes, the size of a reference, so element 1 is at 32 + 8.
    EXPECT_EQ(ScriptingArrayWordAddress(objects, 1), reinterpret_cast<char*>(objects) + 32 + 8);
    void* stored = nullptr;
    std::memcpy(&stored, reinterpret_cast<char*>(objects) + 32 + 8, sizeof(stored));
    EXPECT_EQ(stored, text);
    // The array is stored in itself simply because it is a reference at hand with a known address.
    ScriptingArraySetObject(objects, 0, objects);
    std::memcpy(&stored, reinterpret_cast<char*>(objects) + 32, sizeof(stored));
    EXPECT_EQ(stored, objects);
    // A reference comes back whole, not as the low half of its slot, and the next slot is the
    // element after it.
    EXPECT_EQ(ScriptingArrayGetInt(objects, 0), reinterpret_cast<intptr_t>(objects));
    EXPECT_EQ(ScriptingArrayGetInt(objects, 1), reinterpret_cast<intptr_t>(text));
    // An array of length zero is still an object and not null.
    EXPECT_EQ(ScriptingObjectToArray(ScriptingArrayNew(int32Class, 0)) != nullptr, true);
}

TEST(ScriptingArrays, ElementSizesOfClassesAndArrayClasses) {
    struct Case {
        const char* name;
        int32_t size;
    };
    // Value types take their own size, while a reference type such as String takes the eight bytes
    // of a pointer, whatever the size of its objects.
    const Case cases[] = {{"Byte", 1},   {"Int16", 2},  {"Int32", 4},
                          {"Double", 8}, {"String", 8}, {"Object", 8}};
    for (const Case& c : cases) {
        ScriptingClass* klass = CoreClass("System", c.name);
        EXPECT_EQ(ScriptingClassGetElementSize(klass), c.size) << c.name;
        EXPECT_EQ(ScriptingArrayClassGetElementSize(ScriptingArrayClassGet(klass, 1)), c.size) << c.name;
    }
    // A class that isn't an array has no element size of this kind, and -1 tells it apart from
    // every real size.
    EXPECT_EQ(ScriptingArrayClassGetElementSize(CoreClass("System", "Int32")), -1);
}

// One search on the derived class with its expected result. An argument count of -1 accepts
// methods with any number of parameters.
struct MethodCase {
    const char* name;
    int32_t argumentCount;
    int32_t options;
    // The expected method by its declaring class and parameter count; null class for none.
    ManagedClass* declaringClass;
    int32_t paramCount;
};

TEST(ScriptingMethodSearch, FindsByNameCountAndOptionsUpTheClassChain) {
    ManagedClass* base = Classes().base;
    ManagedClass* derived = Classes().derived;
    // The search starts at the derived class and goes up. "Foo" with any count stops at Derived's
    // two-parameter version, while a count of 0 passes it and finds Base's. Option 8 keeps the
    // search in the class itself, so the same count then finds nothing. Option 1 rejects the
    // static Bar, option 2 accepts it and rejects Foo, and names are case sensitive.
    const MethodCase cases[] = {
        {"Foo", -1, 0, derived, 2}, {"Foo", 0, 0, base, 0},       {"Foo", 1, 0, base, 1},
        {"Foo", 0, 8, nullptr, 0},  {"Foo", 2, 8, derived, 2},    {"Foo", -1, 4, base, 0},
        {"Foo", -1, 2, nullptr, 0}, {"OnlyBase", -1, 0, base, 1}, {"OnlyBase", -1, 8, nullptr, 0},
        {"Bar", -1, 1, nullptr, 0}, {"Bar", -1, 2, base, 0},      {"foo", -1, 0, nullptr, 0},
    };
    for (const MethodCase& c : cases) {
        int stale = 0;
        // The result starts out non-null, so a failed search must write null and not just leave
        // the variable alone.
        ScriptingMethod* method = ToHandle<ScriptingMethod>(&stale);
        ScriptingFindMethodWithOptions(&method, ClassOf(derived), c.name, c.argumentCount, c.options);
        const std::string label =
            std::string(c.name) + " " + std::to_string(c.argumentCount) + " " + std::to_string(c.options);
        if (c.declaringClass == nullptr) {
            EXPECT_EQ(method, nullptr) << label;
            continue;
        }
        ASSERT_NE(method, nullptr) << label;
        EXPECT_STREQ(ScriptingMethodGetName(method), c.name) << label;
        EXPECT_EQ(ScriptingMethodGetClass(method), ClassOf(c.declaringClass)) << label;
        EXPECT_EQ(ScriptingMethodGetParamCount(method), c.paramCount) << label;
    }
    // The form without options searches the base classes as well.
    ScriptingMethod* method = nullptr;
    ScriptingFindMethod(&method, ClassOf(derived), "Foo", 0);
    EXPECT_EQ(ScriptingMethodGetClass(method), ClassOf(base));
}

TEST(ScriptingMethodSearch, VirtualMethodResolvesToTheOverride) {
    ScriptingObject* object = ScriptingObjectNew(ClassOf(Classes().derived));
    ScriptingMethod* describe = nullptr;
    ScriptingFindMethod(&describe, ClassOf(Classes().base), "Describe", 0);
    ScriptingMethod* resolved = nullptr;
    // The method was looked up on Base, but the object is a Derived, so its override comes back.
    ScriptingObjectGetVirtualMethod(&resolved, object, describe);
    EXPECT_EQ(ScriptingMethodGetClass(resolved), ClassOf(Classes().derived));
    ScriptingMethod* foo = nullptr;
    ScriptingFindMethod(&foo, ClassOf(Classes().base), "Foo", 1);
    // Foo isn't virtual and has no slot to look in, so the method passed in is returned as it is.
    ScriptingObjectGetVirtualMethod(&resolved, object, foo);
    EXPECT_EQ(resolved, foo);
}

// A boxed value lies directly behind the 16-byte object header. The caller must know that the box
// holds an int32, as the type isn't checked.
int32_t UnboxInt32(ScriptingObject* boxed) {
    int32_t value = 0;
    std::memcpy(&value, reinterpret_cast<char*>(boxed) + 16, sizeof(value));
    return value;
}

TEST(ScriptingInvocation, PassesArgumentPointersOrConvertsManagedObjects) {
    ScriptingObject* object = ScriptingObjectNew(ClassOf(Classes().derived));
    ScriptingMethod* sum = nullptr;
    ScriptingFindMethod(&sum, ClassOf(Classes().derived), "Foo", 2);
    int32_t first = 30;
    int32_t second = 12;
    void* pointers[] = {&first, &second};
    ScriptingObject* exception = nullptr;
    // With the last flag false, the entries point at raw values: 30 + 12 gives 42.
    EXPECT_EQ(UnboxInt32(ScriptingInvokeMethodWithArgs(sum, object, pointers, 2, &exception, false)), 42);
    ScriptingClass* int32Class = CoreClass("System", "Int32");
    // Both boxes hold the first value, so the expected sum is 30 + 30 = 60. A result of 42 would
    // mean that the earlier arguments had been used.
    void* boxes[] = {ManagedHeap::Box(reinterpret_cast<ManagedClass*>(int32Class), &first),
                     ManagedHeap::Box(reinterpret_cast<ManagedClass*>(int32Class), &first)};
    // With the flag true, the entries are managed objects, and the call has to unbox them before
    // passing them on. Handing over the boxes as they are would make the method read object
    // headers as integers.
    EXPECT_EQ(UnboxInt32(ScriptingInvokeMethodWithArgs(sum, object, boxes, 2, &exception, true)), 60);
    EXPECT_EQ(exception, nullptr);
}

TEST(ScriptingExceptions, RaisesLandInTheInvocationSlot) {
    struct Case {
        int32_t which;
        const char* className;
        const char* message;
    };
    // No manager hooks are set here. The unknown tag of raise 3 therefore ends as a null reference
    // exception with an empty message, where the fixture above gets an OrvexException with the
    // tag's name.
    const Case cases[] = {
        {0, "System.ArgumentException", "Invalid path"},
        {2, "System.NullReferenceException", "(null)"},
        {3, "System.NullReferenceException", ""},
    };
    for (const Case& c : cases) {
        ScriptingObject* exception = InvokeRaise(c.which);
        ASSERT_NE(exception, nullptr) << c.which;
        EXPECT_EQ(FullClassName(ScriptingObjectGetClass(exception)), c.className) << c.which;
        EXPECT_EQ(ExceptionMessage(exception), c.message) << c.which;
    }
}

// A value that isn't null comes back unchanged, so the check can be written around an argument
// inside an expression.
TEST(ScriptingExceptions, RequireNonNullPassesValuesThrough) {
    int value = 0;
    EXPECT_EQ(RequireNonNullArgument(&value), &value);
    EXPECT_EQ(RequireNonNullHandle(7u), 7u);
}

// Each entry is the message and the mode joined by "|", so one comparison covers both.
std::vector<std::string> g_Logged;

void RecordLog(const char* message, std::string&, std::string&, int32_t, std::string&, int32_t&,
               uint32_t mode, int32_t) {
    g_Logged.push_back(std::string(message) + "|" + std::to_string(mode));
}

ScriptingObject* g_HookedException = nullptr;

// The expectations run inside the hook, at the moment of the call: an exception from a constructor
// has no context object and no prefix.
void RecordException(ScriptingObject* exception, int32_t contextInstanceID, const char* prefix) {
    EXPECT_EQ(contextInstanceID, 0);
    EXPECT_STREQ(prefix, "");
    g_HookedException = exception;
}

// The same failing constructor is run three times on one object. The exception goes to the
// caller's slot when there is one, to the log when there is neither slot nor exception hook, and
// to the exception hook once that is set.
TEST(ScriptingConstructors, ExceptionGoesToTheSlotOrTheLog) {
    ScriptingObject* object = ScriptingObjectNew(ClassOf(Classes().thrower));
    ScriptingObject* exception = nullptr;
    ScriptingObjectInvokeConstructor(object, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(FullClassName(ScriptingObjectGetClass(exception)), "System.ArgumentException");

    g_Logged.clear();
    SetLogPreprocessHook(RecordLog);
    ScriptingObjectInvokeConstructorLogged(object);
    SetLogPreprocessHook(nullptr);
    // The log gets the exception's short class name as its message, and 0x20104 is 131332 in
    // decimal, so the entry reads "ArgumentException|131332".
    EXPECT_EQ(g_Logged, std::vector<std::string>{"ArgumentException|" + std::to_string(0x20104)});

    ScriptingManagerHooks hooks;
    hooks.logException = RecordException;
    SetScriptingManagerHooks(hooks);
    g_HookedException = nullptr;
    ScriptingObjectInvokeConstructorLogged(object);
    // The hooks are reset before the checks, so that a failed assertion can't leave them in place
    // for later tests.
    SetScriptingManagerHooks(ScriptingManagerHooks());
    ASSERT_NE(g_HookedException, nullptr);
    EXPECT_EQ(FullClassName(ScriptingObjectGetClass(g_HookedException)), "System.ArgumentException");
}

TEST(ScriptingClasses, NamesImagesAndKinds) {
    ScriptingClass* derived = ClassOf(Classes().derived);
    EXPECT_STREQ(ScriptingClassGetName(derived), "Derived");
    EXPECT_STREQ(ScriptingClassGetNamespace(derived), "Game");
    // The assembly name is the file name given at registration, with its extension, and not the
    // bare name "ScriptTest".
    EXPECT_STREQ(ScriptingClassGetAssemblyName(derived), "ScriptTest.dll");
    EXPECT_EQ(ScriptingClassGetParent(derived), ClassOf(Classes().base));
    EXPECT_EQ(ScriptingClassFromName(ScriptingClassGetImage(derived), "Game", "Derived"), derived);
    // A lookup by name stays within the image it is given, so the core library doesn't find a
    // class of the script image.
    EXPECT_EQ(ScriptingClassFromName(ScriptingGetCorlib(), "Game", "Derived"), nullptr);
    EXPECT_TRUE(ScriptingClassIsSubclassOf(derived, ClassOf(Classes().engineObject)));
    EXPECT_FALSE(ScriptingClassIsSubclassOf(ClassOf(Classes().engineObject), derived));
    // Going from the class to its System.Type object and back has to end at the same class.
    EXPECT_EQ(ScriptingClassFromSystemType(ScriptingClassGetSystemType(derived)), derived);
    EXPECT_TRUE(ScriptingClassIsEnum(ClassOf(Classes().mode)));
    EXPECT_TRUE(ScriptingClassIsValueType(ClassOf(Classes().mode)));
    EXPECT_FALSE(ScriptingClassIsValueType(derived));
    // The enum was defined over byte, and the type code is that of its underlying type, not of the
    // enum.
    EXPECT_EQ(ScriptingTypeGetTypeCode(ScriptingClassGetEnumBaseType(ClassOf(Classes().mode))), 0x05);

    // The number after the backtick is the count of type parameters and belongs to the metadata
    // name; without it the lookup would fail.
    ScriptingClass* list = CoreClass("System.Collections.Generic", "List`1");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(ScriptingClassIsGenericList(list));
    EXPECT_FALSE(ScriptingClassIsGenericList(derived));
    EXPECT_STREQ(ScriptingFieldGetName(ScriptingListGetItemsField(list)), "_items");
    // A class that is no list gives null for the items field, so a caller can test the result
    // instead of checking the class first.
    EXPECT_EQ(ScriptingListGetItemsField(derived), nullptr);

    ScriptingClass* intArray = ScriptingArrayClassGet(CoreClass("System", "Int32"), 1);
    ScriptingType* arrayType = ScriptingClassGetType(intArray);
    // For an array type, the class lookup has two answers: one function gives the element class,
    // Int32, and the other the array class itself.
    EXPECT_EQ(ScriptingTypeGetTypeCode(arrayType), 0x1d);
    EXPECT_EQ(ScriptingTypeGetClassOrElementClass(arrayType), CoreClass("System", "Int32"));
    EXPECT_EQ(ScriptingClassFromType(arrayType), intArray);
    char* name = ScriptingTypeGetName(ScriptingClassGetType(derived));
    EXPECT_STREQ(name, "Game.Derived");
    // The name is allocated for the caller, who has to release it with free.
    std::free(name);
}

TEST(ScriptingFields, DeclarationOrderOffsetsAndMessages) {
    std::vector<ScriptingField*> fields;
    ScriptingClassGetFields(ClassOf(Classes().engineObject), fields);
    // Fields are appended to the vector, and a class lists just those it declares itself. Two from
    // the engine object and one from Base make three, in order of declaration.
    ScriptingClassGetFields(ClassOf(Classes().base), fields);
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_STREQ(ScriptingFieldGetName(fields[0]), "m_InstanceID");
    EXPECT_EQ(ScriptingFieldGetOffset(fields[0]), 16u);
    EXPECT_EQ(ScriptingFieldGetOffset(fields[1]), 24u);
    EXPECT_EQ(ScriptingFieldGetParent(fields[2]), ClassOf(Classes().base));
    // A lookup by name does go up the base classes: it is asked of Derived and finds Base's field.
    ScriptingField* mode = ScriptingClassGetField(ClassOf(Classes().derived), "m_Mode");
    EXPECT_EQ(mode, fields[2]);
    EXPECT_EQ(ScriptingClassFromType(ScriptingFieldGetType(mode)), ClassOf(Classes().mode));
    EXPECT_TRUE(ScriptingFieldIsPublic(ScriptingFieldGetAttributes(mode)));
    EXPECT_FALSE(ScriptingFieldIsPublic(ScriptingFieldGetAttributes(fields[0])));
    // Access is a value in the low three bits, not a single flag, and 6 stands for public. 0x7 is
    // therefore not public, while 0x16 & 0x7 is 6 and is, whatever the higher bits say.
    EXPECT_FALSE(ScriptingFieldIsPublic(0x7));
    EXPECT_TRUE(ScriptingFieldIsPublic(0x16));
    std::string text;
    FormatUnsupportedEnumTypeMessage(text, mode);
    // The enum is named with its namespace, but the class that declares the field without one.
    EXPECT_EQ(text, "Unsupported enum type 'Game.Mode' used for field 'm_Mode' in class 'Base'");
}

TEST(ScriptingHandles, StrongHandlesKeepTheirTargetUntilFreed) {
    ScriptingObject* object = ScriptingObjectNew(ClassOf(Classes().engineObject));
    const uint32_t handle = ScriptingGCHandleNew(object, kScriptingGCHandleStrong);
    ASSERT_NE(handle, 0u);
    EXPECT_EQ(ScriptingGCHandleGetTarget(handle), object);
    ScriptingGCHandleFree(handle);
    // A freed handle answers null, so a caller holding on to the number gets no object from it.
    EXPECT_EQ(ScriptingGCHandleGetTarget(handle), nullptr);
}

TEST(ScriptingThreads, RegistryAttachesOtherThreadsAndLeavesTheMainThreadAttached) {
    EXPECT_NE(ScriptingGetDomain(), nullptr);
    ScriptingThread* mainThread = ScriptingThreadAttach();
    ASSERT_NE(mainThread, nullptr);
    // Attaching a thread that is already attached gives back the same thread object.
    EXPECT_EQ(ScriptingThreadAttach(), mainThread);
    EXPECT_NE(AttachCurrentThreadToScripting(), ThreadID{});
    // Detaching reports success on the main thread too, yet the next line finds the thread still
    // attached.
    EXPECT_TRUE(DetachCurrentThreadFromScripting());
    EXPECT_EQ(ManagedThread::GetCurrent(), reinterpret_cast<ManagedThread*>(mainThread));

    // Both flags start with the opposite of what is expected, so the test fails if the worker
    // never gets to set them.
    bool attachedInside = false;
    bool attachedAfter = true;
    std::string converted;
    std::thread worker([&] {
        // The worker has to be attached before it creates a managed string and stays attached
        // until the conversion is done.
        AttachCurrentThreadToScripting();
        attachedInside = ManagedThread::GetCurrent() != nullptr;
        converted = ToUTF8(ScriptingStringNew("\xc3\xa9"));
        DetachCurrentThreadFromScripting();
        attachedAfter = ManagedThread::GetCurrent() != nullptr;
    });
    // Joining first makes it well defined to read what the worker wrote.
    worker.join();
    EXPECT_TRUE(attachedInside);
    EXPECT_FALSE(attachedAfter);
    EXPECT_EQ(converted, "\xc3\xa9");
}

struct Reported {
    std::vector<ScriptingObject*> objects;
};

// Appends rather than assigns, so the objects add up correctly if they are handed over in several
// batches.
void CollectReported(ScriptingObject** objects, int32_t count, void* userData) {
    auto* reported = static_cast<Reported*>(userData);
    reported->objects.insert(reported->objects.end(), objects, objects + count);
}

TEST(ScriptingLiveness, ReportsReachableObjectsOfTheFilterClass) {
    ScriptingArray* roots = ScriptingArrayNew(CoreClass("System", "Object"), 3);
    ScriptingObject* engineObject = ScriptingObjectNew(ClassOf(Classes().engineObject));
    ScriptingObject* derived = ScriptingObjectNew(ClassOf(Classes().derived));
    ScriptingArraySetObject(roots, 0, engineObject);
    // Reachable but not derived from the filter class, so it must be missing from the report, as
    // must the root array itself.
    ScriptingArraySetObject(roots, 1, ScriptingStringNew("not reported"));
    ScriptingArraySetObject(roots, 2, derived);
    Reported reported;
    ScriptingLiveness* state =
        ScriptingLivenessBegin(ClassOf(Classes().engineObject), 2, CollectReported, &reported);
    ScriptingLivenessFromRoot(roots, state);
    ScriptingLivenessEnd(state);
    // The order of the report isn't part of what is checked, so both lists are sorted by address
    // before they are compared.
    std::sort(reported.objects.begin(), reported.objects.end());
    std::vector<ScriptingObject*> expected = {engineObject, derived};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reported.objects, expected);
}

} // namespace
} // namespace Orvex
