// Platform/ManagedRuntime/ManagedMetadataFlags.h
#pragma once
#include <cstdint>

namespace Orvex {

// The standard metadata numbering of element types and of type, field and method attributes, so
// that callers compare the runtime's answers with published values.

enum ManagedElementType : int32_t {
    kManagedElementEnd = 0x00,
    kManagedElementVoid = 0x01,
    kManagedElementBoolean = 0x02,
    // The number codes from here to R8 must stay consecutive, since the member binder tests them
    // as a range and uses each as a bit position.
    kManagedElementChar = 0x03,
    kManagedElementI1 = 0x04,
    kManagedElementU1 = 0x05,
    kManagedElementI2 = 0x06,
    kManagedElementU2 = 0x07,
    kManagedElementI4 = 0x08,
    kManagedElementU4 = 0x09,
    kManagedElementI8 = 0x0a,
    kManagedElementU8 = 0x0b,
    kManagedElementR4 = 0x0c,
    kManagedElementR8 = 0x0d,
    kManagedElementString = 0x0e,
    kManagedElementPointer = 0x0f,
    kManagedElementByReference = 0x10,
    kManagedElementValueType = 0x11,
    kManagedElementClass = 0x12,
    kManagedElementGenericParameter = 0x13,
    kManagedElementArray = 0x14,
    kManagedElementGenericInstance = 0x15,
    kManagedElementTypedReference = 0x16,
    kManagedElementIntPtr = 0x18,
    kManagedElementUIntPtr = 0x19,
    kManagedElementFunctionPointer = 0x1b,
    kManagedElementObject = 0x1c,
    kManagedElementSingleDimensionArray = 0x1d,
    kManagedElementMethodGenericParameter = 0x1e,
};

enum ManagedTypeAttributes : uint32_t {
    // Visibility is a number in the low three bits and not a set of flags: mask first, then
    // compare. NotPublic is zero, so a bit test could not detect it.
    kManagedTypeVisibilityMask = 0x7,
    kManagedTypeNotPublic = 0x0,
    kManagedTypePublic = 0x1,
    kManagedTypeNestedPublic = 0x2,
    kManagedTypeInterface = 0x20,
    kManagedTypeAbstract = 0x80,
    kManagedTypeSealed = 0x100,
    kManagedTypeSpecialName = 0x400,
    kManagedTypeSerializable = 0x2000,
    kManagedTypeBeforeFieldInit = 0x100000,
};

enum ManagedFieldAttributes : uint32_t {
    // Access is again a number under the mask, while the values from Static on are single bits
    // that combine freely.
    kManagedFieldAccessMask = 0x7,
    kManagedFieldPrivate = 0x1,
    kManagedFieldFamily = 0x4,
    kManagedFieldPublic = 0x6,
    kManagedFieldStatic = 0x10,
    // The same bit means something else on a method, where 0x20 is final and 0x40 virtual, so
    // field and method attributes must not be mixed.
    kManagedFieldInitOnly = 0x20,
    kManagedFieldLiteral = 0x40,
    kManagedFieldNotSerialized = 0x80,
    kManagedFieldSpecialName = 0x200,
    kManagedFieldRuntimeSpecialName = 0x400,
};

enum ManagedMethodAttributes : uint32_t {
    // A public static method holds 0x16: masking gives 6, which is public, and bit 0x10 marks it
    // static. Testing the family value 0x4 as a bit would match public methods too, as 6 contains
    // it.
    kManagedMethodAccessMask = 0x7,
    kManagedMethodPrivate = 0x1,
    // Internal: visible within its assembly.
    kManagedMethodAssembly = 0x3,
    kManagedMethodFamily = 0x4,
    kManagedMethodPublic = 0x6,
    kManagedMethodStatic = 0x10,
    kManagedMethodFinal = 0x20,
    // Combines with NewSlot and the access number, as in 0x146 for a public virtual method that
    // starts a new slot.
    kManagedMethodVirtual = 0x40,
    kManagedMethodHideBySignature = 0x80,
    kManagedMethodNewSlot = 0x100,
    kManagedMethodAbstract = 0x400,
    kManagedMethodSpecialName = 0x800,
    kManagedMethodRuntimeSpecialName = 0x1000,
};

} // namespace Orvex
