// Runtime/ObjectModel/Tests/ObjectTestClasses.h
#pragma once
#include "Runtime/ObjectModel/Object.h"

#include <cstdint>

namespace Orvex {

// Engine classes for tests, on class IDs that no engine class uses.
class TestObject : public Object {
public:
    static constexpr int32_t kClassID = 7;

    TestObject(MemLabelId label, ObjectCreationMode mode) : Object(label, mode), m_CreationMode(mode) {}

    int32_t GetClassID() const override { return kClassID; }
    ObjectCreationMode GetCreationMode() const { return m_CreationMode; }

private:
    ObjectCreationMode m_CreationMode;
};

class TestDerivedObject : public TestObject {
public:
    static constexpr int32_t kClassID = 10;

    using TestObject::TestObject;
    int32_t GetClassID() const override { return kClassID; }
};

class TestAbstractObject : public TestObject {
public:
    static constexpr int32_t kClassID = 14;

    using TestObject::TestObject;
    int32_t GetClassID() const override { return kClassID; }
};

// Registered below its base's class ID, so its registration runs before the base's.
class TestLowDerivedObject : public Object {
public:
    static constexpr int32_t kClassID = 22;
    static constexpr int32_t kBaseClassID = 24;

    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
};

class TestHighBaseObject : public Object {
public:
    static constexpr int32_t kClassID = 24;

    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
};

// A concrete class whose factory makes nothing.
constexpr int32_t kTestNullFactoryClassID = 16;

// Stands in for a script component: carries the script component's class ID without being one.
class TestScriptComponent : public Object {
public:
    static constexpr int32_t kClassID = 114;

    using Object::Object;
    int32_t GetClassID() const override { return kClassID; }
};

// Registers the core class list, every module's class list and the test classes, and builds the
// derived-class matrix; once per test program.
void EnsureTestClassesRegistered();

} // namespace Orvex
