// Tools/ProtocolGenerator/VocabularyWriter.cpp
#include "Tools/ProtocolGenerator/VocabularyWriter.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace ProtocolGenerator {
namespace {

const char* kVocabularyBanner = "// Written at build time by the protocol generator from the vocabulary table; never edit.\n";
const char* kResultCodePrefix = "error_code.";
// Lower case, digits and underscores; an enumeration name may hold a dot.
bool IsIdentifier(const std::string& text, bool dotted) {
    if (text.empty() || !std::islower(static_cast<unsigned char>(text[0])))
        return false;
    return std::all_of(text.begin(), text.end(), [dotted](char c) {
        return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' ||
               (dotted && c == '.');
    });
}

} // namespace

bool VocabularyWriter::Load(const std::string& path, std::string& error) {
    std::ifstream input(path);
    if (!input) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int number = 1; std::getline(input, line); ++number) {
        const std::string origin = path + ":" + std::to_string(number);
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> columns;
        for (std::string word; words >> word;)
            columns.push_back(word);
        if (columns.empty())
            continue;
        size_t used = 0;
        int value = 0;
        try {
            value = columns.size() == 3 ? std::stoi(columns[2], &used) : 0;
        } catch (...) {
            used = 0;
        }
        if (columns.size() != 3 || !IsIdentifier(columns[0], true) || !IsIdentifier(columns[1], false) ||
            used != columns[2].size() || value < -32768 || value > 32767) {
            error = origin + ": expected <enumeration> <name> <int16 value>";
            return false;
        }
        auto place = std::find_if(m_Enumerations.begin(), m_Enumerations.end(),
                                  [&](const Enumeration& e) { return e.name == columns[0]; });
        if (place == m_Enumerations.end()) {
            m_Enumerations.push_back({columns[0], {}});
            place = m_Enumerations.end() - 1;
        }
        for (const Constant& constant : place->constants) {
            if (constant.name == columns[1]) {
                error = origin + ": " + columns[1] + " is declared twice in " + columns[0];
                return false;
            }
        }
        place->constants.push_back({columns[1], value});
    }
    if (m_Enumerations.empty()) {
        error = path + ": no constants";
        return false;
    }
    return true;
}

std::string VocabularyWriter::ConstantClassHeader(const Enumeration& e, bool withNames) const {
    std::string h = std::string(kVocabularyBanner) + "#pragma once\n#include <cstdint>\n";
    if (withNames)
        h += "#include <string>\n#include <utility>\n";
    h += "\nnamespace brask {\n\n// The int16 constants of brask." + e.name + ".\nstruct " + e.name + " {\n";
    for (const Constant& constant : e.constants)
        h += "    static constexpr int16_t " + constant.name + " = " + std::to_string(constant.value) + ";\n";
    if (withNames) {
        h += "\n    // Every name with its number, in declaration order.\n";
        h += "    static const std::pair<const char*, int16_t> kDeclared[" + std::to_string(e.constants.size()) + "];\n";
        h += "    // The number's name, the later where two names share it; the table is filled once, on\n";
        h += "    // the first call from any thread. A number without a name raises the managed\n";
        h += "    // key-not-found error.\n";
        h += "    static const std::string& KeyToString(int16_t key);\n";
    }
    h += "};\n\n} // namespace brask\n";
    return h;
}

std::string VocabularyWriter::NamesSource(const Enumeration& e) const {
    std::string s = std::string(kVocabularyBanner) + "#include \"Assets/protocol/vocabulary/" + e.name + ".h\"\n\n";
    s += "#include \"Assets/net/Network/NetworkError.h\"\n\n#include <unordered_map>\n\nnamespace brask {\n\n";
    s += "const std::pair<const char*, int16_t> " + e.name + "::kDeclared[" + std::to_string(e.constants.size()) + "] = {\n";
    for (const Constant& constant : e.constants)
        s += "    {\"" + constant.name + "\", " + constant.name + "},\n";
    s += "};\n\nconst std::string& " + e.name + "::KeyToString(int16_t key) {\n";
    s += "    static const std::unordered_map<int16_t, std::string> names = [] {\n";
    s += "        std::unordered_map<int16_t, std::string> filled;\n";
    s += "        for (const auto& [name, value] : kDeclared)\n            filled[value] = name;\n";
    s += "        return filled;\n    }();\n";
    s += "    const auto found = names.find(key);\n    if (found == names.end())\n";
    s += "        Tovrel::Network::RaiseNetworkError(Orvex::kCoreKeyNotFoundException,\n";
    s += "                                           \"The given key was not present in the dictionary.\");\n";
    s += "    return found->second;\n}\n\n} // namespace brask\n";
    return s;
}

std::string VocabularyWriter::ResultCodesHeader() const {
    std::string h = std::string(kVocabularyBanner) + "#pragma once\n#include <cstdint>\n\nnamespace brask::error_code {\n";
    for (const Enumeration& e : m_Enumerations) {
        if (e.name.rfind(kResultCodePrefix, 0) != 0)
            continue;
        h += "\nenum class " + e.name.substr(std::string(kResultCodePrefix).size()) + " : int16_t {\n";
        for (const Constant& constant : e.constants)
            h += "    " + constant.name + " = " + std::to_string(constant.value) + ",\n";
        h += "};\n";
    }
    h += "\n} // namespace brask::error_code\n";
    return h;
}

std::map<std::string, std::string> VocabularyWriter::Files() const {
    std::map<std::string, std::string> files;
    bool hasResultCodes = false;
    for (const Enumeration& e : m_Enumerations) {
        if (e.name.rfind(kResultCodePrefix, 0) == 0) {
            hasResultCodes = true;
            continue;
        }
        const bool named = m_Named.count(e.name) != 0;
        files[e.name + ".h"] = ConstantClassHeader(e, named);
        if (named)
            files[e.name + ".cpp"] = NamesSource(e);
    }
    if (hasResultCodes)
        files["error_code.h"] = ResultCodesHeader();
    return files;
}

} // namespace ProtocolGenerator
