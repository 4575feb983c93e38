/*
 * Implements a record set whose columns are bound to field objects. It builds a SELECT from the
 * bound column names or takes a given one. A forward-only open streams rows through one open
 * statement, in row arrays when BlockReader accepts the columns; every other type reads the whole
 * result into memory rows. Moving loads a row's values into the bound fields, and past the end it
 * resets them. AddNew and Edit save the current values, and Update writes only dirty fields with
 * parameterised statements keyed by the key columns of the saved row.
 */
#include "platform/Recordset.h"

#include "platform/DbException.h"
#include "platform/Statement.h"
#include "platform/odbc/BlockReader.h"

#include <algorithm>
#include <cctype>

namespace ovl::db {

namespace {

// Skips leading white space and compares the next six characters, upper-cased, with SELECT: "
// select a" gives true, "WITH x" false.
bool StartsWithSelect(const std::string& sql) {
    size_t i = 0;
    while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
        ++i;
    // i never passes size, so this subtraction cannot wrap.
    if (sql.size() - i < 6)
        return false;
    std::string word = sql.substr(i, 6);
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return word == "SELECT";
}

CursorType CursorFor(OpenType type) {
    switch (type) {
    case OpenType::ForwardOnly:
        return CursorType::ForwardOnly;
    case OpenType::Snapshot:
        return CursorType::Static;
    case OpenType::Dynaset:
        return CursorType::KeysetDriven;
    case OpenType::Dynamic:
        return CursorType::Dynamic;
    }
    return CursorType::ForwardOnly;
}

} // namespace

Recordset::Recordset(Connection* connection) : m_pDb(connection) {}

Recordset::~Recordset() = default;

void Recordset::Bind(std::string columnName, FieldBase& field, size_t maxLength) {
    m_fields.push_back({std::move(columnName), &field, maxLength});
}

// Turns each key field into the index of its binding, so the columns must be bound first; a field
// bound nowhere adds no index.
void Recordset::SetKeyColumns(std::vector<const FieldBase*> keys) {
    m_keyIndexes.clear();
    for (const FieldBase* key : keys) {
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].field == key)
                m_keyIndexes.push_back(i);
    }
}

void Recordset::Open() {
    Open(GetDefaultType());
}

// Closes first, so reopening starts clean. Without a connection, it makes one from the class's
// role, prompt window and connect string; later opens reuse it through m_pDb.
void Recordset::Open(OpenType type, const std::string& sql) {
    Close();
    if (!m_pDb) {
        m_pOwnedDb = std::make_unique<Connection>();
        m_pOwnedDb->SetRole(GetDefaultRole());
        m_pOwnedDb->AllowPrompt(m_promptParent);
        m_pOwnedDb->Open(GetDefaultConnect());
        m_pDb = m_pOwnedDb.get();
    }
    m_openType = type;
    m_strOpenSql = sql;
    Execute();
    // Set only after Execute returns, so a failing query leaves the set closed.
    m_bOpen = true;
}

// A full SELECT is kept; otherwise bindings [Id],[Name] over "[T]" give "SELECT [Id],[Name] FROM
// [T]". The filter and sort are appended in both cases, then the brackets take the driver's
// quoting.
std::string Recordset::BuildSelect(const std::string& sql) const {
    std::string statement;
    if (StartsWithSelect(sql)) {
        statement = sql;
    } else {
        statement = "SELECT ";
        for (size_t i = 0; i < m_fields.size(); ++i) {
            if (i > 0)
                statement += ',';
            statement += m_fields[i].name;
        }
        statement += " FROM ";
        statement += sql.empty() ? GetDefaultSQL() : sql;
    }
    if (!m_strFilter.empty())
        statement += " WHERE " + m_strFilter;
    if (!m_strSort.empty())
        statement += " ORDER BY " + m_strSort;
    return m_pDb->TranslateBrackets(statement);
}

long Recordset::GetRowCountHint() const {
    if (!m_bOpen)
        return -1;
    // A buffered set knows its exact size, rows flagged deleted included.
    return m_pStatement ? m_nRowCountHint : static_cast<long>(m_rows.size());
}

// Drops any previous result and pending edit, so Requery reruns Open's type and statement from
// scratch.
void Recordset::Execute() {
    m_rows.clear();
    m_deleted.clear();
    m_pBlock.reset();
    m_pStatement.reset();
    m_editMode = EditMode::None;
    m_nCurrent = -1;

    auto statement = std::make_unique<Statement>(*m_pDb);
    statement->SetCursorType(CursorFor(m_openType));
    statement->ExecDirect(BuildSelect(m_strOpenSql));

    if (m_openType == OpenType::ForwardOnly) {
        // Asked before the first fetch, while the cursor is surely open. For a query the
        // count is whatever the driver knows: -1 or 0 when it reads rows as they come.
        const long count = statement->RowCount();
        // A count of 0 is treated as unknown and stored as -1.
        m_nRowCountHint = count > 0 ? count : -1;
        m_pStatement = std::move(statement);
        std::vector<BlockReader::Column> columns;
        for (const Binding& binding : m_fields)
            columns.push_back({binding.field, binding.maxLength});
        if (BlockReader::Suits(columns))
            m_pBlock = std::make_unique<BlockReader>(*m_pStatement, std::move(columns));
        // After the first fetch BOF equals EOF, so only an empty result starts at BOF.
        m_bBOF = false;
        FetchNextStreamed();
        m_bBOF = m_bEOF;
        return;
    }
    // The statement is freed when this function returns, so m_pStatement stays null and marks the
    // set as buffered.
    while (statement->Fetch()) {
        Row row;
        ReadRow(*statement, row);
        m_rows.push_back(std::move(row));
    }
    // m_deleted keeps one flag per buffered row, none set at first.
    m_deleted.assign(m_rows.size(), false);
    ShowBufferedRow(m_rows.empty() ? -1 : 0);
    m_bBOF = m_bEOF;
}

// Column i+1 (driver columns count from 1) goes to row[i], read as its field's type and cut to its
// maxLength.
void Recordset::ReadRow(Statement& statement, Row& row) {
    row.resize(m_fields.size());
    for (size_t i = 0; i < m_fields.size(); ++i)
        row[i] = statement.GetValue(static_cast<int>(i + 1), m_fields[i].field->Type(),
                                    m_fields[i].maxLength);
}

void Recordset::LoadRow(const Row& row) {
    for (size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i].field->Load(row[i]);
}

Recordset::Row Recordset::CurrentValues() const {
    Row row(m_fields.size());
    for (size_t i = 0; i < m_fields.size(); ++i)
        row[i] = m_fields[i].field->Get();
    return row;
}

void Recordset::LoadEmpty() {
    for (auto& binding : m_fields)
        binding.field->Reset();
}

// With row arrays, the reader fills the fields itself. At the end the cursor closes and the fields
// reset, while m_nCurrent keeps the last row's index.
void Recordset::FetchNextStreamed() {
    bool found = false;
    if (m_pBlock) {
        found = m_pBlock->Next();
    } else if (m_pStatement->Fetch()) {
        Row row;
        ReadRow(*m_pStatement, row);
        LoadRow(row);
        found = true;
    }
    if (found) {
        ++m_nCurrent;
        m_bEOF = false;
    } else {
        m_pStatement->CloseCursor();
        m_bEOF = true;
        LoadEmpty();
    }
}

// Any index outside the rows, -1 included, shows past the end: m_nCurrent becomes the row count, 3
// for three rows.
void Recordset::ShowBufferedRow(long index) {
    if (index < 0 || index >= static_cast<long>(m_rows.size())) {
        m_nCurrent = static_cast<long>(m_rows.size());
        m_bEOF = true;
        LoadEmpty();
        return;
    }
    m_nCurrent = index;
    m_bEOF = false;
    LoadRow(m_rows[static_cast<size_t>(index)]);
}

// The owned connection is kept for the next Open.
void Recordset::Close() {
    m_pBlock.reset();
    m_pStatement.reset();
    m_rows.clear();
    m_deleted.clear();
    m_bOpen = false;
    m_bEOF = m_bBOF = true;
    m_nCurrent = -1;
    m_editMode = EditMode::None;
}

void Recordset::Requery() {
    if (!m_bOpen)
        throw DbException("The record set is not open");
    Execute();
}

// Skips flagged rows: with rows 1 and 2 deleted and row 0 current, the next row is 3 or past the
// end. A pending AddNew or Edit is dropped, and the next row's values replace the fields.
void Recordset::MoveNext() {
    if (!m_bOpen || m_bEOF)
        throw DbException("Attempt to move past the end of the record set", "24000");
    m_editMode = EditMode::None;
    m_bBOF = false;
    if (m_pStatement) {
        FetchNextStreamed();
        return;
    }
    long next = m_nCurrent + 1;
    while (next < static_cast<long>(m_rows.size()) && m_deleted[static_cast<size_t>(next)])
        ++next;
    ShowBufferedRow(next);
}

// Only buffered sets go back; when every row is deleted it shows past the end.
void Recordset::MoveFirst() {
    if (!m_bOpen || m_pStatement)
        throw DbException("A forward-only record set cannot move back", "HY106");
    m_editMode = EditMode::None;
    long first = 0;
    while (first < static_cast<long>(m_rows.size()) && m_deleted[static_cast<size_t>(first)])
        ++first;
    ShowBufferedRow(first);
}

void Recordset::MoveLast() {
    if (!m_bOpen || m_pStatement)
        throw DbException("A forward-only record set cannot move to the last row", "HY106");
    m_editMode = EditMode::None;
    // Starts at -1 when there are no rows, which shows past the end.
    long last = static_cast<long>(m_rows.size()) - 1;
    while (last >= 0 && m_deleted[static_cast<size_t>(last)])
        --last;
    ShowBufferedRow(last);
}

// Writes need one bracketed table: [Orders] passes, while "[A] JOIN [B]" throws because a second
// bracket follows.
std::string Recordset::TableName() const {
    const std::string table = GetDefaultSQL();
    const bool single = table.size() > 2 && table.front() == '[' && table.back() == ']' &&
                        table.find('[', 1) == std::string::npos;
    if (!single)
        throw DbException("Rows of a join cannot be written: " + table);
    return table;
}

void Recordset::RequireCurrentRow(const char* operation) const {
    if (!m_bOpen || m_bEOF)
        throw DbException(std::string(operation) + " needs a current row", "24000");
}

// Saves the current values so Update or CancelUpdate can bring them back.
void Recordset::AddNew() {
    if (!m_bOpen)
        throw DbException("The record set is not open");
    m_savedRow = CurrentValues();
    LoadEmpty();
    m_editMode = EditMode::Adding;
}

// The original comes from the buffered row when there is one. Fields are marked clean, so only
// later assignments are written.
void Recordset::Edit() {
    RequireCurrentRow("Edit");
    // A streamed row is only held in the fields.
    m_savedRow = m_pStatement ? CurrentValues() : m_rows[static_cast<size_t>(m_nCurrent)];
    for (auto& binding : m_fields)
        binding.field->MarkClean();
    m_editMode = EditMode::Editing;
}

void Recordset::CancelUpdate() {
    if (m_editMode == EditMode::Adding || m_editMode == EditMode::Editing)
        LoadRow(m_savedRow);
    m_editMode = EditMode::None;
}

// If a write throws, the edit mode stays set, so the caller can still cancel.
bool Recordset::Update() {
    bool changed = false;
    if (m_editMode == EditMode::Adding) {
        changed = InsertRow();
        LoadRow(m_savedRow); // back to the row that was current before AddNew
    } else if (m_editMode == EditMode::Editing) {
        changed = UpdateRow();
    } else {
        throw DbException("Update without AddNew or Edit");
    }
    m_editMode = EditMode::None;
    return changed;
}

// Only dirty fields take part, as in "INSERT INTO [T] ([Id]) VALUES (?)"; it reports a change when
// the driver's row count is non-zero.
bool Recordset::InsertRow() {
    std::string columns;
    std::string markers;
    std::vector<Value> params;
    std::vector<FieldType> types;
    for (const auto& binding : m_fields) {
        if (!binding.field->IsDirty())
            continue;
        if (!params.empty()) {
            columns += ',';
            markers += ',';
        }
        columns += binding.name;
        markers += '?';
        params.push_back(binding.field->Get());
        types.push_back(binding.field->Type());
    }
    if (params.empty())
        throw DbException("Nothing to insert: no column was given a value");
    Statement statement(*m_pDb);
    statement.Execute(m_pDb->TranslateBrackets("INSERT INTO " + TableName() + " (" + columns +
                                               ") VALUES (" + markers + ")"),
                      params, types);
    return statement.RowCount() != 0;
}

// Key parameters are appended after those already in params, matching marker order. A NULL key
// becomes IS NULL without a parameter: keys [A]=5 and [B] null give "[A]=? AND [B] IS NULL".
std::string Recordset::KeyCondition(const Row& keyRow, std::vector<Value>& params,
                                    std::vector<FieldType>& types) const {
    if (m_keyIndexes.empty())
        throw DbException("This record set has no key columns to write rows by");
    std::string condition;
    for (size_t index : m_keyIndexes) {
        if (!condition.empty())
            condition += " AND ";
        const Value& value = keyRow[index];
        if (std::holds_alternative<std::monostate>(value)) {
            condition += m_fields[index].name + " IS NULL";
        } else {
            condition += m_fields[index].name + "=?";
            params.push_back(value);
            types.push_back(m_fields[index].field->Type());
        }
    }
    return condition;
}

bool Recordset::UpdateRow() {
    std::string assignments;
    std::vector<Value> params;
    std::vector<FieldType> types;
    for (const auto& binding : m_fields) {
        if (!binding.field->IsDirty())
            continue;
        if (!assignments.empty())
            assignments += ',';
        assignments += binding.name + "=?";
        params.push_back(binding.field->Get());
        types.push_back(binding.field->Type());
    }
    if (params.empty())
        return false;
    // Keys come from the saved original row, so changing a key column still finds the old row.
    const std::string condition = KeyCondition(m_savedRow, params, types);
    Statement statement(*m_pDb);
    statement.Execute(m_pDb->TranslateBrackets("UPDATE " + TableName() + " SET " + assignments +
                                               " WHERE " + condition),
                      params, types);
    const bool changed = statement.RowCount() != 0;
    // The written values become the buffered row and the new original.
    Row current = CurrentValues();
    if (m_pStatement == nullptr)
        m_rows[static_cast<size_t>(m_nCurrent)] = current;
    m_savedRow = std::move(current);
    for (auto& binding : m_fields)
        binding.field->MarkClean();
    return changed;
}

void Recordset::Delete() {
    RequireCurrentRow("Delete");
    // Keys come from the buffered original, or from the fields when streaming.
    const Row original = m_pStatement ? CurrentValues() : m_rows[static_cast<size_t>(m_nCurrent)];
    std::vector<Value> params;
    std::vector<FieldType> types;
    const std::string condition = KeyCondition(original, params, types);
    Statement statement(*m_pDb);
    statement.Execute(
        m_pDb->TranslateBrackets("DELETE FROM " + TableName() + " WHERE " + condition), params,
        types);
    // The buffered row stays in place, flagged so that moves skip it.
    if (m_pStatement == nullptr)
        m_deleted[static_cast<size_t>(m_nCurrent)] = true;
    m_editMode = EditMode::None;
}

} // namespace ovl::db
