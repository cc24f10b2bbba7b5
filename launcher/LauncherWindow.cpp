/*
 * Lets the user pick one of two converter programs, starts it and closes. The constructor builds
 * the frameless window, then loadContents loads the pictures and enables the converters found in
 * the program folder, checking the first of them. A click on an icon checks its radio button, and
 * the OK button reads the radio buttons to decide what to start. Whether a converter is present is
 * looked up on disk again at that moment, since it may have gone since the window opened.
 */
#include "launcher/LauncherWindow.h"

#include <algorithm>
#include <QButtonGroup>
#include <QRadioButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStyleOption>
#include <QVBoxLayout>
#include <QWindow>

// Entry 0 belongs to the first icon and radio button, entry 1 to the second. loadContents and
// startChosenConverter rely on this order.
const ConverterChoice ConverterChoices[2] = {
    {QStringLiteral("Skellow"), QStringLiteral("skellow"), QStringLiteral("skellow.ico")},
    {QStringLiteral("Quorrel"), QStringLiteral("quorrel"), QStringLiteral("quorrel.ico")},
};

ClickImage::ClickImage(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

// Counts as a click only when the left button is let go over the picture, so dragging off it
// before releasing cancels, as with a button.
void ClickImage::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// The launcher's skin is stored in the program as a resource of this library.
static void InitLauncherResources() { Q_INIT_RESOURCE(launcher); }

// Stands in for the system's title bar, which the frameless window lacks: it shows the title and
// moves the window when dragged.
LauncherCaption::LauncherCaption(QWidget* window) : QWidget(window), m_window(window)
{
    setObjectName(QStringLiteral("CaptionBar"));
    setFixedHeight(30);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(8);
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("CaptionIcon"));
    icon->setPixmap(QPixmap(QStringLiteral(":/launcher/bundle.png"))
                        .scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("CaptionTitle"));
    row->addWidget(icon);
    // The stretch gives the title the remaining width, which keeps the icon at the left.
    row->addWidget(m_title, 1);
}

void LauncherCaption::setTitle(const QString& title) { m_title->setText(title); }

void LauncherCaption::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window system moves the window where it can; otherwise we do.
    if (QWindow* w = m_window->windowHandle(); w && w->startSystemMove())
        return;
    // Set only when the system did not take over the move, so mouseMoveEvent does nothing during a
    // system move.
    m_dragging = true;
    // The distance from the window's corner to the cursor, held constant during the drag. A press
    // at (310, 215) on a window at (300, 200) gives (10, 15); moving to (350, 260) then puts the
    // window at (340, 245).
    m_dragOffset = event->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
}

void LauncherCaption::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragging)
        m_window->move(event->globalPosition().toPoint() - m_dragOffset);
}

void LauncherCaption::mouseReleaseEvent(QMouseEvent*) { m_dragging = false; }

// A QWidget subclass does not draw a style sheet's background and border by itself; drawing
// PE_Widget through the style does it.
void LauncherCaption::paintEvent(QPaintEvent*)
{
    QStyleOption opt;
    opt.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &p, this);
}

namespace {

QString LauncherSkin()
{
    // Resources in a library must be registered before use, or the ":/launcher" paths may not be
    // found. The macro has to be used outside any namespace, hence the separate function above.
    InitLauncherResources();
    QFile skin(QStringLiteral(":/launcher/launcher.qss"));
    // A skin that cannot be read gives an empty style sheet, and the window still opens, in the
    // plain style.
    return skin.open(QIODevice::ReadOnly) ? QString::fromUtf8(skin.readAll()) : QString();
}

// The layout makes the picture and the radio button children of the column, which itself has no
// parent until the caller adds it to a layout.
QWidget* ChoiceColumn(ClickImage* image, QRadioButton* box)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(image, 0, Qt::AlignHCenter);
    layout->addWidget(box, 0, Qt::AlignHCenter);
    return column;
}

} // namespace

// An empty folder or file name stands for the running program's own.
LauncherWindow::LauncherWindow(const QString& programFolder, const QString& ownFileName, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      m_programFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      m_ownFileName(ownFileName.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                         : ownFileName)
{
    setObjectName(QStringLiteral("LauncherWindow"));
    setWindowTitle(tr("Welcome!"));
    // Comes before the icon and the caption bar are made: LauncherSkin also registers the
    // resources that hold their picture.
    setStyleSheet(LauncherSkin());
    setWindowIcon(QIcon(QStringLiteral(":/launcher/bundle.png")));

    // The window draws its own frame: the caption bar and a thin border in the
    // skin's colours around a client area of 419 x 221.
    constexpr int kBorder = 4;
    m_captionBar = new LauncherCaption(this);
    m_captionBar->setTitle(windowTitle());
    m_clientArea = new QWidget(this);
    m_clientArea->setObjectName(QStringLiteral("ClientArea"));
    m_clientArea->setAttribute(Qt::WA_StyledBackground, true);
    m_clientArea->setFixedSize(419, 221);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(kBorder, 0, kBorder, kBorder);
    frame->setSpacing(0);
    frame->addWidget(m_captionBar);
    frame->addWidget(m_clientArea);
    // 427 x 255: the client area plus 4 pixels left, right and below, and the caption bar's 30 on
    // top in place of a border. The 30 must match the height LauncherCaption sets.
    setFixedSize(419 + 2 * kBorder, 221 + 30 + kBorder);

    m_logoPanel = new QFrame(m_clientArea);
    m_logoPanel->setObjectName(QStringLiteral("LogoPanel"));
    m_logoPanel->setFixedSize(405, 55);
    m_logoImage = new QLabel(m_logoPanel);
    m_logoImage->setObjectName(QStringLiteral("LogoImage"));
    m_logoImage->setGeometry(0, 0, 405, 55);
    // Stretches a logo of another size to the 405 x 55 panel.
    m_logoImage->setScaledContents(true);

    m_converterGroup = new QGroupBox(tr("Please choose your type of conversion:"), m_clientArea);
    m_converterGroup->setObjectName(QStringLiteral("converterGroup"));
    m_firstConverterIcon = new ClickImage;
    m_firstConverterIcon->setObjectName(QStringLiteral("firstConverterIcon"));
    m_firstConverterIcon->setFixedSize(32, 32);
    // One choice at a time: the two are radio buttons of one group.
    m_firstConverterChoice = new QRadioButton;
    m_firstConverterChoice->setObjectName(QStringLiteral("firstConverterChoice"));
    m_secondConverterIcon = new ClickImage;
    m_secondConverterIcon->setObjectName(QStringLiteral("secondConverterIcon"));
    m_secondConverterIcon->setFixedSize(32, 32);
    m_secondConverterChoice = new QRadioButton;
    m_secondConverterChoice->setObjectName(QStringLiteral("secondConverterChoice"));
    // Radio buttons exclude each other by themselves only under the same parent. These two sit in
    // separate columns, so without the group both could be checked.
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(m_firstConverterChoice);
    group->addButton(m_secondConverterChoice);
    auto* choices = new QHBoxLayout(m_converterGroup);
    choices->setContentsMargins(8, 4, 8, 8);
    choices->addWidget(ChoiceColumn(m_firstConverterIcon, m_firstConverterChoice), 1);
    choices->addWidget(ChoiceColumn(m_secondConverterIcon, m_secondConverterChoice), 1);

    m_okButton = new QPushButton(tr("OK"), m_clientArea);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setDefault(true);
    m_closeButton = new QPushButton(tr("Cancel"), m_clientArea);
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    // The skin's button size, widened where a language needs a longer caption.
    for (QPushButton* b : {m_okButton, m_closeButton}) {
        // The style sheet's font and padding must be in place before the size hint is read. A hint
        // of 70 gives a width of 84, a hint of 110 gives 110.
        b->ensurePolished();
        b->setFixedSize(std::max(84, b->sizeHint().width()), 27);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_closeButton);

    auto* layout = new QVBoxLayout(m_clientArea);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->setSpacing(6);
    layout->addWidget(m_logoPanel);
    layout->addWidget(m_converterGroup, 1);
    layout->addLayout(buttons);

    connect(m_firstConverterIcon, &ClickImage::clicked, this, &LauncherWindow::chooseFirstConverter);
    connect(m_secondConverterIcon, &ClickImage::clicked, this, &LauncherWindow::chooseSecondConverter);
    connect(m_okButton, &QPushButton::clicked, this, &LauncherWindow::startChosenConverter);
    connect(m_closeButton, &QPushButton::clicked, this, &LauncherWindow::closeLauncher);

    // Runs once the widgets exist and before the window is shown. If a picture fails to load, its
    // message box holds up the constructor until it is closed.
    loadContents();
    SetUpKeyboardAndNames();
}

void LauncherWindow::loadContents()
{
    // Each picture is loaded on its own and the captions are always set, so a
    // missing picture never leaves the user with unnamed choices.
    const QDir data(QDir(m_programFolder).filePath(QString::fromLatin1(kAmbervaneDataFolder)));
    const struct {
        QLabel* target;
        QString file;
    } pictures[] = {
        {m_logoImage, QStringLiteral("logo.bmp")},
        {m_firstConverterIcon, ConverterChoices[0].iconFile},
        {m_secondConverterIcon, ConverterChoices[1].iconFile},
    };
    QStringList failures;
    // Failures are gathered and shown in one box at the end, so several missing pictures do not
    // bring up several boxes.
    for (const auto& picture : pictures) {
        const QString path = data.filePath(picture.file);
        QPixmap pixmap;
        if (pixmap.load(path))
            picture.target->setPixmap(pixmap);
        else
            failures << tr("Cannot load the picture \"%1\".").arg(QDir::toNativeSeparators(path));
    }
    m_firstConverterChoice->setText(ConverterChoices[0].title);
    m_secondConverterChoice->setText(ConverterChoices[1].title);

    // Only converters that are installed can be chosen; the first of them is chosen at first.
    QRadioButton* boxes[] = {m_firstConverterChoice, m_secondConverterChoice};
    ClickImage* images[] = {m_firstConverterIcon, m_secondConverterIcon};
    bool chosen = false;
    // With just the second converter installed, the first pair is greyed out with a tooltip and
    // the second is checked. With neither, nothing is checked and OK is disabled, leaving Cancel.
    for (int i = 0; i < 2; ++i) {
        const bool installed = IsInstalled(ConverterChoices[i]);
        const QString tip = installed ? QString()
                                      : tr("%1 is not installed in %2")
                                            .arg(ConverterChoices[i].title, QDir::toNativeSeparators(m_programFolder));
        // The casts give both entries one type, which the braced list needs.
        for (QWidget* w : {static_cast<QWidget*>(boxes[i]), static_cast<QWidget*>(images[i])}) {
            w->setEnabled(installed);
            w->setToolTip(tip);
        }
        if (installed && !chosen) {
            boxes[i]->setChecked(true);
            chosen = true;
        }
    }
    m_okButton->setEnabled(chosen);

    if (!failures.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, tr("Welcome!"), failures.join(QLatin1Char('\n')),
                        QMessageBox::Ok, this);
        ShowCentred(box);
    }
}

// A folder of that name, or a file that may not be executed, does not count as installed. The disk
// is asked on each call.
bool LauncherWindow::IsInstalled(const ConverterChoice& choice) const
{
    const QFileInfo file(QDir(m_programFolder).filePath(choice.exeFile));
    return file.isFile() && file.isExecutable();
}

// Polishing and adjusting give the box its final size, which the centring needs. It goes over this
// window when that is visible, otherwise to the middle of the primary screen; without a screen it
// is not moved. A 400 x 200 box around (960, 540) lands at (760, 440).
void LauncherWindow::ShowCentred(QMessageBox& box)
{
    box.ensurePolished();
    box.adjustSize();
    QRect area;
    if (isVisible())
        area = frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        box.move(area.center() - QPoint(box.width() / 2, box.height() / 2));
    box.exec();
}

QString LauncherWindow::NotFoundText(const QString& exeFile)
{
    return tr("Could not find %1\r\nPlease find it in the installation folder, and run.").arg(exeFile);
}

// The test is needed because setChecked also works on a disabled button, which would select a
// converter that is not installed.
void LauncherWindow::chooseFirstConverter()
{
    if (m_firstConverterChoice->isEnabled())
        m_firstConverterChoice->setChecked(true);
}

void LauncherWindow::chooseSecondConverter()
{
    if (m_secondConverterChoice->isEnabled())
        m_secondConverterChoice->setChecked(true);
}

// Does nothing, and leaves the window open, when neither choice is checked.
void LauncherWindow::startChosenConverter()
{
    if (!m_firstConverterChoice->isChecked() && !m_secondConverterChoice->isChecked())
        return;
    const ConverterChoice& choice = m_firstConverterChoice->isChecked() ? ConverterChoices[0] : ConverterChoices[1];
    // The started program gets this launcher's file name as its single argument and runs on after
    // the launcher has closed.
    const QString target = QDir(m_programFolder).filePath(choice.exeFile);
    if (IsInstalled(choice)) {
        // Started directly, without a shell, so the name can never be read as
        // a command; whether it starts is not looked at.
        QProcess::startDetached(target, {m_ownFileName});
    } else {
        // The converter went away after the window opened.
        QMessageBox box(QMessageBox::Warning, tr("Welcome!"), NotFoundText(choice.exeFile),
                        QMessageBox::Ok, this);
        ShowCentred(box);
    }
    // Reached from both branches: the launcher also closes after the message that the converter
    // was not found.
    close();
}

void LauncherWindow::closeLauncher() { close(); }

void LauncherWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The constructor sets the title before it makes the caption bar, hence the null test; it then
    // hands the title over itself.
    if (event->type() == QEvent::WindowTitleChange && m_captionBar)
        m_captionBar->setTitle(windowTitle());
}

// Centres the window on the primary screen each time it is shown, after QDialog has done its own
// placing, so this position is the one that stays.
void LauncherWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// Tab order can be set only between widgets of the same window, so this runs after the layouts
// have placed the radio buttons in it.
void LauncherWindow::SetUpKeyboardAndNames()
{
    // The arrows move between the two choices, Tab on to the buttons.
    QWidget::setTabOrder(m_firstConverterChoice, m_secondConverterChoice);
    QWidget::setTabOrder(m_secondConverterChoice, m_okButton);
    QWidget::setTabOrder(m_okButton, m_closeButton);
    // Gives screen readers the question the two choices answer.
    m_converterGroup->setAccessibleName(m_converterGroup->title());
}
