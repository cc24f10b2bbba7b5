/*
 * Fills a workspace's catalogue at start-up and draws its entries into labels. The two loading
 * steps read the profiles and the formats into the lists the catalogue owns, and the linking step
 * then joins those lists, so it has to run after both. The readers themselves are called from here
 * with the workspace's folder, lists and reporter. Icons are kept in a separate list whose entry 0
 * stands in for an unknown ID.
 */
#include "catalog/Catalog.h"
#include "model/Presets.h"
#include "platform/Dialogs.h"

#include "platform/Common.h"
#include "model/Decryptor.h"


#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

// The picture as the small profile field shows it: the plain background around
// the icon (the colour of its corners, flooded inwards from them) becomes
// transparent, and a picture larger than the field is scaled down to fit.
QPixmap FieldPicture(const QPixmap& picture, const QSize& box)
{
    if (picture.isNull())
        return picture;
    QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    const int w = img.width(), h = img.height();
    // The bottom left pixel alone sets the background colour. The other corners are starting
    // points too, but a corner of another colour stops at once, because the match is exact.
    const QRgb key = img.pixel(0, h - 1);
    QList<QPoint> todo{{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    while (!todo.isEmpty()) {
        // Neighbours are pushed unchecked and tested here when taken off, so points outside the
        // picture are dropped before img.pixel() reads them. Background colour enclosed by the
        // icon is not reached from the corners and stays opaque.
        const QPoint p = todo.takeLast();
        if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h || img.pixel(p) != key)
            continue;
        img.setPixel(p, qRgba(0, 0, 0, 0));
        todo << QPoint(p.x() + 1, p.y()) << QPoint(p.x() - 1, p.y()) << QPoint(p.x(), p.y() + 1)
             << QPoint(p.x(), p.y() - 1);
    }
    QPixmap out = QPixmap::fromImage(img);
    // An invalid box, one with a negative side, means no limit. A 64 by 32 picture in a 32 by 32
    // box becomes 32 by 16; a smaller one is never enlarged.
    if (box.isValid() && (w > box.width() || h > box.height()))
        out = out.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return out;
}

void LoadProfileIcons(const QString& iconFolder, QList<ProfileIcon>& icons)
{
    // Name order, as the original platform lists a folder: entry 0 is the
    // fallback picture, so it must not depend on the file system's whims.
    const QFileInfoList files = QDir(iconFolder).entryInfoList(
        {QStringLiteral("*.bmp")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    QStringList unreadable;
    for (const QFileInfo& fi : files) {
        ProfileIcon icon;
        if (!icon.picture.load(fi.absoluteFilePath())) {
            // Loading goes on after a bad picture, so the error thrown at the end names them all
            // and the readable ones are in the list by then.
            unreadable << fi.fileName();
            continue;
        }
        const QString name = fi.fileName();
        // Cuts the four characters of the extension: "12.bmp" gets the ID "12".
        icon.id = name.left(qMax<qsizetype>(0, name.size() - 4));
        icons.append(icon);
    }
    if (!unreadable.isEmpty())
        throw QmError(QCoreApplication::translate("Catalog", "Cannot load the icon picture(s) %1 from \"%2\"")
                          .arg(unreadable.join(QStringLiteral(", ")), iconFolder));
}

void LoadProfiles(Workspace& model)
{
    // The height goes in with its present value and is written back as the reader leaves it.
    int height = model.catalog.chooserHeight();
    LoadProfilesInto(model.folders.profiles, model.catalog.profiles(), height, model.asReporter());
    model.catalog.setChooserHeight(height);
}

void ParseFormatLine(Workspace& model, const QString& line, int index)
{
    QList<Format>& formats = model.catalog.formats();
    if (index < 0 || index >= formats.size())
        throw QmError(QCoreApplication::translate("Catalog", "List index out of bounds (%1)").arg(index));
    formats[index] = ParseFormat(line);
}

void LoadFormats(Workspace& model)
{
    LoadFormatsInto(model.folders.profiles, model.catalog.formats(), model.catalog.formatAssigned(),
                    model.asReporter());
}

int ProfileIconIndex(const QList<ProfileIcon>& icons, const QString& iconId, Qt::CaseSensitivity cs)
{
    if (icons.isEmpty())
        return -1;
    for (qsizetype i = 0; i < icons.size(); ++i) {
        if (icons.at(i).id.compare(iconId, cs) == 0)
            return static_cast<int>(i);
    }
    return 0;
}

void ShowProfileOn(const Catalog& catalog, const QList<ProfileIcon>& icons, QLabel* lblProfile,
                   QLabel* imgProfileIcon, int profileInd, int formatInd)
{
    const Format& format = catalog.formatOf(profileInd, formatInd);
    if (lblProfile)
        lblProfile->setText(format.title);
    // Without any icon the field keeps the picture it shows.
    const int icon = ProfileIconIndex(icons, catalog.profileAt(profileInd).icon, Qt::CaseInsensitive);
    if (icon >= 0 && imgProfileIcon)
        imgProfileIcon->setPixmap(FieldPicture(icons.at(icon).picture, imgProfileIcon->size()));
    if (lblProfile)
        lblProfile->update();
}

void LinkFormatsToProfiles(Workspace& model, const std::function<void()>& currentChosen)
{
    Catalog& c = model.catalog;
    const bool currentSet =
        LinkFormatsInto(c.profiles(), c.formats(), c.formatAssigned(), c.choices(), model.asReporter());
    // An empty function would throw when called, and the header's default argument is an empty
    // one.
    if (currentSet && currentChosen)
        currentChosen();
}

void LoadUserPresets(Workspace& model, QWidget* parent)
{
    PresetStore store;
    const QStringList problems = RefreshPresetsProfile(model.catalog, store);
    if (problems.isEmpty())
        return;
    // Each problem gets its own log entry, while the user sees a single message with all of them.
    for (const QString& p : problems)
        model.logAction(p);
    ShowMessage(parent, QMessageBox::Warning,
                QCoreApplication::translate("Catalog", "A preset file could not be read:\n") + problems.join(QLatin1Char('\n')));
}
