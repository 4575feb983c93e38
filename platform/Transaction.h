#pragma once

namespace ovl::db {

class Connection;

// A transaction on one connection for the length of a scope: it begins on construction and,
// unless committed, rolls back when the scope is left, also by an exception.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();
    bool IsCommitted() const { return m_bCommitted; }

private:
    Connection& m_connection;
    bool m_bCommitted = false;
};

} // namespace ovl::db
