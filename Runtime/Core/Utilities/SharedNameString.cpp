#include "Runtime/Core/Utilities/SharedNameString.h"

#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Utilities/InitCallbacks.h"

#include <atomic>
#include <cstring>

namespace Orvex {

namespace {

// The built-in texts that names share without an allocation: the empty name and the default
// name of the many text-mesh objects.
class ConstantNameTable {
public:
    ConstantNameTable() {
        Add("");
        Add("TextMesh");
    }
    ~ConstantNameTable() {
        for (char* text : m_Texts)
            ORVEX_FREE(kMemDynamicArray, text);
    }
    ConstantNameTable(const ConstantNameTable&) = delete;
    ConstantNameTable& operator=(const ConstantNameTable&) = delete;

    const char* Find(const char* text) const {
        for (const char* entry : m_Texts) {
            if (std::strcmp(entry, text) == 0)
                return entry;
        }
        return nullptr;
    }

    const char* GetEmptyText() const { return m_Texts.empty() ? nullptr : m_Texts[0]; }

private:
    // The copies are 16-byte aligned, so handles to them are even.
    void Add(const char* text) {
        const size_t bytes = std::strlen(text) + 1;
        char* copy = static_cast<char*>(ORVEX_MALLOC(kMemDynamicArray, bytes));
        if (copy == nullptr)
            return;
        std::memcpy(copy, text, bytes);
        if (!m_Texts.push_back(copy))
            ORVEX_FREE(kMemDynamicArray, copy);
    }

    DynamicArray<char*> m_Texts{kMemDynamicArray};
};

ConstantNameTable* g_ConstantNameTable = nullptr;

void CreateConstantNameTable() {
    g_ConstantNameTable = ORVEX_NEW(ConstantNameTable, kMemDynamicArray);
}

void DestroyConstantNameTable() {
    ORVEX_DELETE(g_ConstantNameTable, kMemDynamicArray);
    g_ConstantNameTable = nullptr;
}

RegisterRuntimeInitializeAndCleanup s_ConstantNameTableCallbacks(&CreateConstantNameTable,
                                                                 &DestroyConstantNameTable);

// An owned copy is one block: this header, then the text and its terminator. The count is the
// low half, the memory label the block was allocated under the high half.
using CopyHeader = std::atomic<uint32_t>;
static_assert(sizeof(CopyHeader) == 4 && CopyHeader::is_always_lock_free);

constexpr uintptr_t kOwnedBit = 1;
constexpr uint32_t kCountMask = 0xFFFF;
constexpr int kLabelShift = 16;

CopyHeader* HeaderOf(uintptr_t handle) {
    return reinterpret_cast<CopyHeader*>(reinterpret_cast<char*>(handle & ~kOwnedBit) - sizeof(CopyHeader));
}

uintptr_t MakeOwnedCopy(const char* text, MemLabelId label) {
    const size_t textBytes = std::strlen(text) + 1;
    void* block = ORVEX_MALLOC_ALIGNED(label, sizeof(CopyHeader) + textBytes, 16);
    if (block == nullptr)
        return 0;
    new (block) CopyHeader((static_cast<uint32_t>(label) << kLabelShift) | 1u);
    char* copy = static_cast<char*>(block) + sizeof(CopyHeader);
    std::memcpy(copy, text, textBytes);
    return reinterpret_cast<uintptr_t>(copy) | kOwnedBit;
}

// A count that reached the top of its 16 bits stays there, so it can never carry into the label;
// such a block is never freed, since its true number of handles is no longer known.
void AddReference(uintptr_t handle) {
    CopyHeader* header = HeaderOf(handle);
    uint32_t value = header->load();
    while ((value & kCountMask) != kCountMask && !header->compare_exchange_weak(value, value + 1)) {
    }
}

void DropReference(uintptr_t handle) {
    CopyHeader* header = HeaderOf(handle);
    uint32_t value = header->load();
    do {
        if ((value & kCountMask) == kCountMask)
            return;
    } while (!header->compare_exchange_weak(value, value - 1));
    if ((value & kCountMask) == 1)
        ORVEX_FREE(static_cast<MemLabelId>(value >> kLabelShift), header);
}

} // namespace

void SharedNameString::Assign(const char* text, MemLabelId label) {
    // The new value is made before the old one is released: the text may be this handle's own.
    const char* shared = g_ConstantNameTable ? g_ConstantNameTable->Find(text) : nullptr;
    const uintptr_t handle = shared ? reinterpret_cast<uintptr_t>(shared) : MakeOwnedCopy(text, label);
    Release();
    m_Handle = handle;
}

void SharedNameString::Copy(const SharedNameString& source) {
    // Counted before the release, so copying a handle onto itself keeps its text.
    const uintptr_t handle = source.m_Handle;
    if (handle & kOwnedBit)
        AddReference(handle);
    Release();
    m_Handle = handle;
}

void SharedNameString::Release() {
    if (m_Handle & kOwnedBit)
        DropReference(m_Handle);
    m_Handle = 0;
}

void SharedNameString::SetEmpty() {
    Release();
    if (g_ConstantNameTable)
        m_Handle = reinterpret_cast<uintptr_t>(g_ConstantNameTable->GetEmptyText());
}

const char* SharedNameString::c_str() const {
    const char* text = reinterpret_cast<const char*>(m_Handle & ~kOwnedBit);
    return text ? text : "";
}

} // namespace Orvex
