#pragma once

#include <QByteArrayView>
#include <QString>

// The platform's converter behind CodePages.h, one source file per kind
// (CodePageConverterQt.cpp, CodePageConverterWindows.cpp), chosen at build
// time. It also defines IsCodePageAvailable and EncodeCodePage.

namespace kv {

// Bytes that end on a whole character as text.
QString DecodeWholeCharacters(int codePage, QByteArrayView bytes);

} // namespace kv
