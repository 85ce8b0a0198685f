/*
 * Finds stage functions by searching the source text. Each whole-word match of the name is tested
 * as a declaration, and the first that passes gives the function, which shares the source with its
 * library.
 */
#include "Platform/Metal/MetalLibrary.h"

#include <cctype>

namespace Orvex {
namespace {

// The cast matters: isalnum is undefined for negative char values.
bool IsIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

size_t SkipSpaces(const std::string& text, size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0)
        ++at;
    return at;
}

// The stage keyword that starts the declaration of which the name is the function name:
// "vertex Type name(" or "fragment Type name(".
bool StageOfDeclaration(const std::string& text, size_t nameAt, size_t nameEnd, MetalFunction::Type& type) {
    if (SkipSpaces(text, nameEnd) >= text.size() || text[SkipSpaces(text, nameEnd)] != '(')
        return false;
    const size_t lineStart = text.rfind('\n', nameAt);
    // On the first line lineStart is npos, and the unsigned count wraps round to exactly nameAt,
    // so the whole start of the text is taken.
    const std::string_view line =
        std::string_view(text).substr(lineStart == std::string::npos ? 0 : lineStart + 1, nameAt - lineStart - 1);
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    if (line.substr(first, 7) == "vertex ") {
        type = MetalFunction::kVertex;
        return true;
    }
    if (line.substr(first, 9) == "fragment ") {
        type = MetalFunction::kFragment;
        return true;
    }
    return false;
}

} // namespace

std::shared_ptr<MetalFunction> MetalLibrary::NewFunctionWithName(std::string_view name) const {
    const std::string& text = *m_Source;
    for (size_t at = text.find(name); !name.empty() && at != std::string::npos; at = text.find(name, at + 1)) {
        const size_t end = at + name.size();
        // Skips a name inside a longer one, such as "main" in "mainVertex".
        if ((at > 0 && IsIdentifierChar(text[at - 1])) || (end < text.size() && IsIdentifierChar(text[end])))
            continue;
        // Set only when StageOfDeclaration returns true.
        MetalFunction::Type type;
        if (StageOfDeclaration(text, at, end, type))
            return std::make_shared<MetalFunction>(std::string(name), type, m_Source);
    }
    return nullptr;
}

} // namespace Orvex
