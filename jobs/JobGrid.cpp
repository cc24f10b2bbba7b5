/*
 * Gives the job table a caption strip that stays put, plus light column separators. The header
 * asks the host to draw row 0 for each section while the table keeps that row hidden, and every
 * resize of the table asks the host to fit the columns. Both classes use the host pointer without
 * a null check, so it must be valid and outlive them.
 */
#include "jobs/JobGrid.h"

#include "jobs/JobListHost.h"
#include "jobs/JobGridLines.h"

#include <QPainter>
#include <QResizeEvent>

JobGridHeader::JobGridHeader(JobListHost* host, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), FHost(host)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Interactive);
    setMinimumSectionSize(24);
    setFixedHeight(20);
}

void JobGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    painter->save();
    painter->setFont(font());
    painter->setPen(palette().color(QPalette::WindowText));
    // Row 0 of the grid is its caption row: the header draws it.
    FHost->drawJobGridCell(logicalIndex, 0, rect, QStyle::State_None, painter);
    painter->restore();
}

JobGrid::JobGrid(JobListHost* host, QWidget* parent) : QTableWidget(1, 5, parent), FHost(host)
{
    setHorizontalHeader(new JobGridHeader(host, this));
    setRowHidden(0, true);
    // Clearing the list and adding again must not bring the caption row back.
    auto hideCaptionRow = [this] {
        if (rowCount() > 0 && !isRowHidden(0))
            setRowHidden(0, true);
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, hideCaptionRow);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, hideCaptionRow);
}

void JobGrid::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    QList<int> widths;
    for (int c = 0; c < columnCount(); ++c)
        widths << columnWidth(c);
    QPainter p(viewport());
    p.setPen(QColor(0xE6, 0xE6, 0xE6));
    // The positions count from the grid's left edge, so the scroll offset is taken off: a line at
    // 100 with the grid scrolled by 30 is drawn at 70.
    const int scroll = horizontalOffset();
    const int bottom = viewport()->height();
    for (int x : SeparatorLinePositions(widths))
        p.drawLine(x - scroll, 0, x - scroll, bottom);
}

void JobGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    FHost->FitGridColumns();
}
