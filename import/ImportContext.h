#pragma once

#include "caches/CacheProvider.h"
#include "core/MessageSink.h"
#include "platform/Connection.h"

namespace ovl {

// What an operation of the import engine works on: the two connections, the application's
// caches, the user's language and where messages go. The engine asks nothing: what the
// caller may ask about comes back in the operation's result.
struct ImportContext {
    db::Connection& local;
    db::Connection& central;
    CacheProvider& caches;
    MessageSink& messages;
    int languageIndex = 0;
    // 0: the local database is a server database; anything else: a file database.
    int databaseType = 1;
};

} // namespace ovl
