#include "app/AboutWindow.h"

#include "app/Application.h"
#include "platform/Common.h"
#include "model/Workspace.h"
#include "ui/Skin.h"
#include "platform/Shell.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setStyleSheet(QStringLiteral("color: #2f6fed;"));
}

void LinkLabel::SetAddress(const QString& address)
{
    FAddress = address;
    setText(address);
    setToolTip(address);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

namespace {

constexpr int kClientWidth = 424;
constexpr int kClientHeight = 235;

QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Opens a web page of the maker; what the desktop answers is not looked at.
void OpenAddress(const QString& address) { ShellOpenUrl(QUrl(address)); }

} // namespace

AboutWindow::AboutWindow(Workspace& model, QWidget* parent) : QDialog(parent), FModel(model)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(tr("About"));
    setModal(true);
    skinFrame = new SkinFrame(this, SkinFrame::Buttons(), Skin::Dialogs, false);
    QWidget* client = skinFrame->Client();

    LogoPanel = new QFrame(client);
    LogoPanel->setObjectName(QStringLiteral("LogoPanel"));
    LogoPanel->setFixedSize(410, 72);
    LogoPanel->setStyleSheet(
        QStringLiteral("#LogoPanel { background: #ffffff; border: 1px solid #d5dbe4; border-radius: 4px; }"));
    LogoImage = new QLabel(LogoPanel);
    LogoImage->setObjectName(QStringLiteral("LogoImage"));
    LogoImage->setGeometry(1, 1, 408, 70);
    LogoImage->setAlignment(Qt::AlignCenter);

    versionLabel = MakeLabel("versionLabel", tr("Version %1").arg(QStringLiteral("1.0.0")), client);
    QFont bold = versionLabel->font();
    bold.setBold(true);
    versionLabel->setFont(bold);
    homePageLabel = MakeLabel("homePageLabel", tr("Home page:"), client);
    homePageLink = new LinkLabel(client);
    homePageLink->setObjectName(QStringLiteral("homePageLink"));
    homePageLink->SetAddress(HomePageAddress);
    supportLabel = MakeLabel("supportLabel", tr("Support:"), client);
    supportLink = new LinkLabel(client);
    supportLink->setObjectName(QStringLiteral("supportLink"));
    supportLink->SetAddress(SupportPageAddress);
    copyrightLabel = MakeLabel("copyrightLabel",
                                tr("Copyright © 2009-2026 Tarnwell Software. All rights reserved."), client);

    noticePanel = new QFrame(client);
    noticePanel->setObjectName(QStringLiteral("noticePanel"));
    noticePanel->setStyleSheet(
        QStringLiteral("#noticePanel { background: #ffffff; border: 1px solid #d5dbe4; border-radius: 4px; }"));
    noticeLabel = MakeLabel(
        "noticeLabel",
        tr("This program is protected by copyright law.\n"
           "Copying or passing it on without the maker's\n"
           "permission is not allowed."),
        noticePanel);
    QFont small = noticeLabel->font();
    small.setPointSizeF(small.pointSizeF() - 1.0);
    noticeLabel->setFont(small);
    noticeLabel->setStyleSheet(QStringLiteral("color: #566070;"));
    auto* legal = new QVBoxLayout(noticePanel);
    legal->setContentsMargins(8, 5, 8, 5);
    legal->addWidget(noticeLabel);

    PreviewButton = new QPushButton(tr("OK"), client);
    PreviewButton->setObjectName(QStringLiteral("PreviewButton"));
    PreviewButton->setDefault(true);

    auto* links = new QGridLayout;
    links->setContentsMargins(0, 0, 0, 0);
    links->setHorizontalSpacing(8);
    links->setVerticalSpacing(2);
    links->addWidget(homePageLabel, 0, 0);
    links->addWidget(homePageLink, 0, 1, Qt::AlignLeft);
    links->addWidget(supportLabel, 1, 0);
    links->addWidget(supportLink, 1, 1, Qt::AlignLeft);
    links->setColumnStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    bottom->addWidget(noticePanel, 1);
    bottom->addWidget(PreviewButton, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(7, 7, 7, 7);
    layout->setSpacing(4);
    layout->addWidget(LogoPanel, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    // The texts keep a margin from the window's edge, in line with the logo's inside.
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(8, 0, 8, 0);
    texts->setSpacing(4);
    texts->addWidget(versionLabel);
    texts->addLayout(links);
    texts->addSpacing(4);
    texts->addWidget(copyrightLabel);
    layout->addLayout(texts);
    layout->addStretch(1);
    layout->addLayout(bottom);

    connect(homePageLink, &LinkLabel::clicked, this, [this] { OpenAddress(homePageLink->Address()); });
    connect(supportLink, &LinkLabel::clicked, this, [this] { OpenAddress(supportLink->Address()); });
    connect(PreviewButton, &QPushButton::clicked, this, &AboutWindow::closeAbout);

    skinFrame->SetClientSize(kClientWidth, kClientHeight);
    loadContents();
}

void AboutWindow::loadContents()
{
    RunGuarded([this] {
        versionLabel->setText(tr("Version %1").arg(QStringLiteral("1.6")));
        const QString folder = FModel.folders.Profiles.isEmpty()
                                   ? QCoreApplication::applicationDirPath() + QStringLiteral("/quorrel-profiles")
                                   : FModel.folders.Profiles;
        const QString path = folder + QStringLiteral("/logo.bmp");
        QImageReader reader(path);
        const QImage logo = reader.read();
        if (logo.isNull())
            throw QmError(tr("Cannot open the picture \"%1\": %2").arg(path, reader.errorString()));
        LogoImage->setPixmap(QPixmap::fromImage(logo));
        return true;
    });
}

void AboutWindow::onShown()
{
    skinFrame->SetClientHeight(kClientHeight);
    skinFrame->CentreOn(parentWidget());
}

void AboutWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onShown();
}

void AboutWindow::closeAbout() { accept(); }
