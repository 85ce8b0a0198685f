// OrvexEngine/RandomClass.cpp
#include "OrvexEngine/RandomClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/Interop/MathfCalls.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"

namespace Orvex {
namespace {

using namespace EngineAssemblyDefinition;

float GetValue() {
    static ManagedInternalCallBinding binding("OrvexEngine.Random::get_value()");
    return binding.Get<RandomCalls::get_value>()();
}

float RangeFloat(float min, float max) {
    static ManagedInternalCallBinding binding("OrvexEngine.Random::Range(System.Single,System.Single)");
    return binding.Get<RandomCalls::Range>()(min, max);
}

int32_t RandomRangeInt(int32_t min, int32_t max) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.Random::RandomRangeInt(System.Int32,System.Int32)");
    return binding.Get<RandomCalls::RandomRangeInt>()(min, max);
}

int32_t RangeInt(int32_t min, int32_t max) {
    return RandomRangeInt(min, max);
}

} // namespace

ManagedClass* DefineRandomClass(ManagedImage& image) {
    ManagedClass* random = DefineClass(image, "Random", GetCoreClass(kCoreObject),
                                       kPublicClass | kManagedTypeSealed | kManagedTypeAbstract);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    DefineManagedMethod<&GetValue>(*random, "get_value", kStaticMethod | kManagedMethodSpecialName, single,
                                   {});
    DefineManagedMethod<&RangeFloat>(*random, "Range", kStaticMethod, single, {single, single});
    DefineManagedMethod<&RangeInt>(*random, "Range", kStaticMethod, integer, {integer, integer});
    DefineManagedMethod<&RandomRangeInt>(*random, "RandomRangeInt",
                                         kManagedMethodPrivate | kManagedMethodHideBySignature, integer,
                                         {integer, integer});
    return random;
}

} // namespace Orvex
