// Platform/XMPP/XmlElement.cpp
#include "Platform/XMPP/XmlElement.h"

namespace Orvex {

// Holds an XML element as a tree node that shares ownership of its children, offers lookups by
// name and namespace, and writes itself out recursively. Lookups scan in document order, and an
// empty namespace argument matches any namespace. Text is kept as one string apart from the
// children, so its position among them is not remembered.
XmlElement::XmlElement(std::string name, std::string xmlns) : m_Name(std::move(name)), m_Namespace(std::move(xmlns)) {}

XmlElement::Ptr XmlElement::Make(std::string name, std::string xmlns) {
    return std::make_shared<XmlElement>(std::move(name), std::move(xmlns));
}

std::string XmlElement::Attribute(const std::string& name) const {
    for (const auto& attribute : m_Attributes)
        if (attribute.first == name)
            return attribute.second;
    return {};
}

bool XmlElement::HasAttribute(const std::string& name) const {
    for (const auto& attribute : m_Attributes)
        if (attribute.first == name)
            return true;
    return false;
}

XmlElement& XmlElement::SetAttribute(const std::string& name, std::string value) {
    for (auto& attribute : m_Attributes)
        if (attribute.first == name) {
            // Replacing in place keeps the attribute's position and leaves a single entry for the
            // name.
            attribute.second = std::move(value);
            return *this;
        }
    m_Attributes.emplace_back(name, std::move(value));
    return *this;
}

void XmlElement::AppendAttribute(std::string name, std::string value) {
    m_Attributes.emplace_back(std::move(name), std::move(value));
}

// The child must not be null, since it is dereferenced here and in later lookups. The reference
// stays valid when the vector grows, because the vector holds pointers.
XmlElement& XmlElement::AddChild(Ptr child) {
    m_Children.push_back(std::move(child));
    return *m_Children.back();
}

XmlElement& XmlElement::AddChild(std::string name, std::string xmlns) {
    return AddChild(Make(std::move(name), std::move(xmlns)));
}

const XmlElement* XmlElement::Child(const std::string& name, const std::string& xmlns) const {
    for (const Ptr& child : m_Children)
        if (child->m_Name == name && (xmlns.empty() || child->m_Namespace == xmlns))
            return child.get();
    return nullptr;
}

// The pointers own nothing: they last only as long as the children do.
std::vector<const XmlElement*> XmlElement::Children(const std::string& name, const std::string& xmlns) const {
    std::vector<const XmlElement*> found;
    for (const Ptr& child : m_Children)
        if (child->m_Name == name && (xmlns.empty() || child->m_Namespace == xmlns))
            found.push_back(child.get());
    return found;
}

std::string XmlElement::Escape(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Each source character is looked at once, so an ampersand just written is not escaped again:
    // a<b&c becomes a&lt;b&amp;c.
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&apos;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::string XmlElement::ToString(const std::string& parentNamespace) const {
    std::string xml = "<" + m_Name;
    // A child in jabber:client under a parent in jabber:client gets no xmlns, while one in another
    // namespace declares its own.
    if (!m_Namespace.empty() && m_Namespace != parentNamespace)
        xml += " xmlns=\"" + Escape(m_Namespace) + "\"";
    for (const auto& attribute : m_Attributes)
        xml += " " + attribute.first + "=\"" + Escape(attribute.second) + "\"";
    if (m_Text.empty() && m_Children.empty())
        return xml + "/>";
    xml += ">" + Escape(m_Text);
    // An element without a namespace passes its parent's on, so grandchildren are compared with
    // what is really in force.
    const std::string& inherited = m_Namespace.empty() ? parentNamespace : m_Namespace;
    for (const Ptr& child : m_Children)
        xml += child->ToString(inherited);
    return xml + "</" + m_Name + ">";
}

} // namespace Orvex
