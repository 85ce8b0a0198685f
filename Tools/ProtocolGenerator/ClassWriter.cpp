// Tools/ProtocolGenerator/ClassWriter.cpp
#include "Tools/ProtocolGenerator/ClassWriter.h"

#include "Tools/ProtocolGenerator/FieldModel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <vector>

namespace ProtocolGenerator {
namespace {

const char* kBanner = "// Written at build time by the protocol generator from the schema tables; never edit.\n";

std::vector<FieldModel> ModelsOf(const SchemaClass& c, const SchemaTable& table) {
    std::vector<FieldModel> models;
    for (const SchemaField& field : c.fields)
        models.emplace_back(field, table);
    return models;
}

std::string Hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08Xu", value);
    return text;
}

void AppendIndented(std::string& text, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        text += line.empty() ? "\n" : "    " + line + "\n";
}

} // namespace

uint32_t ClassWriter::ElfHash(const std::string& text) {
    uint32_t h = 0;
    for (unsigned char c : text) {
        h = (h << 4) + c;
        const uint32_t g = h & 0xF0000000u;
        if (g != 0)
            h ^= g >> 24;
        h &= ~g;
    }
    return h;
}

std::string ClassWriter::IncludePath(const std::string& className) const {
    return "Assets/protocol/" + m_Table.FamilyOf(className) + "/" + className + ".h";
}

std::string ClassWriter::Header(const SchemaClass& c) const {
    const std::vector<FieldModel> fields = ModelsOf(c, m_Table);
    const std::string typeName = "brask.protocol." + c.name;
    std::string h = std::string(kBanner) + "#pragma once\n";
    h += "#include \"Assets/net/Wave/ElfHash.h\"\n#include \"Assets/net/Wave/IObjectBase.h\"\n";
    h += "#include \"Assets/net/Wave/InsertionOrderedMap.h\"\n";
    if (std::any_of(fields.begin(), fields.end(),
                    [](const FieldModel& field) { return field.IsTextTable(); }))
        h += "#include \"Assets/net/Wave/RecordText.h\"\n";
    h += "\n";
    h += "#include <cstdint>\n#include <memory>\n#include <string>\n#include <vector>\n\n";
    h += "namespace Tovrel::Wave {\nclass RecordReader;\nclass TypeInfo;\n} // namespace Tovrel::Wave\n\nnamespace brask::protocol {\n\n";
    std::set<std::string> referenced;
    for (const FieldModel& field : fields) {
        const std::string other = field.ReferencedClass();
        if (!other.empty() && other != c.name && referenced.insert(other).second)
            h += "class " + other + ";\n";
    }
    h += "\n// The protocol record " + typeName + ".\n";
    h += "class " + c.name + " final : public Tovrel::Wave::IObjectBase {\npublic:\n";
    h += "    static constexpr uint32_t kMessageId = " + Hex(ElfHash(typeName)) + ";\n";
    h += "    static constexpr const char* kTypeName = \"" + typeName + "\";\n\n";
    AppendIndented(h, {c.name + "();", c.name + "(const " + c.name + "& from);",
                       c.name + "& operator=(const " + c.name + "&) = delete;",
                       "// A new empty record, made in this class's source: an includer instantiates no shared",
                       "// pointer machinery for the class.",
                       "static std::shared_ptr<" + c.name + "> New();",
                       "static const Tovrel::Wave::TypeInfo& StaticTypeInfo();",
                       "// The smallest encoding of a record of this class, which bounds the counts of lists and maps of it.",
                       "static int32_t MinimumSize();", "",
                       "const Tovrel::Wave::TypeInfo& RuntimeTypeInfo() const override;",
                       "std::shared_ptr<Tovrel::Wave::IObjectBase> NewInstance() const override;",
                       "std::shared_ptr<Tovrel::Wave::IObjectBase> Clone() const override;", "void Clear() override;",
                       "bool Initialized() const override { return true; }", "int32_t Size() const override;",
                       "void CopyFrom(const Tovrel::Wave::IObjectBase& from) override;",
                       "void CopyFrom(const " + c.name + "& from);",
                       "void MergeFrom(const Tovrel::Wave::IObjectBase& from) override;",
                       "void MergeFrom(const " + c.name + "& from);",
                       "bool Serialize(Tovrel::Network::Stream& stream) const override;",
                       "bool Deserialize(Tovrel::Network::Stream& stream) override;",
                       "// The fields from the reader that the outer record's decode reads through.",
                       "bool DeserializeFrom(Tovrel::Wave::RecordReader& input);", ""});
    for (const FieldModel& field : fields)
        AppendIndented(h, field.AccessorDeclarations());
    for (const FieldModel& field : fields)
        AppendIndented(h, field.LookupDeclarations());
    h += "\nprivate:\n    static const " + c.name + "& Cast(const Tovrel::Wave::IObjectBase& from);\n\n";
    for (const FieldModel& field : fields)
        h += "    " + field.Declaration() + "\n";
    h += "};\n\nstatic_assert(" + c.name + "::kMessageId == Tovrel::Wave::ElfHash(" + c.name + "::kTypeName));\n\n";
    h += "} // namespace brask::protocol\n";
    return h;
}

std::string ClassWriter::Source(const SchemaClass& c) const {
    const std::vector<FieldModel> fields = ModelsOf(c, m_Table);
    const std::string& n = c.name;
    std::string s = std::string(kBanner) + "#include \"" + IncludePath(n) + "\"\n\n";
    std::set<std::string> referenced;
    for (const FieldModel& field : fields) {
        const std::string other = field.ReferencedClass();
        if (!other.empty() && other != n && referenced.insert(other).second)
            s += "#include \"" + IncludePath(other) + "\"\n";
    }
    s += "#include \"Assets/net/Wave/FieldCodec.h\"\n#include \"Assets/net/Wave/RecordAllocator.h\"\n";
    s += "#include \"Assets/net/Wave/RecordErrors.h\"\n";
    s += "#include \"Assets/net/Wave/TypeInfo.h\"\n\n#include <algorithm>\n\nnamespace brask::protocol {\n\n";

    std::string inits;
    for (const FieldModel& field : fields) {
        const std::string init = field.ConstructorInit();
        if (!init.empty())
            inits += (inits.empty() ? " : " : ", ") + init;
    }
    s += n + "::" + n + "()" + inits + " {}\n\n";
    s += n + "::" + n + "(const " + n + "& from) : " + n + "() { MergeFrom(from); }\n\n";
    s += "const Tovrel::Wave::TypeInfo& " + n + "::StaticTypeInfo() {\n    static const Tovrel::Wave::TypeInfo " + n +
         "TypeInfo_(kMessageId, 1, kTypeName);\n    return " + n + "TypeInfo_;\n}\n\n";
    s += "int32_t " + n + "::MinimumSize() {\n    static const int32_t size = " + n + "().Size();\n    return size;\n}\n\n";
    s += "const Tovrel::Wave::TypeInfo& " + n + "::RuntimeTypeInfo() const { return StaticTypeInfo(); }\n\n";
    s += "std::shared_ptr<" + n + "> " + n + "::New() {\n    return std::allocate_shared<" + n +
         ">(Tovrel::Wave::RecordAllocator<" + n + ">());\n}\n\n";
    s += "std::shared_ptr<Tovrel::Wave::IObjectBase> " + n + "::NewInstance() const { return New(); }\n\n";
    s += "std::shared_ptr<Tovrel::Wave::IObjectBase> " + n + "::Clone() const {\n    return std::allocate_shared<" + n +
         ">(Tovrel::Wave::RecordAllocator<" + n + ">(), *this);\n}\n\n";
    s += "void " + n + "::Clear() {\n";
    for (const FieldModel& field : fields)
        s += "    " + field.Clear() + "\n";
    s += "}\n\nint32_t " + n + "::Size() const {\n    int32_t size = 0;\n";
    for (const FieldModel& field : fields)
        s += "    size += " + field.Size() + ";\n";
    s += "    return size;\n}\n\n";
    s += "const " + n + "& " + n + "::Cast(const Tovrel::Wave::IObjectBase& from) {\n    const auto* record = dynamic_cast<const " +
         n + "*>(&from);\n    if (record == nullptr)\n        Tovrel::Wave::RecordErrors::RaiseInvalidCast(from.RuntimeTypeInfo().get_Name().c_str(), kTypeName);\n    return *record;\n}\n\n";
    s += "void " + n + "::CopyFrom(const Tovrel::Wave::IObjectBase& from) { CopyFrom(Cast(from)); }\n\n";
    s += "void " + n + "::CopyFrom(const " + n + "& from) {\n    if (&from == this)\n        return;\n    Clear();\n    MergeFrom(from);\n}\n\n";
    s += "void " + n + "::MergeFrom(const Tovrel::Wave::IObjectBase& from) { MergeFrom(Cast(from)); }\n\n";
    s += "void " + n + "::MergeFrom(const " + n + "& from) {\n    if (&from == this)\n        return;\n";
    for (const FieldModel& field : fields)
        s += "    " + field.Merge() + "\n";
    const std::string none = fields.empty() ? "true" : "";
    s += "}\n\nbool " + n + "::Serialize([[maybe_unused]] Tovrel::Network::Stream& output) const {\n    return " + none;
    for (size_t i = 0; i < fields.size(); ++i)
        s += (i == 0 ? "" : " &&\n           ") + fields[i].Serialize();
    s += ";\n}\n\nbool " + n + "::Deserialize(Tovrel::Network::Stream& stream) {\n";
    s += "    Tovrel::Wave::RecordReader input(stream);\n    return input.Finish(DeserializeFrom(input));\n}\n\n";
    s += "bool " + n + "::DeserializeFrom([[maybe_unused]] Tovrel::Wave::RecordReader& input) {\n    return " + none;
    for (size_t i = 0; i < fields.size(); ++i)
        s += (i == 0 ? "" : " &&\n           ") + fields[i].Deserialize();
    s += ";\n}\n\n";
    for (const FieldModel& field : fields)
        s += field.AccessorDefinitions(n) + "\n";
    for (const FieldModel& field : fields)
        s += field.LookupDefinitions(n);
    s += "\n} // namespace brask::protocol\n";
    return s;
}

std::string ClassWriter::ClassListFileName() const {
    std::string name = m_Family;
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + "Classes.h";
}

std::vector<const SchemaClass*> ClassWriter::OwnClasses() const {
    std::vector<const SchemaClass*> own;
    for (const SchemaClass& c : m_Table.GetClasses()) {
        if (c.family == m_Family)
            own.push_back(&c);
    }
    return own;
}

std::string ClassWriter::ClassList() const {
    // The classes of other families that these reach come along, so a user of the family's
    // records can fill their tables with this one header.
    std::set<std::string> included;
    std::vector<std::string> pending;
    for (const SchemaClass* c : OwnClasses())
        pending.push_back(c->name);
    while (!pending.empty()) {
        const std::string name = pending.back();
        pending.pop_back();
        if (!included.insert(name).second)
            continue;
        for (const SchemaClass& c : m_Table.GetClasses()) {
            if (c.name != name)
                continue;
            for (const SchemaField& field : c.fields) {
                if (m_Table.HasClass(field.value))
                    pending.push_back(field.value);
            }
        }
    }
    std::string h = std::string(kBanner) + "#pragma once\n";
    for (const SchemaClass* c : OwnClasses())
        h += "#include \"" + IncludePath(c->name) + "\"\n";
    for (const std::string& name : included) {
        if (m_Table.FamilyOf(name) != m_Family)
            h += "#include \"" + IncludePath(name) + "\"\n";
    }
    h += "\n#include <cstdint>\n#include <memory>\n\nnamespace brask::protocol::" + m_Family + " {\n\n";
    // The makers go through each record's own New, compiled once in its source: a shared pointer
    // made here would instantiate its machinery for every class in every includer.
    h += "// Every class of the family with its id and a maker of an empty record.\nstruct ClassEntry {\n";
    h += "    const char* name;\n    uint32_t id;\n    std::shared_ptr<Tovrel::Wave::IObjectBase> (*make)();\n};\n\n";
    h += "inline constexpr ClassEntry kClasses[] = {\n";
    for (const SchemaClass* c : OwnClasses())
        h += "    {" + c->name + "::kTypeName, " + c->name +
             "::kMessageId, []() -> std::shared_ptr<Tovrel::Wave::IObjectBase> { return " + c->name +
             "::New(); }},\n";
    h += "};\n\n} // namespace brask::protocol::" + m_Family + "\n";
    return h;
}

} // namespace ProtocolGenerator
