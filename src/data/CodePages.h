#pragma once

#include <QString>
#include <QStringView>

#include <span>

// The Windows code pages the game's texts may be written in, with the names
// the viewer shows for them.

namespace kv {

struct CodePageName {
    int codePage;
    QStringView name; // "Central European"
};

// Every page the viewer offers, in the order it offers them.
std::span<const CodePageName> SupportedCodePages();

bool isSupportedCodePage(int codePage);

// "Central European (Windows-1250)"; the number alone for a page not offered.
QString codePageTitle(int codePage);

// "Automatic (Windows-1252)": the entry of the page chosen from the locale.
QString automaticCodePageTitle(int chosenCodePage);

} // namespace kv
