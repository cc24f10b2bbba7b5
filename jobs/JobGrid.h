#pragma once
// The job grid: a table view over a JobTableModel, a row per job. Its header
// shows the captions (it stays in place while the rows scroll, cannot be
// selected, and resizes columns by dragging their borders); the view keeps
// the widths the user gave the columns and fits them to its width; its
// delegate draws the cells in the skin's pictures.

#include "jobs/JobTableModel.h"

#include <QHeaderView>
#include <QList>
#include <QPixmap>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableView>

class JobGridHeader : public QHeaderView {
public:
    explicit JobGridHeader(QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    QPixmap m_captionBar; // stretched over each caption
};

class JobGridDelegate : public QStyledItemDelegate {
public:
    explicit JobGridDelegate(QTableView* grid);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void paintCell(QPainter* painter, const QRect& rect, const QModelIndex& index) const;

    QTableView* m_grid;
    QPixmap m_rowIcon;
    QPixmap m_currentRow; // stretched over the current row's cells
    mutable QSet<QString> m_shownFailures;
};

// Where the separator lines lie (grid x, before scrolling): on the last pixel
// of each column of the given widths.
QList<int> SeparatorLinePositions(const QList<int>& widths);

class JobGrid : public QTableView {
public:
    JobGrid(JobTableModel* model, QWidget* parent);

    JobTableModel* jobModel() const { return m_model; }
    // The job of the current row (0-based), or -1 without one.
    int currentJob() const;
    // Makes a job's row current, keeping the current column; -1 clears it.
    void setCurrentJob(int index);

    // The widths the user gave the columns; fitting adds the spare width to
    // the columns that take it.
    const QList<int>& ownColumnWidths() const { return m_ownWidths; }
    // Widths of another count (a damaged or older list) are ignored.
    void setOwnColumnWidths(const QList<int>& widths);
    // The columns' start-up widths, each widened to its caption in the grid's font.
    void resetColumnWidths();
    void fitColumns();

protected:
    // The separator lines are drawn over the cells once they are painted.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onSectionResized(int column, int oldSize, int newSize);

    JobTableModel* m_model;
    QList<int> m_ownWidths;
    QList<int> m_spareShares; // the spare width each column holds beyond its own
    bool m_fitting = false;
};
