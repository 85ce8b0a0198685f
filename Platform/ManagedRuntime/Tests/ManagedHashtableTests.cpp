// The core library's hash table as scripts use it: string keys match by text, setting a key again
// replaces its value in place, and entries enumerate in the order their keys came.
#include "Platform/ManagedRuntime/ManagedHashtable.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

// Drives the core hash table through its managed methods, looked up by name and invoked with an
// exception slot as a script call would be. Entries then reads the native storage by index and
// joins it as "key=value;" text, so one comparison checks contents, order and count together. It
// casts keys and values to strings, so it suits only tables filled with strings.
std::string Entries(const ManagedHashtable& table) {
    std::string text;
    for (int32_t i = 0; i < table.m_Count; ++i)
        text += ManagedStringToUTF8(static_cast<ManagedString*>(table.KeyAt(i))) + "=" +
                ManagedStringToUTF8(static_cast<ManagedString*>(table.ValueAt(i))) + ";";
    return text;
}

TEST(ManagedHashtable, KeysMatchByTextKeepTheirOrderAndGrowPastTheFirstCapacity) {
    ManagedClass* klass = GetCoreClass(kCoreHashtable);
    auto* table = static_cast<ManagedHashtable*>(ManagedHeap::NewObject(klass));
    ManagedObject* exception = nullptr;
    // NewObject hands out zeroed memory without running a constructor, so the table has to be
    // constructed before its first use.
    klass->FindMethod(".ctor", 0, 0)->Invoke(table, nullptr, &exception);
    const ManagedMethod* set = klass->FindMethod("set_Item", 2, 0);
    // Six sets but five distinct keys: the second "b" must neither add an entry nor move the first
    // one.
    for (const char* key : {"a", "b", "c", "d", "e", "b"}) {
        // Every pass creates new string objects, so the repeated "b" can match only by its text,
        // not by its address.
        void* arguments[] = {ManagedStringFromUTF8(key), ManagedStringFromUTF8((std::string(key) + "!").c_str())};
        set->Invoke(table, arguments, &exception);
    }
    ASSERT_EQ(exception, nullptr);
    EXPECT_EQ(Entries(*table), "a=a!;b=b!;c=c!;d=d!;e=e!;");
    void* key[] = {ManagedStringFromUTF8("c")};
    EXPECT_EQ(ManagedStringToUTF8(static_cast<ManagedString*>(
                  klass->FindMethod("get_Item", 1, 0)->Invoke(table, key, &exception))),
              "c!");
    // A null key is an error, not a lookup that finds nothing.
    void* missing[] = {nullptr};
    klass->FindMethod("get_Item", 1, 0)->Invoke(table, missing, &exception);
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(exception->m_Class, GetCoreClass(kCoreArgumentNullException));
}

} // namespace
} // namespace Orvex
