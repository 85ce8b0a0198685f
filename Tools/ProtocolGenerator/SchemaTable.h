// Tools/ProtocolGenerator/SchemaTable.h
#pragma once
#include <string>
#include <vector>

namespace ProtocolGenerator {

// One line of a schema table: a field of a protocol class. Kind is a number type, "string",
// "bytes", "message", "list" or "map"; key is a map's key type; value is the class of a message,
// the element of a list or the value of a map (a number type, "string" or a class); text is
// "utf8" or "utf16" wherever a string is involved. Unused columns hold "-".
struct SchemaField {
    std::string name;
    std::string kind;
    std::string key;
    std::string value;
    std::string text;
    std::string origin;  // "file:line", for messages
};

struct SchemaClass {
    std::string name;
    std::string family;               // the folder under Assets/protocol its files go to
    std::vector<SchemaField> fields;  // wire order
    bool declaredEmpty = false;        // by its one "-" line
};

// The classes of one or more families, each read from every *.schema file of its folder in name
// order. Classes appear in the order of their first line; a class belongs to one family only, and
// a reference may name a class of any family loaded, since records refer across families both ways.
class SchemaTable {
public:
    // One family alone, references checked. False, with a message naming the file and line, for a
    // malformed or inconsistent table.
    bool Load(const std::string& folder, std::string& error);
    // Several families: add each, then check the references once all are known.
    bool AddFamily(const std::string& family, const std::string& folder, std::string& error);
    bool CheckReferences(std::string& error) const;

    const std::vector<SchemaClass>& GetClasses() const { return m_Classes; }
    bool HasClass(const std::string& name) const;
    // The family of a class loaded; empty for any other name.
    std::string FamilyOf(const std::string& name) const;

    static bool IsNumberType(const std::string& type);

private:
    bool AddLine(const std::string& line, const std::string& family, const std::string& origin, std::string& error);
    bool CheckField(const SchemaField& field, std::string& error) const;

    std::vector<SchemaClass> m_Classes;
};

} // namespace ProtocolGenerator
