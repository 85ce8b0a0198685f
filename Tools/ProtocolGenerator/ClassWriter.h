// Tools/ProtocolGenerator/ClassWriter.h
#pragma once
#include "Tools/ProtocolGenerator/SchemaTable.h"

#include <string>
#include <vector>

namespace ProtocolGenerator {

// Writes the C++ of one family of a table that may hold several: a header and a source per class
// with the whole member set of a protocol record, and a header listing every class of the family
// with its id and a maker, for tests and fuzzing. Includes go to each class's own family folder.
class ClassWriter {
public:
    ClassWriter(const SchemaTable& table, std::string family) : m_Table(table), m_Family(std::move(family)) {}

    std::string Header(const SchemaClass& c) const;
    std::string Source(const SchemaClass& c) const;
    std::string ClassList() const;
    // "account" gives "AccountClasses.h".
    std::string ClassListFileName() const;

    // The System V symbol hash of the text, worked here apart from the library's, which the
    // generated static_assert checks it against.
    static uint32_t ElfHash(const std::string& text);

private:
    std::string IncludePath(const std::string& className) const;
    std::vector<const SchemaClass*> OwnClasses() const;

    const SchemaTable& m_Table;
    std::string m_Family;
};

} // namespace ProtocolGenerator
