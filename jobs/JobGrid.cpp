/*
 * Draws the job table and keeps its column widths. A column's shown width is its own width plus a
 * share of the spare room: fitColumns works the shares out and applies the sums, and
 * onSectionResized takes the share off again when a border is dragged, so the stored width stays
 * free of it. Painting runs from the view through the delegate, cell by cell, and the separator
 * lines follow on top. The delegate takes layout and text from JobTableModel::describe and the
 * model, so a new column needs no drawing code here.
 */
#include "jobs/JobGrid.h"

#include "platform/Common.h"
#include "ui/Glyphs.h"
#include "ui/RunGuarded.h"

#include <QPainter>
#include <QResizeEvent>
#include <QTimer>

namespace {

const QColor kSeparatorLine(0xE6, 0xE6, 0xE6);

using Column = JobTableModel::Column;

// Measures with the painter's font, so callers set the font first. Margins wider than the cell
// would give a negative width, which is taken as 0.
void DrawElided(QPainter* painter, const QRect& rect, Qt::Alignment alignment, const QString& text)
{
    painter->drawText(rect, int(alignment) | Qt::TextSingleLine,
                      painter->fontMetrics().elidedText(text, Qt::ElideRight, qMax(0, rect.width())));
}

} // namespace

// ------------------------------------------------------------------ header

JobGridHeader::JobGridHeader(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), m_captionBar(GridCaptionBarPicture())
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
    painter->drawPixmap(rect, m_captionBar);
    painter->setPen(palette().color(QPalette::WindowText));
    // A header without a model still paints its bar, with an empty caption.
    const QAbstractItemModel* m = model();
    DrawElided(painter, rect, Qt::AlignCenter, m ? m->headerData(logicalIndex, Qt::Horizontal).toString() : QString());
    painter->restore();
}

// ---------------------------------------------------------------- delegate

JobGridDelegate::JobGridDelegate(QTableView* grid)
    : QStyledItemDelegate(grid), m_grid(grid), m_rowIcon(GridRowIconPicture()),
      m_currentRow(GridSelectedRowPicture())
{
}

void JobGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setFont(option.font);
    painter->setPen(option.palette.color(QPalette::WindowText));
    QString failure;
    // The text of a cell can throw. Catching here lets restore() run and keeps the exception out
    // of Qt's event code, which is not made to pass one on.
    try {
        paintCell(painter, option.rect, index);
    } catch (const QmError& e) {
        failure = e.text;
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    painter->restore();
    // A box shown from inside painting would repaint the grid and fail
    // again; each failure is shown once, after the paint.
    if (!failure.isEmpty() && !m_shownFailures.contains(failure)) {
        // The set is mutable because paint is const. It lasts as long as the delegate, so a text
        // already shown stays silent even if the failure returns later.
        m_shownFailures.insert(failure);
        // The grid is the timer's context: if it is destroyed first, the call is dropped. The text
        // is captured by copy since the local is gone by then.
        QTimer::singleShot(0, m_grid, [failure] { ShowStandardErrorBox(failure); });
    }
}

void JobGridDelegate::paintCell(QPainter* painter, const QRect& rect, const QModelIndex& index) const
{
    // Compares rows, not cells, so the picture covers the whole row. Without a current index its
    // row is -1, which matches no cell.
    if (index.row() == m_grid->currentIndex().row())
        painter->drawPixmap(rect, m_currentRow);
    else
        painter->fillRect(rect, Qt::white);
    if (index.column() < 0 || index.column() >= JobTableModel::kColumnCount)
        return;
    const JobTableModel::ColumnLook look = JobTableModel::describe(static_cast<Column>(index.column()));
    if (look.rowIcon)
        painter->drawPixmap(rect.left() + 2, rect.top() + 1, m_rowIcon);
    DrawElided(painter, rect.marginsRemoved(look.textMargins), look.alignment, index.data().toString());
}

// -------------------------------------------------------------------- grid

QList<int> SeparatorLinePositions(const QList<int>& widths)
{
    // Widths 132, 92 and 87 give lines at 131, 223 and 310: the running sum is the next column's
    // left edge, one less is the last pixel of this one.
    QList<int> lines;
    int x = 0;
    for (int w : widths) {
        x += w;
        lines << x - 1;
    }
    return lines;
}

JobGrid::JobGrid(JobTableModel* model, QWidget* parent) : QTableView(parent), m_model(model)
{
    setHorizontalHeader(new JobGridHeader(this));
    horizontalHeader()->setDefaultSectionSize(64);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(17);
    // The separator lines are the grid's own; a row is picked whole and
    // edited only through the title editor over its Destination File cell.
    setShowGrid(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setModel(model);
    setItemDelegate(new JobGridDelegate(this));
    for (int c = 0; c < JobTableModel::kColumnCount; ++c)
        m_ownWidths << JobTableModel::describe(static_cast<Column>(c)).startWidth;
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &JobGrid::onSectionResized);
}

int JobGrid::currentJob() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void JobGrid::setCurrentJob(int index)
{
    // Tested against the model's rows, not the job list: a job whose row is still held back clears
    // the current row too.
    if (index < 0 || index >= m_model->rowCount()) {
        setCurrentIndex({});
        return;
    }
    setCurrentIndex(m_model->index(index, qMax(0, currentIndex().column())));
}

void JobGrid::setOwnColumnWidths(const QList<int>& widths)
{
    if (widths.size() != m_ownWidths.size())
        return;
    m_ownWidths = widths;
    fitColumns();
}

void JobGrid::resetColumnWidths()
{
    // Applies the style sheet's font before the captions are measured; otherwise the widths could
    // be worked out for another font.
    ensurePolished();
    for (int c = 0; c < m_ownWidths.size(); ++c) {
        const JobTableModel::ColumnLook look = JobTableModel::describe(static_cast<Column>(c));
        m_ownWidths[c] = qMax(look.startWidth, fontMetrics().horizontalAdvance(look.caption) + 12);
    }
    fitColumns();
}

// With the start widths (447 in sum, five columns) and a viewport of 501, 501 - 447 - 5 leaves 49
// to spare; Source gets 25 and Destination File 24, the odd pixel going to the first. A viewport
// too narrow leaves 0, and the columns keep their own widths.
void JobGrid::fitColumns()
{
    const int count = static_cast<int>(m_ownWidths.size());
    int sum = 0;
    QList<int> sharing;
    for (int c = 0; c < count; ++c) {
        sum += m_ownWidths[c];
        if (JobTableModel::describe(static_cast<Column>(c)).takesSpareWidth)
            sharing << c;
    }
    // The fitted columns stop a pixel per column short of the right edge, the
    // room the grid has always kept there, so fitted widths stay as they were.
    const int spare = qMax(0, viewport()->width() - sum - count);
    m_spareShares = QList<int>(count, 0);
    for (int i = 0; i < sharing.size(); ++i)
        m_spareShares[sharing[i]] = spare / sharing.size() + (i < spare % sharing.size() ? 1 : 0);
    // setColumnWidth emits sectionResized at once; without the flag each fitted width would be
    // taken for a user's drag.
    m_fitting = true;
    for (int c = 0; c < count; ++c)
        setColumnWidth(c, m_ownWidths[c] + m_spareShares[c]);
    m_fitting = false;
}

void JobGrid::onSectionResized(int column, int, int newSize)
{
    // A border the user dragged: that width is the column's own from now on.
    if (m_fitting || column < 0 || column >= m_ownWidths.size())
        return;
    // A column holding a share of 25 and dragged to 160 owns 135. The other columns are not fitted
    // again until the next fit, so they do not jump during the drag.
    m_ownWidths[column] = qMax(24, newSize - m_spareShares.value(column));
}

void JobGrid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    QList<int> widths;
    for (int c = 0; c < m_model->columnCount(); ++c)
        widths << columnWidth(c);
    QPainter p(viewport());
    p.setPen(kSeparatorLine);
    // The line positions count from the first column's left edge, the painter from the viewport's,
    // so the scroll offset is taken off.
    const int scroll = horizontalOffset();
    const int bottom = viewport()->height();
    for (int x : SeparatorLinePositions(widths))
        p.drawLine(x - scroll, 0, x - scroll, bottom);
}

void JobGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}
