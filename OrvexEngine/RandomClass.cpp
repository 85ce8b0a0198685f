// OrvexEngine/RandomClass.cpp
#include "OrvexEngine/RandomClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/RandomMembers.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {

ManagedClass* DefineRandomClass(ManagedImage& image) {
    using namespace EngineAssemblyDefinition;
    using R = RandomMembers;
    ManagedClass* random = DefineClass(image, "Random", GetCoreClass(kCoreObject),
                                       kPublicClass | kManagedTypeSealed | kManagedTypeAbstract);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    DefineManagedMethod<&R::GetValue>(*random, "get_value", kStaticMethod | kManagedMethodSpecialName, single,
                                      {});
    DefineManagedMethod<&R::RangeFloat>(*random, "Range", kStaticMethod, single, {single, single});
    DefineManagedMethod<&R::RangeInt>(*random, "Range", kStaticMethod, integer, {integer, integer});
    DefineManagedMethod<&R::RandomRangeInt>(*random, "RandomRangeInt",
                                            kManagedMethodPrivate | kManagedMethodHideBySignature, integer,
                                            {integer, integer});
    return random;
}

} // namespace Orvex
