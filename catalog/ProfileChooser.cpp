/*
 * Shows a pop-up with profiles on the left and the formats of one profile on the right, and gives
 * the picked format to the selected job, or to all jobs when the host says so. Both lists are
 * painted grids that only report drawing and mouse events; the chooser supplies handlers that work
 * on the shared m_rows. Hovering a profile moves its highlight at once, but its formats are listed
 * only after a delay, which a settable clock can drive instead of real time. Keyboard moves skip
 * that delay. Each showing must pass through onShown, which rereads the presets and sets the rows
 * from the catalogue's current choices.
 */
#include "catalog/ProfileChooser.h"
#include "ui/KeysAndNames.h"
#include "jobs/JobListHost.h"

#include "platform/Common.h"
#include "model/Workspace.h"
#include "ui/Skin.h"
#include "catalog/Catalog.h"
#include "model/Presets.h"
#include "platform/Dialogs.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>


// --- Delay timer and its test clock --------------------------------------------

namespace {
// Null means that delays run on real timers. It holds a single clock, so a second one would
// replace the first.
ManualDelayClock* gManualClock = nullptr;
// Every living delay is registered here, so that the manual clock can find those that are due.
QList<DelayTimer*> gDelayTimers;
} // namespace

// The inner timer is a child of this object and is deleted with it. The delay is single-shot: it
// fires once for each Start.
DelayTimer::DelayTimer(int intervalMs, QObject* parent) : QObject(parent), m_interval(intervalMs)
{
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    m_timer->setInterval(intervalMs);
    connect(m_timer, &QTimer::timeout, this, &DelayTimer::Fire);
    gDelayTimers << this;
}

DelayTimer::~DelayTimer() { gDelayTimers.removeAll(this); }

// Starting again discards the time already waited, so repeated calls push the firing back. The
// kind of clock is decided here, at the start, and not when the delay is created.
void DelayTimer::Start()
{
    Stop();
    if (gManualClock) {
        m_manualActive = true;
        m_deadline = gManualClock->Now() + m_interval;
    } else {
        m_timer->start();
    }
}

void DelayTimer::Stop()
{
    m_timer->stop();
    m_manualActive = false;
}

bool DelayTimer::IsActive() const { return m_manualActive || m_timer->isActive(); }

// The active flag is cleared before the handler runs, so a handler may call Start again without
// its new deadline being wiped afterwards.
void DelayTimer::Fire()
{
    m_manualActive = false;
    if (onTimer)
        onTimer();
}

ManualDelayClock::ManualDelayClock() { gManualClock = this; }

// Delays still waiting on this clock are dropped without firing, since nothing would advance them
// any more. They do not move over to real timers.
ManualDelayClock::~ManualDelayClock()
{
    for (DelayTimer* t : gDelayTimers)
        t->m_manualActive = false;
    gManualClock = nullptr;
}

// The time jumps first and the handlers run afterwards. A handler that restarts its own 500 ms
// delay therefore counts from the new time: Advance(2000) fires it once, not four times. Delays
// due together fire in the order they were created, not by deadline.
void ManualDelayClock::Advance(int ms)
{
    m_now += ms;
    // A handler may start or stop other delays: look again after each firing.
    for (bool fired = true; fired;) {
        fired = false;
        // The loop walks a copy and stops after one firing, because a handler may create or
        // destroy delays and so change the list or leave the copy with dead pointers.
        for (DelayTimer* t : QList<DelayTimer*>(gDelayTimers)) {
            if (t->m_manualActive && t->m_deadline <= m_now) {
                t->Fire();
                fired = true;
                break;
            }
        }
    }
}

// --- Owner-drawn list ------------------------------------------------------------

PaintedGrid::PaintedGrid(int colWidth, int rowHeight, QWidget* parent)
    : QAbstractScrollArea(parent), m_colWidth(colWidth), m_rowHeight(rowHeight)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without tracking, moves would arrive only while a button is held, and the highlight could
    // not follow a plain hover.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(true);
    QPalette pal = viewport()->palette();
    pal.setColor(QPalette::Window, Qt::white);
    viewport()->setPalette(pal);
    verticalScrollBar()->setSingleStep(1);
    UpdateScrollRange();
}

void PaintedGrid::SetRowCount(int rows)
{
    // An empty list still has one row, so drawing and hit testing can report row 0 when there is
    // no data. Handlers must compare the row with their own count.
    m_rowCount = std::max(1, rows);
    UpdateScrollRange();
    viewport()->update();
}

int PaintedGrid::TopRow() const { return verticalScrollBar()->value(); }
void PaintedGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row); }

// Scrolls as little as possible. With 9 whole rows in view from row 0, asking for row 12 makes row
// 4 the top one, so 4 to 12 are shown. A row of -1 ends at the top, as the scroll bar limits its
// value to its range.
void PaintedGrid::MakeRowVisible(int row)
{
    const int visible = std::max(1, viewport()->height() / m_rowHeight);
    if (row < TopRow())
        SetTopRow(row);
    else if (row >= TopRow() + visible)
        SetTopRow(row - visible + 1);
}

int PaintedGrid::RowAt(const QPoint& pos) const
{
    // Checked before dividing: -1 / 25 is 0 in integer arithmetic, so a point just above the list
    // would count as the top row.
    if (pos.y() < 0)
        return -1;
    const int row = TopRow() + pos.y() / m_rowHeight;
    return row < m_rowCount ? row : -1;
}

// Rows above the top one get a negative y. The width is the fixed column width, even when a scroll
// bar narrows the viewport.
QRect PaintedGrid::CellRect(int row) const
{
    return QRect(0, (row - TopRow()) * m_rowHeight, m_colWidth, m_rowHeight);
}

void PaintedGrid::UpdateScrollRange()
{
    // Only whole rows count as visible, so the last row can be scrolled fully into view: 20 rows
    // with 9 visible give a range of 0 to 11.
    const int visible = std::max(1, viewport()->height() / m_rowHeight);
    verticalScrollBar()->setRange(0, std::max(0, m_rowCount - visible));
    verticalScrollBar()->setPageStep(visible);
}

void PaintedGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    if (!onDrawCell)
        return;
    // Only rows touching the area to repaint are drawn. QRect::bottom() is the last pixel inside,
    // so with 50-pixel rows an area ending at 49 stops at the first row and does not add the
    // second.
    const int first = TopRow() + std::max(0, event->rect().top()) / m_rowHeight;
    const int last = std::min(m_rowCount - 1, TopRow() + event->rect().bottom() / m_rowHeight);
    for (int row = first; row <= last; ++row) {
        const QRect cell = CellRect(row);
        // Pen, font and clip set for one cell are undone before the next. The clip keeps a handler
        // from painting over neighbouring rows.
        painter.save();
        painter.setClipRect(cell);
        onDrawCell(row, cell, painter);
        painter.restore();
    }
}

void PaintedGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (onMouseMove)
        onMouseMove(event->position().toPoint());
}

void PaintedGrid::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    // The list follows the pointer even when no move came before the press.
    if (onMouseMove)
        onMouseMove(event->position().toPoint());
}

void PaintedGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // A click needs the left button pressed in the list and released inside the viewport. Dragging
    // out before releasing cancels it.
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       viewport()->rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && onClick)
        onClick(event->position().toPoint());
}

void PaintedGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

// The rows are painted from the top row's number and are not child widgets, so there is nothing to
// move: the whole viewport is drawn again.
void PaintedGrid::scrollContentsBy(int, int) { viewport()->update(); }

// --- The pop-up -------------------------------------------------------------------

namespace {

// At this width the format list gets 500 - 150 = 350 pixels, exactly the column width of its grid.
constexpr int kDesignWidth = 500;
constexpr int kDesignHeight = 470;
const QColor kProfileHighlight(86, 146, 198);
const QColor kFormatHighlight(185, 209, 236);

QPixmap ArrowPicture()
{
    QPixmap pm(9, 15);
    // A new pixmap has undefined contents, so it must be cleared before drawing.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(2.5, 3.5);
    path.lineTo(6.5, 7.5);
    path.lineTo(2.5, 11.5);
    p.setPen(QPen(QColor(0x5b, 0x64, 0x73), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    return pm;
}

// Draws a picture centred on a point, halves of its size rounded to even.
void DrawCentred(QPainter& canvas, const QPixmap& picture, int x, int y)
{
    // Halves go to the even number: a width of 9 gives 4.5 and shifts by 4, a width of 11 gives
    // 5.5 and shifts by 6.
    const int left = x - static_cast<int>(RoundHalfEven(picture.width() / 2.0));
    const int top = y - static_cast<int>(RoundHalfEven(picture.height() / 2.0));
    canvas.drawPixmap(left, top, picture);
}

// Rectangle from edge coordinates, Right and Bottom exclusive.
QRect Edges(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }

// The row the keys move: a 2-pixel ring in the focus colour inside it.
void DrawKeyboardMark(QPainter& canvas, const QRect& row)
{
    canvas.save();
    canvas.setPen(QPen(QColor(0x1a, 0x4f, 0xc4), 2));
    canvas.setBrush(Qt::NoBrush);
    // A 2-pixel pen is centred on the outline, so moving the outline in by 1 keeps the whole ring
    // inside the row.
    canvas.drawRect(QRectF(row).adjusted(1, 1, -1, -1));
    canvas.restore();
}

} // namespace

ProfileChooser::ProfileChooser(Workspace& model, const QList<ProfileIcon>& icons, JobListHost* host, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_host(host), m_model(model), m_iconPictures(icons)
{
    setObjectName(QStringLiteral("ProfileChooser"));
    setStyleSheet(SkinStyleSheet(Skin::Dialogs));
    // A hidden widget gets its resize event only when it is shown, so resizeEvent finds the child
    // widgets already made.
    resize(kDesignWidth, kDesignHeight);

    // Created before its siblings so that it lies beneath them; made later, its white background
    // would cover the lists.
    m_borderFrame = new QFrame(this);
    m_borderFrame->setObjectName(QStringLiteral("borderFrame"));
    m_borderFrame->setStyleSheet(QStringLiteral("#borderFrame { background: #ffffff; border: 1px solid #000000; }"));

    m_sgProfiles = new PaintedGrid(146, 25, this);
    m_sgProfiles->setObjectName(QStringLiteral("sgProfiles"));
    // Only the bar is hidden. The list still scrolls by the wheel and through MakeRowVisible.
    m_sgProfiles->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_separatorLine = new QFrame(this);
    m_separatorLine->setObjectName(QStringLiteral("separatorLine"));
    m_separatorLine->setStyleSheet(QStringLiteral("#separatorLine { background: #c3cad5; border: none; }"));

    m_sgFormats = new PaintedGrid(350, 50, this);
    m_sgFormats->setObjectName(QStringLiteral("sgFormats"));
    m_formatsScrollBar = m_sgFormats->verticalScrollBar();
    m_formatsScrollBar->setObjectName(QStringLiteral("formatsScrollBar"));

    m_arrowImage = ArrowPicture();

    m_profileChangeDelayTimer = new DelayTimer(500, this);
    m_profileChangeDelayTimer->onTimer = [this] { showHoveredProfile(); };

    m_sgProfiles->onDrawCell = [this](int row, const QRect& r, QPainter& p) { drawProfileCell(row, r, p); };
    m_sgProfiles->onMouseMove = [this](const QPoint& pos) { onProfilesHover(pos); };
    m_sgFormats->onDrawCell = [this](int row, const QRect& r, QPainter& p) { drawFormatCell(row, r, p); };
    m_sgFormats->onMouseMove = [this](const QPoint& pos) { onFormatsHover(pos); };
    // The position is ignored: a press also reports a move, so the row under the pointer is
    // already the highlighted one.
    m_sgFormats->onClick = [this](const QPoint&) { chooseHighlightedFormat(); };
    m_sgFormats->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_sgFormats, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { showPresetMenu(pos); });
    // Needs both lists, so it comes after they are created.
    SetUpKeyboardAndNames();
}

bool ProfileChooser::listsPresets() const
{
    // The first test matters when there is no presets profile: its index is then negative and
    // could equal a listed profile of -1.
    return m_rows.listedProfile >= 0 && m_rows.listedProfile == PresetsProfileIndex(m_model.catalog);
}

// Brings the catalogue's presets profile in line with the preset store, then refits both lists and
// the host to it. Only renamePreset passes a pair of names; the job list goes along in every case.
void ProfileChooser::refreshPresets(const QString& renamedFrom, const QString& renamedTo)
{
    PresetStore store;
    const QStringList problems =
        RefreshPresetsProfile(m_model.catalog, store, &m_model.jobs.jobs(), renamedFrom, renamedTo);
    m_sgProfiles->SetRowCount(static_cast<int>(m_model.catalog.profiles().size()));
    m_sgFormats->SetRowCount(FormatCount(m_rows.listedProfile));
    m_sgProfiles->viewport()->update();
    m_sgFormats->viewport()->update();
    // Jobs and host are told only when a presets profile exists.
    if (PresetsProfileIndex(m_model.catalog) >= 0) {
        m_model.jobs.changedAll();
        if (m_host)
            m_host->showCurrentProfile();
    }
    if (problems.isEmpty())
        return;
    for (const QString& p : problems)
        m_model.logAction(p);
    // After the showing: a message box takes the activation the pop-up holds.
    const QString text = tr("A preset file could not be read:\n") + problems.join(QLatin1Char('\n'));
    // The pop-up is the timer's context, so the message is dropped if the pop-up is destroyed
    // before the event loop gets to it.
    QTimer::singleShot(0, this, [this, text] { ShowMessage(this, QMessageBox::Warning, text); });
}

bool ProfileChooser::renamePreset(int row, const QString& newName)
{
    // The menu already greys out this action off the presets, but a call from elsewhere must not
    // reach the store with a row that is not a preset.
    if (!listsPresets() || row < 0 || row >= FormatCount(m_rows.listedProfile))
        return false;
    // A copy, taken before the refresh changes the catalogue, because the refresh still needs the
    // old name.
    const QString old = m_model.catalog.formatOf(m_rows.listedProfile, row).title;
    QString error;
    PresetStore store;
    if (!store.rename(old, newName, &error)) {
        ShowMessage(this, QMessageBox::Warning, error);
        return false;
    }
    refreshPresets(old, newName.trimmed());
    return true;
}

bool ProfileChooser::deletePreset(int row)
{
    if (!listsPresets() || row < 0 || row >= FormatCount(m_rows.listedProfile))
        return false;
    QString error;
    PresetStore store;
    if (!store.remove(m_model.catalog.formatOf(m_rows.listedProfile, row).title, &error)) {
        ShowMessage(this, QMessageBox::Warning, error);
        return false;
    }
    // The rows below move up after a deletion, so the old number would mark a different preset.
    // With -1 nothing can be chosen until a row is hovered or reached by key.
    m_rows.highlightedFormat = -1;
    refreshPresets();
    return true;
}

bool ProfileChooser::importPreset(const QString& file)
{
    QString error;
    PresetStore store;
    if (!store.importFrom(file, nullptr, &error)) {
        ShowMessage(this, QMessageBox::Warning, error);
        return false;
    }
    // The catalogue is refreshed only after a successful import; a failure leaves the lists as
    // they were.
    refreshPresets();
    return true;
}

// Writes one preset to a file chosen by the user. The catalogue stays the same, so no refresh
// follows.
bool ProfileChooser::exportPreset(int row, const QString& file)
{
    if (!listsPresets() || row < 0 || row >= FormatCount(m_rows.listedProfile))
        return false;
    QString error;
    PresetStore store;
    if (!store.exportTo(m_model.catalog.formatOf(m_rows.listedProfile, row).title, file, &error)) {
        ShowMessage(this, QMessageBox::Warning, error);
        return false;
    }
    return true;
}

void ProfileChooser::showPresetMenu(const QPoint& pos)
{
    // Importing is offered on every profile; the rest on the user's presets.
    const int row = m_sgFormats->RowAt(pos);
    const bool onPreset = listsPresets() && row >= 0 && row < FormatCount(m_rows.listedProfile);
    QMenu menu(this);
    QAction* rename = menu.addAction(tr("Rename..."));
    QAction* remove = menu.addAction(tr("Delete"));
    menu.addSeparator();
    QAction* import = menu.addAction(tr("Import preset..."));
    QAction* exportAction = menu.addAction(tr("Export preset..."));
    rename->setEnabled(onPreset);
    remove->setEnabled(onPreset);
    exportAction->setEnabled(onPreset);
    // For a scroll area the menu position is given in viewport coordinates, as RowAt also expects.
    // A dismissed menu returns null, which matches none of the actions below.
    QAction* chosen = menu.exec(m_sgFormats->viewport()->mapToGlobal(pos));
    const QString filter = QStringLiteral("%1|*.json|%2|*").arg(tr("Presets"), tr("All files"));
    if (chosen == rename) {
        bool ok = false;
        const QString old = m_model.catalog.formatOf(m_rows.listedProfile, row).title;
        const QString name = QInputDialog::getText(this, tr("Rename preset"), tr("Preset name:"),
                                                   QLineEdit::Normal, old, &ok);
        // Cancelling or entering only spaces leaves the preset alone.
        if (ok && !name.trimmed().isEmpty())
            renamePreset(row, name);
    } else if (chosen == remove) {
        const QString title = m_model.catalog.formatOf(m_rows.listedProfile, row).title;
        // Any answer other than Yes, including closing the box, keeps the preset.
        if (ShowMessage(this, QMessageBox::Question, tr("Delete the preset \"%1\"?").arg(title),
                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            deletePreset(row);
    } else if (chosen == import) {
        FileDialogRequest r;
        r.kind = FileDialogRequest::OpenFile;
        r.title = tr("Import preset");
        r.filter = filter;
        const QStringList files = Dialogs().FileDialog(this, r);
        if (!files.isEmpty())
            importPreset(files.first());
    } else if (chosen == exportAction) {
        FileDialogRequest r;
        r.kind = FileDialogRequest::SaveFile;
        r.title = tr("Export preset");
        r.fileName = SafePresetFileName(m_model.catalog.formatOf(m_rows.listedProfile, row).title) + QStringLiteral(".json");
        r.filter = filter;
        // An empty list means that no file was picked.
        const QStringList files = Dialogs().FileDialog(this, r);
        if (!files.isEmpty())
            exportPreset(row, files.first());
    }
}

void ProfileChooser::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Both lists stretch with the height, the format list also with the width.
    const int h = height(), w = width();
    m_borderFrame->setGeometry(0, 0, w, h);
    m_sgProfiles->setGeometry(1, 5, 146, std::max(0, h - 6));
    m_separatorLine->setGeometry(147, 1, 1, std::max(0, h - 2));
    m_sgFormats->setGeometry(148, 4, std::max(0, w - 150), std::max(0, h - 5));
}

// Maps list rows to format indexes of the catalogue. If format 1 of three is unusable the result
// is 0, 2, so row 1 stands for format 2. A profile outside the catalogue gives an empty list.
QList<int> ProfileChooser::OfferedFormats(int profileRow) const
{
    // A damaged catalogue line keeps its index but is no row of the list.
    QList<int> offered;
    if (profileRow < 0 || profileRow >= m_model.catalog.profiles().size())
        return offered;
    const QList<Format>& formats = m_model.catalog.profiles().at(profileRow).formats;
    for (int i = 0; i < formats.size(); ++i)
        if (!formats.at(i).unusable)
            offered << i;
    return offered;
}

int ProfileChooser::FormatCount(int profileRow) const { return static_cast<int>(OfferedFormats(profileRow).size()); }

// Gives -1 for a row outside the list, including the -1 that means no highlight.
int ProfileChooser::FormatOfRow(int profileRow, int row) const { return OfferedFormats(profileRow).value(row, -1); }

// The index must be valid, so callers test for a negative one first. The returned reference points
// into the cache and should be used at once, as a later insertion may move the entries.
const QPixmap& ProfileChooser::IconPicture(int iconIndex, bool small)
{
    // Pictures are keyed out and fitted once; the catalogue's icons never change.
    QHash<int, QPixmap>& cache = small ? m_smallIcons : m_icons;
    auto it = cache.find(iconIndex);
    if (it == cache.end()) {
        const QPixmap& picture = m_iconPictures.at(iconIndex).picture;
        // Profile rows are 25 pixels high: their icons are fitted into 22.
        it = cache.insert(iconIndex, FieldPicture(picture, small ? QSize(22, 22) : QSize(36, 36)));
    }
    return *it;
}

void ProfileChooser::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    onShown();
}

void ProfileChooser::onShown()
{
    // Comes first, because the row counts and the current format's row below must be taken from
    // the refreshed catalogue.
    refreshPresets();
    m_smallIcons.clear();
    m_icons.clear();
    m_drawFailureReported = false;
    // Shrinking to the minimum first brings the scroll range to 0 and so resets the position left
    // from the last showing.
    m_sgProfiles->SetRowCount(0);
    m_sgFormats->SetRowCount(0);
    m_sgProfiles->SetRowCount(static_cast<int>(m_model.catalog.profiles().size()));
    m_sgFormats->SetRowCount(FormatCount(m_model.catalog.choices().currentProfile));
    // The choice is stored as a format index and is turned into a row here. With offered formats 0
    // and 2, a current format of 2 becomes row 1; an unusable or absent one becomes -1.
    m_rows.highlightedFormat = static_cast<int>(
        OfferedFormats(m_model.catalog.choices().currentProfile).indexOf(m_model.catalog.choices().currentFormat));
    m_rows.highlightedProfile = m_model.catalog.choices().currentProfile;
    m_rows.listedProfile = m_model.catalog.choices().currentProfile;
    m_sgProfiles->MakeRowVisible(m_rows.highlightedProfile);
    m_sgFormats->SetTopRow(0);
    m_sgFormats->MakeRowVisible(m_rows.highlightedFormat);
    // The keyboard starts on the current format, or on the profiles when there is none.
    if (m_rows.highlightedFormat >= 0)
        m_sgFormats->setFocus(Qt::PopupFocusReason);
    else
        m_sgProfiles->setFocus(Qt::PopupFocusReason);
    TellHighlightedRows();
}

// Moves the highlight at once and leaves the format list to the delay, so crossing other profiles
// on the way to the formats does not switch the list.
void ProfileChooser::onProfilesHover(const QPoint& pos)
{
    const int row = m_sgProfiles->RowAt(pos);
    if (row < 0) {
        m_profileChangeDelayTimer->Stop();
        return;
    }
    m_rows.hoveredProfile = row;
    // Moves within the same row do not restart the delay: it counts from entering the row, not
    // from the last movement.
    if (row == m_rows.highlightedProfile)
        return;
    m_rows.highlightedProfile = row;
    m_sgProfiles->viewport()->update();
    m_profileChangeDelayTimer->Start();
}

// Runs both when the delay ends and for keyboard moves. The Stop is for the keyboard case, where a
// hover still pending would otherwise fire later.
void ProfileChooser::showHoveredProfile()
{
    m_profileChangeDelayTimer->Stop();
    m_rows.listedProfile = m_rows.hoveredProfile;
    m_rows.highlightedProfile = m_rows.hoveredProfile;
    m_sgFormats->SetRowCount(FormatCount(m_rows.listedProfile));
    m_sgFormats->SetTopRow(0);
    // The old row number belonged to the previous profile's formats and means nothing in the new
    // list.
    m_rows.highlightedFormat = -1;
    m_sgProfiles->viewport()->update();
    m_sgFormats->viewport()->update();
    TellHighlightedRows();
}

void ProfileChooser::onFormatsHover(const QPoint& pos)
{
    // The pointer reached the formats before the delay ended, so the hovered profile is given up
    // and the highlight returns to the one whose formats are shown.
    if (m_rows.highlightedProfile != m_rows.listedProfile) {
        m_rows.highlightedProfile = m_rows.listedProfile;
        m_sgProfiles->viewport()->update();
    }
    m_profileChangeDelayTimer->Stop();
    const int row = m_sgFormats->RowAt(pos);
    if (row == m_rows.highlightedFormat)
        return;
    m_rows.highlightedFormat = row;
    // An empty list still reports its placeholder as row 0, which must not count as a format.
    if (FormatCount(m_rows.listedProfile) == 0)
        m_rows.highlightedFormat = -1;
    m_sgFormats->viewport()->update();
}

// Takes a row of the offered formats, not a catalogue index. The row is not checked here;
// chooseHighlightedFormat tests the range before using it.
void ProfileChooser::highlightFormat(int profileRow, int formatRow)
{
    m_rows.listedProfile = profileRow;
    m_rows.highlightedFormat = formatRow;
    m_sgFormats->SetRowCount(FormatCount(profileRow));
    m_sgProfiles->viewport()->update();
    m_sgFormats->viewport()->update();
}

void ProfileChooser::chooseHighlightedFormat()
{
    // With nothing to choose, as after a click below the last row, the pop-up stays open.
    if (m_rows.listedProfile < 0 || m_rows.highlightedFormat < 0 || m_rows.highlightedFormat >= FormatCount(m_rows.listedProfile))
        return;
    try {
        if (!m_host)
            throw QmError(tr("The main window does not exist"));
        const int selected = m_host->selectedJobIndex();
        const int formatInd = FormatOfRow(m_rows.listedProfile, m_rows.highlightedFormat);
        // Done before the choices are changed, so an exception here leaves the previous current
        // and recent format in place.
        m_model.jobs.setFormat(selected, m_rows.listedProfile, formatInd, m_model.catalog);
        CatalogChoices& choices = m_model.catalog.choices();
        choices.currentProfile = m_rows.listedProfile;
        choices.currentFormat = formatInd;
        choices.recentProfile = choices.currentProfile;
        choices.recentFormat = choices.currentFormat;
        m_host->showCurrentProfile();
        if (m_host->appliesToAllJobs())
            m_model.jobs.setFormatOfAll(choices.currentProfile, choices.currentFormat, m_model.catalog);
    } catch (const std::exception& e) {
        const CatalogChoices& choices = m_model.catalog.choices();
        m_model.logAction(QString::fromUtf8(e.what()));
        m_model.reportError(tr("Error on profile %1, format %2 choosing")
                               .arg(choices.currentProfile)
                               .arg(choices.recentFormat),
                           QString::fromLatin1(kProfileChoosingMark));
    }
    // Reached after a failure too: the estimates are updated and the pop-up closes either way.
    if (m_host)
        m_host->updateAllJobEstimates();
    hide();
}


void ProfileChooser::ReportDrawFailure(const char* mark)
{
    // Reported once per showing, after the paint: a report opens a window,
    // which must not happen inside a paint nor repeat at every repaint.
    if (m_drawFailureReported)
        return;
    m_drawFailureReported = true;
    // The text is built now, because the choices may have changed by the time the delayed report
    // runs.
    const QString message =
        tr("Error Drawing Cell: profile %1, format %2")
            .arg(m_model.catalog.choices().currentProfile)
            .arg(m_model.catalog.choices().recentFormat);
    const QString codeLineMark = QString::fromLatin1(mark);
    QTimer::singleShot(0, this, [this, message, codeLineMark] { m_model.reportError(message, codeLineMark); });
}

void ProfileChooser::drawProfileCell(int row, const QRect& cell, QPainter& canvas)
{
    try {
        const int left = cell.left(), top = cell.top();
        const int right = left + cell.width(), bottom = top + cell.height();
        canvas.fillRect(cell, Qt::white);
        QColor fill = Qt::white;
        QColor text = Qt::black;
        if (row == m_rows.highlightedProfile) {
            fill = kProfileHighlight;
            text = Qt::white;
        }
        canvas.fillRect(Edges(left + 30, top, right - 22, bottom), fill);
        if (row == m_rows.highlightedProfile && m_sgProfiles->hasFocus())
            DrawKeyboardMark(canvas, Edges(left + 30, top, right - 22, bottom));
        // The background is painted before this test, so the placeholder row of an empty list
        // still comes out clean.
        if (row < 0 || row >= m_model.catalog.profiles().size())
            return;
        const Profile& profile = m_model.catalog.profileAt(row);
        // Profile icons are matched by exact case, format icons regardless of case. A negative
        // index means no picture, and the row is drawn without one.
        const int icon = ProfileIconIndex(m_iconPictures, profile.icon, Qt::CaseSensitive);
        if (icon >= 0)
            DrawCentred(canvas, IconPicture(icon, true), left + 15, top + 12);
        const QRect titleRect = Edges(left + 32, top + 5, right - 10, bottom);
        canvas.setPen(text);
        canvas.setFont(font());
        canvas.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        canvas.fontMetrics().elidedText(profile.title, Qt::ElideRight, titleRect.width()));
        canvas.drawPixmap(right - 17, top + 5, m_arrowImage);
    } catch (const std::exception&) {
        // An exception must not pass through Qt's event handling. Catching it here also lets
        // paintEvent restore the painter and go on with the next row.
        ReportDrawFailure(kProfileDrawCellMark);
    }
}

void ProfileChooser::drawFormatCell(int row, const QRect& cell, QPainter& canvas)
{
    try {
        const int left = cell.left(), top = cell.top();
        const int right = left + cell.width(), bottom = top + cell.height();
        canvas.fillRect(cell, Qt::white);
        canvas.setPen(Qt::black);
        if (row == m_rows.highlightedFormat) {
            // Cells keep their full width under a visible scroll bar, so the highlight stops
            // earlier: in a 350-pixel cell at 330 instead of 345.
            const int highlightRight = m_formatsScrollBar->isVisible() ? right - 20 : right - 5;
            canvas.fillRect(Edges(left + 40, top, highlightRight, bottom), kFormatHighlight);
            if (m_sgFormats->hasFocus())
                DrawKeyboardMark(canvas, Edges(left + 40, top, highlightRight, bottom));
        }
        if (row < 0 || row >= FormatCount(m_rows.listedProfile))
            return;
        const Format& format = m_model.catalog.formatOf(m_rows.listedProfile, FormatOfRow(m_rows.listedProfile, row));
        const int icon = ProfileIconIndex(m_iconPictures, format.icon, Qt::CaseInsensitive);
        if (icon >= 0)
            DrawCentred(canvas, IconPicture(icon, false), left + 20, top + 20);
        QFont bold = font();
        bold.setBold(true);
        canvas.setFont(bold);
        const QRect titleRect = Edges(left + 45, top + 2, right, top + 20);
        canvas.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        canvas.fontMetrics().elidedText(format.title, Qt::ElideRight, titleRect.width()));
        canvas.setFont(font());
        // The description wraps within the 28 pixels from top + 20 to bottom - 2; text that does
        // not fit is cut off.
        canvas.drawText(Edges(left + 45, top + 20, right - 20, bottom - 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                        format.description);
    } catch (const std::exception&) {
        ReportDrawFailure(kFormatsDrawCellMark);
    }
}

void ProfileChooser::onDeactivated()
{
    hide();
    if (m_host)
        m_host->activateHost();
}

void ProfileChooser::onClosed() { m_profileChangeDelayTimer->Stop(); }

void ProfileChooser::closeEvent(QCloseEvent* event)
{
    // A press outside the pop-up closes it: that is its loss of activation.
    onClosed();
    QWidget::closeEvent(event);
    if (m_host)
        m_host->activateHost();
}

// Covers the ways out that only hide the pop-up, such as choosing a format or Escape. A delay left
// running would change the listed profile of a hidden window.
void ProfileChooser::hideEvent(QHideEvent* event)
{
    m_profileChangeDelayTimer->Stop();
    QWidget::hideEvent(event);
}

void ProfileChooser::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // activeWindow() is null when no window of this application is active, for instance after
    // switching to another program; the pop-up is then not hidden here.
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        QApplication::activeWindow() != nullptr)
        onDeactivated();
}

// ---------------------------------------------------------------- keyboard

void ProfileChooser::SetUpKeyboardAndNames()
{
    NameForReaders(m_sgProfiles, tr("Profiles"));
    NameForReaders(m_sgFormats, tr("Formats"));
    ChainTabOrder({m_sgProfiles, m_sgFormats});
    for (PaintedGrid* list : {m_sgProfiles, m_sgFormats}) {
        list->setFocusPolicy(Qt::StrongFocus);
        // A true result from HandleKey marks the key as used; other events are only observed and
        // go on to the list.
        WatchEvents(list, [this, list](QEvent* e) {
            if (e->type() == QEvent::KeyPress)
                return HandleKey(list, static_cast<QKeyEvent*>(e));
            // The mark follows the focus. A list being destroyed loses its focus
            // too, with its scroll area already gone: the repaint waits for the
            // event loop, which a deleted list never reaches.
            if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
                QTimer::singleShot(0, list, [list] { list->viewport()->update(); });
            return false;
        });
    }
}

// Returns true for keys it takes, even when they change nothing, and false for the rest, so that
// Tab still moves between the lists.
bool ProfileChooser::HandleKey(PaintedGrid* list, QKeyEvent* key)
{
    const int k = key->key();
    if (k == Qt::Key_Escape) {
        hide();
        if (m_host)
            m_host->activateHost();
        return true;
    }
    const bool onProfiles = list == m_sgProfiles;
    const int count = onProfiles ? static_cast<int>(m_model.catalog.profiles().size()) : FormatCount(m_rows.listedProfile);
    // One row less than a full page, so a row stays in view as a reference: 465 pixels of 50-pixel
    // rows show 9 and move by 8. It is at least 1, so a very low list still moves.
    const int page = std::max(1, list->viewport()->height() / std::max(1, list->RowHeight()) - 1);
    // May be -1 when no format is highlighted. Down then leads to row 0, and Up gives -2, which is
    // limited to 0 below.
    const int at = onProfiles ? m_rows.highlightedProfile : m_rows.highlightedFormat;
    int to = at;
    switch (k) {
    case Qt::Key_Up: to = at - 1; break;
    case Qt::Key_Down: to = at + 1; break;
    case Qt::Key_PageUp: to = at - page; break;
    case Qt::Key_PageDown: to = at + page; break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = count - 1; break;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (onProfiles) {
            // Space is taken without effect on the profiles, while on the formats it chooses like
            // Return.
            if (k == Qt::Key_Space)
                return true;
            if (FormatCount(m_rows.listedProfile) > 0) {
                // Entering the formats without a highlight starts at the first row, so that Return
                // has something to choose.
                if (m_rows.highlightedFormat < 0)
                    m_rows.highlightedFormat = 0;
                m_sgFormats->MakeRowVisible(m_rows.highlightedFormat);
                m_sgFormats->setFocus(Qt::OtherFocusReason);
                TellHighlightedRows();
            }
        } else if (k != Qt::Key_Right) {
            chooseHighlightedFormat();
        }
        return true;
    case Qt::Key_Left:
        if (!onProfiles)
            m_sgProfiles->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
    // Must come before the clamp, which is undefined when its upper limit, here -1, is below the
    // lower one.
    if (count <= 0)
        return true;
    to = std::clamp(to, 0, count - 1);
    if (onProfiles) {
        // A profile reached by the keyboard lists its formats at once.
        m_rows.hoveredProfile = to;
        showHoveredProfile();
        m_sgProfiles->MakeRowVisible(to);
    } else {
        m_rows.highlightedFormat = to;
        m_sgFormats->MakeRowVisible(to);
        m_sgFormats->viewport()->update();
        TellHighlightedRows();
    }
    return true;
}

// The rows are painted and are no widgets of their own, so a screen reader learns the current one
// from the description of its list.
void ProfileChooser::TellHighlightedRows()
{
    const QList<Profile>& profiles = m_model.catalog.profiles();
    if (m_rows.listedProfile >= 0 && m_rows.listedProfile < profiles.size())
        m_sgProfiles->setAccessibleDescription(profiles.at(m_rows.listedProfile).title);
    // Without a highlighted format this is -1 and the description is emptied, so that the title of
    // an earlier row is not read out.
    const int format = FormatOfRow(m_rows.listedProfile, m_rows.highlightedFormat);
    m_sgFormats->setAccessibleDescription(format >= 0 ? m_model.catalog.formatOf(m_rows.listedProfile, format).title : QString());
}
