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

const ConverterChoice ConverterChoices[2] = {
    {QStringLiteral("Skellow"), QStringLiteral("skellow"), QStringLiteral("skellow.ico")},
    {QStringLiteral("Quorrel"), QStringLiteral("quorrel"), QStringLiteral("quorrel.ico")},
};

ClickImage::ClickImage(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void ClickImage::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// The launcher's skin is stored in the program as a resource of this library.
static void InitLauncherResources() { Q_INIT_RESOURCE(launcher); }

LauncherCaption::LauncherCaption(QWidget* window) : QWidget(window), FWindow(window)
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
    Title = new QLabel(this);
    Title->setObjectName(QStringLiteral("CaptionTitle"));
    row->addWidget(icon);
    row->addWidget(Title, 1);
}

void LauncherCaption::setTitle(const QString& title) { Title->setText(title); }

void LauncherCaption::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The window system moves the window where it can; otherwise we do.
    if (QWindow* w = FWindow->windowHandle(); w && w->startSystemMove())
        return;
    FDragging = true;
    FDragOffset = event->globalPosition().toPoint() - FWindow->frameGeometry().topLeft();
}

void LauncherCaption::mouseMoveEvent(QMouseEvent* event)
{
    if (FDragging)
        FWindow->move(event->globalPosition().toPoint() - FDragOffset);
}

void LauncherCaption::mouseReleaseEvent(QMouseEvent*) { FDragging = false; }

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
    InitLauncherResources();
    QFile skin(QStringLiteral(":/launcher/launcher.qss"));
    return skin.open(QIODevice::ReadOnly) ? QString::fromUtf8(skin.readAll()) : QString();
}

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

LauncherWindow::LauncherWindow(const QString& programFolder, const QString& ownFileName, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      FProgramFolder(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      FOwnFileName(ownFileName.isEmpty() ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                         : ownFileName)
{
    setObjectName(QStringLiteral("LauncherWindow"));
    setWindowTitle(tr("Welcome!"));
    setStyleSheet(LauncherSkin());
    setWindowIcon(QIcon(QStringLiteral(":/launcher/bundle.png")));

    // The window draws its own frame: the caption bar and a thin border in the
    // skin's colours around a client area of 419 x 221.
    constexpr int kBorder = 4;
    CaptionBar = new LauncherCaption(this);
    CaptionBar->setTitle(windowTitle());
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setAttribute(Qt::WA_StyledBackground, true);
    ClientArea->setFixedSize(419, 221);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(kBorder, 0, kBorder, kBorder);
    frame->setSpacing(0);
    frame->addWidget(CaptionBar);
    frame->addWidget(ClientArea);
    setFixedSize(419 + 2 * kBorder, 221 + 30 + kBorder);

    LogoPanel = new QFrame(ClientArea);
    LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
    LogoPanel->setFixedSize(405, 55);
    LogoImage = new QLabel(LogoPanel);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    LogoImage->setGeometry(0, 0, 405, 55);
    LogoImage->setScaledContents(true);

    converterGroup = new QGroupBox(tr("Please choose your type of conversion:"), ClientArea);
    converterGroup->setObjectName(QStringLiteral("converterGroup"));
    firstConverterIcon = new ClickImage;
    firstConverterIcon->setObjectName(QStringLiteral("firstConverterIcon"));
    firstConverterIcon->setFixedSize(32, 32);
    // One choice at a time: the two are radio buttons of one group.
    firstConverterChoice = new QRadioButton;
    firstConverterChoice->setObjectName(QStringLiteral("firstConverterChoice"));
    secondConverterIcon = new ClickImage;
    secondConverterIcon->setObjectName(QStringLiteral("secondConverterIcon"));
    secondConverterIcon->setFixedSize(32, 32);
    secondConverterChoice = new QRadioButton;
    secondConverterChoice->setObjectName(QStringLiteral("secondConverterChoice"));
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    group->addButton(firstConverterChoice);
    group->addButton(secondConverterChoice);
    auto* choices = new QHBoxLayout(converterGroup);
    choices->setContentsMargins(8, 4, 8, 8);
    choices->addWidget(ChoiceColumn(firstConverterIcon, firstConverterChoice), 1);
    choices->addWidget(ChoiceColumn(secondConverterIcon, secondConverterChoice), 1);

    OKButton = new QPushButton(tr("OK"), ClientArea);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CloseButton = new QPushButton(tr("Cancel"), ClientArea);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    // The skin's button size, widened where a language needs a longer caption.
    for (QPushButton* b : {OKButton, CloseButton}) {
        b->ensurePolished();
        b->setFixedSize(std::max(84, b->sizeHint().width()), 27);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    buttons->addWidget(OKButton);
    buttons->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->setSpacing(6);
    layout->addWidget(LogoPanel);
    layout->addWidget(converterGroup, 1);
    layout->addLayout(buttons);

    connect(firstConverterIcon, &ClickImage::clicked, this, &LauncherWindow::chooseFirstConverter);
    connect(secondConverterIcon, &ClickImage::clicked, this, &LauncherWindow::chooseSecondConverter);
    connect(OKButton, &QPushButton::clicked, this, &LauncherWindow::startChosenConverter);
    connect(CloseButton, &QPushButton::clicked, this, &LauncherWindow::closeLauncher);

    loadContents();
    SetUpKeyboardAndNames();
}

void LauncherWindow::loadContents()
{
    // Each picture is loaded on its own and the captions are always set, so a
    // missing picture never leaves the user with unnamed choices.
    const QDir data(QDir(FProgramFolder).filePath(QString::fromLatin1(kAmbervaneDataFolder)));
    const struct {
        QLabel* target;
        QString file;
    } pictures[] = {
        {LogoImage, QStringLiteral("logo.bmp")},
        {firstConverterIcon, ConverterChoices[0].IconFile},
        {secondConverterIcon, ConverterChoices[1].IconFile},
    };
    QStringList failures;
    for (const auto& picture : pictures) {
        const QString path = data.filePath(picture.file);
        QPixmap pixmap;
        if (pixmap.load(path))
            picture.target->setPixmap(pixmap);
        else
            failures << tr("Cannot load the picture \"%1\".").arg(QDir::toNativeSeparators(path));
    }
    firstConverterChoice->setText(ConverterChoices[0].Title);
    secondConverterChoice->setText(ConverterChoices[1].Title);

    // Only converters that are installed can be chosen; the first of them is chosen at first.
    QRadioButton* boxes[] = {firstConverterChoice, secondConverterChoice};
    ClickImage* images[] = {firstConverterIcon, secondConverterIcon};
    bool chosen = false;
    for (int i = 0; i < 2; ++i) {
        const bool installed = IsInstalled(ConverterChoices[i]);
        const QString tip = installed ? QString()
                                      : tr("%1 is not installed in %2")
                                            .arg(ConverterChoices[i].Title, QDir::toNativeSeparators(FProgramFolder));
        for (QWidget* w : {static_cast<QWidget*>(boxes[i]), static_cast<QWidget*>(images[i])}) {
            w->setEnabled(installed);
            w->setToolTip(tip);
        }
        if (installed && !chosen) {
            boxes[i]->setChecked(true);
            chosen = true;
        }
    }
    OKButton->setEnabled(chosen);

    if (!failures.isEmpty()) {
        QMessageBox box(QMessageBox::Critical, tr("Welcome!"), failures.join(QLatin1Char('\n')),
                        QMessageBox::Ok, this);
        ShowCentred(box);
    }
}

bool LauncherWindow::IsInstalled(const ConverterChoice& choice) const
{
    const QFileInfo file(QDir(FProgramFolder).filePath(choice.ExeFile));
    return file.isFile() && file.isExecutable();
}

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

void LauncherWindow::chooseFirstConverter()
{
    if (firstConverterChoice->isEnabled())
        firstConverterChoice->setChecked(true);
}

void LauncherWindow::chooseSecondConverter()
{
    if (secondConverterChoice->isEnabled())
        secondConverterChoice->setChecked(true);
}

void LauncherWindow::startChosenConverter()
{
    if (!firstConverterChoice->isChecked() && !secondConverterChoice->isChecked())
        return;
    const ConverterChoice& choice = firstConverterChoice->isChecked() ? ConverterChoices[0] : ConverterChoices[1];
    const QString target = QDir(FProgramFolder).filePath(choice.ExeFile);
    if (IsInstalled(choice)) {
        // Started directly, without a shell, so the name can never be read as
        // a command; whether it starts is not looked at.
        QProcess::startDetached(target, {FOwnFileName});
    } else {
        // The converter went away after the window opened.
        QMessageBox box(QMessageBox::Warning, tr("Welcome!"), NotFoundText(choice.ExeFile),
                        QMessageBox::Ok, this);
        ShowCentred(box);
    }
    close();
}

void LauncherWindow::closeLauncher() { close(); }

void LauncherWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowTitleChange && CaptionBar)
        CaptionBar->setTitle(windowTitle());
}

void LauncherWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void LauncherWindow::SetUpKeyboardAndNames()
{
    // The arrows move between the two choices, Tab on to the buttons.
    QWidget::setTabOrder(firstConverterChoice, secondConverterChoice);
    QWidget::setTabOrder(secondConverterChoice, OKButton);
    QWidget::setTabOrder(OKButton, CloseButton);
    converterGroup->setAccessibleName(converterGroup->title());
}
