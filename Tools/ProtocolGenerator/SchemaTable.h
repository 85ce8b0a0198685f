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
    std::vector<SchemaField> fields;  // wire order
    bool declaredEmpty = false;        // by its one "-" line
};

// The classes of one family, read from every *.schema file of a folder in name order. Classes
// appear in the order of their first line; every reference must name a class of the family.
class SchemaTable {
public:
    // False, with a message naming the file and line, for a malformed or inconsistent table.
    bool Load(const std::string& folder, std::string& error);

    const std::vector<SchemaClass>& GetClasses() const { return m_Classes; }
    bool HasClass(const std::string& name) const;

    static bool IsNumberType(const std::string& type);

private:
    bool AddLine(const std::string& line, const std::string& origin, std::string& error);
    bool CheckField(const SchemaField& field, std::string& error) const;

    std::vector<SchemaClass> m_Classes;
};

} // namespace ProtocolGenerator
