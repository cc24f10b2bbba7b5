#pragma once
// Small pieces the main window's panels build their controls from.

#include "ui/Glyphs.h"

#include <QColor>

class QLabel;
class QPushButton;
class QWidget;

inline const QColor kPanelAccent(0x2f, 0x6f, 0xed);
inline const QColor kPanelInk(0x3b, 0x43, 0x50);

// A big command button of the command column.
QPushButton* BigButton(QWidget* parent, const char* name, const QString& caption, Glyph glyph, const QColor& color);
// A small square button of the player bar, its tooltip its only caption.
QPushButton* PlayerButton(QWidget* parent, const char* name, Glyph glyph, const QString& tip);
QLabel* Named(QLabel* label, const char* name);
class QAction;
class QMenu;
// A menu item with its object name.
QAction* AddItem(QMenu* menu, const char* name, const QString& caption);
