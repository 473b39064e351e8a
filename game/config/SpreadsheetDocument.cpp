/*
 * Reads an XML Spreadsheet document with pugixml and flattens it into a list of rows of cells.
 * ReadRows parses the text, CollectWorksheets walks down to the Row elements, and ReadCell takes
 * each cell's optional column index and text. pugixml does not resolve namespaces, so the helpers
 * at the top do it by hand, which lets a document use any prefix for the spreadsheet namespace.
 * Placing cells in columns is left to the callers.
 */
#include "game/config/SpreadsheetDocument.h"

#include <pugixml.hpp>

#include <cstring>

#include "game/config/Utils.h"

namespace game {

namespace {

const char* LocalName(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

std::string Prefix(const char* name) {
    const char* colon = std::strchr(name, ':');
    return colon ? std::string(name, colon) : std::string();
}

// The namespace a prefix stands for at `node`, looked up through the declarations in scope.
std::string ResolvePrefix(pugi::xml_node node, const std::string& prefix) {
    // The walk goes from the node outwards, so the nearest declaration wins, as XML scoping
    // requires. For prefix "ss" the attribute looked for is "xmlns:ss"; for no prefix it is the
    // default "xmlns".
    const std::string attr = prefix.empty() ? "xmlns" : "xmlns:" + prefix;
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
        if (pugi::xml_attribute a = n.attribute(attr.c_str())) return a.value();
    return "";
}

bool InSpreadsheetNamespace(pugi::xml_node node, const std::string& prefix) {
    const std::string uri = ResolvePrefix(node, prefix);
    if (uri == SpreadsheetDocument::SS_NAMESPACE) return true;
    // Hand-written tables may leave the declarations out altogether.
    return uri.empty() && (prefix.empty() || prefix == "ss");
}

bool IsSs(pugi::xml_node node, const char* localName) {
    return node.type() == pugi::node_element && std::strcmp(LocalName(node.name()), localName) == 0 &&
           InSpreadsheetNamespace(node, Prefix(node.name()));
}

// Text is gathered at every depth because a cell may carry formatting elements: "<B>Big</B> win"
// inside Data gives "Big win".
void InnerText(pugi::xml_node node, std::string& out) {
    for (pugi::xml_node c = node.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
        else if (c.type() == pugi::node_element) InnerText(c, out);
    }
}

SpreadsheetDocument::Cell ReadCell(pugi::xml_node cell) {
    SpreadsheetDocument::Cell c;
    for (pugi::xml_attribute a = cell.first_attribute(); a; a = a.next_attribute()) {
        if (std::strcmp(LocalName(a.name()), "Index") != 0) continue;
        const std::string prefix = Prefix(a.name());
        // An Index without a prefix is accepted as it is, since a default namespace does not apply
        // to attributes; with a prefix, it must belong to the spreadsheet namespace.
        if (!prefix.empty() && !InSpreadsheetNamespace(cell, prefix)) continue;
        int index = 0;
        if (!Utils::TryParseInt(a.value(), index))
            throw ConfigTableError(std::string("cell index \"") + a.value() + "\" is not a number");
        c.index = index;
        break;
    }
    for (pugi::xml_node d = cell.first_child(); d; d = d.next_sibling()) {
        if (IsSs(d, "Data")) {
            // Set even if the text turns out empty, so callers can tell an empty Data element from
            // a cell without one.
            c.hasData = true;
            InnerText(d, c.data);
            break;
        }
    }
    return c;
}

// Rows of all worksheets and tables run together into one list in document order, with no mark
// where a sheet ends. Elements other than worksheets are searched recursively, so the worksheets
// may sit at any depth.
void CollectWorksheets(pugi::xml_node node, std::vector<SpreadsheetDocument::Row>& rows) {
    for (pugi::xml_node n = node.first_child(); n; n = n.next_sibling()) {
        if (n.type() != pugi::node_element) continue;
        if (IsSs(n, "Worksheet")) {
            for (pugi::xml_node t = n.first_child(); t; t = t.next_sibling()) {
                if (!IsSs(t, "Table")) continue;
                for (pugi::xml_node r = t.first_child(); r; r = r.next_sibling()) {
                    if (!IsSs(r, "Row")) continue;
                    SpreadsheetDocument::Row row;
                    for (pugi::xml_node c = r.first_child(); c; c = c.next_sibling())
                        if (IsSs(c, "Cell")) row.push_back(ReadCell(c));
                    rows.push_back(std::move(row));
                }
            }
        } else {
            CollectWorksheets(n, rows);
        }
    }
}

}  // namespace

std::vector<SpreadsheetDocument::Row> SpreadsheetDocument::ReadRows(const std::string& text) {
    pugi::xml_document doc;
    // By default pugixml drops text made only of whitespace; parse_ws_pcdata_single keeps it where
    // it is the element's only content, so a cell holding a single space keeps that space.
    const pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
    // A document without a root element counts as a parse failure in pugixml, so empty text throws
    // here too.
    if (!r) throw ConfigTableError(std::string("malformed table document: ") + r.description() + " at offset " +
                                   std::to_string(r.offset));
    std::vector<Row> rows;
    CollectWorksheets(doc, rows);
    return rows;
}

}  // namespace game
