/*
 * Stores class records in a map by ID, with a second map from name to ID, and condenses the
 * base-class links into a bit matrix. Records point at their bases, which works because std::map
 * does not move its elements when others are added. The matrix shows the classes known when it was
 * built, so registration has to come first.
 */
#include "Runtime/ObjectModel/ClassRegistry.h"

#include <cstring>

namespace Orvex {

namespace {

constexpr size_t kMatrixBitCount = static_cast<size_t>(Object::kClassCount) * Object::kClassCount;
constexpr size_t kMatrixWordCount = (kMatrixBitCount + 31) / 32;

} // namespace

void ClassRegistry::RegisterClass(int32_t classID, int32_t baseClassID, const char* name, uint32_t size,
                                  ObjectFactory factory, bool isAbstract) {
    const auto existing = m_Classes.find(classID);
    if (existing != m_Classes.end()) {
        if (existing->second.size != 0 || size == 0)
            return;
        // The class list's stand-in gives way in place, so that the records derived from it keep it.
        const auto named = m_Names.find(std::string_view(existing->second.className));
        // Erased before className changes, because the key is a view of that name. The ID check
        // spares an entry of the same name that belongs to another class.
        if (named != m_Names.end() && named->second == classID)
            m_Names.erase(named);
    }
    const auto base = m_Classes.find(baseClassID);
    Object::RTTI& record = m_Classes[classID];
    record.base = base != m_Classes.end() ? &base->second : nullptr;
    record.factory = factory;
    record.classID = classID;
    record.className = name != nullptr ? name : "";
    record.size = size;
    record.isAbstract = isAbstract;
    m_Names.emplace(std::string_view(record.className), classID);
}

const Object::RTTI* ClassRegistry::FindClass(int32_t classID) const {
    const auto found = m_Classes.find(classID);
    return found != m_Classes.end() ? &found->second : nullptr;
}

int32_t ClassRegistry::FindClassID(std::string_view name) const {
    const auto found = m_Names.find(name);
    return found != m_Names.end() ? found->second : -1;
}

void ClassRegistry::BuildDerivedMatrix() {
    if (!m_DerivedMatrix.resize_uninitialized(kMatrixWordCount))
        return;
    std::memset(m_DerivedMatrix.data(), 0, kMatrixWordCount * sizeof(uint32_t));
    for (const auto& [classID, record] : m_Classes) {
        // Compared as unsigned, a negative ID becomes a huge one and fails the same test.
        if (static_cast<uint32_t>(classID) >= static_cast<uint32_t>(Object::kClassCount))
            continue;
        for (const Object::RTTI* ancestor = &record; ancestor != nullptr; ancestor = ancestor->base) {
            const uint32_t baseClassID = static_cast<uint32_t>(ancestor->classID);
            // An ancestor outside the matrix is stepped over, and the walk goes on to its bases.
            if (baseClassID >= static_cast<uint32_t>(Object::kClassCount))
                continue;
            const size_t bit = static_cast<size_t>(classID) * Object::kClassCount + baseClassID;
            // Bit 70, for example, is bit 6 (70 & 31) of word 2 (70 >> 5).
            m_DerivedMatrix[bit >> 5] |= 1u << (bit & 31);
        }
    }
}

} // namespace Orvex
