#pragma once
// The job list as a table for the job grid: a row per job, a column per
// `Column`. Everything a column is (caption, width, text, layout) is said in
// one place, `JobTableModel::describe`; the view and its delegate ask for it.

#include <QAbstractTableModel>
#include <QLocale>
#include <QMargins>
#include <QString>

#include <functional>

class Catalog;
class JobList;
struct Job;

class JobTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Column { Source, TrimmedLength, EstimatedSize, DestinationFile, Format, Count };

    struct ColumnLook {
        QString caption;
        int startWidth = 64; // before a wider caption widens it
        Qt::Alignment alignment = Qt::AlignCenter;
        QMargins textMargins; // between the cell's edges and its text
        bool rowIcon = false; // the skin's row icon in the left margin
        // Fitting shares the grid's spare width among the columns that take it.
        bool takesSpareWidth = false;
        std::function<QString(const Job&, const Catalog&)> text;
    };
    // The one description of each column.
    static ColumnLook describe(Column column);
    static constexpr int kColumnCount = static_cast<int>(Column::Count);
    // The Estimated Size cell: "6.56 MB", "about 6.56 MB" for a guess.
    static QString GridSizeText(const Job& job, const QLocale& locale = QLocale());

    JobTableModel(const JobList& jobs, const Catalog& catalog, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // While files are being added the rows that arrive wait for
    // showArrivedRows(), so the grid is not laid out again for every file.
    void holdArrivingRows(bool hold);
    void showArrivedRows();

private:
    void syncRows();
    void onJobRemoved(int index);
    void onListReset();

    const JobList& m_jobs;
    const Catalog& m_catalog;
    int m_rows = 0;
    bool m_holding = false;
};
