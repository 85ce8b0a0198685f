// OrvexEngine/StackTraceClasses.cpp
#include "OrvexEngine/StackTraceClasses.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/StackTraceMembers.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedScriptFrame.h"
#include "Platform/ManagedRuntime/ManagedStackTrace.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

// The runtime library of the second scripting language; scripts never call into it directly.
constexpr std::string_view kSystemPrefixes[] = {"OrvexEditor.", "OrvexEngine.", "System.",
                                                "OrvexScript.Lang.", "OrvexShell.Lang."};

// StackTraceUtility.projectFolder: a static the collector scans as program data.
ManagedString* g_ProjectFolder = nullptr;

[[noreturn]] void RaiseArgument(const char* message) {
    RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, message));
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool IsSystemLine(std::string_view line) {
    for (std::string_view prefix : kSystemPrefixes) {
        if (StartsWith(line, prefix))
            return true;
    }
    return false;
}

// One frame of ExtractFormattedStackTrace; frames without a method give nothing.
void AppendFormattedFrame(std::string& text, const ManagedScriptFrame& frame,
                          const std::string& projectFolder) {
    const ManagedMethod* method = frame.m_Method;
    const ManagedClass* type = method != nullptr ? method->GetClass() : nullptr;
    if (type == nullptr)
        return;
    if (type->GetNamespace()[0] != '\0') {
        text += type->GetNamespace();
        text += '.';
    }
    text += type->GetName();
    text += ':';
    text += method->GetName();
    text += '(';
    for (int32_t index = 0; index < method->GetParamCount(); ++index) {
        if (index > 0)
            text += ", ";
        text += method->GetParamType(index)->m_Class->GetName();
    }
    text += ')';
    const bool isEngineLog =
        std::string_view(type->GetName()) == "Debug" && std::string_view(type->GetNamespace()) == kNamespace;
    if (frame.m_File != nullptr && !isEngineLog) {
        std::string_view file = frame.m_File;
        if (!projectFolder.empty() && StartsWith(file, projectFolder))
            file.remove_prefix(projectFolder.size());
        text += " (at ";
        text += file;
        text += ':';
        text += std::to_string(frame.m_Line);
        text += ')';
    }
    text += '\n';
}

std::string FormatTrace(ManagedStackTrace* trace) {
    const std::string projectFolder = ManagedStringToUTF8(g_ProjectFolder);
    std::string text;
    text.reserve(255);
    const int32_t count = trace != nullptr ? trace->GetFrameCount() : 0;
    for (int32_t index = 0; index < count; ++index)
        AppendFormattedFrame(text, *trace->GetFrame(index), projectFolder);
    return text;
}

// The frames from the caller of the method whose frame is innermost outwards.
std::string FormatCallerFrames() {
    return FormatTrace(ManagedStackTrace::Capture(1));
}

bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// The message and accumulated trace of an exception chain, innermost exception last.
void DescribeChain(ManagedException* outer, std::string& message, std::string& trace) {
    for (ManagedException* exception = outer; exception != nullptr; exception = exception->m_InnerException) {
        const std::string own = ManagedStringToUTF8(exception->GetStackTrace());
        const std::string accumulated = trace.empty() ? own : own + "\n" + trace;
        std::string text = exception->m_Class->GetName();
        const std::string exceptionMessage = ManagedStringToUTF8(exception->m_Message);
        if (!IsBlank(exceptionMessage))
            text += ": " + exceptionMessage;
        message = text;
        trace =
            exception->m_InnerException != nullptr ? "Rethrow as " + text + "\n" + accumulated : accumulated;
    }
}

// (exception, out message, out stack trace): out parameters arrive as the addresses of the slots.
ManagedObject* ExtractStringFromExceptionSlots(void*, void** arguments) {
    StackTraceUtilityMembers::ExtractStringFromExceptionInternal(static_cast<ManagedObject*>(arguments[0]),
                                                                 *static_cast<ManagedString**>(arguments[1]),
                                                                 *static_cast<ManagedString**>(arguments[2]));
    return nullptr;
}

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string_view::npos)
        return std::string();
    const size_t last = text.find_last_not_of(" \t\r\n\f\v");
    return std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> TrimmedLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n');; end = text.find('\n', start)) {
        lines.push_back(Trim(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos
                                                                                           : end - start)));
        if (end == std::string::npos)
            return lines;
        start = end + 1;
    }
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t start = 0;;) {
        const size_t at = text.find(from, start);
        result.append(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return result;
        result.append(to);
        start = at + from.size();
    }
}

bool IsDroppedLine(const std::string& line, bool strip) {
    if (line.find("(wrapper managed-to-native)") != std::string::npos ||
        line.find("(wrapper delegate-invoke)") != std::string::npos ||
        line.find("at <0x00000> <unknown method>") != std::string::npos)
        return true;
    return strip && StartsWith(line, "[") && line.back() == ']';
}

// Steps 4 to 7 of one kept line: the runtime's decorations become the engine's file part.
void CleanLine(std::string& line, const std::string& projectFolder) {
    if (StartsWith(line, "at "))
        line.erase(0, 3);
    const size_t offset = line.find("[0x");
    if (offset != std::string::npos) {
        const size_t close = line.find(']', offset);
        if (close != std::string::npos)
            line.erase(offset, close - offset + 1);
    }
    line = ReplaceAll(line, "  in <filename unknown>:0", "");
    line = ReplaceAll(line, projectFolder, "");
    line = ReplaceAll(line, "\\", "/");
    const size_t in = line.rfind("  in ");
    if (in != std::string::npos)
        line = line.substr(0, in) + " (at " + line.substr(in + 5) + ")";
}

void DefineStackTraceUtility(ManagedImage& image) {
    const ManagedType* object = GetCoreType(kCoreObject);
    const ManagedType* string = GetCoreType(kCoreString);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* none = GetCoreType(kCoreVoid);
    ManagedClass* trace = DefineClass(image, "StackTraceUtility", GetCoreClass(kCoreObject));
    trace->AddStaticField("projectFolder", &g_ProjectFolder, string,
                          kManagedFieldPrivate | kManagedFieldStatic);
    DefineManagedMethod<&StackTraceUtilityMembers::SetProjectFolder>(*trace, "SetProjectFolder",
                                                                     kStaticMethod, none, {string});
    DefineManagedMethod<&StackTraceUtilityMembers::ExtractStackTrace>(*trace, "ExtractStackTrace",
                                                                      kStaticMethod, string, {});
    DefineManagedMethod<&StackTraceUtilityMembers::ExtractFormattedStackTrace>(
        *trace, "ExtractFormattedStackTrace", kStaticMethod, string, {GetCoreType(kCoreStackTrace)});
    DefineManagedMethod<&StackTraceUtilityMembers::IsSystemStacktraceType>(*trace, "IsSystemStacktraceType",
                                                                           kStaticMethod, boolean, {object});
    DefineManagedMethod<&StackTraceUtilityMembers::ExtractStringFromException>(
        *trace, "ExtractStringFromException", kStaticMethod, string, {object});
    trace->AddMethod("ExtractStringFromExceptionInternal", kStaticMethod, none,
                     &ExtractStringFromExceptionSlots, {object, string, string});
    DefineManagedMethod<&StackTraceUtilityMembers::PostprocessStacktrace>(
        *trace, "PostprocessStacktrace", kStaticMethod, string, {string, boolean});
}

void DefineOrvexException(ManagedImage& image) {
    using E = OrvexExceptionMembers;
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* string = GetCoreType(kCoreString);
    ManagedClass* exception =
        DefineClass<ManagedException>(image, "OrvexException", GetCoreClass(kCoreException));
    DefineManagedMethod<&E::Construct>(*exception, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&E::ConstructWithText>(*exception, ".ctor", kConstructor, none, {string});
    DefineManagedMethod<&E::ConstructWithInner>(*exception, ".ctor", kConstructor, none,
                                                {string, GetCoreType(kCoreException)});
}

} // namespace

ManagedString* StackTraceUtilityMembers::ExtractFormattedStackTrace(ManagedStackTrace* trace) {
    const std::string text = FormatTrace(trace);
    return ManagedStringFromUTF8(text.data(), text.size());
}

void StackTraceUtilityMembers::SetProjectFolder(ManagedString* folder) {
    g_ProjectFolder = folder;
}

ManagedString* StackTraceUtilityMembers::ExtractStackTrace() {
    const std::string text = FormatCallerFrames();
    return ManagedStringFromUTF8(text.data(), text.size());
}

ManagedString* StackTraceUtilityMembers::ExtractStringFromException(ManagedObject* exception) {
    ManagedString* message = ManagedStringFromUTF8("");
    ManagedString* trace = ManagedStringFromUTF8("");
    ExtractStringFromExceptionInternal(exception, message, trace);
    const std::string text = ManagedStringToUTF8(message) + "\n" + ManagedStringToUTF8(trace);
    return ManagedStringFromUTF8(text.data(), text.size());
}

bool StackTraceUtilityMembers::IsSystemStacktraceType(ManagedObject* name) {
    if (name != nullptr && name->m_Class != GetCoreClass(kCoreString))
        RaiseManagedException(
            ManagedException::NewCore(kCoreInvalidCastException, "Specified cast is not valid."));
    return IsSystemLine(ManagedStringToUTF8(static_cast<ManagedString*>(name)));
}

ManagedString* StackTraceUtilityMembers::PostprocessStacktrace(ManagedString* oldString, bool strip) {
    if (oldString == nullptr)
        return ManagedStringFromUTF8("");
    std::string processed;
    if (!PostprocessStackTraceText(ManagedStringToUTF8(oldString), strip,
                                   ManagedStringToUTF8(g_ProjectFolder), processed))
        RaiseArgument("String cannot be of zero length.");
    return ManagedStringFromUTF8(processed.data(), processed.size());
}

void StackTraceUtilityMembers::ExtractStringFromExceptionInternal(ManagedObject* object,
                                                                  ManagedString*& message,
                                                                  ManagedString*& stackTrace) {
    if (object == nullptr)
        RaiseArgument("ExtractStringFromExceptionInternal called with null exception");
    if (!ManagedException::IsException(object))
        RaiseArgument("ExtractStringFromExceptionInternal called with an exceptoin that was not of type "
                      "System.Exception");
    std::string text;
    std::string trace;
    DescribeChain(static_cast<ManagedException*>(object), text, trace);
    const std::string fullTrace = trace + "\n" + FormatCallerFrames();
    message = ManagedStringFromUTF8(text.data(), text.size());
    stackTrace = ManagedStringFromUTF8(fullTrace.data(), fullTrace.size());
}

bool PostprocessStackTraceText(const std::string& trace, bool strip, const std::string& projectFolder,
                               std::string& processed) {
    if (projectFolder.empty())
        return false;
    const std::vector<std::string> lines = TrimmedLines(trace);
    processed.clear();
    processed.reserve(trace.size());
    for (size_t index = 0; index < lines.size(); ++index) {
        std::string line = lines[index];
        if (line.empty() || StartsWith(line, "in (unmanaged)"))
            continue;
        if (strip && StartsWith(line, "OrvexEditor.EditorGUIUtility:RenderGameViewCameras"))
            break;
        if (strip && index + 1 < lines.size() && IsSystemLine(line)) {
            if (IsSystemLine(lines[index + 1]))
                continue;
            const size_t at = line.find(" (at");
            if (at != std::string::npos)
                line.erase(at);
        }
        if (IsDroppedLine(line, strip))
            continue;
        CleanLine(line, projectFolder);
        processed += line;
        processed += '\n';
    }
    return true;
}

void DefineStackTraceClasses(ManagedImage& image) {
    DefineStackTraceUtility(image);
    DefineOrvexException(image);
}

} // namespace Orvex
