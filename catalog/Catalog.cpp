#include "catalog/Catalog.h"

#include "platform/Common.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "model/Decryptor.h"


#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

namespace {

QString gCatalogFolder;

} // namespace

// The picture as the small profile field shows it: the plain background around
// the icon (the colour of its corners, flooded inwards from them) becomes
// transparent, and a picture larger than the field is scaled down to fit.
QPixmap FieldPicture(const QPixmap& picture, const QSize& box)
{
    if (picture.isNull())
        return picture;
    QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    const QRgb key = img.pixel(0, h - 1);
    QList<QPoint> todo{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h || img.pixel(p) != key)
            continue;
        img.setPixel(p, qRgba(0, 0, 0, 0));
        todo << QPoint(p.x() + 1, p.y()) << QPoint(p.x() - 1, p.y()) << QPoint(p.x(), p.y() + 1)
             << QPoint(p.x(), p.y() - 1);
    }
    QPixmap out = QPixmap::fromImage(img);
    if (box.isValid() && (w > box.width() || h > box.height()))
        out = out.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return out;
}

QString CatalogFolder()
{
    if (!gCatalogFolder.isEmpty())
        return gCatalogFolder;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/quorrel-profiles");
}

void SetCatalogFolder(const QString& folder) { gCatalogFolder = folder; }

void LoadProfileIcons(const QString& iconFolder)
{
    // Name order, as the original platform lists a folder: entry 0 is the
    // fallback picture, so it must not depend on the file system's whims.
    const QFileInfoList files = QDir(iconFolder).entryInfoList(
        {QStringLiteral("*.bmp")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    QStringList unreadable;
    for (const QFileInfo& fi : files) {
        ProfileIcon icon;
        if (!icon.Picture.load(fi.absoluteFilePath())) {
            unreadable << fi.fileName();
            continue;
        }
        const QString name = fi.fileName();
        icon.ID = name.left(qMax<qsizetype>(0, name.size() - 4));
        ProfileIcons.append(icon);
    }
    if (!unreadable.isEmpty())
        throw QmError(QStringLiteral("Cannot load the icon picture(s) %1 from \"%2\"")
                          .arg(unreadable.join(QStringLiteral(", ")), iconFolder));
}

namespace {
Reporter ProgramReporter()
{
    return Reporter{[](const QString& message, const QString& mark) { ReportError(message, mark); },
                    [](const QString& text) { LogAction(text); }};
}
} // namespace

void LoadProfiles()
{
    int height = ProfileChooserHeight;
    LoadProfilesInto(CatalogFolder(), ProfileCatalog, height, ProgramReporter());
    ProfileChooserHeight = height;
}

void ParseFormatLine(const QString& line, int index)
{
    if (index < 0 || index >= FormatCatalog.size())
        throw QmError(QStringLiteral("List index out of bounds (%1)").arg(index));
    FormatCatalog[index] = ParseFormat(line);
}

void LoadFormats() { LoadFormatsInto(CatalogFolder(), FormatCatalog, FormatAssigned, ProgramReporter()); }

int ProfileIconIndex(const QString& iconId, Qt::CaseSensitivity cs)
{
    if (ProfileIcons.isEmpty())
        return -1;
    for (qsizetype i = 0; i < ProfileIcons.size(); ++i) {
        if (ProfileIcons.at(i).ID.compare(iconId, cs) == 0)
            return static_cast<int>(i);
    }
    return 0;
}

void ShowProfileOn(QLabel* lblProfile, QLabel* imgProfileIcon, int profileInd, int formatInd)
{
    const Format& format = FormatOf(profileInd, formatInd);
    if (lblProfile)
        lblProfile->setText(format.Title);
    // Without any icon the field keeps the picture it shows.
    const int icon = ProfileIconIndex(ProfileAt(profileInd).Icon, Qt::CaseInsensitive);
    if (icon >= 0 && imgProfileIcon)
        imgProfileIcon->setPixmap(FieldPicture(ProfileIcons.at(icon).Picture, imgProfileIcon->size()));
    if (lblProfile)
        lblProfile->update();
}

void LinkFormatsToProfiles(const std::function<void()>& currentChosen)
{
    CatalogChoices choices{CurrentProfileInd, CurrentFormatInd, RecentProfileInd,    RecentFormatInd,
                           LastEditedProfileInd, LastEditedFormatInd, SavedFormatSettings};
    const bool currentSet = LinkFormatsInto(ProfileCatalog, FormatCatalog, FormatAssigned, choices, ProgramReporter());
    CurrentProfileInd = choices.CurrentProfile;
    CurrentFormatInd = choices.CurrentFormat;
    if (currentSet && currentChosen)
        currentChosen();
}
