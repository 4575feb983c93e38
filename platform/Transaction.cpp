#include "platform/Transaction.h"

#include "platform/Connection.h"

namespace ovl::db {

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    m_connection.BeginTransaction();
}

Transaction::~Transaction() {
    if (m_bCommitted)
        return;
    try {
        m_connection.Rollback();
    } catch (...) {
        // Already failing: the error that got us here is the one to report.
    }
}

void Transaction::Commit() {
    m_connection.Commit();
    m_bCommitted = true;
}

} // namespace ovl::db
