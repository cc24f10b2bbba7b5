#pragma once
// The profile chooser: a borderless pop-up above the main window's profile
// field with the profiles on the left and the formats of one profile on the
// right. Resting the pointer on a profile for half a second lists its formats;
// a click on a format applies it to the selected job (or every job) and makes
// it the current and the recent pair.

#include "catalog/CatalogTypes.h"
#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <cstdint>
#include <functional>

class JobListHost;
class Workspace;
class QFrame;
class QKeyEvent;
class QLabel;
class QScrollBar;
class QTimer;

// Code line marks of the chooser's reports.
inline constexpr auto kProfileChoosingMark = "CLM_ProfileChoosing";
inline constexpr auto kFormatsDrawCellMark = "CLM_FormatsDrawCell";
inline constexpr auto kProfileDrawCellMark = "CLM_ProfileDrawCell";

// A one-shot delay of the user-interface thread. It runs on a real timer,
// unless a ManualDelayClock is installed: then time stands still until the
// clock is advanced, so tests decide exactly when a delay has elapsed.
class DelayTimer : public QObject {
    Q_OBJECT
public:
    DelayTimer(int intervalMs, QObject* parent = nullptr);
    ~DelayTimer() override;
    void Start(); // (re)starts: fires Interval() ms from now
    void Stop();
    bool IsActive() const;
    int Interval() const { return m_interval; }
    std::function<void()> onTimer;

private:
    friend class ManualDelayClock;
    void Fire();
    int m_interval;
    QTimer* m_timer;
    bool m_manualActive = false;
    std::int64_t m_deadline = 0;
};

// The test clock for every DelayTimer while it exists.
class ManualDelayClock {
public:
    ManualDelayClock();
    ~ManualDelayClock();
    ManualDelayClock(const ManualDelayClock&) = delete;
    ManualDelayClock& operator=(const ManualDelayClock&) = delete;
    // Moves time on and fires the delays that have elapsed by then.
    void Advance(int ms);
    std::int64_t Now() const { return m_now; }

private:
    std::int64_t m_now = 0;
};

// An owner-drawn list of equal rows in one column, scrolled by whole rows;
// only the rows in view are painted.
class PaintedGrid : public QAbstractScrollArea {
    Q_OBJECT
public:
    PaintedGrid(int colWidth, int rowHeight, QWidget* parent = nullptr);
    void SetRowCount(int rows);
    int RowCount() const { return m_rowCount; }
    int TopRow() const;
    void SetTopRow(int row);
    void MakeRowVisible(int row);
    // Row under a point of the viewport, or -1 below the last row.
    int RowAt(const QPoint& pos) const;
    // The cell of a row, in viewport coordinates (Right and Bottom exclusive
    // as Left + width, Top + height).
    QRect CellRect(int row) const;
    int RowHeight() const { return m_rowHeight; }

    std::function<void(int row, const QRect& cell, QPainter& painter)> onDrawCell;
    std::function<void(const QPoint& pos)> onMouseMove;
    std::function<void(const QPoint& pos)> onClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void UpdateScrollRange();
    int m_colWidth;
    int m_rowHeight;
    int m_rowCount = 1;
    bool m_pressed = false;
};

class ProfileChooser : public QWidget {
    Q_OBJECT
public:
    // Lists the workspace's catalogue with the main window's icon pictures;
    // host: the window showing the job list, null for a window made on its own.
    ProfileChooser(Workspace& model, const QList<ProfileIcon>& icons, JobListHost* host = nullptr,
                   QWidget* parent = nullptr);

    JobListHost* host() const { return m_host; }
    // Waits for the pointer to rest on a profile before listing its formats.
    const DelayTimer* profileChangeDelayTimer() const { return m_profileChangeDelayTimer; }

    // The rows the chooser shows picked out.
    struct Rows {
        std::int32_t highlightedProfile = 0;
        std::int32_t listedProfile = 0; // the profile whose formats are listed
        std::int32_t hoveredProfile = 0;
        std::int32_t highlightedFormat = 0;
    };
    const Rows& rows() const { return m_rows; }
    // Lists a profile's formats with one of them highlighted, as the pointer
    // leaves them before a click.
    void highlightFormat(int profileRow, int formatRow);

    void onShown();
    void onDeactivated();
    void onClosed();
    void showHoveredProfile();
    void onProfilesHover(const QPoint& pos);
    void drawProfileCell(int row, const QRect& cell, QPainter& canvas);
    void onFormatsHover(const QPoint& pos);
    void drawFormatCell(int row, const QRect& cell, QPainter& canvas);
    void chooseHighlightedFormat();

    // The user's presets, when the listed profile is "My presets".
    bool listsPresets() const;
    void refreshPresets(const QString& renamedFrom = {}, const QString& renamedTo = {});
    bool renamePreset(int row, const QString& newName);
    bool deletePreset(int row);
    bool importPreset(const QString& file);
    bool exportPreset(int row, const QString& file);
    void showPresetMenu(const QPoint& pos); // viewport position in the format list

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    JobListHost* m_host = nullptr;
    QPixmap m_arrowImage; // 9 x 15
    DelayTimer* m_profileChangeDelayTimer;
    Rows m_rows;

    // The controls, reached from outside by their object names (the same as here).
    QFrame* m_borderFrame;             // white fill, 1-pixel black frame: the border
    PaintedGrid* m_sgProfiles;
    QFrame* m_separatorLine;             // separator line
    PaintedGrid* m_sgFormats;
    QScrollBar* m_formatsScrollBar; // sgFormats' scroll bar

    // Arrows, Home/End and Page keys move in the focused list, Right/Return
    // goes from a profile to its formats, Left back, Return chooses, Escape closes.
    void SetUpKeyboardAndNames();
    bool HandleKey(PaintedGrid* list, QKeyEvent* key);
    // Says the highlighted row to screen readers.
    void TellHighlightedRows();
    // The formats offered for a profile (its usable ones), by row.
    QList<int> OfferedFormats(int profileRow) const;
    int FormatCount(int profileRow) const;
    int FormatOfRow(int profileRow, int row) const;
    const QPixmap& IconPicture(int iconIndex, bool small);
    void ReportDrawFailure(const char* mark);
    Workspace& m_model;
    const QList<ProfileIcon>& m_iconPictures;
    QHash<int, QPixmap> m_smallIcons, m_icons;
    bool m_drawFailureReported = false;
};

