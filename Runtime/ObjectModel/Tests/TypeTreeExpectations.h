// Runtime/ObjectModel/Tests/TypeTreeExpectations.h
#pragma once
#include "Runtime/ObjectModel/Serialize/TypeTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace Orvex {

// One field a record's type tree must hold: its path below the root, its type and the meta flags
// it must carry at least.
struct ExpectedTypeTreeField {
    const char* path;
    const char* type;
    uint32_t metaFlags;
};

inline void ExpectTypeTreeFields(const TypeTree& tree, std::initializer_list<ExpectedTypeTreeField> fields) {
    for (const ExpectedTypeTreeField& field : fields) {
        const TypeTree* node = FindTypeTreeChildByPath(tree, field.path);
        ASSERT_NE(node, nullptr) << field.path;
        EXPECT_EQ(node->m_Type, field.type) << field.path;
        EXPECT_EQ(node->m_MetaFlag & field.metaFlags, field.metaFlags) << field.path;
    }
}

// The root's children exactly, in order, each with exactly these meta flags (the alignment bits
// aside).
inline void ExpectTopLevelFields(const TypeTree& tree, std::initializer_list<ExpectedTypeTreeField> fields) {
    ASSERT_EQ(tree.m_Children.size(), fields.size());
    auto child = tree.m_Children.begin();
    for (const ExpectedTypeTreeField& field : fields) {
        EXPECT_EQ(child->m_Name, field.path);
        EXPECT_EQ(child->m_Type, field.type) << field.path;
        EXPECT_EQ(child->m_MetaFlag & ~0xC000u, field.metaFlags) << field.path;
        ++child;
    }
}

} // namespace Orvex
