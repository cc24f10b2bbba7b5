#include "tests/launcher/LauncherTestSupport.h"

#include "tests/support/Fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QThread>

namespace suitetest {

bool PlaceStandIn(const QString& folder, const QString& name)
{
    const QString target = QDir(folder).filePath(name);
    // QFile::copy does not overwrite, so an earlier file of this name has to go first.
    QFile::remove(target);
    if (!QFile::copy(QStringLiteral(QM_RECORDARGS), target))
        return false;
    return QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool PlaceSuiteArt(const QString& folder)
{
    const QDir src(qmtest::SourceDir() + QStringLiteral("/data/ambervane-data"));
    const QDir dst(QDir(folder).filePath(QStringLiteral("ambervane-data")));
    if (!QDir().mkpath(dst.path()))
        return false;
    for (const QString& f : {QStringLiteral("logo.bmp"), QStringLiteral("quorrel.ico"), QStringLiteral("skellow.ico")})
        if (!QFile::copy(src.filePath(f), dst.filePath(f)))
            return false;
    return true;
}

std::optional<QStringList> RecordedArgs(const QString& folder, const QString& name, int timeoutMs)
{
    QFile record(QDir(folder).filePath(name + QStringLiteral(".args")));
    QDeadlineTimer deadline(timeoutMs);
    while (!record.exists()) {
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(20);
    }
    if (!record.open(QIODevice::ReadOnly))
        return std::nullopt;
    QStringList lines = QString::fromLocal8Bit(record.readAll()).split(QLatin1Char('\n'));
    if (lines.isEmpty())
        return std::nullopt;
    // The count separates arguments from the empty piece after the last line break: "1\nbundle\n"
    // splits into "1", "bundle" and "", and only "bundle" is returned.
    const int count = lines.takeFirst().toInt();
    if (lines.size() < count)
        return std::nullopt;
    return lines.mid(0, count);
}

MessageBoxAnswerer::MessageBoxAnswerer()
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxAnswerer::Poll);
    m_timer.start();
}

void MessageBoxAnswerer::Poll()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // Everything is noted before the click, while the box is still open.
    m_texts << box->text();
    m_title = box->windowTitle();
    m_geometry = box->frameGeometry();
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

} // namespace suitetest
