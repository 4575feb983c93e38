#include "import/LocalTransaction.h"

#include "caches/LibPreEmbCache.h"

namespace ovl {

LocalTransaction::LocalTransaction(ImportContext& context)
    : m_context(context), m_nLabelCheckpoint(context.caches.LibPreEmbCache().Checkpoint()),
      m_transaction(context.local) {}

LocalTransaction::~LocalTransaction() {
    // The database transaction rolls back on its own, after this body.
    if (!m_transaction.IsCommitted())
        m_context.caches.LibPreEmbCache().ForgetLabelsAfter(m_nLabelCheckpoint);
}

void LocalTransaction::Commit() {
    m_transaction.Commit();
}

} // namespace ovl
