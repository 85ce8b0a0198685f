// Runtime/ObjectModel/ClassRegistry.h
#pragma once
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Memory/STLAllocator.h"
#include "Runtime/ObjectModel/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

namespace Orvex {

// Every engine class by class ID and by name, and the derived-class matrix built from them once
// all classes are registered.
class ClassRegistry {
public:
    ClassRegistry() : m_DerivedMatrix(kMemBaseObject) {}

    // A second registration of a class ID is ignored, but for a record of no size: the stand-in a class
    // list registers for a class it only names, which the class's own registration replaces whenever
    // it comes (a test program registers its classes in the order its cases run). The base is linked
    // when it is registered already.
    void RegisterClass(int32_t classID, int32_t baseClassID, const char* name, uint32_t size,
                       ObjectFactory factory, bool isAbstract);
    const Object::RTTI* FindClass(int32_t classID) const;
    // -1 for an unknown name.
    int32_t FindClassID(std::string_view name) const;

    // Bit (c × kClassCount + b) is set when class c is class b or derives from it; only registered
    // classes below kClassCount take part. Null until built or when memory ran out.
    void BuildDerivedMatrix();
    const uint32_t* GetDerivedMatrix() const {
        return m_DerivedMatrix.empty() ? nullptr : m_DerivedMatrix.data();
    }

private:
    using ClassMap = std::map<int32_t, Object::RTTI, std::less<int32_t>,
                              STLAllocator<std::pair<const int32_t, Object::RTTI>, kMemBaseObject>>;
    // Keyed by views of the records' own names; byte-wise order.
    using NameMap = std::map<std::string_view, int32_t, std::less<>,
                             STLAllocator<std::pair<const std::string_view, int32_t>, kMemBaseObject>>;

    ClassMap m_Classes;
    NameMap m_Names;
    DynamicArray<uint32_t> m_DerivedMatrix;
};

} // namespace Orvex
