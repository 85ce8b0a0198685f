// Assets/kit/Tests/ApiAssemblyCheck.cpp
#include "Assets/kit/Tests/ApiAssemblyCheck.h"

#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace Game::KitTests {
namespace {

using Orvex::kManagedMethodAccessMask;
using Orvex::kManagedMethodPublic;
using Orvex::kManagedMethodStatic;
using Orvex::ManagedClass;
using Orvex::ManagedDomain;
using Orvex::ManagedImage;
using Orvex::ManagedMethod;
using Orvex::ManagedRuntime;
using Orvex::ManagedType;
using OrvexEngine::ApiClassMembers;
using OrvexEngine::ApiMember;

// Compares façade member tables with the engine assembly's metadata in both directions and returns
// one text line for each disagreement, so an empty result means they agree. A façade member
// describes itself as a list of type names, and Covers decides whether that list, cut to a
// method's parameter count, is that method. MismatchedApiMembers walks from the façade to the
// assembly, MethodsMissingFromApi from the assembly to the façade. Both look the engine image up
// in the runtime's domain, so the assembly has to be registered before they are called.
constexpr const char* kEngineAssembly = "OrvexEngine";
constexpr const char* kEnginePrefix = "OrvexEngine.";

std::string FullName(const ManagedClass& klass) {
    // NewFullName returns a buffer the caller must release with free, which happens once the text
    // is copied into the result.
    std::unique_ptr<char, decltype(&free)> name(klass.NewFullName(), &free);
    return name.get();
}

std::string TypeName(const ManagedType* type) {
    return type != nullptr && type->m_Class != nullptr ? FullName(*type->m_Class) : "?";
}

bool IsPublic(const ManagedMethod& method) {
    // The access level is a value within several bits, not a flag, so the masked bits are compared
    // whole.
    return (method.GetAttributes() & kManagedMethodAccessMask) == kManagedMethodPublic;
}

bool IsStatic(const ManagedMethod& method) {
    return (method.GetAttributes() & kManagedMethodStatic) != 0;
}

bool TypeMatches(const std::string& facade, const ManagedType* type) {
    const std::string name = TypeName(type);
    // A façade parameter of this kind names no element type, so an array of any element matches,
    // as does System.Array itself.
    if (facade == OrvexEngine::kAnyArray)
        return name.ends_with("[]") || name == "System.Array";
    return facade == name;
}

// The result type comes first and the parameters follow from index 1; Signature and Covers index
// the list that way.
std::vector<std::string> Describe(const ApiMember& member) {
    std::vector<std::string> types;
    member.describe(types);
    return types;
}

// "Name(Parameters)" of the façade's signature less the defaulted parameters it leaves out.
std::string Signature(const char* name, const std::vector<std::string>& types, size_t parameterCount) {
    std::string text = std::string(name) + "(";
    for (size_t index = 1; index <= parameterCount; ++index)
        text += (index > 1 ? "," : "") + types[index];
    return text + ")";
}

std::string Signature(const ManagedMethod& method) {
    std::string text = std::string(method.GetName()) + "(";
    for (int32_t index = 0; index < method.GetParamCount(); ++index)
        text += (index > 0 ? "," : "") + TypeName(method.GetParamType(index));
    return text + ")";
}

// Whether the member, with as many of its parameters as the method takes, is that method.
bool Covers(const ApiMember& member, const std::vector<std::string>& types, const ManagedMethod& method) {
    // Two parameters with one defaulted cover a method taking one or two: types holds 3 names,
    // parameters is 2, and counts below 2 - 1 or above 2 are refused.
    const int32_t parameters = static_cast<int32_t>(types.size()) - 1;
    const int32_t count = method.GetParamCount();
    if (std::strcmp(member.name, method.GetName()) != 0 || member.isStatic != IsStatic(method) ||
        count > parameters || count < parameters - member.defaulted ||
        !TypeMatches(types[0], method.GetReturnType()))
        return false;
    for (int32_t index = 0; index < count; ++index) {
        if (!TypeMatches(types[static_cast<size_t>(index) + 1], method.GetParamType(index)))
            return false;
    }
    return true;
}

const ManagedImage* EngineImage() {
    for (const ManagedImage* image : ManagedRuntime::GetDomain()->GetImages()) {
        if (std::strcmp(image->GetAssemblyName(), kEngineAssembly) == 0)
            return image;
    }
    return nullptr;
}

const ManagedClass* EngineClass(const char* name) {
    const ManagedImage* image = EngineImage();
    if (image == nullptr)
        return nullptr;
    for (const ManagedClass* klass : image->GetClasses()) {
        // A class outside the engine's namespace is named in full.
        const std::string full = FullName(*klass);
        if (full == std::string(kEnginePrefix) + name || full == name)
            return klass;
    }
    return nullptr;
}

} // namespace

std::vector<std::string> MismatchedApiMembers(const ApiClassMembers& facade) {
    std::vector<std::string> mismatches;
    const ManagedClass* klass = EngineClass(facade.className);
    if (klass == nullptr)
        return {std::string(facade.className) + ": the engine assembly has no such class"};
    for (const ApiMember& member : facade.members) {
        const std::vector<std::string> types = Describe(member);
        // With three parameters and one defaulted the loop asks for a method of two and another of
        // three. The subtraction is unsigned, so defaulted must not exceed the parameter count.
        const size_t parameters = types.size() - 1;
        // Each parameter count the member's defaults reach must be a method of its own.
        for (size_t count = parameters - static_cast<size_t>(member.defaulted); count <= parameters;
             ++count) {
            bool found = false;
            for (const ManagedMethod* method : klass->GetMethods()) {
                // Covers accepts the whole range of counts the defaults allow, so the exact count
                // is tested here; otherwise one overload would answer for another.
                if (IsPublic(*method) && method->GetParamCount() == static_cast<int32_t>(count) &&
                    Covers(member, types, *method))
                    found = true;
            }
            if (!found)
                mismatches.push_back(
                    std::string(facade.className) + ": " + (member.isStatic ? "static " : "") + types[0] +
                    " " + Signature(member.name, types, count) + " is not a public method of the assembly");
        }
    }
    return mismatches;
}

std::vector<std::string> MethodsMissingFromApi(const std::vector<const ApiClassMembers*>& facades) {
    std::vector<std::string> missing;
    const ManagedImage* image = EngineImage();
    if (image == nullptr)
        return {"the engine assembly is not registered"};
    for (const ManagedClass* klass : image->GetClasses()) {
        const std::string name = FullName(*klass);
        // Façade tables leave the engine's namespace out: OrvexEngine.Time is looked up as Time,
        // while a class of another namespace keeps its full name.
        const std::string shortName =
            name.starts_with(kEnginePrefix) ? name.substr(std::strlen(kEnginePrefix)) : name;
        for (const ManagedMethod* method : klass->GetMethods()) {
            if (!IsPublic(*method))
                continue;
            // A class with no façade table stays uncovered, so each of its public methods is
            // listed.
            bool covered = false;
            for (const ApiClassMembers* facade : facades) {
                if (shortName != facade->className)
                    continue;
                for (const ApiMember& member : facade->members)
                    covered = covered || Covers(member, Describe(member), *method);
            }
            if (!covered)
                missing.push_back(shortName + "::" + Signature(*method));
        }
    }
    return missing;
}

} // namespace Game::KitTests
