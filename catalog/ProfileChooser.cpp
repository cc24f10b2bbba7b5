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
ManualDelayClock* gManualClock = nullptr;
QList<DelayTimer*> gDelayTimers;
} // namespace

DelayTimer::DelayTimer(int intervalMs, QObject* parent) : QObject(parent), FInterval(intervalMs)
{
    FTimer = new QTimer(this);
    FTimer->setSingleShot(true);
    FTimer->setInterval(intervalMs);
    connect(FTimer, &QTimer::timeout, this, &DelayTimer::Fire);
    gDelayTimers << this;
}

DelayTimer::~DelayTimer() { gDelayTimers.removeAll(this); }

void DelayTimer::Start()
{
    Stop();
    if (gManualClock) {
        FManualActive = true;
        FDeadline = gManualClock->Now() + FInterval;
    } else {
        FTimer->start();
    }
}

void DelayTimer::Stop()
{
    FTimer->stop();
    FManualActive = false;
}

bool DelayTimer::IsActive() const { return FManualActive || FTimer->isActive(); }

void DelayTimer::Fire()
{
    FManualActive = false;
    if (OnTimer)
        OnTimer();
}

ManualDelayClock::ManualDelayClock() { gManualClock = this; }

ManualDelayClock::~ManualDelayClock()
{
    for (DelayTimer* t : gDelayTimers)
        t->FManualActive = false;
    gManualClock = nullptr;
}

void ManualDelayClock::Advance(int ms)
{
    FNow += ms;
    // A handler may start or stop other delays: look again after each firing.
    for (bool fired = true; fired;) {
        fired = false;
        for (DelayTimer* t : QList<DelayTimer*>(gDelayTimers)) {
            if (t->FManualActive && t->FDeadline <= FNow) {
                t->Fire();
                fired = true;
                break;
            }
        }
    }
}

// --- Owner-drawn list ------------------------------------------------------------

PaintedGrid::PaintedGrid(int colWidth, int rowHeight, QWidget* parent)
    : QAbstractScrollArea(parent), DefaultColWidth(colWidth), DefaultRowHeight(rowHeight)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
    FRowCount = std::max(1, rows);
    UpdateScrollRange();
    viewport()->update();
}

int PaintedGrid::TopRow() const { return verticalScrollBar()->value(); }
void PaintedGrid::SetTopRow(int row) { verticalScrollBar()->setValue(row); }

void PaintedGrid::MakeRowVisible(int row)
{
    const int visible = std::max(1, viewport()->height() / DefaultRowHeight);
    if (row < TopRow())
        SetTopRow(row);
    else if (row >= TopRow() + visible)
        SetTopRow(row - visible + 1);
}

int PaintedGrid::RowAt(const QPoint& pos) const
{
    if (pos.y() < 0)
        return -1;
    const int row = TopRow() + pos.y() / DefaultRowHeight;
    return row < FRowCount ? row : -1;
}

QRect PaintedGrid::CellRect(int row) const
{
    return QRect(0, (row - TopRow()) * DefaultRowHeight, DefaultColWidth, DefaultRowHeight);
}

void PaintedGrid::UpdateScrollRange()
{
    const int visible = std::max(1, viewport()->height() / DefaultRowHeight);
    verticalScrollBar()->setRange(0, std::max(0, FRowCount - visible));
    verticalScrollBar()->setPageStep(visible);
}

void PaintedGrid::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), Qt::white);
    if (!OnDrawCell)
        return;
    const int first = TopRow() + std::max(0, event->rect().top()) / DefaultRowHeight;
    const int last = std::min(FRowCount - 1, TopRow() + event->rect().bottom() / DefaultRowHeight);
    for (int row = first; row <= last; ++row) {
        const QRect cell = CellRect(row);
        painter.save();
        painter.setClipRect(cell);
        OnDrawCell(row, cell, painter);
        painter.restore();
    }
}

void PaintedGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (OnMouseMove)
        OnMouseMove(event->position().toPoint());
}

void PaintedGrid::mousePressEvent(QMouseEvent* event)
{
    FPressed = event->button() == Qt::LeftButton;
    // The list follows the pointer even when no move came before the press.
    if (OnMouseMove)
        OnMouseMove(event->position().toPoint());
}

void PaintedGrid::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = FPressed && event->button() == Qt::LeftButton &&
                       viewport()->rect().contains(event->position().toPoint());
    FPressed = false;
    if (click && OnClick)
        OnClick(event->position().toPoint());
}

void PaintedGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRange();
}

void PaintedGrid::scrollContentsBy(int, int) { viewport()->update(); }

// --- The pop-up -------------------------------------------------------------------

namespace {

constexpr int kDesignWidth = 500;
constexpr int kDesignHeight = 470;
const QColor kProfileHighlight(86, 146, 198);
const QColor kFormatHighlight(185, 209, 236);

QPixmap ArrowPicture()
{
    QPixmap pm(9, 15);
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
    canvas.drawRect(QRectF(row).adjusted(1, 1, -1, -1));
    canvas.restore();
}

} // namespace

ProfileChooser::ProfileChooser(Workspace& model, const QList<ProfileIcon>& icons, QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), FModel(model), FIconPictures(icons)
{
    setObjectName(QStringLiteral("ProfileChooser"));
    setStyleSheet(SkinStyleSheet(Skin::Dialogs));
    resize(kDesignWidth, kDesignHeight);

    borderFrame = new QFrame(this);
    borderFrame->setObjectName(QStringLiteral("borderFrame"));
    borderFrame->setStyleSheet(QStringLiteral("#borderFrame { background: #ffffff; border: 1px solid #000000; }"));

    sgProfiles = new PaintedGrid(146, 25, this);
    sgProfiles->setObjectName(QStringLiteral("sgProfiles"));
    sgProfiles->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    separatorLine = new QFrame(this);
    separatorLine->setObjectName(QStringLiteral("separatorLine"));
    separatorLine->setStyleSheet(QStringLiteral("#separatorLine { background: #c3cad5; border: none; }"));

    sgFormats = new PaintedGrid(350, 50, this);
    sgFormats->setObjectName(QStringLiteral("sgFormats"));
    formatsScrollBar = sgFormats->verticalScrollBar();
    formatsScrollBar->setObjectName(QStringLiteral("formatsScrollBar"));

    imgArrow = ArrowPicture();

    ProfileChangeDelayTimer = new DelayTimer(500, this);
    ProfileChangeDelayTimer->OnTimer = [this] { showHoveredProfile(); };

    sgProfiles->OnDrawCell = [this](int row, const QRect& r, QPainter& p) { drawProfileCell(row, r, p); };
    sgProfiles->OnMouseMove = [this](const QPoint& pos) { onProfilesHover(pos); };
    sgFormats->OnDrawCell = [this](int row, const QRect& r, QPainter& p) { drawFormatCell(row, r, p); };
    sgFormats->OnMouseMove = [this](const QPoint& pos) { onFormatsHover(pos); };
    sgFormats->OnClick = [this](const QPoint&) { chooseHighlightedFormat(); };
    sgFormats->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(sgFormats, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) { showPresetMenu(pos); });
    SetUpKeyboardAndNames();
}

bool ProfileChooser::listsPresets() const
{
    return ListedProfileRow >= 0 && ListedProfileRow == PresetsProfileIndex(FModel.catalog);
}

void ProfileChooser::refreshPresets(const QString& renamedFrom, const QString& renamedTo)
{
    PresetStore store;
    const QStringList problems =
        RefreshPresetsProfile(FModel.catalog, store, &FModel.jobs.jobs(), renamedFrom, renamedTo);
    sgProfiles->SetRowCount(static_cast<int>(FModel.catalog.profiles().size()));
    sgFormats->SetRowCount(FormatCount(ListedProfileRow));
    sgProfiles->viewport()->update();
    sgFormats->viewport()->update();
    if (PresetsProfileIndex(FModel.catalog) >= 0) {
        FModel.jobs.changedAll();
        if (Host)
            Host->showCurrentProfile();
    }
    if (problems.isEmpty())
        return;
    for (const QString& p : problems)
        FModel.logAction(p);
    // After the showing: a message box takes the activation the pop-up holds.
    const QString text = tr("A preset file could not be read:\n") + problems.join(QLatin1Char('\n'));
    QTimer::singleShot(0, this, [this, text] { ShowMessage(this, QMessageBox::Warning, text); });
}

bool ProfileChooser::renamePreset(int row, const QString& newName)
{
    if (!listsPresets() || row < 0 || row >= FormatCount(ListedProfileRow))
        return false;
    const QString old = FModel.catalog.formatOf(ListedProfileRow, row).Title;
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
    if (!listsPresets() || row < 0 || row >= FormatCount(ListedProfileRow))
        return false;
    QString error;
    PresetStore store;
    if (!store.remove(FModel.catalog.formatOf(ListedProfileRow, row).Title, &error)) {
        ShowMessage(this, QMessageBox::Warning, error);
        return false;
    }
    HighlightedFormatRow = -1;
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
    refreshPresets();
    return true;
}

bool ProfileChooser::exportPreset(int row, const QString& file)
{
    if (!listsPresets() || row < 0 || row >= FormatCount(ListedProfileRow))
        return false;
    QString error;
    PresetStore store;
    if (!store.exportTo(FModel.catalog.formatOf(ListedProfileRow, row).Title, file, &error)) {
        ShowMessage(this, QMessageBox::Warning, error);
        return false;
    }
    return true;
}

void ProfileChooser::showPresetMenu(const QPoint& pos)
{
    // Importing is offered on every profile; the rest on the user's presets.
    const int row = sgFormats->RowAt(pos);
    const bool onPreset = listsPresets() && row >= 0 && row < FormatCount(ListedProfileRow);
    QMenu menu(this);
    QAction* rename = menu.addAction(tr("Rename..."));
    QAction* remove = menu.addAction(tr("Delete"));
    menu.addSeparator();
    QAction* import = menu.addAction(tr("Import preset..."));
    QAction* exportAction = menu.addAction(tr("Export preset..."));
    rename->setEnabled(onPreset);
    remove->setEnabled(onPreset);
    exportAction->setEnabled(onPreset);
    QAction* chosen = menu.exec(sgFormats->viewport()->mapToGlobal(pos));
    const QString filter = QStringLiteral("%1|*.json|%2|*").arg(tr("Presets"), tr("All files"));
    if (chosen == rename) {
        bool ok = false;
        const QString old = FModel.catalog.formatOf(ListedProfileRow, row).Title;
        const QString name = QInputDialog::getText(this, tr("Rename preset"), tr("Preset name:"),
                                                   QLineEdit::Normal, old, &ok);
        if (ok && !name.trimmed().isEmpty())
            renamePreset(row, name);
    } else if (chosen == remove) {
        const QString title = FModel.catalog.formatOf(ListedProfileRow, row).Title;
        if (ShowMessage(this, QMessageBox::Question, tr("Delete the preset \"%1\"?").arg(title),
                        QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
            deletePreset(row);
    } else if (chosen == import) {
        FileDialogRequest r;
        r.Kind = FileDialogRequest::OpenFile;
        r.Title = tr("Import preset");
        r.Filter = filter;
        const QStringList files = Dialogs().FileDialog(this, r);
        if (!files.isEmpty())
            importPreset(files.first());
    } else if (chosen == exportAction) {
        FileDialogRequest r;
        r.Kind = FileDialogRequest::SaveFile;
        r.Title = tr("Export preset");
        r.FileName = SafePresetFileName(FModel.catalog.formatOf(ListedProfileRow, row).Title) + QStringLiteral(".json");
        r.Filter = filter;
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
    borderFrame->setGeometry(0, 0, w, h);
    sgProfiles->setGeometry(1, 5, 146, std::max(0, h - 6));
    separatorLine->setGeometry(147, 1, 1, std::max(0, h - 2));
    sgFormats->setGeometry(148, 4, std::max(0, w - 150), std::max(0, h - 5));
}

QList<int> ProfileChooser::OfferedFormats(int profileRow) const
{
    // A damaged catalogue line keeps its index but is no row of the list.
    QList<int> offered;
    if (profileRow < 0 || profileRow >= FModel.catalog.profiles().size())
        return offered;
    const QList<Format>& formats = FModel.catalog.profiles().at(profileRow).Formats;
    for (int i = 0; i < formats.size(); ++i)
        if (!formats.at(i).Unusable)
            offered << i;
    return offered;
}

int ProfileChooser::FormatCount(int profileRow) const { return static_cast<int>(OfferedFormats(profileRow).size()); }

int ProfileChooser::FormatOfRow(int profileRow, int row) const { return OfferedFormats(profileRow).value(row, -1); }

const QPixmap& ProfileChooser::IconPicture(int iconIndex, bool small)
{
    // Pictures are keyed out and fitted once; the catalogue's icons never change.
    QHash<int, QPixmap>& cache = small ? FSmallIcons : FIcons;
    auto it = cache.find(iconIndex);
    if (it == cache.end()) {
        const QPixmap& picture = FIconPictures.at(iconIndex).Picture;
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
    refreshPresets();
    FSmallIcons.clear();
    FIcons.clear();
    FDrawFailureReported = false;
    sgProfiles->SetRowCount(0);
    sgFormats->SetRowCount(0);
    sgProfiles->SetRowCount(static_cast<int>(FModel.catalog.profiles().size()));
    sgFormats->SetRowCount(FormatCount(FModel.catalog.choices().CurrentProfile));
    HighlightedFormatRow = static_cast<int>(
        OfferedFormats(FModel.catalog.choices().CurrentProfile).indexOf(FModel.catalog.choices().CurrentFormat));
    HighlightedProfileRow = FModel.catalog.choices().CurrentProfile;
    ListedProfileRow = FModel.catalog.choices().CurrentProfile;
    sgProfiles->MakeRowVisible(HighlightedProfileRow);
    sgFormats->SetTopRow(0);
    sgFormats->MakeRowVisible(HighlightedFormatRow);
    // The keyboard starts on the current format, or on the profiles when there is none.
    if (HighlightedFormatRow >= 0)
        sgFormats->setFocus(Qt::PopupFocusReason);
    else
        sgProfiles->setFocus(Qt::PopupFocusReason);
    TellHighlightedRows();
}

void ProfileChooser::onProfilesHover(const QPoint& pos)
{
    const int row = sgProfiles->RowAt(pos);
    if (row < 0) {
        ProfileChangeDelayTimer->Stop();
        return;
    }
    HoveredProfileRow = row;
    if (row == HighlightedProfileRow)
        return;
    HighlightedProfileRow = row;
    sgProfiles->viewport()->update();
    ProfileChangeDelayTimer->Start();
}

void ProfileChooser::showHoveredProfile()
{
    ProfileChangeDelayTimer->Stop();
    ListedProfileRow = HoveredProfileRow;
    HighlightedProfileRow = HoveredProfileRow;
    sgFormats->SetRowCount(FormatCount(ListedProfileRow));
    sgFormats->SetTopRow(0);
    HighlightedFormatRow = -1;
    sgProfiles->viewport()->update();
    sgFormats->viewport()->update();
    TellHighlightedRows();
}

void ProfileChooser::onFormatsHover(const QPoint& pos)
{
    if (HighlightedProfileRow != ListedProfileRow) {
        HighlightedProfileRow = ListedProfileRow;
        sgProfiles->viewport()->update();
    }
    ProfileChangeDelayTimer->Stop();
    const int row = sgFormats->RowAt(pos);
    if (row == HighlightedFormatRow)
        return;
    HighlightedFormatRow = row;
    if (FormatCount(ListedProfileRow) == 0)
        HighlightedFormatRow = -1;
    sgFormats->viewport()->update();
}

void ProfileChooser::chooseHighlightedFormat()
{
    if (ListedProfileRow < 0 || HighlightedFormatRow < 0 || HighlightedFormatRow >= FormatCount(ListedProfileRow))
        return;
    try {
        if (!Host)
            throw QmError(tr("The main window does not exist"));
        const int selected = Host->selectedJobIndex();
        const int formatInd = FormatOfRow(ListedProfileRow, HighlightedFormatRow);
        FModel.jobs.setFormat(selected, ListedProfileRow, formatInd, FModel.catalog);
        CatalogChoices& choices = FModel.catalog.choices();
        choices.CurrentProfile = ListedProfileRow;
        choices.CurrentFormat = formatInd;
        choices.RecentProfile = choices.CurrentProfile;
        choices.RecentFormat = choices.CurrentFormat;
        Host->showCurrentProfile();
        if (Host->appliesToAllJobs())
            FModel.jobs.setFormatOfAll(choices.CurrentProfile, choices.CurrentFormat, FModel.catalog);
    } catch (const std::exception& e) {
        const CatalogChoices& choices = FModel.catalog.choices();
        FModel.logAction(QString::fromUtf8(e.what()));
        FModel.reportError(tr("Error on profile %1, format %2 choosing")
                               .arg(choices.CurrentProfile)
                               .arg(choices.RecentFormat),
                           QString::fromLatin1(kProfileChoosingMark));
    }
    if (Host)
        Host->updateAllJobEstimates();
    hide();
}


void ProfileChooser::ReportDrawFailure(const char* mark)
{
    // Reported once per showing, after the paint: a report opens a window,
    // which must not happen inside a paint nor repeat at every repaint.
    if (FDrawFailureReported)
        return;
    FDrawFailureReported = true;
    const QString message =
        tr("Error Drawing Cell: profile %1, format %2")
            .arg(FModel.catalog.choices().CurrentProfile)
            .arg(FModel.catalog.choices().RecentFormat);
    const QString codeLineMark = QString::fromLatin1(mark);
    QTimer::singleShot(0, this, [this, message, codeLineMark] { FModel.reportError(message, codeLineMark); });
}

void ProfileChooser::drawProfileCell(int row, const QRect& cell, QPainter& canvas)
{
    try {
        const int left = cell.left(), top = cell.top();
        const int right = left + cell.width(), bottom = top + cell.height();
        canvas.fillRect(cell, Qt::white);
        QColor fill = Qt::white;
        QColor text = Qt::black;
        if (row == HighlightedProfileRow) {
            fill = kProfileHighlight;
            text = Qt::white;
        }
        canvas.fillRect(Edges(left + 30, top, right - 22, bottom), fill);
        if (row == HighlightedProfileRow && sgProfiles->hasFocus())
            DrawKeyboardMark(canvas, Edges(left + 30, top, right - 22, bottom));
        if (row < 0 || row >= FModel.catalog.profiles().size())
            return;
        const Profile& profile = FModel.catalog.profileAt(row);
        const int icon = ProfileIconIndex(FIconPictures, profile.Icon, Qt::CaseSensitive);
        if (icon >= 0)
            DrawCentred(canvas, IconPicture(icon, true), left + 15, top + 12);
        const QRect titleRect = Edges(left + 32, top + 5, right - 10, bottom);
        canvas.setPen(text);
        canvas.setFont(font());
        canvas.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        canvas.fontMetrics().elidedText(profile.Title, Qt::ElideRight, titleRect.width()));
        canvas.drawPixmap(right - 17, top + 5, imgArrow);
    } catch (const std::exception&) {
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
        if (row == HighlightedFormatRow) {
            const int highlightRight = formatsScrollBar->isVisible() ? right - 20 : right - 5;
            canvas.fillRect(Edges(left + 40, top, highlightRight, bottom), kFormatHighlight);
            if (sgFormats->hasFocus())
                DrawKeyboardMark(canvas, Edges(left + 40, top, highlightRight, bottom));
        }
        if (row < 0 || row >= FormatCount(ListedProfileRow))
            return;
        const Format& format = FModel.catalog.formatOf(ListedProfileRow, FormatOfRow(ListedProfileRow, row));
        const int icon = ProfileIconIndex(FIconPictures, format.Icon, Qt::CaseInsensitive);
        if (icon >= 0)
            DrawCentred(canvas, IconPicture(icon, false), left + 20, top + 20);
        QFont bold = font();
        bold.setBold(true);
        canvas.setFont(bold);
        const QRect titleRect = Edges(left + 45, top + 2, right, top + 20);
        canvas.drawText(titleRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                        canvas.fontMetrics().elidedText(format.Title, Qt::ElideRight, titleRect.width()));
        canvas.setFont(font());
        canvas.drawText(Edges(left + 45, top + 20, right - 20, bottom - 2), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                        format.Description);
    } catch (const std::exception&) {
        ReportDrawFailure(kFormatsDrawCellMark);
    }
}

void ProfileChooser::onDeactivated()
{
    hide();
    if (Host)
        Host->activateHost();
}

void ProfileChooser::onClosed() { ProfileChangeDelayTimer->Stop(); }

void ProfileChooser::closeEvent(QCloseEvent* event)
{
    // A press outside the pop-up closes it: that is its loss of activation.
    onClosed();
    QWidget::closeEvent(event);
    if (Host)
        Host->activateHost();
}

void ProfileChooser::hideEvent(QHideEvent* event)
{
    ProfileChangeDelayTimer->Stop();
    QWidget::hideEvent(event);
}

void ProfileChooser::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isVisible() && !isActiveWindow() &&
        QApplication::activeWindow() != nullptr)
        onDeactivated();
}

// ---------------------------------------------------------------- keyboard

void ProfileChooser::SetUpKeyboardAndNames()
{
    NameForReaders(sgProfiles, tr("Profiles"));
    NameForReaders(sgFormats, tr("Formats"));
    ChainTabOrder({sgProfiles, sgFormats});
    for (PaintedGrid* list : {sgProfiles, sgFormats}) {
        list->setFocusPolicy(Qt::StrongFocus);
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

bool ProfileChooser::HandleKey(PaintedGrid* list, QKeyEvent* key)
{
    const int k = key->key();
    if (k == Qt::Key_Escape) {
        hide();
        if (Host)
            Host->activateHost();
        return true;
    }
    const bool onProfiles = list == sgProfiles;
    const int count = onProfiles ? static_cast<int>(FModel.catalog.profiles().size()) : FormatCount(ListedProfileRow);
    const int page = std::max(1, list->viewport()->height() / std::max(1, list->DefaultRowHeight) - 1);
    const int at = onProfiles ? HighlightedProfileRow : HighlightedFormatRow;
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
            if (k == Qt::Key_Space)
                return true;
            if (FormatCount(ListedProfileRow) > 0) {
                if (HighlightedFormatRow < 0)
                    HighlightedFormatRow = 0;
                sgFormats->MakeRowVisible(HighlightedFormatRow);
                sgFormats->setFocus(Qt::OtherFocusReason);
                TellHighlightedRows();
            }
        } else if (k != Qt::Key_Right) {
            chooseHighlightedFormat();
        }
        return true;
    case Qt::Key_Left:
        if (!onProfiles)
            sgProfiles->setFocus(Qt::OtherFocusReason);
        return true;
    default:
        return false;
    }
    if (count <= 0)
        return true;
    to = std::clamp(to, 0, count - 1);
    if (onProfiles) {
        // A profile reached by the keyboard lists its formats at once.
        HoveredProfileRow = to;
        showHoveredProfile();
        sgProfiles->MakeRowVisible(to);
    } else {
        HighlightedFormatRow = to;
        sgFormats->MakeRowVisible(to);
        sgFormats->viewport()->update();
        TellHighlightedRows();
    }
    return true;
}

void ProfileChooser::TellHighlightedRows()
{
    const QList<Profile>& profiles = FModel.catalog.profiles();
    if (ListedProfileRow >= 0 && ListedProfileRow < profiles.size())
        sgProfiles->setAccessibleDescription(profiles.at(ListedProfileRow).Title);
    const int format = FormatOfRow(ListedProfileRow, HighlightedFormatRow);
    sgFormats->setAccessibleDescription(format >= 0 ? FModel.catalog.formatOf(ListedProfileRow, format).Title : QString());
}
