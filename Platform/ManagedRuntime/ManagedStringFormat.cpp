// Platform/ManagedRuntime/ManagedStringFormat.cpp
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedDecimal.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedNumberFormat.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace Orvex {
namespace {

// An alignment wider than this is refused rather than allocated.
constexpr int kMaximumAlignment = 1000000;

// Raises the managed FormatException and does not return, so callers may use the checked value
// right after it.
[[noreturn]] void RaiseFormatError(const char* message) {
    RaiseManagedException(ManagedException::NewCore(kCoreFormatException, message));
}

// An empty result from a number formatter means it refused the specifier. That becomes an
// exception here, so it can't be mistaken for FormatPrimitive's own empty result, which means the
// value is of another kind.
std::string RequireFormatted(const std::optional<std::string>& text) {
    if (!text)
        RaiseFormatError("Format specifier was invalid.");
    return *text;
}

// Copies the boxed value out by bytes, so T must have the size and layout of what the box holds;
// nothing checks this.
template <typename T>
T ValueOf(ManagedObject* box) {
    T value;
    std::memcpy(&value, ManagedObjectGetData(box), sizeof(T));
    return value;
}

// Formats the kinds handled natively and returns nothing for others, which sends the caller on to
// ToString(). Booleans and strings ignore the format.
std::optional<std::string> FormatPrimitive(ManagedObject* value, std::string_view format) {
    // Decimal is recognised by its class because the switch on element codes has no case for it.
    if (value->m_Class == GetCoreClass(kCoreDecimal))
        return RequireFormatted(FormatDecimalInvariant(ValueOf<ManagedDecimal>(value), format));
    switch (value->m_Class->GetType()->m_Code) {
    case kManagedElementR4:
        return RequireFormatted(FormatSingleInvariant(ValueOf<float>(value), format));
    case kManagedElementR8:
        return RequireFormatted(FormatDoubleInvariant(ValueOf<double>(value), format));
    case kManagedElementI1:
        return RequireFormatted(FormatIntegerInvariant(ValueOf<int8_t>(value), format));
    case kManagedElementI2:
        return RequireFormatted(FormatIntegerInvariant(ValueOf<int16_t>(value), format));
    case kManagedElementI4:
        return RequireFormatted(FormatIntegerInvariant(ValueOf<int32_t>(value), format));
    case kManagedElementI8:
        return RequireFormatted(FormatIntegerInvariant(ValueOf<int64_t>(value), format));
    case kManagedElementU1:
        return RequireFormatted(FormatUnsignedInvariant(ValueOf<uint8_t>(value), format));
    case kManagedElementU2:
        return RequireFormatted(FormatUnsignedInvariant(ValueOf<uint16_t>(value), format));
    case kManagedElementU4:
        return RequireFormatted(FormatUnsignedInvariant(ValueOf<uint32_t>(value), format));
    case kManagedElementU8:
        return RequireFormatted(FormatUnsignedInvariant(ValueOf<uint64_t>(value), format));
    case kManagedElementBoolean:
        return std::string(ValueOf<bool>(value) ? "True" : "False");
    case kManagedElementString:
        return ManagedStringToUTF8(static_cast<ManagedString*>(value));
    default:
        return std::nullopt;
    }
}

// The object's own ToString(); a class without one shows its full name.
std::string CallToString(ManagedObject* value) {
    ManagedClass* klass = value->m_Class;
    const ManagedMethod* method = klass->FindMethod("ToString", 0, 0);
    if (method == nullptr) {
        // The name is a malloc'd buffer owned by this function, so it is copied before being
        // freed.
        char* name = klass->NewFullName();
        std::string text(name);
        std::free(name);
        return text;
    }
    // A value type's method runs on the value's address inside the box, a reference type's on the
    // object itself.
    void* target = klass->IsValueType() ? ManagedObjectGetData(value) : static_cast<void*>(value);
    ManagedObject* exception = nullptr;
    // Invoke hands back a managed exception instead of throwing it; it is raised again here so
    // that it reaches whoever asked for the formatting. A null result converts to empty text.
    ManagedObject* text = method->Invoke(target, nullptr, &exception);
    if (exception != nullptr)
        RaiseManagedException(static_cast<ManagedException*>(exception));
    return ManagedStringToUTF8(static_cast<ManagedString*>(text));
}

// The whole text must be one decimal integer: from_chars skips no spaces and takes no plus sign,
// and stopping early counts as failure. "-8" gives -8, while "", " 1", "1x" and a value too large
// for int raise.
int ParseNumber(std::string_view text, const char* message) {
    int number = 0;
    const auto [last, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || last != text.data() + text.size())
        RaiseFormatError(message);
    return number;
}

// One item's text between its braces: "index[,alignment][:format]".
void AppendItem(std::string& out, std::string_view item, std::span<ManagedObject* const> arguments) {
    // The first colon ends the index and alignment; later colons and commas belong to the format.
    // For "1,-8:X2" the format is "X2", the head "1,-8", the alignment -8 and the index 1.
    const size_t colon = item.find(':');
    const std::string_view format =
        colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1);
    std::string_view head = item.substr(0, colon);
    int alignment = 0;
    if (const size_t comma = head.find(','); comma != std::string_view::npos) {
        alignment = ParseNumber(head.substr(comma + 1), "Input string was not in a correct format.");
        head = head.substr(0, comma);
    }
    const int index = ParseNumber(head, "Input string was not in a correct format.");
    if (index < 0 || static_cast<size_t>(index) >= arguments.size())
        RaiseFormatError("Index (zero based) must be greater than or equal to zero and less than the size "
                         "of the argument list.");
    // Checked before std::abs, which is undefined for the lowest int, and before any padding is
    // allocated.
    if (alignment > kMaximumAlignment || alignment < -kMaximumAlignment)
        RaiseFormatError("Input string was not in a correct format.");
    const std::string text = FormatManagedObject(arguments[static_cast<size_t>(index)], format);
    const size_t width = static_cast<size_t>(std::abs(alignment));
    // The comparison guards an unsigned subtraction that would wrap for a text longer than the
    // width; such a text is appended whole. Width 5 with "42" gives 3 spaces.
    const size_t padding = width > text.size() ? width - text.size() : 0;
    // A positive alignment pads on the left, a negative one on the right, and zero not at all.
    if (alignment > 0)
        out.append(padding, ' ');
    out += text;
    if (alignment < 0)
        out.append(padding, ' ');
}

// The fixed-count overloads gather their arguments in a local array, which has to last only for
// the call. Their parameters must match the managed signatures given in DefineFormattingMembers.
ManagedString* FormatOne(ManagedString* format, ManagedObject* argument) {
    ManagedObject* arguments[] = {argument};
    return ManagedStringFormat(format, arguments);
}
ManagedString* FormatTwo(ManagedString* format, ManagedObject* first, ManagedObject* second) {
    ManagedObject* arguments[] = {first, second};
    return ManagedStringFormat(format, arguments);
}
ManagedString* FormatThree(ManagedString* format, ManagedObject* first, ManagedObject* second,
                           ManagedObject* third) {
    ManagedObject* arguments[] = {first, second, third};
    return ManagedStringFormat(format, arguments);
}
ManagedString* FormatArray(ManagedString* format, ManagedArray* arguments) {
    // Distinct from an array holding nulls, whose elements format as empty text.
    if (arguments == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, "args"));
    auto* first =
        static_cast<ManagedObject**>(ManagedArrayElementAddress(arguments, 0, sizeof(ManagedObject*)));
    // The span views the managed array's elements in place. With an empty array, a format that has
    // any item raises the index error.
    return ManagedStringFormat(format, std::span<ManagedObject* const>(
                                           first, static_cast<size_t>(ManagedArrayGetLength(arguments))));
}

// The number's methods run on the value's address.
template <typename T, ManagedCoreClass Which>
struct NumberMembers {
    // Must stay the sole data, at offset 0, since `this` is the number's own address; another
    // field or a virtual method would break that.
    T m_value;
    // A null format converts to empty text, the same as an item without a colon.
    ManagedString* ToString() { return ToStringWithFormat(nullptr); }
    ManagedString* ToStringWithFormat(ManagedString* format) {
        // Boxing lets these methods share the path of composite formatting. FormatPrimitive must
        // handle the class: otherwise CallToString would find this same ToString and recurse
        // without end.
        ManagedObject* box = ManagedHeap::Box(GetCoreClass(Which), &m_value);
        const std::string text = FormatManagedObject(box, ManagedStringToUTF8(format));
        return ManagedStringFromUTF8(text.data(), text.size());
    }
};

// T must be the native form of the class named by Which, because the value is read as T and boxed
// as that class.
template <typename T, ManagedCoreClass Which>
void DefineNumberToString(ManagedClass& number) {
    using Members = NumberMembers<T, Which>;
    // Only the parameterless ToString is virtual, to take the place of the inherited one; the
    // overload with a format is an ordinary instance method.
    constexpr uint32_t kOverride =
        kManagedMethodPublic | kManagedMethodHideBySignature | kManagedMethodVirtual;
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&Members::ToString>(number, "ToString", kOverride, string, {});
    DefineManagedMethod<&Members::ToStringWithFormat>(
        number, "ToString", kManagedMethodPublic | kManagedMethodHideBySignature, string, {string});
}

} // namespace

// Null is settled first, as the next steps read the object's class. A value without a native
// format goes to its own ToString(), which does not receive the format.
std::string FormatManagedObject(ManagedObject* value, std::string_view format) {
    if (value == nullptr)
        return std::string();
    if (std::optional<std::string> text = FormatPrimitive(value, format))
        return *text;
    return CallToString(value);
}

// Scans once from left to right, copying literal text and replacing each item. Argument text goes
// straight to the output and is not scanned again, so braces in it are harmless to the parse.
std::string FormatComposite(std::string_view format, std::span<ManagedObject* const> arguments) {
    std::string out;
    out.reserve(format.size() + 8 * arguments.size());
    size_t position = 0;
    while (position < format.size()) {
        const char c = format[position];
        // Doubled braces are tested before items, so "{{0}}" comes out as "{0}" without touching
        // an argument. The length test keeps a brace at the very end from reading past the text.
        if ((c == '{' || c == '}') && position + 1 < format.size() && format[position + 1] == c) {
            out.push_back(c);
            position += 2;
        } else if (c == '{') {
            // The first closing brace ends the item, even inside its format. In "{0:X}}}" the item
            // is "0:X" and the remaining pair becomes one literal brace.
            const size_t close = format.find('}', position + 1);
            if (close == std::string_view::npos)
                RaiseFormatError("Input string was not in a correct format.");
            AppendItem(out, format.substr(position + 1, close - position - 1), arguments);
            position = close + 1;
        } else if (c == '}') {
            // A closing brace that is neither doubled nor the end of an item is an error.
            RaiseFormatError("Input string was not in a correct format.");
        } else {
            // Bytes of a multi-byte UTF-8 character are never equal to a brace, so copying byte by
            // byte keeps them whole.
            out.push_back(c);
            ++position;
        }
    }
    return out;
}

// Only a null format raises here; null arguments are allowed. The work is done in UTF-8 and the
// result becomes a new managed string.
ManagedString* ManagedStringFormat(ManagedString* format, std::span<ManagedObject* const> arguments) {
    if (format == nullptr)
        RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, "format"));
    const std::string text = FormatComposite(ManagedStringToUTF8(format), arguments);
    return ManagedStringFromUTF8(text.data(), text.size());
}

// Adds the Format overloads to the string class and ToString to four number classes. The core
// classes must already exist, since each is looked up and used at once.
void DefineFormattingMembers(ManagedImage&) {
    ManagedClass& string = *GetCoreClass(kCoreString);
    const ManagedType* text = string.GetType();
    const ManagedType* object = GetCoreType(kCoreObject);
    // The type of a one-dimensional object array, which the last Format overload takes.
    const ManagedType* objects = GetCoreClass(kCoreObject)->GetArrayClass(1)->GetType();
    constexpr uint32_t kStatic = kManagedMethodPublic | kManagedMethodHideBySignature | kManagedMethodStatic;
    DefineManagedMethod<&FormatOne>(string, "Format", kStatic, text, {text, object});
    DefineManagedMethod<&FormatTwo>(string, "Format", kStatic, text, {text, object, object});
    DefineManagedMethod<&FormatThree>(string, "Format", kStatic, text, {text, object, object, object});
    DefineManagedMethod<&FormatArray>(string, "Format", kStatic, text, {text, objects});
    // Each class listed here needs its case in FormatPrimitive.
    DefineNumberToString<float, kCoreSingle>(*GetCoreClass(kCoreSingle));
    DefineNumberToString<double, kCoreDouble>(*GetCoreClass(kCoreDouble));
    DefineNumberToString<int32_t, kCoreInt32>(*GetCoreClass(kCoreInt32));
    DefineNumberToString<uint8_t, kCoreByte>(*GetCoreClass(kCoreByte));
}

} // namespace Orvex
