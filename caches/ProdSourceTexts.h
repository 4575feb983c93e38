#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace ovl {

class CProvCache;
class CSrcCache;

// What the product cache's build reads of the supplier and source caches: the supplier
// names and the source citations, copied, so that a build on another thread touches nothing
// that the window's thread uses.
class ProdSourceTexts {
public:
    static ProdSourceTexts CopyOf(const CProvCache& suppliers, const CSrcCache& sources);

    // Empty text for an identifier that is not there, as the caches answer.
    const std::string& SupplierName(std::int32_t nProvId) const;
    const std::string& Citation(std::int32_t nSrcId) const;

private:
    std::unordered_map<std::int32_t, std::string> m_supplierNames;
    std::unordered_map<std::int32_t, std::string> m_citations;
};

} // namespace ovl
