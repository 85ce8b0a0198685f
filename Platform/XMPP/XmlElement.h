// Platform/XMPP/XmlElement.h
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex {

// One element of an XMPP stanza: its name, namespace, attributes in document order, text and
// children. Stanzas are built and read as these trees and written back as compact XML.
class XmlElement {
public:
    using Ptr = std::shared_ptr<XmlElement>;

    explicit XmlElement(std::string name, std::string xmlns = {});
    static Ptr Make(std::string name, std::string xmlns = {});

    const std::string& GetName() const { return m_Name; }
    const std::string& GetNamespace() const { return m_Namespace; }
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }
    void AppendText(const char* text, size_t length) { m_Text.append(text, length); }

    // Empty when absent.
    std::string Attribute(const std::string& name) const;
    bool HasAttribute(const std::string& name) const;
    XmlElement& SetAttribute(const std::string& name, std::string value);
    // Adds an attribute the element cannot have yet, without looking for it: the parser's, as XML
    // refuses a start tag that repeats one. A search for each would make a tag of many attributes
    // cost their square.
    void AppendAttribute(std::string name, std::string value);

    // Adds and answers the child.
    XmlElement& AddChild(Ptr child);
    XmlElement& AddChild(std::string name, std::string xmlns = {});
    const std::vector<Ptr>& GetChildren() const { return m_Children; }
    // The first child of that name (and namespace, unless empty); null when none.
    const XmlElement* Child(const std::string& name, const std::string& xmlns = {}) const;
    std::vector<const XmlElement*> Children(const std::string& name, const std::string& xmlns = {}) const;

    // Compact XML; the namespace is written where it differs from the parent's.
    std::string ToString(const std::string& parentNamespace = {}) const;
    static std::string Escape(const std::string& text);

private:
    std::string m_Name;
    std::string m_Namespace;
    std::vector<std::pair<std::string, std::string>> m_Attributes;
    std::string m_Text;
    std::vector<Ptr> m_Children;
};

} // namespace Orvex
