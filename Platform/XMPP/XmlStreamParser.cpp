// Platform/XMPP/XmlStreamParser.cpp
#include "Platform/XMPP/XmlStreamParser.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

// Input goes to libxml2 in pieces no longer than this, so an open stanza is never held far past
// the cap.
constexpr size_t kFeedPiece = 4096;

// Turns a stream of XML bytes into one event for the opened stream, one finished tree per stanza,
// and one for the close. Feed hands libxml2 small pieces; its callbacks build the open elements on
// the stack m_Open and call the handlers from inside that parse. Stanza sizes are measured as byte
// offsets into the stream, both in the callbacks and after each piece. Any failure goes through
// Fail, which stops the parser for good.
std::string Text(const xmlChar* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

// Prefix xml with local name lang gives xml:lang; without a prefix the local name stands alone.
std::string QualifiedName(const xmlChar* prefix, const xmlChar* localName) {
    return prefix ? Text(prefix) + ":" + Text(localName) : Text(localName);
}

} // namespace

struct XmlStreamParser::Callbacks {
    // The context was created without user data, so libxml2 passes the parser context itself, and
    // _private leads back to this object.
    static XmlStreamParser& Self(void* context) {
        return *static_cast<XmlStreamParser*>(static_cast<xmlParserCtxt*>(context)->_private);
    }

    static void StartElement(void* context, const xmlChar* localName, const xmlChar*, const xmlChar* uri,
                             int, const xmlChar**, int attributeCount, int, const xmlChar** attributes) {
        XmlStreamParser& self = Self(context);
        if (self.m_Failed)
            return;
        // A stanza's start tag that came whole within one piece is checked here.
        if (self.m_Depth > 0 && self.m_Open.empty() && self.Consumed() - self.m_NextStart > self.m_StanzaCap) {
            self.Fail("a stanza is longer than the stream allows");
            return;
        }
        // The stream's root element is only counted, not put on m_Open. It stays open as long as
        // the stream does, and a tree rooted there would gather every stanza.
        if (self.m_Depth++ == 0) {
            std::map<std::string, std::string> opened;
            for (int i = 0; i < attributeCount; ++i) {
                // libxml2 gives five pointers per attribute: local name, prefix, namespace, value
                // start and value end. The value is not null-terminated, so its length is the
                // difference of the last two.
                const xmlChar** a = attributes + i * 5;
                opened[QualifiedName(a[1], a[0])] = std::string(reinterpret_cast<const char*>(a[3]), a[4] - a[3]);
            }
            // The stream's own header is thereby left out of the first stanza's size.
            self.m_NextStart = self.Consumed();
            if (self.m_Handlers.streamOpened)
                self.m_Handlers.streamOpened(opened);
            return;
        }
        // Elements go by their local name; the namespace tells them apart.
        XmlElement::Ptr element = XmlElement::Make(Text(localName), Text(uri));
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** a = attributes + i * 5;
            element->AppendAttribute(QualifiedName(a[1], a[0]),
                                     std::string(reinterpret_cast<const char*>(a[3]), a[4] - a[3]));
        }
        // An empty stack means this element begins a stanza, so its start is fixed here; otherwise
        // it joins the innermost open element.
        if (self.m_Open.empty())
            self.m_StanzaStart = self.m_NextStart;
        else
            self.m_Open.back()->AddChild(element);
        self.m_Open.push_back(std::move(element));
    }

    static void EndElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
        XmlStreamParser& self = Self(context);
        if (self.m_Failed)
            return;
        // Reaching zero closes the root, which has no entry on m_Open, so this must return before
        // the stack is read.
        if (--self.m_Depth == 0) {
            if (self.m_Handlers.streamClosed)
                self.m_Handlers.streamClosed();
            return;
        }
        // A nested element is already held by its parent, so dropping this pointer loses nothing.
        // Only the outermost one is passed to the handler.
        XmlElement::Ptr element = std::move(self.m_Open.back());
        self.m_Open.pop_back();
        if (self.m_Open.empty()) {
            const size_t end = self.Consumed();
            // Another stanza may follow within the same piece, and it is measured from here.
            self.m_NextStart = end;
            // With a start of 1000 and a cap of 10000, an end at 11000 still passes and one at
            // 11001 fails.
            if (end - self.m_StanzaStart > self.m_StanzaCap) {
                self.Fail("a stanza is longer than the stream allows");
                return;
            }
            if (self.m_Handlers.stanza)
                self.m_Handlers.stanza(std::move(element));
        }
    }

    static void Characters(void* context, const xmlChar* text, int length) {
        XmlStreamParser& self = Self(context);
        // Text between stanzas, such as whitespace sent to keep the connection alive, has no open
        // element and is dropped.
        if (!self.m_Failed && !self.m_Open.empty())
            self.m_Open.back()->AppendText(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    }

    static void InternalSubset(void* context, const xmlChar*, const xmlChar*, const xmlChar*) {
        Self(context).Fail("a document type is not allowed in a stream");
    }

    static xmlEntityPtr GetEntity(void* context, const xmlChar* name) {
        // The five predefined entities never reach here; anything else is refused.
        xmlEntityPtr predefined = xmlGetPredefinedEntity(name);
        if (predefined == nullptr)
            Self(context).Fail("an entity reference is not allowed in a stream");
        return predefined;
    }

    static void EntityDeclaration(void* context, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {
        Self(context).Fail("an entity declaration is not allowed in a stream");
    }

    static void ProcessingInstruction(void* context, const xmlChar*, const xmlChar*) {
        Self(context).Fail("a processing instruction is not allowed in a stream");
    }
};

XmlStreamParser::XmlStreamParser(size_t stanzaCapBytes, Handlers handlers)
    : m_StanzaCap(stanzaCapBytes), m_Handlers(std::move(handlers)) {
    xmlSAXHandler sax;
    // Events left null are ignored, comments among them.
    std::memset(&sax, 0, sizeof(sax));
    // Without this mark libxml2 would not use the namespace-aware element callbacks.
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &Callbacks::StartElement;
    sax.endElementNs = &Callbacks::EndElement;
    sax.characters = &Callbacks::Characters;
    sax.cdataBlock = &Callbacks::Characters;
    sax.internalSubset = &Callbacks::InternalSubset;
    sax.externalSubset = &Callbacks::InternalSubset;
    sax.getEntity = &Callbacks::GetEntity;
    sax.entityDecl = &Callbacks::EntityDeclaration;
    sax.processingInstruction = &Callbacks::ProcessingInstruction;
    m_Context = xmlCreatePushParserCtxt(&sax, nullptr, nullptr, 0, nullptr);
    if (m_Context == nullptr) {
        // Starting out failed makes Feed answer false without touching the null context. The
        // failed handler is not called in this case.
        m_Failed = true;
        return;
    }
    // Set before any input is parsed, as each callback depends on it. The object must keep its
    // address while the context lives.
    m_Context->_private = this;
    xmlCtxtUseOptions(m_Context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
}

XmlStreamParser::~XmlStreamParser() {
    if (m_Context != nullptr) {
        // xmlFreeParserCtxt does not free a document attached to the context, so that goes first.
        if (m_Context->myDoc != nullptr)
            xmlFreeDoc(m_Context->myDoc);
        xmlFreeParserCtxt(m_Context);
    }
}

void XmlStreamParser::Fail(const std::string& reason) {
    if (m_Failed)
        return;
    // Set before the handler runs, so a second failure is ignored and the handler hears one reason
    // at most.
    m_Failed = true;
    m_Open.clear();
    if (m_Context != nullptr)
        xmlStopParser(m_Context);
    if (m_Handlers.failed)
        m_Handlers.failed(reason);
}

size_t XmlStreamParser::Consumed() const {
    return static_cast<size_t>(xmlByteConsumed(m_Context));
}

// Skips blanks libxml2 has not parsed yet, so idle whitespace does not count towards the next
// stanza. With 4096 bytes fed, 100 unparsed and 3 of them blank, the next start becomes 4096 - 97
// = 3999. The maximum keeps it from moving backwards.
void XmlStreamParser::AdvancePastWhitespace() {
    const xmlParserInputPtr input = m_Context->input;
    const xmlChar* held = input->cur;
    while (held < input->end && IS_BLANK_CH(*held))
        ++held;
    m_NextStart = std::max(m_NextStart, m_Fed - static_cast<size_t>(input->end - held));
}

bool XmlStreamParser::Feed(const char* data, size_t length) {
    while (!m_Failed && length > 0) {
        const size_t piece = std::min(length, kFeedPiece);
        const int status = xmlParseChunk(m_Context, data, static_cast<int>(piece), 0);
        // A callback may have failed during the parse, with its own reason already reported.
        if (m_Failed)
            break;
        if (status != XML_ERR_OK) {
            Fail("the stream is not well-formed XML");
            break;
        }
        // Counted only after the parse, so the callbacks ask Consumed for their position instead.
        m_Fed += piece;
        // A stanza is checked as it grows, from the first byte of its start tag, which libxml2
        // holds unparsed until the tag's end comes; so none is held past the cap by much more
        // than a piece.
        if (m_Open.empty())
            AdvancePastWhitespace();
        // With a cap of 10000 and a start at 500, 8192 bytes fed give 7692 and pass; the next full
        // piece gives 11788 and fails.
        if (m_Fed - (m_Open.empty() ? m_NextStart : m_StanzaStart) > m_StanzaCap) {
            Fail("a stanza is longer than the stream allows");
            break;
        }
        data += piece;
        length -= piece;
    }
    return !m_Failed;
}

} // namespace Orvex
