// Runtime/Managed/ScriptFieldTransfer.cpp
#include "Runtime/Managed/ScriptFieldTransfer.h"

#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Runtime/Managed/ScriptFieldCommandBuilder.h"
#include "Runtime/Managed/ScriptFieldPass.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/SerializationCommandCache.h"
#include "Runtime/Managed/SerializationCommandList.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <string>

namespace Orvex {
namespace {

ScriptingObject* NewObjectWithConstructor(ScriptingClass* klass) {
    ScriptingObject* object = ScriptingObjectNew(klass);
    ScriptingObjectInvokeConstructorLogged(object);
    return object;
}

} // namespace

template <class TransferFunction>
void TransferScriptFields(TransferFunction& transfer, ScriptingObject* instance, ScriptingClass* klass,
                          ScriptAssetCache* cache) {
    if (instance == nullptr || klass == nullptr)
        return;
    const ScriptFieldPass& pass = GetScriptFieldPass<TransferFunction>();
    uint8_t depthLimitReported = 0;
    const ScriptDataTarget target{1, instance, klass};
    if (const SerializationCommandList* list =
            GetSerializationCommands(cache, pass.key, depthLimitReported)) {
        RunSerializationCommands(*list, &transfer, target);
        return;
    }
    SerializationCommandList temporary;
    temporary.depthLimitReported = depthLimitReported;
    BuildClassCommands(MakeClassWalkContext(klass, pass), temporary, false);
    RunSerializationCommands(temporary, &transfer, target);
}

template void TransferScriptFields(BinaryTransferReader&, ScriptingObject*, ScriptingClass*,
                                   ScriptAssetCache*);
template void TransferScriptFields(BinaryTransferWriter&, ScriptingObject*, ScriptingClass*,
                                   ScriptAssetCache*);
template void TransferScriptFields(RemapPPtrTransfer&, ScriptingObject*, ScriptingClass*, ScriptAssetCache*);
template void TransferScriptFields(TypeTreeTransfer&, ScriptingObject*, ScriptingClass*, ScriptAssetCache*);

void RunSerializationCommands(const SerializationCommandList& list, void* transfer,
                              const ScriptDataTarget& target) {
    const SerializationCommand* first = list.commands.data();
    CommandRange range{first, first, first + list.size(), list.size()};
    RunCommandRange(range, transfer, target);
}

void RunCommandRange(CommandRange& range, void* transfer, const ScriptDataTarget& target) {
    while (range.current != range.end) {
        const SerializationCommand& command = *range.current++;
        range.remaining = static_cast<size_t>(range.end - range.current);
        CommandRunState state{target, &range, transfer, nullptr};
        command.callback(command.args, state);
    }
}

CommandRange TakeNestedCommands(const SerializationCommandArgs& args, CommandRange& outer) {
    const size_t count = args.commandCount > 0 ? static_cast<size_t>(args.commandCount) : 0;
    const SerializationCommand* first = outer.current;
    CommandRange nested{first, first, first + count, count};
    outer.current = nested.end;
    outer.remaining = static_cast<size_t>(outer.end - outer.current);
    return nested;
}

ScriptDataTarget NestedFieldTarget(const SerializationCommandArgs& args, const ScriptDataTarget& target) {
    const bool isValueType = args.typeCode == kManagedElementValueType;
    if (target.m_Data == nullptr)
        return {1, isValueType ? nullptr : ScriptingObjectNew(args.fieldClass), args.fieldClass};
    void* address = target.FieldAddress(static_cast<size_t>(args.offset));
    if (isValueType)
        return {0, address, args.fieldClass};
    ScriptingObject** slot = static_cast<ScriptingObject**>(address);
    if (*slot == nullptr)
        ScriptingObjectStore(slot, NewObjectWithConstructor(args.fieldClass));
    return {1, *slot, ScriptingObjectGetClass(*slot)};
}

ArrayElementTarget::ArrayElementTarget(ScriptingArray* array, ScriptingClass* elementClass,
                                       CommandRange& elementCommands)
    : m_Array(array), m_ElementClass(elementClass), m_ElementCommands(elementCommands),
      m_IsValueType(ScriptingClassIsValueType(elementClass) ? 1 : 0),
      m_ElementSize(ScriptingClassGetElementSize(elementClass)) {}

ScriptDataTarget ArrayElementTarget::operator()(int32_t index) {
    m_ElementCommands.current = m_ElementCommands.first;
    m_ElementCommands.remaining = static_cast<size_t>(m_ElementCommands.end - m_ElementCommands.first);
    const size_t position = static_cast<size_t>(index);
    if (m_IsValueType != 0)
        return {0, ScriptingArrayElementAddress(m_Array, position, static_cast<size_t>(m_ElementSize)),
                m_ElementClass};
    ScriptingObject* element = *static_cast<ScriptingObject**>(ScriptingArrayWordAddress(m_Array, position));
    if (element == nullptr) {
        element = NewObjectWithConstructor(m_ElementClass);
        ScriptingArraySetObject(m_Array, position, element);
    }
    return {1, element, m_ElementClass};
}

void ScriptStringToTempString(ScriptingString* string, TempString& text) {
    if (string == nullptr) {
        text.clear();
        return;
    }
    std::string utf8;
    ScriptingStringToUTF8(utf8, string);
    text.assign(utf8.c_str());
}

} // namespace Orvex
