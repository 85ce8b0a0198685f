// Tools/ProtocolGenerator/VocabularyWriter.h
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ProtocolGenerator {

// Writes the shared vocabularies from their one table (lines "<enumeration> <name> <value>"):
// classes of int16 constants, with KeyToString for those that turn numbers back into names, and
// the result-code enumerations ("error_code.<group>").
class VocabularyWriter {
public:
    // The enumerations that offer KeyToString.
    explicit VocabularyWriter(std::set<std::string> named) : m_Named(std::move(named)) {}

    // False, with a message naming the line, for a malformed table or a name given twice.
    bool Load(const std::string& path, std::string& error);
    // File name -> text, for the output folder Assets/protocol/vocabulary.
    std::map<std::string, std::string> Files() const;

private:
    struct Constant {
        std::string name;
        int value;
    };
    struct Enumeration {
        std::string name;
        std::vector<Constant> constants;
    };

    std::string ConstantClassHeader(const Enumeration& e, bool withNames) const;
    std::string NamesSource(const Enumeration& e) const;
    std::string ResultCodesHeader() const;

    std::set<std::string> m_Named;
    std::vector<Enumeration> m_Enumerations;  // first-appearance order
};

} // namespace ProtocolGenerator
