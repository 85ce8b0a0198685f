// Tools/ProtocolGenerator/main.cpp
// ProtocolGenerator <family> <schema folder> <output folder>: writes the classes of one protocol
// family, a header and a source per class, and the family's class list.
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

} // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string(argv[1]) == "--vocabulary")
        return WriteVocabulary(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: ProtocolGenerator <family> <schema folder> <output folder>\n"
                             "       ProtocolGenerator --vocabulary <table> <output folder> [<named>...]\n");
        return 2;
    }
    const std::string family = argv[1];
    ProtocolGenerator::SchemaTable table;
    std::string error;
    if (!table.Load(argv[2], error)) {
        std::fprintf(stderr, "ProtocolGenerator: %s\n", error.c_str());
        return 1;
    }
    const std::filesystem::path output = std::filesystem::path(argv[3]) / "Assets" / "protocol" / family;
    std::filesystem::create_directories(output);
    const ProtocolGenerator::ClassWriter writer(table, family);
    bool written = WriteIfChanged(output / writer.ClassListFileName(), writer.ClassList());
    for (const ProtocolGenerator::SchemaClass& c : table.GetClasses()) {
        written = WriteIfChanged(output / (c.name + ".h"), writer.Header(c)) && written;
        written = WriteIfChanged(output / (c.name + ".cpp"), writer.Source(c)) && written;
    }
    if (!written) {
        std::fprintf(stderr, "ProtocolGenerator: cannot write into %s\n", output.string().c_str());
        return 1;
    }
    return 0;
}
