// Tools/ProtocolGenerator/FieldModel.h
#pragma once
#include "Tools/ProtocolGenerator/SchemaTable.h"

#include <string>
#include <vector>

namespace ProtocolGenerator {

// The C++ of one schema field: its member, types and the statements each generated member
// needs for it.
class FieldModel {
public:
    FieldModel(const SchemaField& field, const SchemaTable& table);

    std::string Member() const { return "m_" + m_Accessor; }
    std::string Declaration() const;         // the member with its initial value
    std::string ConstructorInit() const;     // empty unless a nested record must be made
    std::string Serialize() const;           // an expression answering bool, over "output"
    std::string Deserialize() const;         // the same over "input"
    std::string Size() const;                // an expression answering int32_t
    std::string Clear() const;               // a statement
    std::string Merge() const;               // a statement, from "from"
    // Accessor declarations and definitions of class c; lookups are written apart as they come last.
    std::vector<std::string> AccessorDeclarations() const;
    std::vector<std::string> LookupDeclarations() const;
    std::string AccessorDefinitions(const std::string& c) const;
    std::string LookupDefinitions(const std::string& c) const;
    // Classes whose headers the source needs.
    std::string ReferencedClass() const;
    // A map of texts, which keeps them as record texts and hands out copies.
    bool IsTextTable() const { return m_Field.kind == "map" && m_Field.value == "string"; }

private:
    std::string Type() const;
    std::string ElementType() const;
    std::string MapValueType() const;
    // The value that a lookup hands out for the map's entry `*found`.
    std::string FoundValue() const;
    std::string TextTag() const;
    std::string Codec() const;  // the template arguments of the list and map operations
    std::string IndexCheck() const;
    bool IsRecordValue() const { return m_Table.HasClass(m_Field.value); }

    const SchemaField& m_Field;
    const SchemaTable& m_Table;
    std::string m_Accessor;
};

} // namespace ProtocolGenerator
