/*
 * Turns the find field's typed text into an ItemQuery. tokens splits it at white space outside
 * double quotes, and parse sorts each token into a name term, a has:/is:/changed:/new: term, a
 * FIELD:TEXT term or a FIELD OP NUMBER comparison. Parsing stops at the first bad term, recording
 * a QueryError with its token index, position and length, and keeps the terms before it. changed:
 * and new: terms carry only their label until resolveVersionTerms asks a caller-supplied function
 * for the items they keep.
 */
#include "ItemQuery.h"
#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace kv {
namespace {

struct Token {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool openQuote = false; // a quote that nothing closes
};

// A double quote toggles a quoted state in which spaces don't end the token, so name:"iron sword"
// is one token from the n to the closing quote, quotes included in its span. An unclosed quote
// runs the token to the end of the text with openQuote set.
std::vector<Token> tokens(QStringView typed)
{
    std::vector<Token> found;
    qsizetype i = 0;
    const qsizetype size = typed.size();
    while (i < size) {
        if (typed[i].isSpace()) {
            ++i;
            continue;
        }
        Token token;
        token.begin = i;
        bool quoted = false;
        for (; i < size && (quoted || !typed[i].isSpace()); ++i) {
            if (typed[i] == u'"')
                quoted = !quoted;
        }
        token.end = i;
        token.openQuote = quoted;
        found.push_back(token);
    }
    return found;
}

// Removes every double quote wherever it stands, not only an enclosing pair: a"b"c becomes abc.
QString withoutQuotes(QStringView text)
{
    QString plain = text.toString();
    plain.remove(u'"');
    return plain;
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The length of the field name a property term starts with, or 0 when the
// term is a name term: a letter, then letters, digits or underscores, then
// ':' or the first character of an operator.
qsizetype propertyFieldLength(QStringView term)
{
    if (term.isEmpty() || !isAsciiLetter(term[0]))
        return 0;
    qsizetype i = 1;
    while (i < term.size() && (isAsciiLetter(term[i]) || isAsciiDigit(term[i]) || term[i] == u'_'))
        ++i;
    // A letter run with nothing after it, such as price, is a name term; price>=5 gives 5, while
    // 3d or a token starting with a quote give 0 at the first test.
    if (i == term.size())
        return 0;
    switch (term[i].unicode()) {
    case u':':
    case u'=':
    case u'!':
    case u'<':
    case u'>':
        return i;
    default:
        return 0;
    }
}

// "ItemIndex" or a record field, in any case.
struct FieldName {
    bool known = false;
    const ItemFieldInfo *field = nullptr; // null for ItemIndex
};

FieldName lookUpField(QStringView name)
{
    if (name.compare(QLatin1String("ItemIndex"), Qt::CaseInsensitive) == 0)
        return {true, nullptr};
    for (const ItemFieldInfo &field : ItemFields()) {
        if (name.compare(QLatin1String(field.name), Qt::CaseInsensitive) == 0)
            return {true, &field};
    }
    return {};
}

// The operator at the start of `text` and its length, longest first.
std::optional<std::pair<QueryTerm::Op, qsizetype>> operatorAt(QStringView text)
{
    using Op = QueryTerm::Op;
    // Two-character operators are tried before their one-character prefixes: checked the other
    // way, <=5 would match < and leave =5, which numberOf rejects.
    static const std::array<std::pair<QLatin1StringView, Op>, 6> operators = {{
        {QLatin1StringView("<="), Op::LessOrEqual},
        {QLatin1StringView(">="), Op::GreaterOrEqual},
        {QLatin1StringView("!="), Op::NotEqual},
        {QLatin1StringView("="), Op::Equal},
        {QLatin1StringView("<"), Op::Less},
        {QLatin1StringView(">"), Op::Greater},
    }};
    for (const auto &[spelling, op] : operators) {
        if (text.startsWith(spelling))
            return std::make_pair(op, spelling.size());
    }
    return std::nullopt;
}

// A decimal integer with an optional sign, nothing around it, that a qint64
// holds.
std::optional<qint64> numberOf(QStringView text)
{
    const qsizetype digitsFrom = !text.isEmpty() && (text[0] == u'-' || text[0] == u'+') ? 1 : 0;
    // Equal to the size for both an empty text and a lone sign.
    if (digitsFrom == text.size())
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return std::nullopt;
    }
    // The digit check leaves only overflow for toLongLong to refuse, so 99999999999999999999 gives
    // none rather than a clipped value.
    bool inRange = false;
    const qint64 number = text.toLongLong(&inRange, 10);
    return inRange ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

bool ItemQuery::hasPropertyTerms() const
{
    return std::any_of(m_terms.begin(), m_terms.end(),
                       [](const QueryTerm &term) { return term.kind != QueryTerm::Kind::Name; });
}

ItemQuery ItemQuery::parse(QStringView typed)
{
    ItemQuery query;
    const std::vector<Token> found = tokens(typed);

    // Every name term is a search of its own: all must hold, in any order.
    const auto addName = [&](const Token &token) {
        QueryTerm term;
        term.kind = QueryTerm::Kind::Name;
        term.name = FindQuery::parse(withoutQuotes(typed.sliced(token.begin, token.end - token.begin)));
        // A token whose parse is empty adds no condition, though it still counts in the term
        // indices that errors report.
        if (!term.name.isEmpty())
            query.m_terms.push_back(std::move(term));
    };
    // The error records the token's index among all tokens and its span in the typed text; every
    // caller returns at once, so m_terms holds only the terms before it.
    const auto fail = [&](int index, const Token &token, QString message) {
        query.m_error = QueryError{index, token.begin, token.end - token.begin, std::move(message)};
    };
    const auto notATerm = [&](int index, const Token &token) {
        fail(index, token,
             QCoreApplication::translate("ItemQuery", "\"%1\" is not a term").arg(typed.sliced(token.begin, token.end - token.begin)));
    };

    for (int index = 0; index < int(found.size()); ++index) {
        const Token &token = found[size_t(index)];
        const QStringView text = typed.sliced(token.begin, token.end - token.begin);
        if (token.openQuote) {
            notATerm(index, token);
            return query;
        }
        const qsizetype nameLength = propertyFieldLength(text);
        if (nameLength == 0) {
            addName(token);
            continue;
        }

        const QStringView name = text.first(nameLength);
        const QStringView rest = text.sliced(nameLength);
        QueryTerm term;
        // has, changed, new and is act as keywords only before ':'; followed by an operator, as in
        // has=1, they go on to the field lookup like any other name.
        if (rest.startsWith(u':')) {
            const QString value = withoutQuotes(rest.sliced(1));
            if (name.compare(QLatin1String("has"), Qt::CaseInsensitive) == 0) {
                if (value.compare(QLatin1String("recipe"), Qt::CaseInsensitive) != 0) {
                    notATerm(index, token);
                    return query;
                }
                term.kind = QueryTerm::Kind::HasRecipe;
                query.m_terms.push_back(std::move(term));
                continue;
            }
            const bool changedSince = name.compare(QLatin1String("changed"), Qt::CaseInsensitive) == 0;
            if (changedSince || name.compare(QLatin1String("new"), Qt::CaseInsensitive) == 0) {
                // changed: with nothing after the colon, or only quotes, is refused; the label is
                // kept as typed, minus its quotes.
                if (value.isEmpty()) {
                    notATerm(index, token);
                    return query;
                }
                term.kind = changedSince ? QueryTerm::Kind::ChangedSince : QueryTerm::Kind::NewSince;
                term.label = value;
                query.m_terms.push_back(std::move(term));
                continue;
            }
            if (name.compare(QLatin1String("is"), Qt::CaseInsensitive) == 0) {
                if (value.compare(QLatin1String("draft"), Qt::CaseInsensitive) == 0)
                    term.kind = QueryTerm::Kind::IsDraft;
                else if (value.compare(QLatin1String("smithing"), Qt::CaseInsensitive) == 0)
                    term.kind = QueryTerm::Kind::IsSmithing;
                else {
                    notATerm(index, token);
                    return query;
                }
                query.m_terms.push_back(std::move(term));
                continue;
            }
        }

        const FieldName field = lookUpField(name);
        if (!field.known) {
            fail(index, token, QCoreApplication::translate("ItemQuery", "Unknown field \"%1\"").arg(name));
            return query;
        }
        // ItemIndex has no field info, so it counts as a number and can only be compared.
        const bool textField = field.field && field.field->kind == ItemFieldInfo::Kind::Text;
        if (rest.startsWith(u':')) {
            term.kind = QueryTerm::Kind::Contains;
            term.field = field.field;
            term.folded = foldForFind(withoutQuotes(rest.sliced(1))).toUtf8();
            // FIELD:TEXT needs a text field and text that is not empty once folded, so price:5 and
            // description: both fail here.
            if (!textField || term.folded.isEmpty()) {
                notATerm(index, token);
                return query;
            }
            query.m_terms.push_back(std::move(term));
            continue;
        }
        // With no operator the number stays empty, so price!5, which passed propertyFieldLength on
        // its '!', fails here; quotes are dropped before the number is read, so price>="10"
        // compares with 10.
        const auto op = operatorAt(rest);
        const std::optional<qint64> number =
            op ? numberOf(withoutQuotes(rest.sliced(op->second))) : std::optional<qint64>();
        // Text fields take no comparison, so name>3 is refused even with a valid number.
        if (textField || !number) {
            notATerm(index, token);
            return query;
        }
        term.kind = QueryTerm::Kind::Compare;
        term.field = field.field;
        term.op = op->first;
        term.number = *number;
        query.m_terms.push_back(std::move(term));
    }
    return query;
}

bool ItemQuery::hasVersionTerms() const
{
    return std::any_of(m_terms.begin(), m_terms.end(), [](const QueryTerm &term) {
        return term.kind == QueryTerm::Kind::ChangedSince || term.kind == QueryTerm::Kind::NewSince;
    });
}

QString ItemQuery::resolveVersionTerms(const VersionTermItems &items)
{
    QString firstError;
    // Every version term is offered to items even after one fails, so each resolvable term gets
    // its list; an unresolved term keeps a null items pointer, which QueryMatcher::holds treats as
    // keeping no item.
    for (QueryTerm &term : m_terms) {
        if (term.kind != QueryTerm::Kind::ChangedSince && term.kind != QueryTerm::Kind::NewSince)
            continue;
        QString error;
        // An empty function resolves nothing: every version term fails and the first gets the
        // fallback message.
        std::optional<std::vector<qint32>> kept = items ? items(term, error) : std::nullopt;
        // The callback's own message is reported when it gave one; otherwise the fallback names
        // the term as new:LABEL or changed:LABEL.
        if (kept)
            term.items = std::make_shared<const std::vector<qint32>>(std::move(*kept));
        else if (firstError.isEmpty())
            firstError = error.isEmpty() ? QCoreApplication::translate("ItemQuery", "No history store to answer \"%1:%2\"")
                                                 .arg(term.kind == QueryTerm::Kind::NewSince ? QStringLiteral("new")
                                                                                             : QStringLiteral("changed"),
                                                      term.label)
                                         : error;
    }
    return firstError;
}

} // namespace kv
