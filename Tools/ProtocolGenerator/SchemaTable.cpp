// Tools/ProtocolGenerator/SchemaTable.cpp
#include "Tools/ProtocolGenerator/SchemaTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace ProtocolGenerator {
namespace {

const std::set<std::string> kNumberTypes = {"bool",  "int8",   "uint8", "int16",   "uint16",  "int32",
                                            "uint32", "int64", "uint64", "float32", "float64"};
const std::set<std::string> kKeyTypes = {"int16", "int32", "int64"};
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Lower case with underscores: gc_compressed_ans.
bool IsClassName(const std::string& name) {
    if (name.empty() || !IsLower(name[0]))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return IsLower(c) || IsDigit(c) || c == '_'; });
}

// Lower camel case with a trailing underscore: propTable_.
bool IsFieldName(const std::string& name) {
    if (name.size() < 2 || !IsLower(name[0]) || name.back() != '_')
        return false;
    return std::all_of(name.begin(), name.end() - 1,
                       [](char c) { return IsLower(c) || IsDigit(c) || (c >= 'A' && c <= 'Z'); });
}

bool Fail(std::string& error, const std::string& origin, const std::string& text) {
    error = origin + ": " + text;
    return false;
}

} // namespace

bool SchemaTable::IsNumberType(const std::string& type) { return kNumberTypes.count(type) != 0; }

bool SchemaTable::HasClass(const std::string& name) const {
    return std::any_of(m_Classes.begin(), m_Classes.end(), [&](const SchemaClass& c) { return c.name == name; });
}

std::string SchemaTable::FamilyOf(const std::string& name) const {
    for (const SchemaClass& c : m_Classes) {
        if (c.name == name)
            return c.family;
    }
    return {};
}

bool SchemaTable::Load(const std::string& folder, std::string& error) {
    return AddFamily("", folder, error) && CheckReferences(error);
}

bool SchemaTable::AddFamily(const std::string& family, const std::string& folder, std::string& error) {
    const size_t before = m_Classes.size();
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".schema")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::ifstream input(file);
        std::string line;
        for (int number = 1; std::getline(input, line); ++number) {
            if (!AddLine(line, family, file.filename().string() + ":" + std::to_string(number), error))
                return false;
        }
    }
    if (m_Classes.size() == before)
        return Fail(error, folder, "no schema lines");
    return true;
}

bool SchemaTable::CheckReferences(std::string& error) const {
    for (const SchemaClass& c : m_Classes) {
        for (const SchemaField& field : c.fields) {
            if (!CheckField(field, error))
                return false;
        }
    }
    return true;
}

bool SchemaTable::AddLine(const std::string& line, const std::string& family, const std::string& origin,
                          std::string& error) {
    const std::string content = line.substr(0, line.find('#'));
    std::istringstream words(content);
    std::vector<std::string> columns;
    for (std::string word; words >> word;)
        columns.push_back(word);
    if (columns.empty())
        return true;
    if (columns.size() != 6)
        return Fail(error, origin, "expected: class field kind key value text");
    // A class named like a type would make the value column ambiguous.
    if (!IsClassName(columns[0]) || IsNumberType(columns[0]) || columns[0] == "string")
        return Fail(error, origin, "bad class name '" + columns[0] + "'");
    // "-" in every column after the class declares a record with no fields.
    const bool noFields = std::all_of(columns.begin() + 1, columns.end(), [](const std::string& c) { return c == "-"; });
    if (!noFields && !IsFieldName(columns[1]))
        return Fail(error, origin, "bad field name '" + columns[1] + "' (lower camel case, trailing underscore)");
    auto place = std::find_if(m_Classes.begin(), m_Classes.end(),
                              [&](const SchemaClass& c) { return c.name == columns[0]; });
    if (place == m_Classes.end()) {
        m_Classes.push_back({columns[0], family, {}});
        place = m_Classes.end() - 1;
    } else if (place->family != family) {
        return Fail(error, origin, "class " + columns[0] + " belongs to family " + place->family + " already");
    } else if (&*place != &m_Classes.back()) {
        return Fail(error, origin, "the lines of class " + columns[0] + " must stand together");
    }
    if (place->declaredEmpty || (noFields && !place->fields.empty()))
        return Fail(error, origin, "a class without fields has that one line only");
    if (noFields) {
        place->declaredEmpty = true;
        return true;
    }
    for (const SchemaField& field : place->fields) {
        if (field.name == columns[1])
            return Fail(error, origin, "field " + columns[1] + " appears twice");
    }
    place->fields.push_back({columns[1], columns[2], columns[3], columns[4], columns[5], origin});
    return true;
}

bool SchemaTable::CheckField(const SchemaField& field, std::string& error) const {
    const auto isElement = [&](const std::string& type) {
        return IsNumberType(type) || type == "string" || HasClass(type);
    };
    const bool usesText = field.kind == "string" || field.value == "string";
    if (usesText != (field.text == "utf8" || field.text == "utf16") || (!usesText && field.text != "-"))
        return Fail(error, field.origin, "text is utf8 or utf16 for strings and '-' otherwise");
    if (IsNumberType(field.kind) || field.kind == "string" || field.kind == "bytes") {
        if (field.key != "-" || field.value != "-")
            return Fail(error, field.origin, "key and value are '-' for kind " + field.kind);
        return true;
    }
    if (field.kind == "message") {
        if (field.key != "-" || !HasClass(field.value))
            return Fail(error, field.origin, "a message names a class of the family or of another family loaded as its value");
        return true;
    }
    if (field.kind == "list") {
        if (field.key != "-" || !isElement(field.value))
            return Fail(error, field.origin, "a list names a number type, string or class as its value");
        return true;
    }
    if (field.kind == "map") {
        if (kKeyTypes.count(field.key) == 0 || !isElement(field.value))
            return Fail(error, field.origin, "a map has an int16, int32 or int64 key and a number, string or class value");
        return true;
    }
    return Fail(error, field.origin, "unknown kind '" + field.kind + "'");
}

} // namespace ProtocolGenerator
