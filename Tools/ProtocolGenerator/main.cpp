// Tools/ProtocolGenerator/main.cpp
// ProtocolGenerator <family> <schema folder> [<family> <schema folder>...] <output folder>: writes
// the classes of the protocol families, a header and a source per class, and each family's class
// list. The families are read together because their records name each other's classes.
// ProtocolGenerator --vocabulary <table> <output folder> [<named enumeration>...]: writes the
// shared vocabularies. Files whose text is unchanged are left alone, so a new line rebuilds only
// what it touches.
#include "Tools/ProtocolGenerator/ClassWriter.h"
#include "Tools/ProtocolGenerator/SchemaTable.h"
#include "Tools/ProtocolGenerator/VocabularyWriter.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool WriteIfChanged(const std::filesystem::path& path, const std::string& text) {
    {
        std::ifstream existing(path, std::ios::binary);
        if (existing) {
            std::ostringstream old;
            old << existing.rdbuf();
            if (old.str() == text)
                return true;
        }
    }
    std::ofstream output(path, std::ios::binary | std::ios::trunc);
    output << text;
    return static_cast<bool>(output);
}

int WriteVocabulary(int argc, char** argv) {
    ProtocolGenerator::VocabularyWriter writer(std::set<std::string>(argv + 4, argv + argc));
    std::string error;
    if (!writer.Load(argv[2], error)) {
        std::fprintf(stderr, "ProtocolGenerator: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path output = std::filesystem::path(argv[3]) / "Assets" / "protocol" / "vocabulary";
    std::filesystem::create_directories(output);
    bool written = true;
    for (const auto& [name, text] : writer.Files())
        written = WriteIfChanged(output / name, text) && written;
    if (!written) {
        std::fprintf(stderr, "ProtocolGenerator: cannot write into %s\n", output.string().c_str());
        return 1;
    }
    return 0;
}

int WriteFamilies(int argc, char** argv) {
    ProtocolGenerator::SchemaTable table;
    std::vector<std::string> families;
    std::string error;
    for (int arg = 1; arg + 1 < argc; arg += 2) {
        families.push_back(argv[arg]);
        if (!table.AddFamily(argv[arg], argv[arg + 1], error))
            break;
    }
    if (!error.empty() || !table.CheckReferences(error)) {
        std::fprintf(stderr, "ProtocolGenerator: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path root = argv[argc - 1];
    bool written = true;
    for (const std::string& family : families) {
        const std::filesystem::path output = root / "Assets" / "protocol" / family;
        std::filesystem::create_directories(output);
        const ProtocolGenerator::ClassWriter writer(table, family);
        written = WriteIfChanged(output / writer.ClassListFileName(), writer.ClassList()) && written;
        for (const ProtocolGenerator::SchemaClass& c : table.GetClasses()) {
            if (c.family != family)
                continue;
            written = WriteIfChanged(output / (c.name + ".h"), writer.Header(c)) && written;
            written = WriteIfChanged(output / (c.name + ".cpp"), writer.Source(c)) && written;
        }
    }
    if (!written) {
        std::fprintf(stderr, "ProtocolGenerator: cannot write into %s\n", root.string().c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--vocabulary")
        return WriteVocabulary(argc, argv);
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: ProtocolGenerator <family> <schema folder> [<family> <schema folder>...] <output folder>\n"
                             "       ProtocolGenerator --vocabulary <table> <output folder> [<named>...]\n");
        return 2;
    }
    return WriteFamilies(argc, argv);
}
