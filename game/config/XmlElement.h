#pragma once
#include <string>
#include <vector>

namespace game {

// One element of a parsed XML document: its tag, its text and its child elements. Comments and
// processing instructions are dropped; the tables hold plain text.
struct XmlElement {
    std::string tag;
    std::string text;  // all text inside the element, children included, not trimmed
    std::vector<XmlElement> children;

    // The element written back as XML, for messages.
    std::string ToXmlText() const;
};

}  // namespace game
