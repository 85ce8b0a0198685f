// OrvexEngine/Api/IndexedEnumerator.h
#pragma once
// A collection's nested Enumerator class for compiled game code, over the enumerator the
// collection answers: each item in turn, as an object.
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/IEnumerator.h"
#include "OrvexEngine/Api/Object.h"

namespace OrvexEngine {

template <typename EnumeratorLayout, FixedName ClassName>
class IndexedEnumerator {
public:
    using Layout = EnumeratorLayout;
    static constexpr const char* kClassName = ClassName.m_Text;

    explicit IndexedEnumerator(IEnumerator enumerator) : m_Layout(static_cast<Layout*>(enumerator.object)) {}

    bool MoveNext() const {
        EngineFrame<ClassName, "MoveNext", 0> frame;
        return Members().MoveNext();
    }
    Orvex::ManagedObject* Current() const {
        EngineFrame<ClassName, "get_Current", 0> frame;
        return Members().GetCurrent();
    }
    void Reset() const {
        EngineFrame<ClassName, "Reset", 0> frame;
        Members().Reset();
    }

private:
    Layout& Members() const {
        Object::RequireReference(m_Layout);
        return *m_Layout;
    }

    Layout* m_Layout;
};

} // namespace OrvexEngine
