/*
 * Keeps the workspace's Changed column texts in step with the version history. Each event that can
 * alter them only marks the texts stale: a list built, a version recorded, recording toggled,
 * another label in the find, or a language change. update asks the store again only while the
 * column is shown. The label comes from the find's first changed: or new: term, and the emitted
 * note says what is compared or why nothing is.
 */
#include "features/history/ChangedColumn.h"

#include "features/history/VersionRecorder.h"
#include "platform/LanguageChange.h"

#include "database/ItemDatabase.h"
#include "history/ItemVersions.h"
#include "query/ItemQuery.h"

#include <QAction>
#include <QLineEdit>

ChangedColumn::ChangedColumn(kv::ItemDatabase &database, VersionRecorder &recorder, QLineEdit &findField,
                             std::function<bool()> shown, QObject *parent)
    : QObject(parent)
    , m_database(database)
    , m_recorder(recorder)
    , m_find(&findField)
    , m_shown(std::move(shown))
{
    setObjectName(QStringLiteral("ChangedColumn"));
    connect(&m_database, &kv::ItemDatabase::listBuilt, this, &ChangedColumn::outdate);
    connect(&m_recorder, &VersionRecorder::versionRecorded, this, &ChangedColumn::outdate);
    connect(m_recorder.recordAction(), &QAction::toggled, this, &ChangedColumn::outdate);
    connect(&findField, &QLineEdit::textChanged, this, [this] {
        // Only a different label outdates the texts; typing other terms leaves them as they are.
        if (labelFromFind() != m_label)
            outdate();
    });
    onLanguageChange(this, [this] { outdate(); });
}

void ChangedColumn::outdate()
{
    m_current = false;
    update();
}

QString ChangedColumn::labelFromFind() const
{
    if (!m_find)
        return {};
    const kv::ItemQuery query = kv::ItemQuery::parse(m_find->text());
    for (const kv::QueryTerm &term : query.terms()) {
        if (term.kind == kv::QueryTerm::Kind::ChangedSince || term.kind == kv::QueryTerm::Kind::NewSince)
            return term.label;
    }
    return {};
}

void ChangedColumn::update()
{
    // Stale texts of a hidden column wait for an update call made while it is shown.
    if (m_current || !m_shown())
        return;
    // Set before the checks, so an off-recording or error note is sent once until the next
    // outdate.
    m_current = true;
    m_label = labelFromFind();
    if (!m_recorder.isEnabled()) {
        emit textsChanged({}, tr("Versions are not recorded (View \u25B8 History \u25B8 Record versions is off)."));
        return;
    }
    QString error;
    std::optional<kv::ChangedSinceTexts> changes =
        kv::ChangedSince(m_recorder.storePath(), m_database.gameItemsFileName(), m_label, m_database.codec(), error);
    // A result with an empty `since` means fewer than two versions are recorded.
    if (!changes)
        emit textsChanged({}, tr("No changes to show: %1").arg(error));
    else if (changes->since.isEmpty())
        emit textsChanged({}, tr("Fewer than two versions of this game are recorded: nothing to compare."));
    else
        emit textsChanged(changes->texts,
                          tr("The fields changed between version \u201c%1\u201d and the newest").arg(changes->since));
}
