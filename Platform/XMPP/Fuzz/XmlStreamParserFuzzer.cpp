// Platform/XMPP/Fuzz/XmlStreamParserFuzzer.cpp
// A stream from any server, fed in two pieces split where the first byte says: every stanza
// handed on is a complete element, and nothing is handed on once the stream has failed.
#include "Platform/XMPP/XmlStreamParser.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const size_t split = data[0] % size;
    bool failed = false;
    Orvex::XmlStreamParser::Handlers handlers;
    handlers.stanza = [&](Orvex::XmlElement::Ptr stanza) {
        if (failed || !stanza || stanza->GetName().empty())
            std::abort();
    };
    handlers.failed = [&](const std::string&) { failed = true; };
    Orvex::XmlStreamParser parser(4096, std::move(handlers));
    const char* text = reinterpret_cast<const char*>(data + 1);
    parser.Feed(text, split);
    parser.Feed(text + split, size - 1 - split);
    return 0;
}
