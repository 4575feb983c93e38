#include "platform/LocalDialect.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ovl::db {

namespace {

bool IsDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

bool IsWordStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool IsWordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// Whether `text` starts at `at` with digits and separators in the shape of `pattern`, where
// 'd' is a digit and any other character stands for itself.
bool Matches(std::string_view text, size_t at, std::string_view pattern) {
    if (text.size() - at < pattern.size())
        return false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = text[at + i];
        if (pattern[i] == 'd' ? !IsDigit(c) : c != pattern[i])
            return false;
    }
    return true;
}

// A date, a time or both written as text, which each database reads in its own way:
// 2024-01-31, 31/01/2024, 12:30, 2024-01-31 12:30:00.5.
bool LooksLikeDate(std::string_view text) {
    size_t at = 0;
    if (Matches(text, 0, "dddd-dd-dd") || Matches(text, 0, "dd/dd/dddd")) {
        at = 10;
        if (at < text.size() && (text[at] == ' ' || text[at] == 'T'))
            ++at;
        else
            return at == text.size();
    }
    if (!Matches(text, at, "dd:dd"))
        return false;
    at += 5;
    if (Matches(text, at, ":dd"))
        at += 3;
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && IsDigit(text[at]))
            ++at;
    }
    return at == text.size();
}

// Transaction control is the driver's: on Access and SQL Server it goes through the ODBC
// auto-commit attribute, and a statement of the program's would run beside it.
constexpr std::array kTransactionWords{"BEGIN", "START", "COMMIT", "ROLLBACK"};
// Functions and clauses that Access or SQL Server lack.
constexpr std::array kRejectedWords{"LIMIT", "IFNULL", "COALESCE", "CAST"};
// Keywords that make the text literal after them a date.
constexpr std::array kDateWords{"DATE", "TIME", "TIMESTAMP"};

template <size_t N> bool IsOneOf(const std::string& word, const std::array<const char*, N>& set) {
    return std::find(set.begin(), set.end(), word) != set.end();
}

// Reads a statement once, left to right, noting each construct outside the common SQL.
class Scanner {
public:
    Scanner(std::string_view sql, SqlQuoting quoting) : m_sql(sql), m_quoting(quoting) {}

    std::vector<std::string> Run() {
        while (m_at < m_sql.size())
            ReadToken();
        return std::move(m_problems);
    }

private:
    char At(size_t offset = 0) const {
        return m_at + offset < m_sql.size() ? m_sql[m_at + offset] : '\0';
    }

    void Note(std::string construct) {
        if (std::find(m_problems.begin(), m_problems.end(), construct) == m_problems.end())
            m_problems.push_back(std::move(construct));
    }

    void ReadToken() {
        const char c = At();
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++m_at;
            return;
        }
        if (c == '-' && At(1) == '-') {
            SkipPast("\n");
            return;
        }
        if (c == '/' && At(1) == '*') {
            m_at += 2;
            SkipPast("*/");
            return;
        }
        if (IsWordStart(c)) {
            ReadWord();
            return;
        }
        const std::string before = m_strPrevious;
        m_strPrevious.clear();
        m_strBeforePrevious.clear();
        if (c == '\'') {
            const std::string text = ReadLiteral();
            if (!m_bInDateEscape && (IsOneOf(before, kDateWords) || LooksLikeDate(text)))
                Note("date literal");
        } else if (c == '[') {
            SkipPast("]");
        } else if (c == '`' || c == '"') {
            if (c != m_quoting.nameQuote)
                Note(c == '`' ? "backtick" : "double quotes");
            ++m_at;
            SkipPast(std::string(1, c));
        } else if (c == '|' && At(1) == '|') {
            Note("||");
            m_at += 2;
        } else if (c == '#') {
            Note("date literal"); // Access's #2024-01-31#
            ++m_at;
            SkipPast("#");
        } else if (c == '{') {
            ReadEscapeStart();
        } else if (c == '}') {
            m_bInDateEscape = false;
            ++m_at;
        } else if (IsDigit(c)) {
            while (IsWordChar(At()) || At() == '.')
                ++m_at;
        } else {
            ++m_at;
        }
    }

    void ReadWord() {
        const size_t start = m_at;
        while (IsWordChar(At()))
            ++m_at;
        std::string word(m_sql.substr(start, m_at - start));
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        if (m_bFirstWord && IsOneOf(word, kTransactionWords))
            Note(word + " statement");
        m_bFirstWord = false;
        if (IsOneOf(word, kRejectedWords))
            Note(word);
        if (word == "EXISTS" && m_strPrevious == "IF")
            Note("IF EXISTS");
        if (word == "EXISTS" && m_strPrevious == "NOT" && m_strBeforePrevious == "IF")
            Note("IF NOT EXISTS");
        m_strBeforePrevious = std::move(m_strPrevious);
        m_strPrevious = std::move(word);
    }

    // The text of the literal that starts here, its quotes doubled inside undone.
    std::string ReadLiteral() {
        std::string text;
        ++m_at;
        while (m_at < m_sql.size()) {
            const char c = At();
            if (c == '\\' && m_quoting.backslashEscapes) {
                // QuoteText writes a backslash and a NUL byte so for such a driver; any other
                // escape is a text of MySQL's own, read differently by the others.
                if (At(1) != '\\' && At(1) != '0')
                    Note("backslash escape");
                text += At(1);
                m_at += 2;
                continue;
            }
            ++m_at;
            if (c == '\'') {
                if (At() != '\'')
                    return text;
                ++m_at;
            }
            text += c;
        }
        Note("unterminated literal");
        return text;
    }

    // An ODBC escape: a date {d '...'}, a time {t '...'} or a timestamp {ts '...'} is the
    // driver's to write, as are the others ({fn ...}, {oj ...}).
    void ReadEscapeStart() {
        ++m_at;
        while (At() == ' ')
            ++m_at;
        const size_t start = m_at;
        while (IsWordChar(At()))
            ++m_at;
        std::string word(m_sql.substr(start, m_at - start));
        std::transform(word.begin(), word.end(), word.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        m_bInDateEscape = word == "d" || word == "t" || word == "ts";
    }

    void SkipPast(const std::string& end) {
        const size_t found = m_sql.find(end, m_at);
        m_at = found == std::string_view::npos ? m_sql.size() : found + end.size();
    }

    std::string_view m_sql;
    SqlQuoting m_quoting;
    size_t m_at = 0;
    bool m_bFirstWord = true;
    bool m_bInDateEscape = false;
    // The words just read, for the constructs of several words; cleared by anything else.
    std::string m_strPrevious;
    std::string m_strBeforePrevious;
    std::vector<std::string> m_problems;
};

} // namespace

std::vector<std::string> LocalDialect::Problems(std::string_view statement, SqlQuoting quoting) {
    return Scanner(statement, quoting).Run();
}

} // namespace ovl::db
