/*
 * Builds SQL text in an in-memory buffer and writes it to a FILE in large chunks. Callers pick a
 * table with Table, open each row with Row, then add its values in column order. Row packs up to
 * m_nRowsPerInsert rows into one multi-row INSERT, and EndStatement closes that INSERT before a
 * table change, a transaction statement or Finish. A failed fwrite or fflush sets a sticky flag:
 * later output is dropped and Finish returns false.
 */
#include "tools/SqlWriter.h"

#include <charconv>
#include <cstdio>

#include "core/TextCodec.h"
#include "platform/TextConvert.h"

namespace ovl::demo {
namespace {

// Checked only when a row starts, so a row may run past this size; the constructor's extra 64 KiB
// reserve covers that overrun.
constexpr std::size_t kFlushSize = 1 << 20;

} // namespace

SqlWriter::SqlWriter(SqlDialect dialect, std::FILE* pOut, int nRowsPerInsert)
    : m_dialect(dialect), m_pOut(pOut), m_nRowsPerInsert(nRowsPerInsert) {
    m_strBuffer.reserve(kFlushSize + 64 * 1024);
}

SqlWriter::~SqlWriter() {
    // Lets an open statement and buffered text still reach the file. Calling Finish again is
    // harmless, since EndStatement and Flush do nothing when there is nothing left.
    Finish();
}

void SqlWriter::BeginTransaction() {
    EndStatement();
    m_strBuffer += m_dialect == SqlDialect::Sqlite ? "BEGIN;\n" : "START TRANSACTION;\n";
}

void SqlWriter::Commit() {
    EndStatement();
    m_strBuffer += "COMMIT;\n";
}

void SqlWriter::Table(std::string_view table, std::string_view columns) {
    EndStatement();
    m_strTable = table;
    m_strColumns = columns;
}

void SqlWriter::Row() {
    // With a limit of 500, the 501st call ends the INSERT with ");" and starts a new one.
    if (m_nRowsInStatement >= m_nRowsPerInsert)
        EndStatement();
    FlushIfFull();
    if (m_nRowsInStatement == 0) {
        m_strBuffer += "INSERT INTO ";
        m_strBuffer += m_strTable;
        m_strBuffer += " (";
        m_strBuffer += m_strColumns;
        m_strBuffer += ") VALUES\n(";
    } else {
        m_strBuffer += "),\n(";
    }
    ++m_nRowsInStatement;
    // Clears the flag so the row's first value gets no leading comma.
    m_bFirstValue = true;
}

void SqlWriter::EndStatement() {
    if (m_nRowsInStatement == 0)
        return;
    m_strBuffer += ");\n";
    m_nRowsInStatement = 0;
}

void SqlWriter::Separate() {
    if (!m_bFirstValue)
        m_strBuffer += ',';
    m_bFirstValue = false;
}

void SqlWriter::Null() {
    Separate();
    m_strBuffer += "NULL";
}

void SqlWriter::Int(long long nValue) {
    Separate();
    char text[24];
    const auto result = std::to_chars(text, text + sizeof text, nValue);
    m_strBuffer.append(text, result.ptr);
}

void SqlWriter::Real(double dValue) {
    Separate();
    char text[32];
    // Shortest text that reads back as the same double.
    const auto result = std::to_chars(text, text + sizeof text, dValue);
    m_strBuffer.append(text, result.ptr);
}

void SqlWriter::StoredText(std::string_view stored) {
    Separate();
    m_strBuffer += '\'';
    for (char c : stored) {
        // Quotes are doubled in every dialect, so O'B becomes 'O''B'. On MariaDb backslashes are
        // doubled too, because it reads them as escapes.
        if (c == '\'')
            m_strBuffer += '\'';
        else if (c == '\\' && m_dialect == SqlDialect::MariaDb)
            m_strBuffer += '\\';
        m_strBuffer += c;
    }
    m_strBuffer += '\'';
}

void SqlWriter::PlainText(std::string_view utf8) {
    // Converts to code page 1252, then to stored form, before quoting.
    StoredText(EncodedDbText(text::Utf8ToCp1252(utf8)));
}

void SqlWriter::Bytes(const std::uint8_t* pBytes, std::size_t nCount) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    Separate();
    m_strBuffer += "X'";
    for (std::size_t i = 0; i < nCount; ++i) {
        // Writes the high nibble, then the low one, so byte 0x3A gives "3A".
        m_strBuffer += kHex[pBytes[i] >> 4];
        m_strBuffer += kHex[pBytes[i] & 0x0F];
    }
    m_strBuffer += '\'';
}

void SqlWriter::Date(const DemoDate& date) {
    Separate();
    char text[32];
    std::snprintf(text, sizeof text, "'%04d-%02d-%02d %02d:%02d:%02d'", date.m_nYear, date.m_nMonth,
                  date.m_nDay, date.m_nHour, date.m_nMinute, date.m_nSecond);
    m_strBuffer += text;
}

bool SqlWriter::Finish() {
    EndStatement();
    Flush();
    // Runs even after a failed write, so stdio's own buffer is still pushed out; its failure also
    // sets the sticky flag.
    if (std::fflush(m_pOut) != 0)
        m_bFailed = true;
    return !m_bFailed;
}

void SqlWriter::FlushIfFull() {
    if (m_strBuffer.size() >= kFlushSize)
        Flush();
}

void SqlWriter::Flush() {
    if (m_strBuffer.empty())
        return;
    if (!m_bFailed &&
        std::fwrite(m_strBuffer.data(), 1, m_strBuffer.size(), m_pOut) != m_strBuffer.size())
        m_bFailed = true;
    m_strBuffer.clear();
}

} // namespace ovl::demo
