#include "platform/ListBuildProgress.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProgressDialog>

namespace {

constexpr int DefaultShowDelayMs = 500;
// Often enough to answer Cancel at once, seldom enough to cost nothing.
constexpr int UpdateEveryMs = 50;
// The bar counts in thousandths: a file may hold more records than an int.
constexpr int Steps = 1000;

int &showDelayMs()
{
    static int delay = DefaultShowDelayMs;
    return delay;
}

} // namespace

TListBuildProgress::TListBuildProgress(QWidget *window, QString label)
    : m_window(window)
    , m_label(label.isEmpty() ? QCoreApplication::translate("TListBuildProgress",
                                                            "Reading the items file: %1 of %2 records")
                              : std::move(label))
{
    m_running.start();
}

TListBuildProgress::~TListBuildProgress() = default;

bool TListBuildProgress::operator()(qint64 recordsRead, qint64 recordsInFile)
{
    if (!m_dialog) {
        if (m_running.elapsed() < showDelayMs())
            return true;
        m_dialog = std::make_unique<QProgressDialog>(m_window);
        m_dialog->setObjectName(QStringLiteral("ProgressDialogItemList"));
        m_dialog->setWindowTitle(QStringLiteral("KV Item Viewer"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(0);
        m_dialog->setRange(0, Steps);
        m_dialog->show();
    }
    if (!m_sinceUpdate.isValid() || m_sinceUpdate.elapsed() >= UpdateEveryMs) {
        m_sinceUpdate.start();
        const QLocale locale;
        m_dialog->setLabelText(m_label.arg(locale.toString(recordsRead), locale.toString(recordsInFile)));
        m_dialog->setValue(recordsInFile > 0 ? int(recordsRead * Steps / recordsInFile) : 0);
        // The dialog's paint and its Cancel button; the window is blocked.
        QCoreApplication::processEvents();
    }
    return !m_dialog->wasCanceled();
}

void TListBuildProgress::setShowDelayForTesting(int milliseconds)
{
    showDelayMs() = milliseconds;
}
