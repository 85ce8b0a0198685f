// Runtime/Shaders/Parser/Tests/ParseTreeDump.h
#pragma once
// A line-per-record text form of a parse tree, so that tests state whole trees as expected text.
// Render state lists only the fields that differ from a pass that sets nothing.
#include <string>

namespace ShaderLang {

struct ParserShader;
struct ParserRenderState;

std::string DumpParseTree(const ParserShader& shader);
std::string DumpRenderStateChanges(const ParserRenderState& state);

} // namespace ShaderLang
