#include "caches/ProdRangeReader.h"

#include "central/OvlNutriProdSet.h"
#include "platform/Statement.h"

#include <algorithm>
#include <future>
#include <memory>

namespace ovl {

namespace {

std::unique_ptr<COvlNutriProdSet> OpenRange(db::Connection& central, int nLanguageIndex,
                                            const ProdRangeReader::Range& range) {
    auto rs = std::make_unique<COvlNutriProdSet>(&central, nLanguageIndex, true);
    rs->m_strFilter = "[OVLNUTRIPROD].[ID] >= " + std::to_string(range.first) +
                      " AND [OVLNUTRIPROD].[ID] < " + std::to_string(range.last);
    // The order one read returns anyway; said here so that no plan of the server changes it.
    rs->m_strSort = "[OVLNUTRIPROD].[ID]";
    rs->Open();
    return rs;
}

} // namespace

ProdRangeReader::ProdRangeReader(db::Connection& first, db::Connection& second,
                                 int nLanguageIndex, int nRanges)
    : m_first(first), m_second(second), m_nLanguageIndex(nLanguageIndex),
      m_nRanges(std::max(nRanges, 1)) {}

std::vector<ProdRangeReader::Range>
ProdRangeReader::SplitIdentifiers(std::int64_t nLowest, std::int64_t nHighest, int nRanges) {
    std::vector<Range> ranges;
    if (nHighest < nLowest)
        return ranges;
    const std::int64_t nSpan = nHighest - nLowest + 1;
    const std::int64_t nStep = (nSpan + nRanges - 1) / nRanges;
    for (std::int64_t nFirst = nLowest; nFirst <= nHighest; nFirst += nStep)
        ranges.push_back({nFirst, std::min(nFirst + nStep, nHighest + 1)});
    return ranges;
}

std::vector<ProdRangeReader::Range> ProdRangeReader::ReadRanges() {
    db::Statement statement(m_first);
    statement.ExecDirect(
        m_first.TranslateBrackets("SELECT MIN([ID]), MAX([ID]) FROM [OVLNUTRIPROD]"));
    std::int32_t nLowest = 0, nHighest = 0;
    if (!statement.Fetch() || !statement.GetLong(1, nLowest) || !statement.GetLong(2, nHighest))
        return {}; // no products
    return SplitIdentifiers(nLowest, nHighest, m_nRanges);
}

void ProdRangeReader::ReadAll(const std::function<void(COvlNutriProdSet& rs, int nRange)>& take) {
    const std::vector<Range> ranges = ReadRanges();
    if (ranges.empty())
        return;
    db::Connection* connections[2] = {&m_first, &m_second};
    std::unique_ptr<COvlNutriProdSet> current = OpenRange(m_first, m_nLanguageIndex, ranges[0]);
    for (size_t i = 0; i < ranges.size(); ++i) {
        // The next range goes to the connection the current one does not use. Should `take`
        // throw, the future's destructor waits for that opening before the connections go.
        std::future<std::unique_ptr<COvlNutriProdSet>> next;
        if (i + 1 < ranges.size())
            next = std::async(std::launch::async, OpenRange, std::ref(*connections[(i + 1) % 2]),
                              m_nLanguageIndex, ranges[i + 1]);
        take(*current, static_cast<int>(i));
        current.reset(); // frees the connection for the range after next
        if (next.valid())
            current = next.get();
    }
}

} // namespace ovl
