/*
 * Presents the job list as table rows, answering the view from the list itself and holding no
 * copies of jobs. It does keep its own row count, m_rows, which may lag behind the list while
 * arriving rows are held; the list's signals and syncRows bring the two together. Row changes must
 * go through the begin and end calls around m_rows, or views lose track of their current row.
 */
#include "jobs/JobTableModel.h"

#include "engine/FileNames.h"
#include "model/Catalog.h"
#include "model/JobList.h"

// asprintf writes a point whatever the locale, hence the replacement. A size of 0.125 becomes
// "0.12 MB", or "0,12 MB" where the decimal separator is a comma.
QString JobTableModel::GridSizeText(const Job& job, const QLocale& locale)
{
    // Two decimals rounded as printf does (a half to even), with the locale's
    // decimal separator and no group separators, as the size has always been written.
    const QString number = QString::asprintf("%.2f", job.estimatedSize).replace(QLatin1Char('.'), locale.decimalPoint());
    const QString size = tr("%1 MB").arg(number);
    return job.estimateApproximate ? tr("about %1").arg(size) : size;
}

// Built anew on each call, so captions follow the translation in use. Count gives a look with an
// empty text function, which must not be called; callers check the column's range first.
JobTableModel::ColumnLook JobTableModel::describe(Column column)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    switch (column) {
    case Column::Source:
        return {tr("Source"), 132, Qt::AlignLeft | Qt::AlignTop, QMargins(23, 2, 0, 0), true, true,
                [](const Job& job, const Catalog&) { return DisplayFileName(job.sourceTitleExt); }};
    case Column::TrimmedLength:
        return {tr("Trimmed Length"), 92, Qt::AlignCenter, {}, false, false,
                [](const Job& job, const Catalog&) { return TrimmedLengthText(job); }};
    case Column::EstimatedSize:
        return {tr("Estimated Size"), 87, Qt::AlignCenter, {}, false, false,
                [](const Job& job, const Catalog&) { return GridSizeText(job); }};
    case Column::DestinationFile:
        return {tr("Destination File"), 88, left, QMargins(5, 0, 0, 0), false, true,
                [](const Job& job, const Catalog&) { return DisplayFileName(job.destinationTitle); }};
    case Column::Format:
        return {tr("Format"), 48, left, QMargins(5, 0, 0, 0), false, false,
                [](const Job& job, const Catalog& catalog) {
                    // A job whose format left the catalogue shows none.
                    try {
                        return catalog.formatOf(job).formatExt;
                    } catch (const std::exception&) {
                        return QString();
                    }
                }};
    case Column::Count:
        break;
    }
    return {};
}

// The list and the catalogue are held by reference and must outlive the model.
JobTableModel::JobTableModel(const JobList& jobs, const Catalog& catalog, QObject* parent)
    : QAbstractTableModel(parent), m_jobs(jobs), m_catalog(catalog), m_rows(jobs.count())
{
    connect(&jobs, &JobList::jobAdded, this, [this] {
        if (!m_holding)
            syncRows();
    });
    connect(&jobs, &JobList::jobRemoved, this, &JobTableModel::onJobRemoved);
    // A job that has no row yet is passed over; its row reads the current values once it is
    // inserted.
    connect(&jobs, &JobList::jobChanged, this, [this](int index) {
        if (index >= 0 && index < m_rows)
            emit dataChanged(this->index(index, 0), this->index(index, kColumnCount - 1));
    });
    connect(&jobs, &JobList::listReset, this, &JobTableModel::onListReset);
}

int JobTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }

int JobTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnCount; }

QVariant JobTableModel::data(const QModelIndex& index, int role) const
{
    // Code that edits the list directly tells of it afterwards: until then a
    // row may outlast its job.
    if (!index.isValid() || index.row() >= m_jobs.count() || index.column() >= kColumnCount)
        return {};
    const Column column = static_cast<Column>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // An exception from a text function is not caught here. During painting it reaches the
        // delegate, which reports it.
        return describe(column).text(m_jobs.at(index.row()), m_catalog);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(describe(column).alignment);
    default:
        return {};
    }
}

QVariant JobTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return describe(static_cast<Column>(section)).caption;
    return {};
}

void JobTableModel::holdArrivingRows(bool hold)
{
    m_holding = hold;
    if (!hold)
        syncRows();
}

void JobTableModel::showArrivedRows() { syncRows(); }

// Compares counts only and works at the end of the table: 3 rows and 5 jobs insert rows 3 and 4,
// the reverse removes them. Equal counts do nothing, so calling it twice is harmless.
void JobTableModel::syncRows()
{
    const int count = m_jobs.count();
    if (count > m_rows) {
        beginInsertRows({}, m_rows, count - 1);
        m_rows = count;
        endInsertRows();
    } else if (count < m_rows) {
        beginRemoveRows({}, count, m_rows - 1);
        m_rows = count;
        endRemoveRows();
    }
}

// Removes exactly the job's row, so the view can move its current row along with the remaining
// jobs. A held-back job has an index beyond m_rows and no row to remove.
void JobTableModel::onJobRemoved(int index)
{
    if (index >= 0 && index < m_rows) {
        beginRemoveRows({}, index, index);
        --m_rows;
        endRemoveRows();
    }
    if (!m_holding)
        syncRows();
}

void JobTableModel::onListReset()
{
    const int count = m_jobs.count();
    // Jobs exchanged or edited in place keep the rows, and with them the
    // current row; a list of another length starts the rows afresh.
    if (count == m_rows || (m_holding && count > m_rows)) {
        // With no rows there is no last cell to name, so nothing is emitted. Jobs beyond m_rows
        // keep waiting while rows are held.
        if (m_rows > 0)
            emit dataChanged(index(0, 0), index(m_rows - 1, kColumnCount - 1));
        return;
    }
    beginResetModel();
    m_rows = count;
    endResetModel();
}
