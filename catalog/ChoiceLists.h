#pragma once
// Reading the catalogue's choice lists and resolution texts for the profile
// settings window. Plain functions: no window, no reports.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// Splits "value$label,value$label,...": "$" ends a value, "," ends a label and
// the rest at the end is a label. An entry without "$" adds a label and no
// value, so values and labels need not line up.
QStringList SplitChoiceList(const QString& list, bool wantValues);

// "width*height": the part before the first "*" / after the last "*", or "-1"
// when there is no "*" or the part is not a whole number.
QString ResolutionWidthPart(const QString& text);
QString ResolutionHeightPart(const QString& text);

// True when both parts are even and the size lies within 64*64 .. 1920*1280.
bool IsValidResolution(const QString& text);

// The refusal of an invalid resolution, translated by the settings window.
inline constexpr const char kInvalidResolutionSource[] = QT_TRANSLATE_NOOP(
    "FormatSettingsWindow",
    "Please input valid resolution. Both width and height must be multiples of 2, and range from 64*64 to 1920*1280.");
inline const QString kInvalidResolutionText = QString::fromLatin1(kInvalidResolutionSource);
