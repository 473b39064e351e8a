#pragma once
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/LoggerHelper.h"
#include "tests/support/HeadlessWorld.h"

namespace configtest {

// Every log line written so far in this test's data folder.
inline std::vector<std::string> LogLines() {
    engine::LoggerHelper::Flush();
    std::ifstream in(engine::LoggerHelper::writer()->logFilePath());
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

inline int CountLines(const std::string& needle) {
    int n = 0;
    for (const std::string& l : LogLines())
        if (l.find(needle) != std::string::npos) ++n;
    return n;
}

// A fresh data folder and log file; the logger is opened at once so that the platform's error
// log reaches the file too.
class LoggedTest {
public:
    LoggedTest() { engine::LoggerHelper::writer(); }

private:
    testsupport::TempDataDir m_dir;
};

// One spreadsheet cell of a fixture: its text, an optional 1-based "ss:Index", or no Data at all.
struct Cell {
    std::string text;
    std::optional<int> index;
    bool data = true;
    Cell(const char* t) : text(t) {}
    Cell(std::string t) : text(std::move(t)) {}
    Cell(int idx, std::string t) : text(std::move(t)), index(idx) {}
    static Cell NoData() {
        Cell c("");
        c.data = false;
        return c;
    }
};
using Rows = std::vector<std::vector<Cell>>;

// A SpreadsheetML document, either in the spreadsheet program's own style (default namespace,
// unprefixed elements) or with "ss:" written on every element.
inline std::string SheetXml(const Rows& rows, bool prefixed = false) {
    const std::string p = prefixed ? "ss:" : "";
    std::string x = "<?xml version=\"1.0\"?>\n<" + p + "Workbook ";
    x += prefixed ? "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\""
                  : "xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
                    "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"";
    x += "><" + p + "Worksheet ss:Name=\"S\"><" + p + "Table>\n";
    for (const auto& row : rows) {
        x += "<" + p + "Row>";
        for (const Cell& c : row) {
            x += "<" + p + "Cell";
            if (c.index) x += " ss:Index=\"" + std::to_string(*c.index) + "\"";
            x += ">";
            if (c.data) x += "<" + p + "Data ss:Type=\"String\">" + c.text + "</" + p + "Data>";
            x += "</" + p + "Cell>";
        }
        x += "</" + p + "Row>\n";
    }
    x += "</" + p + "Table></" + p + "Worksheet></" + p + "Workbook>\n";
    return x;
}

}  // namespace configtest
