/*
 * Wraps one ODBC statement handle that belongs to a Connection. The constructor allocates the
 * handle from the connection's handle and registers itself with Attach, and the destructor
 * detaches and frees it; the connection can also call Release to drop the handle early, after
 * which every call through Handle() throws. Failing driver calls go through Check and then Fail,
 * which builds the exception from the statement's diagnostics, tells the connection through
 * NoteFailure, and throws. Both execution paths run FailureHook::BeforeExecute and note the
 * statement on the connection before sending it. After Fetch, the Get readers pull column values
 * with SQLGetData, text and binary in chunks.
 */
#include "platform/Statement.h"

#include "platform/Connection.h"
#include "platform/FailureHook.h"
#include "platform/odbc/OdbcError.h"
#include "platform/odbc/OdbcTypes.h"

#include "platform/odbc/OdbcApi.h"

#include <cstring>

namespace ovl::db {

namespace {

// Storage that keeps a parameter's bytes alive until the statement has run.
struct ParamBuffer {
    // The value's bytes, with a trailing NUL for text and binary. The driver is given a pointer
    // into this vector, so it must not grow or shrink between binding and execution.
    std::vector<char> bytes;
    // The byte length passed to the driver, or SQL_NULL_DATA for NULL.
    SQLLEN indicator = 0;
};

// Fills the buffer according to the variant alternative that the value holds.
void FillBuffer(const Value& value, ParamBuffer& buffer) {
    std::visit(
        [&buffer](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                // NULL still gets one byte, so data() has storage behind it when the buffer is
                // bound.
                buffer.bytes.assign(1, 0);
                buffer.indicator = SQL_NULL_DATA;
            } else if constexpr (std::is_same_v<T, std::string>) {
                buffer.bytes.assign(v.begin(), v.end());
                buffer.bytes.push_back('\0');
                // The length leaves out the terminator: "abc" stores 4 bytes and an indicator of
                // 3.
                buffer.indicator = static_cast<SQLLEN>(v.size());
            } else if constexpr (std::is_same_v<T, Bytes>) {
                buffer.bytes.assign(v.begin(), v.end());
                buffer.bytes.push_back('\0');
                buffer.indicator = static_cast<SQLLEN>(v.size());
            } else if constexpr (std::is_same_v<T, DateTime>) {
                // Value-initialisation leaves the fraction at zero, so sub-second precision is
                // never sent.
                SQL_TIMESTAMP_STRUCT ts{};
                ts.year = static_cast<SQLSMALLINT>(v.year);
                ts.month = static_cast<SQLUSMALLINT>(v.month);
                ts.day = static_cast<SQLUSMALLINT>(v.day);
                ts.hour = static_cast<SQLUSMALLINT>(v.hour);
                ts.minute = static_cast<SQLUSMALLINT>(v.minute);
                ts.second = static_cast<SQLUSMALLINT>(v.second);
                buffer.bytes.resize(sizeof ts);
                std::memcpy(buffer.bytes.data(), &ts, sizeof ts);
                buffer.indicator = static_cast<SQLLEN>(sizeof ts);
            } else if constexpr (std::is_same_v<T, bool>) {
                // Bound as a single byte of 0 or 1.
                buffer.bytes.assign(1, v ? 1 : 0);
                buffer.indicator = 1;
            } else {
                // The remaining numeric alternatives are copied as raw bytes in native layout, so
                // an int32 gives 4 bytes and an indicator of 4.
                buffer.bytes.resize(sizeof v);
                std::memcpy(buffer.bytes.data(), &v, sizeof v);
                buffer.indicator = static_cast<SQLLEN>(sizeof v);
            }
        },
        value);
}

} // namespace

// Throws 08003 if the connection is not open. PrepareForStatement runs before the allocation, and
// Attach runs only after the allocation has been checked.
Statement::Statement(Connection& connection) : m_pConnection(&connection) {
    if (!connection.IsOpen())
        throw DbException("The connection is not open", "08003");
    connection.PrepareForStatement();
    CheckOdbc(SQLAllocHandle(SQL_HANDLE_STMT, connection.Handle(), &m_hStmt), SQL_HANDLE_DBC,
              connection.Handle(), "Allocating a statement");
    connection.Attach(this);
}

// Detach must come first, because Release clears m_pConnection.
Statement::~Statement() {
    if (m_pConnection)
        m_pConnection->Detach(this);
    Release();
}

// Clearing both members makes later Handle() calls throw, and it keeps the destructor from freeing
// or detaching twice after the connection has already released this statement.
void Statement::Release() {
    if (m_hStmt != SQL_NULL_HSTMT)
        SQLFreeHandle(SQL_HANDLE_STMT, m_hStmt);
    m_hStmt = SQL_NULL_HSTMT;
    m_pConnection = nullptr;
}

// Every ODBC call in this class takes its handle from here, so a released statement fails with
// 08003 instead of passing a null handle to the driver.
NativeHandle Statement::Handle() const {
    if (m_hStmt == SQL_NULL_HSTMT)
        throw DbException("The statement was closed with its connection, which was closed or "
                          "re-opened after it was lost",
                          "08003");
    return m_hStmt;
}

// Handle() can itself throw here if the statement was released. Otherwise the connection sees the
// error before the caller does.
void Statement::Fail(const char* context) {
    DbException error = OdbcException(SQL_HANDLE_STMT, Handle(), context);
    if (m_pConnection)
        m_pConnection->NoteFailure(error);
    throw error;
}

// Success with info passes through SQL_SUCCEEDED. SQL_NO_DATA is not treated as a failure, for
// example a searched UPDATE that matches no rows.
void Statement::Check(short rc, const char* context) {
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        Fail(context);
}

namespace {

// Reads a fixed-size column value; false for NULL.
template <class T> bool GetFixed(Statement& statement, int column, SQLSMALLINT cType, T& value) {
    // The buffer length is sizeof v. On NULL the caller's value is left untouched and false is
    // returned.
    SQLLEN indicator = 0;
    T v{};
    const SQLRETURN rc = SQLGetData(statement.Handle(), static_cast<SQLUSMALLINT>(column), cType,
                                    &v, sizeof v, &indicator);
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        statement.Fail("Reading a column");
    if (indicator == SQL_NULL_DATA)
        return false;
    value = v;
    return true;
}

} // namespace

void Statement::SetCursorType(CursorType type) {
    // An unrecognised enumerator keeps the forward-only default.
    SQLULEN value = SQL_CURSOR_FORWARD_ONLY;
    switch (type) {
    case CursorType::ForwardOnly:
        value = SQL_CURSOR_FORWARD_ONLY;
        break;
    case CursorType::Static:
        value = SQL_CURSOR_STATIC;
        break;
    case CursorType::KeysetDriven:
        value = SQL_CURSOR_KEYSET_DRIVEN;
        break;
    case CursorType::Dynamic:
        value = SQL_CURSOR_DYNAMIC;
        break;
    }
    // A driver without the requested cursor substitutes one it has (01S02), which is fine:
    // rows are read forward and written through their keys.
    Check(SQLSetStmtAttr(Handle(), SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(value), 0),
          "Setting the cursor type");
}

// Statements sent from program code are noted as program statements.
void Statement::ExecDirect(const std::string& sql) {
    Run(sql, StatementSource::Program);
}

// Identical to ExecDirect except that the connection notes the statement as chosen for its driver.
void Statement::ExecDriverStatement(const std::string& sql) {
    Run(sql, StatementSource::Driver);
}

// The hook and the notes on the connection come before the send, so a statement the driver rejects
// is still recorded. The text is copied because SQLExecDirect takes a non-const pointer.
void Statement::Run(const std::string& sql, StatementSource source) {
    FailureHook::BeforeExecute();
    if (m_pConnection) {
        m_pConnection->NoteExecuted();
        m_pConnection->NoteSent(sql, source);
    }
    std::string text = sql;
    Check(SQLExecDirect(Handle(), reinterpret_cast<SQLCHAR*>(text.data()),
                        static_cast<SQLINTEGER>(text.size())),
          "Executing a statement");
}

// Prepares, binds every parameter from its own buffer, executes, and then drops the bindings.
// Parameter i takes its C and SQL types from types[i].
void Statement::Execute(const std::string& sql, const std::vector<Value>& params,
                        const std::vector<FieldType>& types) {
    std::string text = sql;
    Check(SQLPrepare(Handle(), reinterpret_cast<SQLCHAR*>(text.data()),
                     static_cast<SQLINTEGER>(text.size())),
          "Preparing a statement");
    // All buffers are created before any binding and never resized afterwards, so the addresses
    // handed to SQLBindParameter stay valid until SQLExecute.
    std::vector<ParamBuffer> buffers(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        FillBuffer(params[i], buffers[i]);
        const FieldType type = types[i];
        SQLULEN size = 0;
        SQLSMALLINT digits = 0;
        // Text and binary are sized by their byte length with a minimum of 1, so an empty or NULL
        // string is bound with size 1 instead of 0.
        if (type == FieldType::Text || type == FieldType::Binary)
            size = buffers[i].indicator > 0 ? static_cast<SQLULEN>(buffers[i].indicator) : 1;
        else if (type == FieldType::Date)
            size = 19;
        // Parameter numbers are 1-based. The buffer length passed includes the terminator that
        // FillBuffer added.
        Check(SQLBindParameter(Handle(), static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT,
                               CTypeOf(type), SqlTypeOf(type), size, digits,
                               buffers[i].bytes.data(),
                               static_cast<SQLLEN>(buffers[i].bytes.size()), &buffers[i].indicator),
              "Binding a parameter");
    }
    // The hook and the notes come after binding, so a statement that fails while binding is never
    // noted as sent.
    FailureHook::BeforeExecute();
    if (m_pConnection) {
        m_pConnection->NoteExecuted();
        m_pConnection->NoteSent(sql, StatementSource::Program);
    }
    Check(SQLExecute(Handle()), "Executing a statement");
    // Unbinds the parameters, whose buffers are destroyed when this method returns.
    SQLFreeStmt(Handle(), SQL_RESET_PARAMS);
}

// Narrowed from SQLLEN to long.
long Statement::RowCount() {
    SQLLEN count = 0;
    Check(SQLRowCount(Handle(), &count), "Counting rows");
    return static_cast<long>(count);
}

int Statement::ColumnCount() {
    SQLSMALLINT count = 0;
    Check(SQLNumResultCols(Handle(), &count), "Counting columns");
    return count;
}

ColumnInfo Statement::DescribeColumn(int column) {
    // Column names longer than this buffer are cut by the driver.
    SQLCHAR name[256] = {};
    SQLSMALLINT nameLength = 0;
    ColumnInfo info;
    SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLSMALLINT decimals = 0;
    Check(SQLDescribeCol(Handle(), static_cast<SQLUSMALLINT>(column), name, sizeof name,
                         &nameLength, &sqlType, &size, &decimals, &nullable),
          "Describing a column");
    info.name = reinterpret_cast<const char*>(name);
    info.type = ColumnTypeOf(sqlType);
    info.size = static_cast<std::size_t>(size);
    info.decimals = decimals;
    // Unknown nullability is reported as nullable.
    info.nullable = nullable != SQL_NO_NULLS;
    return info;
}

// SQL_NO_DATA is checked before Check, so the end of the rows returns false instead of passing
// silently.
bool Statement::Fetch() {
    const SQLRETURN rc = SQLFetch(Handle());
    if (rc == SQL_NO_DATA)
        return false;
    Check(rc, "Fetching a row");
    return true;
}

bool Statement::GetLong(int column, std::int32_t& value) {
    return GetFixed(*this, column, SQL_C_SLONG, value);
}

bool Statement::GetByte(int column, std::uint8_t& value) {
    return GetFixed(*this, column, SQL_C_UTINYINT, value);
}

// SQL_C_BIT is read into one unsigned byte, and any nonzero value becomes true.
bool Statement::GetBool(int column, bool& value) {
    unsigned char bit = 0;
    if (!GetFixed(*this, column, SQL_C_BIT, bit))
        return false;
    value = bit != 0;
    return true;
}

bool Statement::GetSingle(int column, float& value) {
    return GetFixed(*this, column, SQL_C_FLOAT, value);
}

bool Statement::GetDouble(int column, double& value) {
    return GetFixed(*this, column, SQL_C_DOUBLE, value);
}

// The fraction of the timestamp is dropped.
bool Statement::GetDate(int column, DateTime& value) {
    SQL_TIMESTAMP_STRUCT ts{};
    if (!GetFixed(*this, column, SQL_C_TYPE_TIMESTAMP, ts))
        return false;
    value = {ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second};
    return true;
}

// Calls SQLGetData repeatedly. SQL_SUCCESS_WITH_INFO means the chunk was truncated and more data
// remains. Each full chunk yields 4095 characters plus its terminator. For example, a
// 10000-character value gives 4095, then 4095, then 1810 with SQL_SUCCESS, for 10000 in all. A
// maxLength of 0 means no limit, and the limit is applied only after the whole value has been
// read.
bool Statement::GetText(int column, std::string& value, size_t maxLength) {
    value.clear();
    char chunk[4096];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(Handle(), static_cast<SQLUSMALLINT>(column), SQL_C_CHAR,
                                        chunk, sizeof chunk, &indicator);
        // A call after the last part returns SQL_NO_DATA, which ends the value.
        if (rc == SQL_NO_DATA)
            break;
        Check(rc, "Reading a text column");
        if (indicator == SQL_NULL_DATA)
            return false;
        // A chunk is full (minus its terminator) unless this was the last one.
        const size_t got = (indicator == SQL_NO_TOTAL || indicator >= SQLLEN(sizeof chunk))
                               ? sizeof chunk - 1
                               : static_cast<size_t>(indicator);
        value.append(chunk, got);
        if (rc == SQL_SUCCESS)
            break;
    }
    if (maxLength > 0 && value.size() > maxLength)
        value.resize(maxLength);
    return true;
}

// Binary has no terminator, so a full chunk is all 1024 bytes. The test is > rather than >=
// because exactly 1024 bytes fit whole. The header's default limit is 255 bytes.
bool Statement::GetBinary(int column, Bytes& value, size_t maxLength) {
    value.clear();
    unsigned char chunk[1024];
    for (;;) {
        SQLLEN indicator = 0;
        const SQLRETURN rc = SQLGetData(Handle(), static_cast<SQLUSMALLINT>(column), SQL_C_BINARY,
                                        chunk, sizeof chunk, &indicator);
        if (rc == SQL_NO_DATA)
            break;
        Check(rc, "Reading a binary column");
        if (indicator == SQL_NULL_DATA)
            return false;
        const size_t got = (indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof chunk))
                               ? sizeof chunk
                               : static_cast<size_t>(indicator);
        value.insert(value.end(), chunk, chunk + got);
        if (rc == SQL_SUCCESS)
            break;
    }
    if (maxLength > 0 && value.size() > maxLength)
        value.resize(maxLength);
    return true;
}

// NULL, and any type not listed, both give an empty Value (monostate).
Value Statement::GetValue(int column, FieldType type, size_t maxLength) {
    switch (type) {
    case FieldType::Long: {
        std::int32_t v = 0;
        return GetLong(column, v) ? Value{v} : Value{};
    }
    case FieldType::Byte: {
        std::uint8_t v = 0;
        return GetByte(column, v) ? Value{v} : Value{};
    }
    case FieldType::Bool: {
        bool v = false;
        return GetBool(column, v) ? Value{v} : Value{};
    }
    case FieldType::Single: {
        float v = 0;
        return GetSingle(column, v) ? Value{v} : Value{};
    }
    case FieldType::Double: {
        double v = 0;
        return GetDouble(column, v) ? Value{v} : Value{};
    }
    case FieldType::Date: {
        DateTime v;
        return GetDate(column, v) ? Value{v} : Value{};
    }
    case FieldType::Text: {
        std::string v;
        return GetText(column, v, maxLength) ? Value{std::move(v)} : Value{};
    }
    case FieldType::Binary: {
        Bytes v;
        return GetBinary(column, v, maxLength) ? Value{std::move(v)} : Value{};
    }
    }
    return {};
}

// Does nothing on a released statement instead of throwing. SQL_CLOSE discards the pending results
// so that the handle can run another statement.
void Statement::CloseCursor() {
    if (m_hStmt != SQL_NULL_HSTMT)
        SQLFreeStmt(Handle(), SQL_CLOSE);
}

} // namespace ovl::db
