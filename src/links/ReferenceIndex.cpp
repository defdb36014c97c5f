#include "ReferenceIndex.h"

#include <algorithm>

namespace kv {
namespace {

// References are 16-bit fields, so the referred item fits in the top bits
// whatever the number of records; the referring item takes the low 32.
constexpr int KindShift = 32;
constexpr int ReferredShift = 34;

quint64 pack(qint32 referred, ReferenceKind kind, qint32 referring)
{
    return (quint64(quint32(referred)) << ReferredShift) | (quint64(kind) << KindShift) | quint32(referring);
}

qint32 referredOf(quint64 reference)
{
    return qint32(reference >> ReferredShift);
}

} // namespace

std::vector<Referrer> ReferenceIndex::usedIn(qint32 itemIndex) const
{
    std::vector<Referrer> referrers;
    if (!isItem(itemIndex))
        return referrers;
    const auto first = std::lower_bound(m_references.begin(), m_references.end(), pack(itemIndex, {}, 0));
    for (auto it = first; it != m_references.end() && referredOf(*it) == itemIndex; ++it)
        referrers.push_back({ReferenceKind((*it >> KindShift) & 3), qint32(quint32(*it))});
    return referrers;
}

void ReferenceCollector::startRecords()
{
    m_recordCount = 0;
    m_references.clear();
}

void ReferenceCollector::recordRead(qint32 itemIndex, const ItemRecord &record)
{
    m_recordCount = std::max(m_recordCount, itemIndex + 1);
    // Negative references are dropped here; those beyond the last record once
    // the count is known.
    if (const qint16 target = record.TransformsTo(); target > 0)
        m_references.push_back(pack(target, ReferenceKind::Transform, itemIndex));
    if (const qint16 target = record.DraftOf(); target > 0)
        m_references.push_back(pack(target, ReferenceKind::Draft, itemIndex));
    const qint16 components[] = {record.Component1(), record.Component2(), record.Component3(),
                                 record.Component4()};
    const qint16 counts[] = {record.ComponentCount1(), record.ComponentCount2(), record.ComponentCount3(),
                             record.ComponentCount4()};
    for (int slot = 0; slot < 4; ++slot) {
        // A slot in use whose component is 0 names item 0.
        if ((components[slot] != 0 || counts[slot] != 0) && components[slot] >= 0)
            m_references.push_back(pack(components[slot], ReferenceKind::Component, itemIndex));
    }
}

ReferenceIndex ReferenceCollector::finish(const RecipeBook &recipes)
{
    ReferenceIndex index;
    index.m_recordCount = m_recordCount;

    for (const RecipeBook::Recipe &recipe : recipes.recipes()) {
        const qint32 product = recipe.record.Product();
        if (!index.isItem(product))
            continue;
        for (const qint16 ingredient :
             {recipe.record.Ingredient1(), recipe.record.Ingredient2(), recipe.record.Ingredient3()}) {
            if (ingredient > 0)
                m_references.push_back(pack(ingredient, ReferenceKind::Ingredient, product));
        }
    }

    // Placed by referred item first (a counting sort: references are 16-bit,
    // so there are at most 32768 of them), then each item's few references
    // sorted; a whole sort of the big list would cost a rebuild more.
    const size_t referable = size_t(std::min(m_recordCount, qint32(32768)));
    std::vector<quint32> starts(referable + 1);
    for (const quint64 reference : m_references) {
        if (index.isItem(referredOf(reference)))
            ++starts[size_t(referredOf(reference)) + 1];
    }
    for (size_t i = 1; i <= referable; ++i)
        starts[i] += starts[i - 1];
    std::vector<quint64> placed(starts[referable]);
    std::vector<quint32> next(starts.begin(), starts.end() - 1);
    for (const quint64 reference : m_references) {
        if (index.isItem(referredOf(reference)))
            placed[next[size_t(referredOf(reference))]++] = reference;
    }
    for (size_t i = 0; i < referable; ++i) {
        if (starts[i + 1] - starts[i] > 1)
            std::sort(placed.begin() + starts[i], placed.begin() + starts[i + 1]);
    }
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    index.m_references = std::move(placed);

    m_references = {};
    m_recordCount = 0;
    return index;
}

} // namespace kv
