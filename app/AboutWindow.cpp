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
    // The stored address, the text and the tooltip change together, so what the user reads is what
    // a click opens.
    m_address = address;
    setText(address);
    setToolTip(address);
}

// Qt sends the release to the label where the button was pressed, even when the pointer has since
// moved away. The rectangle test therefore lets the user cancel a click by dragging off the label.
void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

namespace {

constexpr int kClientWidth = 424;
constexpr int kClientHeight = 235;

// The parent owns the label, so callers don't delete it.
QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// Opens a web page of the maker; what the desktop answers is not looked at.
void OpenAddress(const QString& address) { ShellOpenUrl(QUrl(address)); }

} // namespace

AboutWindow::AboutWindow(Workspace& model, QWidget* parent) : QDialog(parent), m_model(model)
{
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(tr("About"));
    setModal(true);
    m_skinFrame = new SkinFrame(this, SkinFrame::Buttons(), Skin::Dialogs, false);
    QWidget* client = m_skinFrame->Client();

    m_logoPanel = new QFrame(client);
    m_logoPanel->setObjectName(QStringLiteral("LogoPanel"));
    m_logoPanel->setFixedSize(410, 72);
    // The "#LogoPanel" selector matches the object name set above and keeps the border off the
    // child label; renaming the panel would lose the style.
    m_logoPanel->setStyleSheet(
        QStringLiteral("#LogoPanel { background: #ffffff; border: 1px solid #d5dbe4; border-radius: 4px; }"));
    m_logoImage = new QLabel(m_logoPanel);
    m_logoImage->setObjectName(QStringLiteral("LogoImage"));
    // No layout manages this panel, so the label is placed by hand: 408 by 70 is the panel's 410
    // by 72 less the 1-pixel border on each side.
    m_logoImage->setGeometry(1, 1, 408, 70);
    m_logoImage->setAlignment(Qt::AlignCenter);

    m_versionLabel = MakeLabel("versionLabel", tr("Version %1").arg(QStringLiteral("1.0.0")), client);
    QFont bold = m_versionLabel->font();
    bold.setBold(true);
    m_versionLabel->setFont(bold);
    m_homePageLabel = MakeLabel("homePageLabel", tr("Home page:"), client);
    m_homePageLink = new LinkLabel(client);
    m_homePageLink->setObjectName(QStringLiteral("homePageLink"));
    m_homePageLink->SetAddress(HomePageAddress);
    m_supportLabel = MakeLabel("supportLabel", tr("Support:"), client);
    m_supportLink = new LinkLabel(client);
    m_supportLink->setObjectName(QStringLiteral("supportLink"));
    m_supportLink->SetAddress(SupportPageAddress);
    m_copyrightLabel = MakeLabel("copyrightLabel",
                                tr("Copyright © 2009-2026 Tarnwell Software. All rights reserved."), client);

    m_noticePanel = new QFrame(client);
    m_noticePanel->setObjectName(QStringLiteral("noticePanel"));
    m_noticePanel->setStyleSheet(
        QStringLiteral("#noticePanel { background: #ffffff; border: 1px solid #d5dbe4; border-radius: 4px; }"));
    m_noticeLabel = MakeLabel(
        "noticeLabel",
        tr("This program is protected by copyright law.\n"
           "Copying or passing it on without the maker's\n"
           "permission is not allowed."),
        m_noticePanel);
    QFont small = m_noticeLabel->font();
    small.setPointSizeF(small.pointSizeF() - 1.0);
    m_noticeLabel->setFont(small);
    m_noticeLabel->setStyleSheet(QStringLiteral("color: #566070;"));
    auto* legal = new QVBoxLayout(m_noticePanel);
    legal->setContentsMargins(8, 5, 8, 5);
    legal->addWidget(m_noticeLabel);

    m_previewButton = new QPushButton(tr("OK"), client);
    m_previewButton->setObjectName(QStringLiteral("PreviewButton"));
    m_previewButton->setDefault(true);

    auto* links = new QGridLayout;
    links->setContentsMargins(0, 0, 0, 0);
    links->setHorizontalSpacing(8);
    links->setVerticalSpacing(2);
    links->addWidget(m_homePageLabel, 0, 0);
    // Left alignment keeps the link as wide as its text, so the empty space beside it doesn't
    // react to clicks.
    links->addWidget(m_homePageLink, 0, 1, Qt::AlignLeft);
    links->addWidget(m_supportLabel, 1, 0);
    links->addWidget(m_supportLink, 1, 1, Qt::AlignLeft);
    links->setColumnStretch(1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    bottom->addWidget(m_noticePanel, 1);
    bottom->addWidget(m_previewButton, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(client);
    // The side margins match the logo panel: 424 - 2 * 7 leaves its fixed width of 410.
    layout->setContentsMargins(7, 7, 7, 7);
    layout->setSpacing(4);
    layout->addWidget(m_logoPanel, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    // The texts keep a margin from the window's edge, in line with the logo's inside.
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(8, 0, 8, 0);
    texts->setSpacing(4);
    texts->addWidget(m_versionLabel);
    texts->addLayout(links);
    texts->addSpacing(4);
    texts->addWidget(m_copyrightLabel);
    layout->addLayout(texts);
    // Takes the spare height, which keeps the notice and the button at the bottom edge.
    layout->addStretch(1);
    layout->addLayout(bottom);

    // The address is read at the click, so a later SetAddress takes effect without a new
    // connection.
    connect(m_homePageLink, &LinkLabel::clicked, this, [this] { OpenAddress(m_homePageLink->Address()); });
    connect(m_supportLink, &LinkLabel::clicked, this, [this] { OpenAddress(m_supportLink->Address()); });
    connect(m_previewButton, &QPushButton::clicked, this, &AboutWindow::closeAbout);

    m_skinFrame->SetClientSize(kClientWidth, kClientHeight);
    // Comes last because it writes into labels that must already exist.
    loadContents();
}

void AboutWindow::loadContents()
{
    RunGuarded([this] {
        // Set before the logo is read, so a picture that fails to load doesn't hold back the
        // version.
        m_versionLabel->setText(tr("Version %1").arg(QStringLiteral("1.6")));
        // With no profiles folder set, a program in /opt/q reads /opt/q/quorrel-profiles/logo.bmp.
        const QString folder = m_model.folders.profiles.isEmpty()
                                   ? QCoreApplication::applicationDirPath() + QStringLiteral("/quorrel-profiles")
                                   : m_model.folders.profiles;
        const QString path = folder + QStringLiteral("/logo.bmp");
        QImageReader reader(path);
        const QImage logo = reader.read();
        // A failed read gives a null image; the reader is kept in a variable because it also holds
        // the reason for the message.
        if (logo.isNull())
            throw QmError(tr("Cannot open the picture \"%1\": %2").arg(path, reader.errorString()));
        m_logoImage->setPixmap(QPixmap::fromImage(logo));
        return true;
    });
}

void AboutWindow::onShown()
{
    // The height is set before centring, so that the position is worked out from the final size.
    m_skinFrame->SetClientHeight(kClientHeight);
    m_skinFrame->CentreOn(parentWidget());
}

void AboutWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    onShown();
}

void AboutWindow::closeAbout() { accept(); }
