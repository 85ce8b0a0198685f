// Assets/kit/ScriptClass.cpp
#include "Assets/kit/ScriptClass.h"

#include "Runtime/Core/Utilities/Log.h"

namespace Game {

using namespace Orvex;

ManagedClass* ClassOfEngineLayout(const ScriptBehaviourLayout*) {
    return OrvexEngine::FindEngineClass("ScriptBehaviour");
}

ManagedClass* ClassOfEngineLayout(const ManagedObject*) {
    return GetCoreClass(kCoreObject);
}

void LayoutCoverage::Cover(size_t offset, size_t size) {
    for (size_t at = offset; at < offset + size && at < kMaxLayoutBytes; ++at)
        m_Covered[at / 64] |= uint64_t{1} << (at % 64);
}

// A reference is pointer-aligned, so only an uncovered aligned word can hide one; shorter runs are
// the padding the compiler leaves.
bool LayoutCoverage::Check(const ManagedClass& klass) const {
    if (m_End > kMaxLayoutBytes) {
        ReportErrorFormat(0, "Game class %s is larger than the %zu bytes a declaration checks",
                          klass.GetName(), kMaxLayoutBytes);
        return false;
    }
    constexpr size_t kWord = sizeof(void*);
    for (size_t word = (m_Begin + kWord - 1) / kWord * kWord; word + kWord <= m_End; word += kWord) {
        bool covered = false;
        for (size_t at = word; at < word + kWord; ++at)
            covered = covered || (m_Covered[at / 64] >> (at % 64) & 1) != 0;
        if (!covered) {
            ReportErrorFormat(0, "Game class %s leaves bytes %zu to %zu of its layout undeclared",
                              klass.GetName(), word, word + kWord);
            return false;
        }
    }
    return true;
}

bool ReportUndefinedType(const ManagedClass& klass, const char* member) {
    ReportErrorFormat(0, "Game class %s declares %s with a type that has no managed class yet",
                      klass.GetName(), member);
    return false;
}

bool ReportParentMismatch(const char* name, size_t parentLayoutSize, const ManagedClass* parent) {
    if (parent == nullptr)
        ReportErrorFormat(0, "Game class %s derives from a layout no class was defined with", name);
    else
        ReportErrorFormat(0, "Game class %s derives from a layout of %zu bytes, but its parent %s has %zu",
                          name, parentLayoutSize, parent->GetName(), parent->GetInstanceSize());
    return false;
}

} // namespace Game
