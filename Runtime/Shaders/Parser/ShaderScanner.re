// The scanner's rules; re2c turns them into one automaton per scanner state at build time.
#include "Runtime/Shaders/Parser/ShaderScanner.h"

#include "Runtime/Shaders/Parser/ShaderParseError.h"
#include "Runtime/Shaders/Parser/TempStringPool.h"
#include "Runtime/Shaders/ShaderErrors.h"
#include "ShaderGrammar.h"

#include <algorithm>
#include <limits>
#include <string>

namespace ShaderLang {

namespace {

/*!types:re2c*/

constexpr size_t kMaxLineDigits = 255;

int32_t Keyword(ShaderScanner::TokenValue& value, int32_t token, int32_t code) {
    value.integer = code;
    return token;
}

int32_t ColorMaskBits(const unsigned char* begin, const unsigned char* end) {
    int32_t bits = 0;
    for (const unsigned char* c = begin; c != end; ++c) {
        switch (*c | 0x20) {
        case 'r': bits |= 8; break;
        case 'g': bits |= 4; break;
        case 'b': bits |= 2; break;
        case 'a': bits |= 1; break;
        default: break;
        }
    }
    return bits;
}

// Double precision, digit by digit, then stored as a float.
float NumberValue(const unsigned char* begin, const unsigned char* end) {
    const bool negative = *begin == '-';
    const unsigned char* c = negative ? begin + 1 : begin;
    double value = 0.0;
    for (; c != end && *c != '.'; ++c)
        value = value * 10.0 + (*c - '0');
    double weight = 0.1;
    for (c = c == end ? c : c + 1; c != end; ++c) {
        value += (*c - '0') * weight;
        weight *= 0.1;
    }
    return static_cast<float>(negative ? -value : value);
}

} // namespace

void ShaderScanner::BeginScanningText(const char* text, size_t length) {
    m_Buffer.assign(text, text + length);
    m_Buffer.push_back(0);
    m_Buffer.push_back(0);
    m_Cursor = m_Buffer.data();
    m_Marker = m_Cursor;
    m_Line = 1;
    m_State = yycINITIAL;
}

void ShaderScanner::EndScanningText() {
    m_Buffer.clear();
    m_Buffer.shrink_to_fit();
    m_Cursor = m_Marker = nullptr;
}

void ShaderScanner::StopAtEnd() {
    m_Cursor = m_Buffer.data() + m_Buffer.size() - 2;
}

void ShaderScanner::ReportError(const char* message) {
    ReportShaderParseError(m_Errors, m_Line, message);
}

const char* ShaderScanner::CopyText(const unsigned char* begin, const unsigned char* end) {
    return m_Strings.Copy(reinterpret_cast<const char*>(begin), static_cast<size_t>(end - begin));
}

namespace {

void CountLines(const unsigned char* begin, const unsigned char* end, int32_t& line) {
    for (const unsigned char* c = begin; c != end; ++c)
        line += *c == '\n';
}

} // namespace

bool ShaderScanner::SkipBlockComment() {
    int32_t depth = 1;
    for (;;) {
        const unsigned char c = *m_Cursor;
        if (c == 0) {
            ReportError("Block comment not closed (EOF in comment)");
            StopAtEnd();
            return false;
        }
        ++m_Cursor;
        if (c == '\n') {
            ++m_Line;
        } else if (c == '\r') {
            // Only a "\n" belongs to the line end, so "\r*/" still closes the comment.
            ++m_Line;
            if (*m_Cursor == '\n')
                ++m_Cursor;
        } else if (c == '*') {
            while (*m_Cursor == '*')
                ++m_Cursor;
            const unsigned char after = *m_Cursor;
            if (after == 0)
                continue;
            ++m_Cursor;
            if (after != '/')
                continue;
            if (--depth == 0)
                return true;
            if (*m_Cursor != 0 && *m_Cursor++ == '*')
                ++depth;
        } else if (c == '/') {
            if (*m_Cursor != 0 && *m_Cursor++ == '*')
                ++depth;
        }
    }
}

void ShaderScanner::HandleLineDirective() {
    int64_t line = 0;
    size_t digits = 0;
    for (;;) {
        const unsigned char c = *m_Cursor;
        if (c == ' ' || c == '\t') {
            ++m_Cursor;
            continue;
        }
        if (c == 0)
            break;
        ++m_Cursor;
        if (c < '0' || c > '9' || digits++ == kMaxLineDigits)
            break;
        // Saturates, so a long run of digits cannot overflow the line number.
        line = std::min<int64_t>(line * 10 + (c - '0'), std::numeric_limits<int32_t>::max());
    }
    m_Line = static_cast<int32_t>(line);
}

bool ShaderScanner::HandleMessageDirective(bool warning) {
    while (*m_Cursor == ' ' || *m_Cursor == '\t')
        ++m_Cursor;
    const unsigned char* begin = m_Cursor;
    while (*m_Cursor != 0 && *m_Cursor != '\r' && *m_Cursor != '\n')
        ++m_Cursor;
    if (m_Cursor == begin || *m_Cursor == 0) {
        ReportError(warning ? "#warning not terminated" : "#error not terminated");
        StopAtEnd();
        return false;
    }
    m_Errors.AddShaderError(std::string(begin, m_Cursor), m_Line, warning, false);
    ++m_Cursor;
    return true;
}

int32_t ShaderScanner::ScanShaderToken(TokenValue& value) {
    for (;;) {
        const unsigned char* token = m_Cursor;
        /*!re2c
        re2c:api:style = free-form;
        re2c:define:YYCTYPE = "unsigned char";
        re2c:define:YYCURSOR = m_Cursor;
        re2c:define:YYMARKER = m_Marker;
        re2c:define:YYGETCONDITION = "m_State";
        re2c:define:YYSETCONDITION = "m_State = @@;";
        re2c:yyfill:enable = 0;

        letter = [a-zA-Z_#];
        identifier = letter [a-zA-Z0-9_#]*;
        bracket = "[" letter [a-zA-Z0-9_# (),.]* "]";
        number = "-"? ([0-9]+ ("." [0-9]*)? | "." [0-9]+);
        string = ["] [^"\x00]* ["];

        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'properties' { return TokProperties; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'range' { return TokRange; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'bind' => CHANNEL { return TokBind; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'bindchannels' { return TokBindChannels; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'tags' { return TokTags; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'lod' { return TokLod; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'shader' { return TokShader; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'subshader' { return TokSubShader; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'category' { return TokCategory; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'fallback' { return TokFallback; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'dependency' { return TokDependency; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'customeditor' { return TokCustomEditor; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'on' { return TokOn; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'true' { return TokOn; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'off' { return TokOff; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'false' { return TokOff; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'separatespecular' { return TokSeparateSpecular; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'offset' { return TokOffset; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'name' { return TokName; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'zwrite' { return TokZWrite; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'ztest' => COMPARE { return TokZTest; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'alphatest' => COMPARE { return TokAlphaTest; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'fog' => FOG { return TokFog; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'stencil' => STENCIL { return TokStencil; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'colormask' => MASK { return TokColorMask; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'alphatomask' { return TokAlphaToMask; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'cull' { return TokCull; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'front' { return Keyword(value, TokCullMode, 1); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'back' { return Keyword(value, TokCullMode, 2); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'material' { return TokMaterial; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'ambient' { return TokAmbient; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'diffuse' { return TokDiffuse; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'specular' { return TokSpecular; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'emission' { return TokEmission; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'shininess' { return TokShininess; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'blend' => INITIAL { return TokBlend; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'blendop' => INITIAL { return TokBlendOp; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'colormaterial' => COLORMAT { return TokColorMaterial; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'lighting' { return TokLighting; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'pass' => INITIAL { return TokPass; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'grabpass' => INITIAL { return TokGrabPass; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'usepass' => INITIAL { return TokUsePass; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'program' => INITIAL { return TokProgram; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'subprogram' => INITIAL { return TokSubProgram; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'gpuprogramid' { return TokGpuProgramId; }
        <INITIAL,TEXGEN,COMPARE,MASK> 'color' { return TokColor; }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'zero' { return Keyword(value, TokBlendFactor, 0); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'one' { return Keyword(value, TokBlendFactor, 1); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'dstcolor' { return Keyword(value, TokBlendFactor, 2); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'srccolor' { return Keyword(value, TokBlendFactor, 3); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'oneminusdstcolor' { return Keyword(value, TokBlendFactor, 4); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'srcalpha' { return Keyword(value, TokBlendFactor, 5); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'oneminussrccolor' { return Keyword(value, TokBlendFactor, 6); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'dstalpha' { return Keyword(value, TokBlendFactor, 7); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'oneminusdstalpha' { return Keyword(value, TokBlendFactor, 8); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'srcalphasaturate' { return Keyword(value, TokBlendFactor, 9); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'oneminussrcalpha' { return Keyword(value, TokBlendFactor, 10); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'constantcolor' { return Keyword(value, TokBlendFactor, 1); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'oneminusconstantcolor' { return Keyword(value, TokBlendFactor, 0); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'constantalpha' { return Keyword(value, TokBlendFactor, 1); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'oneminusconstantalpha' { return Keyword(value, TokBlendFactor, 0); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'add' { return Keyword(value, TokBlendOpValue, 0); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'sub' { return Keyword(value, TokBlendOpValue, 1); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'revsub' { return Keyword(value, TokBlendOpValue, 2); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'min' { return Keyword(value, TokBlendOpValue, 3); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'max' { return Keyword(value, TokBlendOpValue, 4); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalclear' { return Keyword(value, TokBlendOpValue, 5); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalset' { return Keyword(value, TokBlendOpValue, 6); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalcopy' { return Keyword(value, TokBlendOpValue, 7); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalcopyinverted' { return Keyword(value, TokBlendOpValue, 8); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalnoop' { return Keyword(value, TokBlendOpValue, 9); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalinvert' { return Keyword(value, TokBlendOpValue, 10); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicaland' { return Keyword(value, TokBlendOpValue, 11); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalnand' { return Keyword(value, TokBlendOpValue, 12); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalor' { return Keyword(value, TokBlendOpValue, 13); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalnor' { return Keyword(value, TokBlendOpValue, 14); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalxor' { return Keyword(value, TokBlendOpValue, 15); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalequiv' { return Keyword(value, TokBlendOpValue, 16); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalandreverse' { return Keyword(value, TokBlendOpValue, 17); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalandinverted' { return Keyword(value, TokBlendOpValue, 18); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalorreverse' { return Keyword(value, TokBlendOpValue, 19); }
        <INITIAL,TEXGEN,CHANNEL,COMPARE,MASK> 'logicalorinverted' { return Keyword(value, TokBlendOpValue, 20); }
        <INITIAL,TEXSTAGE> 'settexture' => TEXSTAGE { return TokSetTexture; }
        <INITIAL,TEXSTAGE> '2d' => TEXSTAGE { return Keyword(value, TokTextureDimension, 2); }
        <INITIAL,TEXSTAGE> 'rect' => TEXSTAGE { return Keyword(value, TokTextureDimension, 2); }
        <INITIAL,TEXSTAGE> '3d' => TEXSTAGE { return Keyword(value, TokTextureDimension, 3); }
        <INITIAL,TEXSTAGE> 'cube' => TEXSTAGE { return Keyword(value, TokTextureDimension, 4); }
        <INITIAL,TEXSTAGE> 'any' => TEXSTAGE { return Keyword(value, TokTextureDimension, 5); }
        <INITIAL,TEXSTAGE> 'float' { return TokFloat; }
        <INITIAL,TEXSTAGE> 'int' { return TokFloat; }
        <INITIAL,TEXSTAGE> 'vector' { return TokVector; }
        <INITIAL,TEXSTAGE> 'matrix' { return TokMatrix; }
        <INITIAL,TEXSTAGE> 'matrixhalf' { return TokMatrixHalf; }
        <INITIAL,TEXSTAGE> 'keywords' { return TokKeywords; }
        <INITIAL,TEXSTAGE> 'constbuffer' { return TokConstBuffer; }
        <INITIAL,TEXSTAGE> 'bindcb' { return TokBindCB; }
        <INITIAL,TEXSTAGE> 'setbuffer' { return TokSetBuffer; }
        <INITIAL,TEXSTAGE> 'vectorint' { return TokVectorInt; }
        <INITIAL,TEXSTAGE> 'scalarint' { return TokScalarInt; }
        <INITIAL,TEXSTAGE> 'vectorbool' { return TokVectorBool; }
        <INITIAL,TEXSTAGE> 'scalarbool' { return TokScalarBool; }
        <INITIAL,TEXSTAGE> 'vectorhalf' { return TokVectorHalf; }
        <INITIAL,TEXSTAGE> 'scalarhalf' { return TokScalarHalf; }
        <INITIAL,TEXSTAGE> 'vectorshort' { return TokVectorShort; }
        <INITIAL,TEXSTAGE> 'scalarshort' { return TokScalarShort; }
        <TEXSTAGE> 'bind' { return TokBind; }
        <TEXSTAGE> 'constantcolor' { return TokConstantColor; }
        <TEXSTAGE> 'combine' { return TokCombine; }
        <TEXSTAGE> 'previous' { return Keyword(value, TokCombinerSource, 0); }
        <TEXSTAGE> 'previous' " " 'alpha' { return Keyword(value, TokCombinerSource, 4); }
        <TEXSTAGE> 'texture' { return Keyword(value, TokCombinerSource, 1); }
        <TEXSTAGE> 'texture' " " 'alpha' { return Keyword(value, TokCombinerSource, 5); }
        <TEXSTAGE> 'constant' { return Keyword(value, TokCombinerSource, 2); }
        <TEXSTAGE> 'constant' " " 'alpha' { return Keyword(value, TokCombinerSource, 6); }
        <TEXSTAGE> 'primary' { return Keyword(value, TokCombinerSource, 3); }
        <TEXSTAGE> 'primary' " " 'alpha' { return Keyword(value, TokCombinerSource, 7); }
        <TEXSTAGE> 'one' { return TokOne; }
        <TEXSTAGE> 'quad' { return TokQuad; }
        <TEXSTAGE> 'double' { return TokDouble; }
        <TEXSTAGE> 'lerp' { return TokLerp; }
        <TEXSTAGE> 'dot3' { return TokDot3; }
        <TEXSTAGE> 'dot3rgba' { return TokDot3Rgba; }
        <TEXSTAGE> 'lightmapmode' { return TokLightmapMode; }
        <TEXSTAGE> 'texgen' => TEXGEN { return TokTexGen; }
        <TEXSTAGE> "}" => INITIAL { return '}'; }
        <TEXGEN> 'spheremap' => TEXSTAGE { return Keyword(value, TokTexGenMode, 1); }
        <TEXGEN> 'objectlinear' => TEXSTAGE { return Keyword(value, TokTexGenMode, 2); }
        <TEXGEN> 'eyelinear' => TEXSTAGE { return Keyword(value, TokTexGenMode, 3); }
        <TEXGEN> 'cubereflect' => TEXSTAGE { return Keyword(value, TokTexGenMode, 4); }
        <TEXGEN> 'cubenormal' => TEXSTAGE { return Keyword(value, TokTexGenMode, 5); }
        <CHANNEL> 'vertex' => INITIAL { return Keyword(value, TokVertexChannel, 1); }
        <CHANNEL> 'color' => INITIAL { return Keyword(value, TokVertexChannel, 2); }
        <CHANNEL> 'color0' => INITIAL { return Keyword(value, TokVertexChannel, 2); }
        <CHANNEL> 'normal' => INITIAL { return Keyword(value, TokVertexChannel, 3); }
        <CHANNEL> 'texcoord' => INITIAL { return Keyword(value, TokVertexChannel, 4); }
        <CHANNEL> 'texcoord0' => INITIAL { return Keyword(value, TokVertexChannel, 5); }
        <CHANNEL> 'texcoord1' => INITIAL { return Keyword(value, TokVertexChannel, 6); }
        <CHANNEL> 'texcoord2' => INITIAL { return Keyword(value, TokVertexChannel, 7); }
        <CHANNEL> 'texcoord3' => INITIAL { return Keyword(value, TokVertexChannel, 8); }
        <CHANNEL> 'texcoord4' => INITIAL { return Keyword(value, TokVertexChannel, 9); }
        <CHANNEL> 'texcoord5' => INITIAL { return Keyword(value, TokVertexChannel, 10); }
        <CHANNEL> 'texcoord6' => INITIAL { return Keyword(value, TokVertexChannel, 11); }
        <CHANNEL> 'texcoord7' => INITIAL { return Keyword(value, TokVertexChannel, 12); }
        <CHANNEL> 'attr0' => INITIAL { return Keyword(value, TokVertexChannel, 13); }
        <CHANNEL> 'attr1' => INITIAL { return Keyword(value, TokVertexChannel, 14); }
        <CHANNEL> 'attr2' => INITIAL { return Keyword(value, TokVertexChannel, 15); }
        <CHANNEL> 'attr3' => INITIAL { return Keyword(value, TokVertexChannel, 16); }
        <CHANNEL> 'attr4' => INITIAL { return Keyword(value, TokVertexChannel, 17); }
        <CHANNEL> 'attr5' => INITIAL { return Keyword(value, TokVertexChannel, 18); }
        <CHANNEL> 'attr6' => INITIAL { return Keyword(value, TokVertexChannel, 19); }
        <CHANNEL> 'attr7' => INITIAL { return Keyword(value, TokVertexChannel, 20); }
        <CHANNEL> 'attr8' => INITIAL { return Keyword(value, TokVertexChannel, 21); }
        <CHANNEL> 'attr9' => INITIAL { return Keyword(value, TokVertexChannel, 22); }
        <CHANNEL> 'attr10' => INITIAL { return Keyword(value, TokVertexChannel, 23); }
        <CHANNEL> 'attr11' => INITIAL { return Keyword(value, TokVertexChannel, 24); }
        <CHANNEL> 'attr12' => INITIAL { return Keyword(value, TokVertexChannel, 25); }
        <CHANNEL> 'attr13' => INITIAL { return Keyword(value, TokVertexChannel, 26); }
        <CHANNEL> 'attr14' => INITIAL { return Keyword(value, TokVertexChannel, 27); }
        <CHANNEL> 'attr15' => INITIAL { return Keyword(value, TokVertexChannel, 28); }
        <COMPARE> 'never' => INITIAL { return Keyword(value, TokCompareFunc, 1); }
        <COMPARE> 'less' => INITIAL { return Keyword(value, TokCompareFunc, 2); }
        <COMPARE> 'equal' => INITIAL { return Keyword(value, TokCompareFunc, 3); }
        <COMPARE> 'lequal' => INITIAL { return Keyword(value, TokCompareFunc, 4); }
        <COMPARE> 'greater' => INITIAL { return Keyword(value, TokCompareFunc, 5); }
        <COMPARE> 'notequal' => INITIAL { return Keyword(value, TokCompareFunc, 6); }
        <COMPARE> 'gequal' => INITIAL { return Keyword(value, TokCompareFunc, 7); }
        <COMPARE> 'always' => INITIAL { return Keyword(value, TokCompareFunc, 8); }
        <MASK> [rRgGbBaA0]+ => INITIAL { value.integer = ColorMaskBits(token, m_Cursor); return TokColorMaskBits; }
        <FOG> 'color' { return TokColor; }
        <FOG> 'mode' { return TokMode; }
        <FOG> 'density' { return TokDensity; }
        <FOG> 'range' { return TokRange; }
        <FOG> 'off' { return Keyword(value, TokFogMode, 0); }
        <FOG> 'linear' { return Keyword(value, TokFogMode, 1); }
        <FOG> 'exp' { return Keyword(value, TokFogMode, 2); }
        <FOG> 'exp2' { return Keyword(value, TokFogMode, 3); }
        <FOG> 'global' { return Keyword(value, TokFogMode, -1); }
        <FOG> "}" => INITIAL { return '}'; }
        <STENCIL> 'ref' { return TokRef; }
        <STENCIL> 'readmask' { return TokReadMask; }
        <STENCIL> 'writemask' { return TokWriteMask; }
        <STENCIL> 'comp' { return TokComp; }
        <STENCIL> 'compfront' { return TokCompFront; }
        <STENCIL> 'compback' { return TokCompBack; }
        <STENCIL> 'pass' { return TokStencilPass; }
        <STENCIL> 'fail' { return TokStencilFail; }
        <STENCIL> 'zfail' { return TokStencilZFail; }
        <STENCIL> 'passfront' { return TokPassFront; }
        <STENCIL> 'failfront' { return TokFailFront; }
        <STENCIL> 'zfailfront' { return TokZFailFront; }
        <STENCIL> 'passback' { return TokPassBack; }
        <STENCIL> 'failback' { return TokFailBack; }
        <STENCIL> 'zfailback' { return TokZFailBack; }
        <STENCIL> 'never' { return Keyword(value, TokCompareFunc, 1); }
        <STENCIL> 'less' { return Keyword(value, TokCompareFunc, 2); }
        <STENCIL> 'equal' { return Keyword(value, TokCompareFunc, 3); }
        <STENCIL> 'lequal' { return Keyword(value, TokCompareFunc, 4); }
        <STENCIL> 'greater' { return Keyword(value, TokCompareFunc, 5); }
        <STENCIL> 'notequal' { return Keyword(value, TokCompareFunc, 6); }
        <STENCIL> 'gequal' { return Keyword(value, TokCompareFunc, 7); }
        <STENCIL> 'always' { return Keyword(value, TokCompareFunc, 8); }
        <STENCIL> 'keep' { return Keyword(value, TokStencilOp, 0); }
        <STENCIL> 'zero' { return Keyword(value, TokStencilOp, 1); }
        <STENCIL> 'replace' { return Keyword(value, TokStencilOp, 2); }
        <STENCIL> 'incrsat' { return Keyword(value, TokStencilOp, 3); }
        <STENCIL> 'decrsat' { return Keyword(value, TokStencilOp, 4); }
        <STENCIL> 'invert' { return Keyword(value, TokStencilOp, 5); }
        <STENCIL> 'incrwrap' { return Keyword(value, TokStencilOp, 6); }
        <STENCIL> 'decrwrap' { return Keyword(value, TokStencilOp, 7); }
        <STENCIL> "}" => INITIAL { return '}'; }
        <COLORMAT> 'emission' => INITIAL { return Keyword(value, TokColorMaterialMode, 1); }
        <COLORMAT> 'ambientanddiffuse' => INITIAL { return Keyword(value, TokColorMaterialMode, 2); }
        <COLORMAT> "\x00" { StopAtEnd(); return 0; }
        <COLORMAT> * { continue; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> bracket { value.text = CopyText(token + 1, m_Cursor - 1); return TokBracketName; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> number { value.number = NumberValue(token, m_Cursor); return TokNumber; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> '#line' { HandleLineDirective(); continue; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> '#warning' { if (!HandleMessageDirective(true)) return 0; continue; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> '#error' { if (!HandleMessageDirective(false)) return 0; continue; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> identifier { value.text = CopyText(token, m_Cursor); return TokIdentifier; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> string { CountLines(token, m_Cursor, m_Line); value.text = CopyText(token + 1, m_Cursor - 1); return TokString; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> [ \t]+ { continue; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> "//" [^\r\n\x00]* { continue; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> "\r\n" | "\n\r" | "\r" | "\n" { ++m_Line; continue; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> "/*" { if (!SkipBlockComment()) return 0; continue; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> "\x00" { StopAtEnd(); return 0; }
        <INITIAL,TEXSTAGE,FOG,STENCIL,TEXGEN,CHANNEL,COMPARE,MASK> * { value.integer = static_cast<signed char>(token[0]); return value.integer; }
        */
    }
}

} // namespace ShaderLang
