// Runtime/Managed/ScriptFieldCommandBuilder.cpp
#include "Runtime/Managed/ScriptFieldCommandBuilder.h"

#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Managed/ArrayFieldAccessor.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"
#include "Runtime/Managed/ScriptAsset.h"
#include "Runtime/Managed/ScriptFieldKind.h"
#include "Runtime/Managed/ScriptFieldPass.h"
#include "Runtime/Managed/ScriptingInvocation.h"
#include "Runtime/Managed/ScriptingManager.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/Managed/SerializationCommandList.h"

#include <cstring>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Turns a script class into the flat command list of one pass. BuildClassCommands walks the
// fields, ShouldTransferField filters them, and EmitFieldCommands finds a converter or hands over
// to the array and nested-class emitters, which call BuildClassCommands again one level deeper.
// Nested commands are built in a list of their own and then copied behind a header command that
// holds their count. The context carries the pass, the common classes and the depth through the
// recursion, while the list carries the flag that keeps the depth error from repeating.
constexpr int32_t kDepthLimitLine = 67;
// Nesting at which class-typed fields and arrays are no longer followed.
constexpr int32_t kSerializationDepthLimit = 8;
constexpr int32_t kSelectedFieldMetaFlags = 0x800;
// Static, read-only, not serialized.
constexpr uint32_t kNeverSerializedAttributes = 0xB0;
// Char, 16-bit, unsigned 16-bit, unsigned 32-bit, 64-bit and unsigned 64-bit, by type code bit.
constexpr uint32_t kUnsupportedTypeCodeMask = 0xEC8;
constexpr uint32_t kSerializableTypeAttribute = 0x2000;

// The range test keeps the shift within the mask's 32 bits. Code 7 shifts 0xEC8 down to 0x1D,
// whose low bit is set, so it is unsupported; code 8 gives 0xE, whose low bit is clear, so it
// passes.
bool IsUnsupportedTypeCode(int32_t typeCode) {
    return typeCode >= 0 && typeCode < 30 && ((kUnsupportedTypeCodeMask >> typeCode) & 1) != 0;
}

int32_t ClassTypeCode(ScriptingClass* klass) {
    return klass != nullptr ? ScriptingTypeGetTypeCode(ScriptingClassGetType(klass)) : 0;
}

bool DerivesFrom(ScriptingClass* klass, ScriptingClass* base) {
    return klass != nullptr && base != nullptr && ScriptingClassIsSubclassOf(klass, base);
}

// Names the class whose field was refused, which may lie several levels below the class the build
// started from. The context stays 0 off the main thread or when no script asset matches that
// class.
void ReportDepthLimit(ScriptingClass* walkedClass) {
    const char* nameSpace = ScriptingClassGetNamespace(walkedClass);
    const char* name = ScriptingClassGetName(walkedClass);
    const std::string where = nameSpace[0] != '\0' ? Format("%s::%s", nameSpace, name) : std::string(name);
    const std::string message = Format("Serialization depth limit exceeded at '%s'. There may be an object "
                                       "composition cycle in one or more of your serialized classes.",
                                       where.c_str());
    // The script set belongs to the main thread.
    int32_t context = 0;
    ScriptingManager* manager = Thread::IsMainThread() ? GetScriptingManagerPtr() : nullptr;
    if (manager != nullptr) {
        if (ScriptAsset* script = FindScriptByClass(manager->GetScripts(), walkedClass))
            context = script->GetInstanceID();
    }
    ReportError(kDepthLimitLine, message.c_str(), context);
}

// Leaves metaFlags at 0; ShouldTransferField sets them, so it has to run before MakeFieldArgs
// copies them into a command.
ScriptFieldInfo MakeFieldInfo(const ClassWalkContext& context, ScriptingField* field) {
    ScriptFieldInfo info;
    info.field = field;
    info.type = ScriptingFieldGetType(field);
    info.klass = ScriptingClassFromType(info.type);
    info.typeCode = ScriptingTypeGetTypeCode(info.type);
    info.attributes = ScriptingFieldGetAttributes(field);
    info.name = ScriptingFieldGetName(field);
    info.passKey = context.pass->key;
    info.depth = context.depth;
    return info;
}

SerializationCommandArgs MakeFieldArgs(const ScriptFieldInfo& info) {
    SerializationCommandArgs args;
    args.field = info.field;
    args.fieldName = info.name;
    args.typeName = info.klass != nullptr ? ScriptingClassGetName(info.klass) : "";
    args.fieldClass = info.klass;
    args.typeCode = info.typeCode;
    args.offset = static_cast<int32_t>(ScriptingFieldGetOffset(info.field));
    args.metaFlags = info.metaFlags;
    return args;
}

// Only the class and depth change; the pass and the common classes stay those of the whole build.
ClassWalkContext NestedContext(const ClassWalkContext& context, ScriptingClass* klass, int32_t depth) {
    ClassWalkContext nested = context;
    nested.klass = klass;
    nested.depth = depth;
    return nested;
}

// Appends the header command and copies of the nested list's commands.
void AppendWithNested(SerializationCommandList& list, SerializationCommandCallback callback,
                      SerializationCommandArgs& args, const SerializationCommandList& nested) {
    // The nested list is already flat, so the count covers every level below the header. A class
    // with two plain fields and an inner class of three plain fields gives the inner header 3 and
    // the outer header 2 + 1 + 3 = 6. If the header is not appended, the nested commands are left
    // out too, since nothing would say where they belong.
    args.commandCount = static_cast<int32_t>(nested.size());
    if (list.Append({callback, args}))
        list.AppendCopies(nested.commands.data(), nested.size());
}

// Tested on parents only, so the class a walk starts from is never stopped here. The null test
// ends a chain that meets none of the named bases.
bool IsWalkStop(ScriptingClass* klass, const ScriptingCommonClasses& common) {
    return klass == nullptr || klass == common.scriptBehaviour || klass == common.scriptableObject ||
           klass == common.systemObject;
}

} // namespace

// The context keeps pointers, not copies: the pass must outlive it, and the fallback set is static
// for the same reason.
ClassWalkContext MakeClassWalkContext(ScriptingClass* klass, const ScriptFieldPass& pass) {
    static const ScriptingCommonClasses kNone{};
    const ScriptingManager* manager = GetScriptingManagerPtr();
    ClassWalkContext context;
    context.klass = klass;
    context.common = manager != nullptr ? &manager->GetCommonClasses() : &kNone;
    context.pass = &pass;
    return context;
}

bool IsArrayOrGenericList(ScriptingClass* klass) {
    if (klass == nullptr)
        return false;
    if (ClassTypeCode(klass) == kManagedElementSingleDimensionArray)
        return true;
    // The image is compared as well as the name, so a script's own generic class called List with
    // one type parameter does not count.
    return std::strcmp(ScriptingClassGetName(klass), "List`1") == 0 &&
           ScriptingClassGetImage(klass) == ScriptingGetCorlib();
}

// The core library is refused even though many of its types carry the serializable flag. Other
// images need an index in the script assembly manager, so without that manager no class qualifies.
bool IsSerializableClass(ScriptingClass* klass) {
    if (klass == nullptr || (ScriptingClassGetFlags(klass) & kSerializableTypeAttribute) == 0)
        return false;
    // Interface is also true for a generic parameter.
    if (ScriptingClassIsAbstract(klass) || ScriptingClassIsInterface(klass))
        return false;
    ScriptingImage* image = ScriptingClassGetImage(klass);
    if (image == ScriptingGetCorlib())
        return false;
    const ScriptAssemblyManager* manager = GetScriptAssemblyManager();
    return manager != nullptr && manager->GetAssemblyIndex(image) >= 0;
}

// The refusals come first, so neither public visibility nor an attribute can bring back a field
// they turn down.
bool ShouldTransferField(SerializationCommandList& list, ScriptingClass* walkedClass, int32_t depth,
                         ScriptFieldInfo& info, const ScriptingCommonClasses& common) {
    info.metaFlags = kSelectedFieldMetaFlags;
    if ((info.attributes & kNeverSerializedAttributes) != 0 || IsUnsupportedTypeCode(info.typeCode))
        return false;
    // An array is refused for its element type too, so a 64-bit integer array is dropped like a
    // single 64-bit integer. A List has another type code and goes on to the later tests.
    if (info.typeCode == kManagedElementSingleDimensionArray &&
        IsUnsupportedTypeCode(ClassTypeCode(ScriptingTypeGetClassOrElementClass(info.type))))
        return false;
    if (info.typeCode == kManagedElementClass) {
        if (DerivesFrom(info.klass, common.multicastDelegate))
            return false;
        // A class with a field of its own type, such as a list node with a next node, would nest
        // without end. Classes derived from common.object are exempt. Longer cycles, where A holds
        // B and B holds A, are left to the depth limit.
        if (info.klass == ScriptingFieldGetParent(info.field) && !DerivesFrom(info.klass, common.object))
            return false;
    }
    // A class field at depth 7 is still followed and its fields are walked at depth 8, where plain
    // values are kept but classes, arrays and Lists are refused. Value types need no limit,
    // because they can form a cycle only through one of those.
    if (depth >= kSerializationDepthLimit &&
        (info.typeCode == kManagedElementClass || IsArrayOrGenericList(info.klass))) {
        if (list.depthLimitReported == 0) {
            ReportDepthLimit(walkedClass);
            list.depthLimitReported = 1;
        }
        return false;
    }
    if (std::strchr(info.name, '.') != nullptr)
        return false;
    if (ScriptingFieldIsPublic(info.attributes))
        return true;
    // The class asked is the one being walked, so a base class's private fields depend on the
    // base's own attribute, not on that of the derived class.
    if (common.serializePrivateVariables != nullptr &&
        ScriptingClassHasAttribute(walkedClass, common.serializePrivateVariables))
        return true;
    return common.serializeField != nullptr &&
           ScriptingFieldHasAttribute(walkedClass, info.field, common.serializeField);
}

// For a class Derived with base Base the list reads: before-serialize callback, fields of Base,
// fields of Derived, after-deserialize callback. Base levels add no callbacks, so each appears at
// most once per chain.
void BuildClassCommands(const ClassWalkContext& context, SerializationCommandList& list, bool isBaseClass) {
    if (context.klass == nullptr)
        return;
    const ScriptingCommonClasses& common = *context.common;
    if (!isBaseClass)
        AddSerializationCallbackCommand(common.onBeforeSerialize, context.klass, common, *context.pass, list,
                                        0, 1);
    // Bases keep the same depth: inheritance is not nesting and uses up none of the limit.
    ScriptingClass* parent = ScriptingClassGetParent(context.klass);
    if (!IsWalkStop(parent, common))
        BuildClassCommands(NestedContext(context, parent, context.depth), list, true);
    std::vector<ScriptingField*> fields;
    ScriptingClassGetFields(context.klass, fields);
    for (ScriptingField* field : fields) {
        ScriptFieldInfo info = MakeFieldInfo(context, field);
        if (ShouldTransferField(list, context.klass, context.depth, info, common))
            EmitFieldCommands(context, info, list);
    }
    if (!isBaseClass)
        AddSerializationCallbackCommand(common.onAfterDeserialize, context.klass, common, *context.pass, list,
                                        1, 0);
}

// The forms are tried in order: array or List, then a converter for the kind, then a nested class.
// A field that fits none of them adds no command.
void EmitFieldCommands(const ClassWalkContext& context, const ScriptFieldInfo& info,
                       SerializationCommandList& list) {
    if (IsArrayOrGenericList(info.klass)) {
        EmitArrayFieldCommands(context, info, list);
        return;
    }
    SerializationCommandArgs args = MakeFieldArgs(info);
    bool holdsReferences = false;
    if (SerializationCommandCallback converter =
            FindKindConverter(*context.pass, args, *context.common, holdsReferences)) {
        // A references-only pass drops a converted field without references, and still returns so
        // that the field is not then tried as a nested class.
        if (info.passKey.referencesOnly == 0 || holdsReferences)
            list.Append({converter, args});
        return;
    }
    if (info.typeCode == kManagedElementValueType || info.typeCode == kManagedElementClass)
        EmitNestedClassCommands(context, info, args, list);
}

// Builds the nested class first, because its header needs the final command count.
void EmitNestedClassCommands(const ClassWalkContext& context, const ScriptFieldInfo& info,
                             SerializationCommandArgs& args, SerializationCommandList& list) {
    if (!IsSerializableClass(info.klass))
        return;
    SerializationCommandList nested;
    // Handing the flag in keeps a second nested field from logging the depth error again.
    nested.depthLimitReported = list.depthLimitReported;
    BuildClassCommands(NestedContext(context, info.klass, info.depth + 1), nested, false);
    // Merged whether or not the nested commands are kept, so the error is logged once per build.
    list.depthLimitReported |= nested.depthLimitReported;
    // Only a references-only pass drops an empty class; other passes keep a header with a count of
    // 0.
    if (info.passKey.referencesOnly != 0 && nested.empty())
        return;
    AppendWithNested(list, context.pass->nestedClass, args, nested);
}

void EmitArrayFieldCommands(const ClassWalkContext& context, const ScriptFieldInfo& info,
                            SerializationCommandList& list) {
    ScriptFieldInfo arrayInfo = info;
    // The elements' level is counted here, so EmitNestedClassArrayCommands passes this depth on
    // without adding to it.
    arrayInfo.depth = info.depth + 1;
    // The target has no data: only the element class is wanted, and it is found from the field.
    arrayInfo.elementClass =
        ArrayFieldAccessor(ScriptDataTarget{1, nullptr, nullptr}, info.field).GetElementClass();
    arrayInfo.elementTypeCode = ClassTypeCode(arrayInfo.elementClass);
    SerializationCommandArgs args = MakeFieldArgs(arrayInfo);
    args.elementClass = arrayInfo.elementClass;
    args.elementTypeCode = arrayInfo.elementTypeCode;
    bool holdsReferences = false;
    if (SerializationCommandCallback converter =
            FindArrayKindConverter(*context.pass, args, *context.common, holdsReferences)) {
        if (info.passKey.referencesOnly != 0 && !holdsReferences)
            return;
        // The command's callback is the pass's array command; the converter for the elements
        // travels in its arguments.
        args.elementConverter = converter;
        list.Append({context.pass->arrayCommand, args});
        return;
    }
    if (args.elementTypeCode == kManagedElementValueType || args.elementTypeCode == kManagedElementClass)
        EmitNestedClassArrayCommands(context, arrayInfo, args, list);
}

void EmitNestedClassArrayCommands(const ClassWalkContext& context, const ScriptFieldInfo& arrayInfo,
                                  SerializationCommandArgs& args, SerializationCommandList& list) {
    if (!IsSerializableClass(arrayInfo.elementClass))
        return;
    // A build of its own: its depth-limit flag starts clear and stays with it.
    SerializationCommandList elements;
    // These commands describe one element, whatever length the array has, since no instance is
    // looked at during the build.
    BuildClassCommands(NestedContext(context, arrayInfo.elementClass, arrayInfo.depth), elements, false);
    if (arrayInfo.passKey.referencesOnly != 0 && elements.empty())
        return;
    args.elementConverter = context.pass->nestedClassArray;
    args.elementClassName = ScriptingClassGetName(arrayInfo.elementClass);
    AppendWithNested(list, context.pass->arrayCommand, args, elements);
}

// The two flags come in the order after, before: 0, 1 marks the before-serialize command and 1, 0
// the after-deserialize one. A pass with a null serializationCallback gets neither.
void AddSerializationCallbackCommand(ScriptingMethod* interfaceMethod, ScriptingClass* klass,
                                     const ScriptingCommonClasses& common, const ScriptFieldPass& pass,
                                     SerializationCommandList& list, uint8_t isAfterDeserialize,
                                     uint8_t isBeforeSerialize) {
    if (interfaceMethod == nullptr || pass.serializationCallback == nullptr ||
        !DerivesFrom(klass, common.iSerializationCallbackReceiver))
        return;
    // The override is looked up on an instance; none of its code runs.
    ScriptingMethod* method = interfaceMethod;
    ScriptingObjectGetVirtualMethod(&method, ScriptingObjectNew(klass), interfaceMethod);
    // The lookup starts from the interface method itself, so getting it back means that no
    // implementation was found.
    if (method == nullptr || method == interfaceMethod)
        return;
    SerializationCommandArgs args;
    args.fieldClass = klass;
    args.method = method;
    args.isBeforeSerialize = isBeforeSerialize;
    args.isAfterDeserialize = isAfterDeserialize;
    list.Append({pass.serializationCallback, args});
}

void InvokeSerializationCallback(const SerializationCommandArgs& args, const ScriptDataTarget& target) {
    if (target.m_Data == nullptr || args.method == nullptr)
        return;
    ScriptingInvocationNoArgs invocation(args.method);
    // Inline value data has no object header and cannot be handed over as an object, so it goes in
    // as struct data.
    if (target.m_HasObjectHeader != 0)
        invocation.SetObject(static_cast<ScriptingObject*>(target.m_Data));
    else
        invocation.SetStructData(target.m_Data, false);
    invocation.InvokeDefault();
}

} // namespace Orvex
