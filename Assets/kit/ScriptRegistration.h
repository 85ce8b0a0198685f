// Assets/kit/ScriptRegistration.h
#pragma once
// A script class's registration: one function at the foot of the class's own source, opened by
// ORVEX_SCRIPT_CLASS, that names each field and method once (the engine's messages are found by
// DefineScriptClass), and the area's image running those functions from one list. Every
// registration notes itself as the program starts, so that a test finds one no list runs.
#include "Assets/kit/ScriptClass.h"

#include <string>
#include <vector>

namespace Game {

template <typename Layout>
struct ScriptClassRegistration {
    // The class the registration's field and method names are members of.
    using Self = Layout;
    // The game's own classes have no namespace; a test may place them in one of its own.
    static void Define(Orvex::ManagedImage& image, const char* nameSpace);
    static const bool s_Noted;
};

using ScriptClassDefine = void (*)(Orvex::ManagedImage& image, const char* nameSpace);

// A registration as its area's list calls it: declared by the list, defined beside the class's
// registration. A function template, not the member itself: a member specialization declared again
// after its definition is lost by the compiler, which a jumbo build's order may cause.
template <typename Layout>
void DefineListedClass(Orvex::ManagedImage& image, const char* nameSpace);

// Notes a registration linked into the program; answers true.
bool NoteScriptClass(const char* name, ScriptClassDefine define);
// Runs a registration for an area's list, noting that a list ran it.
void RunScriptClass(ScriptClassDefine define, Orvex::ManagedImage& image, const char* nameSpace);
// The classes whose registration is linked into the program but that no list has run.
std::vector<std::string> UnlistedScriptClasses();

} // namespace Game

// An area's list is a macro naming each class once, X(Layout), in the order the image defines them
// (a parent before its subclasses): expanded with the first, it declares the registrations, which
// must precede their use; with the second, inside a function of `image` and `nameSpace`, it runs
// them and notes that they are listed.
#define ORVEX_DECLARE_SCRIPT_CLASS(Layout)                                                                   \
    template <>                                                                                              \
    void DefineListedClass<Layout>(Orvex::ManagedImage& image, const char* nameSpace);
#define ORVEX_DEFINE_SCRIPT_CLASS(Layout) RunScriptClass(&DefineListedClass<Layout>, image, nameSpace);

// Opens a class's registration, in namespace Game at the foot of its source; the body defines the
// class in `image` under `nameSpace`, naming members of `Self`.
#define ORVEX_SCRIPT_CLASS(Layout)                                                                           \
    template <>                                                                                              \
    void ScriptClassRegistration<Layout>::Define(Orvex::ManagedImage& image, const char* nameSpace);         \
    template <>                                                                                              \
    void DefineListedClass<Layout>(Orvex::ManagedImage& image, const char* nameSpace) {                      \
        ScriptClassRegistration<Layout>::Define(image, nameSpace);                                           \
    }                                                                                                        \
    template <>                                                                                              \
    const bool ScriptClassRegistration<Layout>::s_Noted =                                                    \
        NoteScriptClass(#Layout, &DefineListedClass<Layout>);                                                \
    template <>                                                                                              \
    void ScriptClassRegistration<Layout>::Define(Orvex::ManagedImage& image,                                 \
                                                 [[maybe_unused]] const char* nameSpace)

// A member under its own name: C++ cannot read the name from the member's pointer.
#define ORVEX_FIELD(member) .Field<&Self::member>(#member)
#define ORVEX_SERIALIZED_FIELD(member) .SerializedField<&Self::member>(#member)
#define ORVEX_METHOD(method) .Method<&Self::method>(#method)
