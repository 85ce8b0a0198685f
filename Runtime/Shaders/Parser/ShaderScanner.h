// Runtime/Shaders/Parser/ShaderScanner.h
#pragma once
// The shader language's scanner: splits a copy of the text into tokens whose keywords depend on
// one of nine states (a texture stage, a fog block, a compare function and so on), counts lines
// and handles the #line, #warning and #error directives.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {
class ShaderErrors;
}

namespace ShaderLang {

class TempStringPool;

class ShaderScanner {
public:
    // Keyword codes, numbers, and texts copied into the parse's string pool.
    struct TokenValue {
        int32_t integer = 0;
        float number = 0.0f;
        const char* text = nullptr;
    };

    ShaderScanner(Orvex::ShaderErrors& errors, TempStringPool& strings) : m_Errors(errors), m_Strings(strings) {}

    // Copies the bytes with two zero bytes behind them; line 1, the initial state.
    void BeginScanningText(const char* text, size_t length);
    // The kind of the next token (a token code, a character, or 0 and below at the end).
    int32_t ScanShaderToken(TokenValue& value);
    void EndScanningText();

    int32_t GetCurrentLine() const { return m_Line; }

private:
    bool SkipBlockComment();
    void HandleLineDirective();
    // False when the message is not terminated; the input then ends.
    bool HandleMessageDirective(bool warning);
    const char* CopyText(const unsigned char* begin, const unsigned char* end);
    void ReportError(const char* message);
    void StopAtEnd();

    Orvex::ShaderErrors& m_Errors;
    TempStringPool& m_Strings;
    std::vector<unsigned char> m_Buffer;
    const unsigned char* m_Cursor = nullptr;
    const unsigned char* m_Marker = nullptr;
    int32_t m_Line = 1;
    int32_t m_State = 0;
};

} // namespace ShaderLang
