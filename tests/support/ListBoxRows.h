#pragma once

#include "form/ListBoxes.h"

#include <QAbstractItemModel>
#include <QStringList>

// The texts a list box shows, row by row.
inline QStringList rows(const TListBox *box)
{
    QStringList texts;
    const QAbstractItemModel *model = box->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, box->modelColumn()).data().toString());
    return texts;
}
