/*
 * Picks the form's font: the first of three families that is installed, otherwise a generic
 * sans-serif, always at the given pixel size.
 */
#include "form/FormLayout.h"

#include <QFontDatabase>

namespace kv::form {

QFont windowFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamily(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    // Matched without regard to case against the system's family list.
    const QStringList installed = QFontDatabase::families();
    for (const QString &family :
         {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}) {
        if (installed.contains(family, Qt::CaseInsensitive)) {
            font.setFamily(family);
            break;
        }
    }
    // A size in pixels, not points, so it stays the same at any font DPI setting.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

} // namespace kv::form
