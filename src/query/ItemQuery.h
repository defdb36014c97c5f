#pragma once

#include "export/ItemFields.h"
#include "find/FindText.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The find field's language. The text is split into terms at white space; a
// pair of double quotes keeps what is between them in one term. A term is
//
//   FIELD OP NUMBER   price>=1000, reqlevel<30, itemindex!=0
//                     OP one of = != < <= > >=, NUMBER a signed 64-bit integer
//   FIELD:TEXT        description:dwarves, name:"iron sword" (text fields only)
//   has:recipe  is:draft  is:smithing
//   changed:LABEL new:LABEL  against the history store's versions (resolved
//                     by the caller, who knows the store and the game)
//
// FIELD being ItemIndex or a record field's export name, all of it in any
// case. Any other term is a name term: a name (in either language) holds
// it, searched as the find field searches one word; "iron sword" keeps the
// names holding both words, "\"iron sword\"" those holding the phrase. A
// term that starts with a quote is a name term whatever it holds
// ("\"price>5\"" looks for that text in the names).

namespace kv {

struct QueryTerm {
    enum class Kind {
        Name,       // the find field's own search: a name holds it, or digits name the item
        Compare,    // FIELD OP NUMBER
        Contains,   // FIELD:TEXT
        HasRecipe,  // the card shows a recipe for the item
        IsDraft,    // DraftOf not 0
        IsSmithing, // what "Smithing items only" keeps
        ChangedSince, // record or recipe differs between version LABEL and the newest
        NewSince,     // in the newest version, in none before it since LABEL
    };
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    Kind kind = Kind::Name;
    FindQuery name;                       // Name
    const ItemFieldInfo *field = nullptr; // Compare (null for ItemIndex), Contains
    Op op = Op::Equal;                    // Compare
    qint64 number = 0;                    // Compare
    QByteArray folded;                    // Contains: the text folded for finding, in UTF-8
    QString label;                        // ChangedSince, NewSince: the version's label
    // ChangedSince, NewSince: the items kept, ascending; null until resolved
    // (then nothing is kept).
    std::shared_ptr<const std::vector<qint32>> items;
};

// The items a changed:/new: term keeps, ascending; none with the message.
using VersionTermItems = std::function<std::optional<std::vector<qint32>>(const QueryTerm &term, QString &error)>;

// A term the language doesn't take.
struct QueryError {
    int term = 0;           // its place among the typed terms, from 0
    qsizetype position = 0; // where it stands in the typed text
    qsizetype length = 0;
    QString message;        // Unknown field "pryce" / "price>>3" is not a term
};

// The texts of the language's errors, wherever a query is typed: the find
// field, --query and the web catalogue's index (which is given them with
// "%1" and "%2" standing for what they name).
namespace QueryText {
QString unknownField(QStringView name);      // Unknown field "pryce"
QString notATerm(QStringView term);          // "price>>3" is not a term
QString noHistoryStore(QStringView term);    // No history store to answer "changed:1.0"
QString inTerm(const QString &message, QStringView termNumber); // <message> (term 2), counted from 1
} // namespace QueryText

class ItemQuery
{
public:
    // Never fails: a bad term ends the query there, with error() saying why.
    static ItemQuery parse(QStringView typed);

    // The conditions that all must hold, in the typed order: with an error,
    // those typed before the bad term, so that a typo keeps the rows found
    // so far instead of emptying the list.
    const std::vector<QueryTerm> &terms() const { return m_terms; }
    const std::optional<QueryError> &error() const { return m_error; }
    bool isValid() const { return !m_error; }

    // No condition at all (a blank text): every row stays.
    bool isEmpty() const { return m_terms.empty(); }
    // Name terms only: the find field's search as it always was.
    bool hasPropertyTerms() const;
    bool hasVersionTerms() const;
    // Gives each changed:/new: term its items; the first message of a term
    // that couldn't be resolved, or the empty text.
    QString resolveVersionTerms(const VersionTermItems &items);

private:
    std::vector<QueryTerm> m_terms;
    std::optional<QueryError> m_error;
};

} // namespace kv
