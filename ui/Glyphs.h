#pragma once
// Pictures the skins draw themselves: button symbols, caption buttons and the
// small bitmaps of the profile field and the job grid. Painted at run time so
// they stay sharp at any scale and need no files.

#include <QColor>
#include <QIcon>
#include <QPixmap>

enum class Glyph {
    Start, Add, Edit, Trim, Play, Pause, Stop, Snapshot, Settings, Folder, Volume,
    Minimize, Maximize, Restore, RollUp, RollDown, Close, DropArrow, Film, App
};

// The symbol alone, in one colour, on a transparent square of `size` pixels.
QPixmap GlyphPixmap(Glyph glyph, const QColor& color, int size);
// An icon with a normal and a disabled look.
QIcon GlyphIcon(Glyph glyph, const QColor& color, int size, const QColor& disabledColor = QColor(0xa7, 0xae, 0xba));

// The profile field's background (normal or with the pointer over it) and its drop arrow.
QPixmap ProfileFieldPicture(int width, int height, bool hot);
QPixmap ProfileArrowPicture(int width, int height, bool hot);
// The job grid's pictures: the row icon, the caption bar and the selected row.
QPixmap GridRowIconPicture();
QPixmap GridCaptionBarPicture();
QPixmap GridSelectedRowPicture();
// The placeholders shown until a file is previewed or added.
QPixmap PreviewPlaceholderPicture(int width, int height);
