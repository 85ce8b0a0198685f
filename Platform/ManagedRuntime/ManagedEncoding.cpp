// Platform/ManagedRuntime/ManagedEncoding.cpp
#include "Platform/ManagedRuntime/ManagedEncoding.h"

#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedGCHandleTable.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Core/Threads/Mutex.h"

#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// Handles keep the two instances alive: native statics are not scanned by the collector.
ManagedEncoding* SharedEncoding(int32_t codePage) {
    static Mutex mutex;
    static uint32_t handles[2] = {};
    // The lock covers both the test and the creation, so two threads asking at once cannot make
    // two instances for one code page.
    MutexLock lock(mutex);
    // A reference, so that the assignment below stores the new handle in the static array.
    uint32_t& handle = handles[codePage == ManagedEncoding::kUTF8CodePage ? 1 : 0];
    if (handle == 0) {
        auto* encoding = static_cast<ManagedEncoding*>(ManagedHeap::NewObject(GetCoreClass(kCoreEncoding)));
        // The handle is still zero here, so the next call tries the allocation again.
        if (encoding == nullptr)
            return nullptr;
        encoding->m_CodePage = codePage;
        handle = GetManagedGCHandleTable().New(encoding);
    }
    return static_cast<ManagedEncoding*>(GetManagedGCHandleTable().GetTarget(handle));
}

// Never returns, so callers may use the argument right after their null check.
[[noreturn]] void RaiseNullArgument() {
    RaiseManagedException(ManagedException::NewCore(kCoreArgumentNullException, "Value cannot be null."));
}

} // namespace

ManagedEncoding* ManagedEncoding::GetASCII() {
    return SharedEncoding(kASCIICodePage);
}

ManagedEncoding* ManagedEncoding::GetUTF8() {
    return SharedEncoding(kUTF8CodePage);
}

std::string ManagedEncoding::Encode(ManagedString* text) const {
    if (m_CodePage == kUTF8CodePage)
        return ManagedStringToUTF8(text);
    std::string bytes;
    // Null text gives no bytes here; GetBytes raises for null before it calls this.
    if (text == nullptr)
        return bytes;
    const uint16_t* units = ManagedStringGetChars(text);
    // Each unit yields at most one byte, so this reservation is enough.
    bytes.reserve(size_t(text->m_Length));
    for (int32_t i = 0; i < text->m_Length; ++i) {
        // A surrogate pair is one character, so one '?'.
        if (units[i] >= 0xD800 && units[i] < 0xDC00 && i + 1 < text->m_Length && units[i + 1] >= 0xDC00 &&
            units[i + 1] < 0xE000)
            ++i;
        // After a pair, the index stands on its second half, which is above 0x7F and gives the
        // single '?'. The units 0x41, 0xD83D, 0xDE00, 0x42 thus become "A?B". An unpaired
        // surrogate also gives one '?'.
        bytes.push_back(units[i] < 0x80 ? char(units[i]) : '?');
    }
    return bytes;
}

ManagedString* ManagedEncoding::Decode(std::string_view bytes) const {
    if (m_CodePage == kUTF8CodePage)
        return ManagedStringFromUTF8(bytes.data(), bytes.size());
    // Each byte becomes exactly one unit, so the sizes match.
    std::vector<uint16_t> units(bytes.size());
    // The cast to unsigned matters where char is signed: the byte 0xE9 would be negative there,
    // pass the test and be kept instead of becoming '?'.
    for (size_t i = 0; i < bytes.size(); ++i)
        units[i] = static_cast<unsigned char>(bytes[i]) < 0x80 ? uint16_t(bytes[i]) : uint16_t('?');
    return ManagedHeap::NewString(units.data(), int32_t(units.size()));
}

ManagedArray* ManagedEncoding::GetBytes(ManagedString* text) {
    if (text == nullptr)
        RaiseNullArgument();
    return NewManagedByteArray(Encode(text));
}

ManagedString* ManagedEncoding::GetString(ManagedArray* bytes) {
    // The null test has to be here, because ManagedByteArrayView turns null into an empty view and
    // the call would then decode an empty text.
    if (bytes == nullptr)
        RaiseNullArgument();
    return Decode(ManagedByteArrayView(bytes));
}

ManagedString* ManagedEncoding::GetWebName() {
    return ManagedStringFromUTF8(m_CodePage == kUTF8CodePage ? "utf-8" : "us-ascii");
}

ManagedArray* NewManagedByteArray(std::string_view bytes) {
    ManagedArray* array = ManagedHeap::NewArray(GetCoreClass(kCoreByte), int32_t(bytes.size()));
    // A failed allocation is passed on as null, and an empty array has no first element to copy
    // to.
    if (array != nullptr && !bytes.empty())
        std::memcpy(ManagedArrayElementAddress(array, 0, 1), bytes.data(), bytes.size());
    return array;
}

// The view points into the array's own storage and copies nothing, so it must not be used after
// the array is gone.
std::string_view ManagedByteArrayView(ManagedArray* bytes) {
    if (bytes == nullptr || ManagedArrayGetLength(bytes) == 0)
        return {};
    return {static_cast<const char*>(ManagedArrayElementAddress(bytes, 0, 1)), size_t(ManagedArrayGetLength(bytes))};
}

// Describes the native struct to the runtime: each entry ties a managed name and signature to a
// member above. The types given here must agree with the C++ signatures, so a change to one needs
// the same change in the other.
ManagedClass* DefineEncodingClass(ManagedImage& coreImage) {
    using E = ManagedEncoding;
    constexpr uint32_t method = kManagedMethodPublic | kManagedMethodHideBySignature;
    constexpr uint32_t getter = method | kManagedMethodSpecialName;
    ManagedClass* encoding = coreImage.DefineClass<ManagedEncoding>(
        "System.Text", "Encoding", GetCoreClass(kCoreObject), kManagedTypePublic | kManagedTypeSerializable);
    encoding->AddField("codePage", &ManagedEncoding::m_CodePage, GetCoreType(kCoreInt32), kManagedFieldPrivate);
    // One array type serves as both the result of GetBytes and the parameter of GetString.
    const ManagedType* bytes = GetCoreClass(kCoreByte)->GetArrayClass(1)->GetType();
    const ManagedType* string = GetCoreType(kCoreString);
    DefineManagedMethod<&E::GetASCII>(*encoding, "get_ASCII", getter, encoding->GetType(), {});
    DefineManagedMethod<&E::GetUTF8>(*encoding, "get_UTF8", getter, encoding->GetType(), {});
    // The instance methods are marked virtual, unlike the two static getters above.
    DefineManagedMethod<&E::GetBytes>(*encoding, "GetBytes", method | kManagedMethodVirtual, bytes, {string});
    DefineManagedMethod<&E::GetString>(*encoding, "GetString", method | kManagedMethodVirtual, string, {bytes});
    DefineManagedMethod<&E::GetWebName>(*encoding, "get_WebName", getter | kManagedMethodVirtual, string, {});
    return encoding;
}

} // namespace Orvex
