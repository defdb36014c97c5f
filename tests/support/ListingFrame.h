#pragma once

// The window as most window tests want it: every category listed, unnamed
// items too, shown.

#include "form/ListBoxes.h"
#include "form/TFormMain.h"
#include "frame/MainFrame.h"

#include "settings/FilterRows.h"
#include "settings/RegistryIniFile.h"

#include <QCheckBox>
#include <QtTest>

#include <memory>

// The window on `itemsFile`, its settings in memory unless `settings` are
// given; "Smithing items only" checked or not as asked.
inline std::unique_ptr<MainFrame> openListingFrame(const QString &itemsFile, bool smithingOnly = false,
                                                   std::unique_ptr<kv::SettingsStore> settings = nullptr)
{
    auto frame = std::make_unique<MainFrame>(
        itemsFile, settings ? std::move(settings) : std::make_unique<kv::MemorySettingsStore>());
    TFormMain *form = frame->form();
    for (int row = 0; row < kv::FilterRowCount; ++row)
        form->CheckListBoxFilter->setChecked(row, row != kv::SmithingOnlyRow || smithingOnly);
    form->CheckBoxFilterUnnamedItems->setChecked(true); // rebuilds
    frame->show();
    if (!QTest::qWaitForWindowExposed(frame.get()))
        qWarning("the window was not shown");
    return frame;
}
