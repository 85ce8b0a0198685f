// Platform/XMPP/XmlStreamParser.h
#pragma once
#include "Platform/XMPP/XmlElement.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>

typedef struct _xmlParserCtxt xmlParserCtxt;

namespace Orvex {

// An XMPP stream read as it arrives, over libxml2's push parser: the stream's opening tag, then
// each complete top-level element (a stanza) as a tree, then the closing tag. What comes from the
// peer is bounded: a stanza longer than the cap, a document type, an entity other than the five
// predefined ones, or malformed XML ends the stream with its reason, and nothing more is read.
class XmlStreamParser {
public:
    struct Handlers {
        std::function<void(const std::map<std::string, std::string>& attributes)> streamOpened;
        std::function<void(XmlElement::Ptr stanza)> stanza;
        std::function<void()> streamClosed;
        std::function<void(const std::string& reason)> failed;
    };

    XmlStreamParser(size_t stanzaCapBytes, Handlers handlers);
    ~XmlStreamParser();
    XmlStreamParser(const XmlStreamParser&) = delete;
    XmlStreamParser& operator=(const XmlStreamParser&) = delete;

    // False once the stream has failed; later input is ignored.
    bool Feed(const char* data, size_t length);
    bool HasFailed() const { return m_Failed; }

    // For the libxml2 callbacks.
    struct Callbacks;

private:
    void Fail(const std::string& reason);
    // Where the next stanza's bytes can begin: past the last stanza, the stream's opening tag and
    // the whitespace between them, which libxml2 may still hold.
    void AdvancePastWhitespace();
    size_t Consumed() const;

    size_t m_StanzaCap;
    Handlers m_Handlers;
    xmlParserCtxt* m_Context = nullptr;
    std::vector<XmlElement::Ptr> m_Open;
    int m_Depth = 0;
    // In bytes of the whole stream: where the open stanza's start tag began, where the next one's
    // can begin, and how much has been fed. A start tag counts against the cap as it arrives.
    size_t m_StanzaStart = 0;
    size_t m_NextStart = 0;
    size_t m_Fed = 0;
    bool m_Failed = false;
};

} // namespace Orvex
