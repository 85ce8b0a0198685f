// OrvexEngine/Api/TextGenerator.h
#pragma once
// OrvexEngine.TextGenerator, UIVertex, UICharInfo and UILineInfo for compiled game code: a string
// laid out in a rectangle, read back as vertices, character cursors and lines.
#include "OrvexEngine/Api/ApiMembers.h"
#include "OrvexEngine/Api/Color.h"
#include "OrvexEngine/Api/EngineClass.h"
#include "OrvexEngine/Api/Font.h"
#include "OrvexEngine/Api/String.h"
#include "OrvexEngine/TextGeneratorClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

namespace OrvexEngine {

using UIVertex = Orvex::UIVertexLayout;
using UICharInfo = Orvex::UICharInfoLayout;
using UILineInfo = Orvex::UILineInfoLayout;

class TextGenerator {
public:
    using Layout = Orvex::TextGeneratorLayout;
    static constexpr const char* kClassName = "TextGenerator";

    explicit TextGenerator(Layout* layout = nullptr) : m_Layout(layout) {}

    // "new TextGenerator()": the native generator lives until Dispose or finalization.
    static TextGenerator New() {
        TextGenerator generator(
            static_cast<Layout*>(Orvex::ManagedHeap::NewObject(ManagedClassOf<TextGenerator>())));
        EngineFrame<"TextGenerator", ".ctor", 0> frame;
        generator.m_Layout->Construct();
        return generator;
    }
    void Dispose() const {
        EngineFrame<"TextGenerator", "Dispose", 0> frame;
        m_Layout->Dispose();
    }
    // Style, overflows (1 overflows) and anchor by their numbers; extents and pivot in units of
    // the rectangle.
    void Populate_Internal(String str, Font font, Color color, int32_t fontSize, float scaleFactor,
                           float lineSpacing, int32_t style, bool richText, bool resizeTextForBestFit,
                           int32_t resizeTextMinSize, int32_t resizeTextMaxSize, int32_t verticalOverFlow,
                           int32_t horizontalOverflow, bool updateBounds, int32_t anchor,
                           Orvex::Vector2Layout extents, Orvex::Vector2Layout pivot, bool generateOutOfBounds) const {
        EngineFrame<"TextGenerator", "Populate_Internal", 18> frame;
        m_Layout->Populate_Internal(static_cast<Orvex::ManagedString*>(str), font.GetLayout(), color, fontSize,
                                    scaleFactor, lineSpacing, style, richText, resizeTextForBestFit,
                                    resizeTextMinSize, resizeTextMaxSize, verticalOverFlow, horizontalOverflow,
                                    updateBounds, anchor, extents, pivot, generateOutOfBounds);
    }
    Orvex::RectLayout rectExtents() const {
        EngineFrame<"TextGenerator", "get_rectExtents", 0> frame;
        return m_Layout->GetRectExtents();
    }
    int32_t vertexCount() const {
        EngineFrame<"TextGenerator", "get_vertexCount", 0> frame;
        return m_Layout->GetVertexCount();
    }
    int32_t characterCount() const {
        EngineFrame<"TextGenerator", "get_characterCount", 0> frame;
        return m_Layout->GetCharacterCount();
    }
    int32_t lineCount() const {
        EngineFrame<"TextGenerator", "get_lineCount", 0> frame;
        return m_Layout->GetLineCount();
    }
    int32_t fontSizeUsedForBestFit() const {
        EngineFrame<"TextGenerator", "get_fontSizeUsedForBestFit", 0> frame;
        return m_Layout->GetFontSizeUsedForBestFit();
    }
    // Into a List of UIVertex, UICharInfo or UILineInfo; a null list raises.
    void GetVertices(Orvex::ManagedObject* vertices) const {
        EngineFrame<"TextGenerator", "GetVertices", 1> frame;
        m_Layout->GetVertices(vertices);
    }
    void GetCharacters(Orvex::ManagedObject* characters) const {
        EngineFrame<"TextGenerator", "GetCharacters", 1> frame;
        m_Layout->GetCharacters(characters);
    }
    void GetLines(Orvex::ManagedObject* lines) const {
        EngineFrame<"TextGenerator", "GetLines", 1> frame;
        m_Layout->GetLines(lines);
    }
    Orvex::ManagedArray* GetVerticesArray() const {
        EngineFrame<"TextGenerator", "GetVerticesArray", 0> frame;
        return m_Layout->GetVerticesArray();
    }
    Orvex::ManagedArray* GetCharactersArray() const {
        EngineFrame<"TextGenerator", "GetCharactersArray", 0> frame;
        return m_Layout->GetCharactersArray();
    }
    Orvex::ManagedArray* GetLinesArray() const {
        EngineFrame<"TextGenerator", "GetLinesArray", 0> frame;
        return m_Layout->GetLinesArray();
    }

    operator Orvex::ManagedObject*() const { return m_Layout; }

private:
    Layout* m_Layout;
};

} // namespace OrvexEngine

ORVEX_API_MEMBERS(TextGenerator, DeclaredInstance<".ctor", void() const, TextGenerator>(),
                  Method<"Dispose">(&TextGenerator::Dispose),
                  Method<"Populate_Internal">(&TextGenerator::Populate_Internal),
                  Getter<"get_rectExtents">(&TextGenerator::rectExtents),
                  Getter<"get_vertexCount">(&TextGenerator::vertexCount),
                  Getter<"get_characterCount">(&TextGenerator::characterCount),
                  Getter<"get_lineCount">(&TextGenerator::lineCount),
                  Getter<"get_fontSizeUsedForBestFit">(&TextGenerator::fontSizeUsedForBestFit),
                  Method<"GetVertices">(&TextGenerator::GetVertices),
                  Method<"GetCharacters">(&TextGenerator::GetCharacters), Method<"GetLines">(&TextGenerator::GetLines),
                  Method<"GetVerticesArray">(&TextGenerator::GetVerticesArray),
                  Method<"GetCharactersArray">(&TextGenerator::GetCharactersArray),
                  Method<"GetLinesArray">(&TextGenerator::GetLinesArray))
