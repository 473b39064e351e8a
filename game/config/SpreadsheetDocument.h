#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// A failure that stops the reading of one spreadsheet table (malformed document, header cell
// without data, missing column, duplicate id, bad number).
class ConfigTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The rows and cells of an XML Spreadsheet 2003 document, as the readers see them. Elements are
// matched by namespace, whether the document writes the "ss:" prefix on each element or declares
// the spreadsheet namespace as its default.
class SpreadsheetDocument {
public:
    static constexpr const char* SS_NAMESPACE = "urn:schemas-microsoft-com:office:spreadsheet";
    static constexpr const char* O_NAMESPACE = "urn:schemas-microsoft-com:office:office";
    static constexpr const char* X_NAMESPACE = "urn:schemas-microsoft-com:office:excel";

    struct Cell {
        std::optional<int> index;  // "ss:Index", 1-based
        bool hasData = false;
        std::string data;  // inner text of the Data element, untrimmed
    };
    using Row = std::vector<Cell>;

    // Every Worksheet/Table/Row in document order. Throws ConfigTableError when the text does
    // not parse or an "ss:Index" is not a number.
    static std::vector<Row> ReadRows(const std::string& text);
};

}  // namespace game
