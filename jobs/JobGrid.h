#pragma once
// The job grid: a table whose row 0 stands for the caption row. That row is
// kept (every command counts job rows from 1) but hidden; the captions are
// drawn by the header, which stays in place while the rows scroll, cannot be
// selected, and resizes columns by dragging their borders.

#include <QHeaderView>
#include <QTableWidget>

class JobListHost;

class JobGridHeader : public QHeaderView {
public:
    JobGridHeader(JobListHost* host, QWidget* parent);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    JobListHost* FHost;
};

class JobGrid : public QTableWidget {
public:
    JobGrid(JobListHost* host, QWidget* parent);

protected:
    // The separator lines are drawn over the cells once they are painted.
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    JobListHost* FHost;
};
