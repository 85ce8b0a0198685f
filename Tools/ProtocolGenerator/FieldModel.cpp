// Tools/ProtocolGenerator/FieldModel.cpp
#include "Tools/ProtocolGenerator/FieldModel.h"

#include <cctype>
#include <map>

namespace ProtocolGenerator {
namespace {

const std::map<std::string, std::string> kCppNumberTypes = {
    {"bool", "bool"},       {"int8", "int8_t"},     {"uint8", "uint8_t"},   {"int16", "int16_t"},
    {"uint16", "uint16_t"}, {"int32", "int32_t"},   {"uint32", "uint32_t"}, {"int64", "int64_t"},
    {"uint64", "uint64_t"}, {"float32", "float"},   {"float64", "double"},
};

const std::map<std::string, int> kNumberSizes = {
    {"bool", 1},  {"int8", 1},  {"uint8", 1},  {"int16", 2},   {"uint16", 2},  {"int32", 4},
    {"uint32", 4}, {"int64", 8}, {"uint64", 8}, {"float32", 4}, {"float64", 8},
};

std::string CppOf(const std::string& type, const SchemaTable& table) {
    if (SchemaTable::IsNumberType(type))
        return kCppNumberTypes.at(type);
    if (type == "string")
        return "std::u16string";
    if (table.HasClass(type))
        return "std::shared_ptr<" + type + ">";
    return type;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

} // namespace

FieldModel::FieldModel(const SchemaField& field, const SchemaTable& table) : m_Field(field), m_Table(table) {
    m_Accessor = field.name.substr(0, field.name.size() - 1);
    m_Accessor[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_Accessor[0])));
}

std::string FieldModel::TextTag() const {
    if (m_Field.text == "utf8")
        return "Tovrel::Wave::UTF8Text";
    if (m_Field.text == "utf16")
        return "Tovrel::Wave::UTF16Text";
    return "Tovrel::Wave::NoText";
}

std::string FieldModel::ElementType() const { return CppOf(m_Field.value, m_Table); }

std::string FieldModel::MapValueType() const {
    return IsTextTable() ? "Tovrel::Wave::RecordText" : ElementType();
}

std::string FieldModel::FoundValue() const {
    return IsTextTable() ? "std::u16string(found->data(), found->size())" : "*found";
}

std::string FieldModel::Type() const {
    const std::string& kind = m_Field.kind;
    if (kind == "bytes")
        return "std::vector<uint8_t>";
    if (kind == "message")
        return "std::shared_ptr<" + m_Field.value + ">";
    if (kind == "list")
        return "std::vector<" + ElementType() + ">";
    if (kind == "map")
        return "Tovrel::Wave::InsertionOrderedMap<" + CppOf(m_Field.key, m_Table) + ", " + MapValueType() +
               ">";
    return CppOf(kind, m_Table);
}

std::string FieldModel::Codec() const {
    if (m_Field.kind == "map")
        return CppOf(m_Field.key, m_Table) + ", " + MapValueType() + ", " + TextTag();
    return ElementType() + ", " + TextTag();
}

std::string FieldModel::Declaration() const {
    if (SchemaTable::IsNumberType(m_Field.kind))
        return Type() + " " + Member() + " = {};";
    return Type() + " " + Member() + ";";
}

std::string FieldModel::ConstructorInit() const {
    if (m_Field.kind == "message")
        return Member() + "(" + m_Field.value + "::New())";
    return {};
}

std::string FieldModel::ReferencedClass() const {
    return m_Table.HasClass(m_Field.value) ? m_Field.value : std::string();
}

std::string FieldModel::Serialize() const {
    const std::string& kind = m_Field.kind;
    if (kind == "string")
        return std::string("Tovrel::Wave::Internal::") +
               (m_Field.text == "utf8" ? "SerializeUTF8String" : "SerializeUnicodeString") + "(output, " + Member() + ")";
    if (kind == "message")
        return Member() + "->Serialize(output)";
    if (kind == "list")
        return "Tovrel::Wave::WriteList<" + Codec() + ">(output, " + Member() + ")";
    if (kind == "map")
        return "Tovrel::Wave::WriteMap<" + Codec() + ">(output, " + Member() + ")";
    return "Tovrel::Wave::Internal::Serialize(output, " + Member() + ")";
}

std::string FieldModel::Deserialize() const {
    const std::string& kind = m_Field.kind;
    if (kind == "string")
        return std::string("input.") + (m_Field.text == "utf8" ? "ReadUTF8" : "ReadUnicode") + "(" + Member() + ")";
    if (kind == "bytes")
        return "input.ReadBytes(" + Member() + ")";
    if (kind == "message")
        return Member() + "->DeserializeFrom(input)";
    if (kind == "list")
        return "Tovrel::Wave::ReadList<" + Codec() + ">(input, " + Member() + ")";
    if (kind == "map")
        return "Tovrel::Wave::ReadMap<" + Codec() + ">(input, " + Member() + ")";
    return "input.Read(" + Member() + ")";
}

std::string FieldModel::Size() const {
    const std::string& kind = m_Field.kind;
    if (SchemaTable::IsNumberType(kind))
        return std::to_string(kNumberSizes.at(kind));
    if (kind == "string")
        return std::string("Tovrel::Wave::Internal::") +
               (m_Field.text == "utf8" ? "SizeUTF8String" : "SizeUnicodeString") + "(" + Member() + ")";
    if (kind == "bytes")
        return "4 + static_cast<int32_t>(" + Member() + ".size())";
    if (kind == "message")
        return Member() + "->Size()";
    if (kind == "list")
        return "Tovrel::Wave::SizeList<" + Codec() + ">(" + Member() + ")";
    return "Tovrel::Wave::SizeMap<" + Codec() + ">(" + Member() + ")";
}

std::string FieldModel::Clear() const {
    const std::string& kind = m_Field.kind;
    if (SchemaTable::IsNumberType(kind))
        return Member() + " = {};";
    if (kind == "message")
        return Member() + "->Clear();";
    if (kind == "map")
        return Member() + ".Clear();";
    return Member() + ".clear();";
}

std::string FieldModel::Merge() const {
    const std::string& kind = m_Field.kind;
    if (kind == "bytes" || kind == "list")
        return "Tovrel::Wave::AppendList(" + Member() + ", from." + Member() + ");";
    if (kind == "map")
        return "Tovrel::Wave::MergeMap(" + Member() + ", from." + Member() + ");";
    return Member() + " = from." + Member() + ";";
}

std::string FieldModel::IndexCheck() const {
    const bool unsignedIndex = m_Field.kind == "list" && m_Field.value == "string";
    return std::string("    if (") + (unsignedIndex ? "" : "index < 0 || ") + "static_cast<size_t>(index) >= " +
           Member() + ".size())\n        Tovrel::Wave::RecordErrors::RaiseIndexOutOfRange();\n";
}

std::vector<std::string> FieldModel::AccessorDeclarations() const {
    const std::string& kind = m_Field.kind;
    const std::string& x = m_Accessor;
    if (SchemaTable::IsNumberType(kind))
        return {Type() + " Get" + x + "() const;", "void Set" + x + "(" + Type() + " value);"};
    if (kind == "string" || kind == "message")
        return {"const " + Type() + "& Get" + x + "() const;", "void Set" + x + "(" + Type() + " value);"};
    if (kind == "map")
        return {"const " + Type() + "& Get" + x + "() const;",
                "void Set" + x + "(" + CppOf(m_Field.key, m_Table) + " key, " + ElementType() + " value);"};
    const std::string element = kind == "bytes" ? "uint8_t" : ElementType();
    const std::string index = kind == "list" && m_Field.value == "string" ? "uint32_t" : "int32_t";
    std::vector<std::string> lines = {"const " + Type() + "& Get" + x + "() const;",
                                      element + " Get" + x + "(" + index + " index) const;"};
    if (IsRecordValue() && kind == "list") {
        lines.push_back("void Set" + x + "(" + Type() + " value);");
        lines.push_back("void Add" + x + "(" + element + " record);");
        lines.push_back("// Removes the first element that is this very record; nothing when absent.");
        lines.push_back("void Remove" + x + "(const " + element + "& record);");
        return lines;
    }
    lines.push_back("void Set" + x + "(" + index + " index, " + element + " value);");
    lines.push_back("void Set" + x + "(" + Type() + " value);");
    lines.push_back("void Add" + x + "(" + element + " value);");
    return lines;
}

std::vector<std::string> FieldModel::LookupDeclarations() const {
    if (m_Field.kind != "map")
        return {};
    const std::string key = CppOf(m_Field.key, m_Table);
    const std::string& x = m_Accessor;
    if (IsRecordValue())
        return {"// True when present; an absent key gives no record.",
                "bool Get" + x + "(" + key + " key, " + ElementType() + "& record) const;"};
    return {"// True when present; an absent key gives 0 or the empty text.",
            "bool Get" + x + "(" + key + " key, " + ElementType() + "& value) const;",
            ElementType() + " Get" + x + "(" + key + " key) const;"};
}

std::string FieldModel::AccessorDefinitions(const std::string& c) const {
    const std::string& kind = m_Field.kind;
    const std::string& x = m_Accessor;
    const std::string m = Member();
    const std::string missing = "        Tovrel::Wave::RecordErrors::RaiseMissingRecord(\"" + m_Field.name + "\");\n";
    std::vector<std::string> out;
    if (SchemaTable::IsNumberType(kind)) {
        out.push_back(Type() + " " + c + "::Get" + x + "() const { return " + m + "; }");
        out.push_back("void " + c + "::Set" + x + "(" + Type() + " value) { " + m + " = value; }");
        return Join(out);
    }
    out.push_back("const " + Type() + "& " + c + "::Get" + x + "() const { return " + m + "; }");
    if (kind == "string") {
        out.push_back("void " + c + "::Set" + x + "(" + Type() + " value) { " + m + " = std::move(value); }");
        return Join(out);
    }
    if (kind == "message") {
        out.push_back("void " + c + "::Set" + x + "(" + Type() + " value) {\n    if (!value)\n" + missing + "    " + m +
                      " = std::move(value);\n}");
        return Join(out);
    }
    if (kind == "map") {
        std::string body = "void " + c + "::Set" + x + "(" + CppOf(m_Field.key, m_Table) + " key, " + ElementType() +
                           " value) {\n";
        if (IsRecordValue())
            body += "    if (!value)\n" + missing;
        body += "    " + m + ".Set(key, " +
                (IsTextTable() ? "Tovrel::Wave::RecordText(value)" : "std::move(value)") + ");\n}";
        out.push_back(body);
        return Join(out);
    }
    const std::string element = kind == "bytes" ? "uint8_t" : ElementType();
    const std::string index = kind == "list" && m_Field.value == "string" ? "uint32_t" : "int32_t";
    out.push_back(element + " " + c + "::Get" + x + "(" + index + " index) const {\n" + IndexCheck() + "    return " + m +
                  "[static_cast<size_t>(index)];\n}");
    if (IsRecordValue()) {
        out.push_back("void " + c + "::Set" + x + "(" + Type() + " value) {\n    for (const " + element +
                      "& record : value) {\n        if (!record)\n    " + missing + "    }\n    " + m +
                      " = std::move(value);\n}");
        out.push_back("void " + c + "::Add" + x + "(" + element + " record) {\n    if (!record)\n" + missing + "    " + m +
                      ".push_back(std::move(record));\n}");
        out.push_back("void " + c + "::Remove" + x + "(const " + element + "& record) {\n    auto place = std::find(" + m +
                      ".begin(), " + m + ".end(), record);\n    if (place != " + m + ".end())\n        " + m +
                      ".erase(place);\n}");
        return Join(out);
    }
    out.push_back("void " + c + "::Set" + x + "(" + index + " index, " + element + " value) {\n" + IndexCheck() + "    " +
                  m + "[static_cast<size_t>(index)] = std::move(value);\n}");
    out.push_back("void " + c + "::Set" + x + "(" + Type() + " value) { " + m + " = std::move(value); }");
    out.push_back("void " + c + "::Add" + x + "(" + element + " value) { " + m + ".push_back(std::move(value)); }");
    return Join(out);
}

std::string FieldModel::LookupDefinitions(const std::string& c) const {
    if (m_Field.kind != "map")
        return {};
    const std::string key = CppOf(m_Field.key, m_Table);
    const std::string& x = m_Accessor;
    const std::string m = Member();
    std::string text = "bool " + c + "::Get" + x + "(" + key + " key, " + ElementType() +
                       "& value) const {\n" + "    const " + MapValueType() + "* found = " + m +
                       ".Find(key);\n" + "    value = found != nullptr ? " + FoundValue() + " : " +
                       ElementType() + "();\n" + "    return found != nullptr;\n}\n";
    if (!IsRecordValue())
        text += ElementType() + " " + c + "::Get" + x + "(" + key + " key) const {\n    const " +
                MapValueType() + "* found = " + m + ".Find(key);\n    return found != nullptr ? " +
                FoundValue() + " : " + ElementType() + "();\n}\n";
    return text;
}

} // namespace ProtocolGenerator
