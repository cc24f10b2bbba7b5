#pragma once
// The job grid's separator lines.

#include <QList>

// Positions (grid x, before scrolling) of the light separator lines after each
// column; `widths` are the grid's five column widths, the sixth line lies one
// default column width (64) further.
QList<int> SeparatorLinePositions(const QList<int>& widths);
