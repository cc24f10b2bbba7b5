/*
 * Builds and names the buttons, labels and menu items that the panels lay out. Each helper sets
 * the object name and returns the same pointer, so a control can be made and stored in one
 * expression; the parent or menu passed in owns what is made.
 */
#include "app/PanelParts.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>

QPushButton* BigButton(QWidget* parent, const char* name, const QString& caption, Glyph glyph, const QColor& color)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Set before the button is first shown, so a style sheet selector on it applies without a
    // repolish.
    b->setProperty("bigButton", true);
    b->setIcon(GlyphIcon(glyph, color, 22));
    b->setIconSize(QSize(22, 22));
    b->setMinimumHeight(40);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPushButton* PlayerButton(QWidget* parent, const char* name, Glyph glyph, const QString& tip)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("playerButton", true);
    b->setIcon(GlyphIcon(glyph, kPanelInk, 14));
    b->setIconSize(QSize(14, 14));
    b->setFixedSize(30, 26);
    b->setToolTip(tip);
    return b;
}

QLabel* Named(QLabel* label, const char* name)
{
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QAction* AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}
