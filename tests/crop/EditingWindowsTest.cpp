// The editing windows at any size: at their smallest no two controls overlap
// and none is cut off; maximised the pictures take the room; Escape closes them.

#include "tests/app/AppFixture.h"
#include "app/JobListPanel.h"

#include "app/ErrorWindow.h"
#include "ui/Skin.h"
#include "editing/TrimEditor.h"
#include "editing/CropEditor.h"
#include "editing/FileInfoWindow.h"

#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QKeyEvent>
#include "jobs/JobGrid.h"
#include <QTest>

#include <functional>
#include "tests/support/NamedChild.h"

namespace {

// Pairs of visible sibling controls under `parent` whose rectangles meet, and
// controls that reach past their parent's edge. Pictures with overlays of
// their own (the previews' handles and player surfaces) are one control each.
void CollectClashes(QWidget* parent, const QSet<QWidget*>& opaque, QStringList& clashes)
{
    // Direct children only, since deeper levels come through the recursion. Hidden widgets are
    // left out because they take no visible room, and child windows because their geometry isn't
    // in the parent's coordinates.
    QList<QWidget*> kids;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w->isVisible() && !w->isWindow())
            kids << w;
    for (int i = 0; i < kids.size(); ++i) {
        const QWidget* a = kids[i];
        // Both rectangles are in the parent's coordinates, with its top left at 0,0. In a parent
        // 300 wide, a child at x 250 with width 60 ends at 309, past the last column 299, and is
        // reported.
        if (!parent->rect().contains(a->geometry()))
            clashes << QStringLiteral("%1 cut off by %2").arg(a->objectName(), parent->objectName());
        // Starting at i + 1 names each pair once and never compares a control with itself.
        // Controls that only touch pass: one covering columns 0 to 99 doesn't intersect a
        // neighbour that starts at 100.
        for (int j = i + 1; j < kids.size(); ++j)
            if (a->geometry().intersects(kids[j]->geometry()))
                clashes << QStringLiteral("%1 overlaps %2 (%3)")
                               .arg(a->objectName().isEmpty() ? a->metaObject()->className() : a->objectName(),
                                    kids[j]->objectName().isEmpty() ? kids[j]->metaObject()->className()
                                                                    : kids[j]->objectName(),
                                    parent->objectName());
        // An opaque control has still been checked against its edge and its siblings; only its own
        // children are skipped.
        if (!opaque.contains(kids[i]))
            CollectClashes(kids[i], opaque, clashes);
    }
}

// With QM_GRAB_DIR set: the window as it is, then in the other skin, for a person to look at.
void GrabBothSkins(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("QM_GRAB_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QTest::qWait(300); // a picture or two from the players
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    // The window's own sheet is kept and put back, so the caller goes on with the skin it had
    // before the grab.
    const QString own = w->styleSheet();
    w->setStyleSheet(SkinStyleSheet(Skin::MainWindow));
    QTest::qWait(100);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral("-other-skin.png"));
    w->setStyleSheet(own);
    QTest::qWait(50);
}

using EditingWindows = ReportingAppTest;

TEST_F(EditingWindows, SmallestAndMaximisedWithoutOverlapsAndEscapeCloses)
{
    MainWindow& form = Start();
    const QString clip = qmtest::Clip(QStringLiteral("windows_av_320x240_2s.mp4"),
                                      {"-f", "lavfi", "-i", "testsrc=size=320x240:rate=25:duration=2", "-f", "lavfi",
                                       "-i", "sine=duration=2", "-c:v", "libx264", "-c:a", "aac", "-shortest"});
    form.fileAdding()->addFiles({clip});
    WaitForAdding(form);
    // Stops the test here if the clip wasn't added, as everything below works on job 0.
    ASSERT_EQ(Jobs().size(), 1);
    form.jobListPanel()->sgList()->setCurrentJob(0);
    TrimEditor* trim = form.trimEditor();
    CropEditor* crop = form.cropEditor();
    trim->setJobIndex(0);
    // The command fills the file information; the loop below shows it.
    m_fake->onModal = [](QDialog*) { return int(QDialog::Accepted); };
    form.showFileInformation();

    struct Case {
        const char* name;
        QDialog* window;
        QList<QWidget*> pictures; // grow when maximised
    };
    const Case cases[] = {
        {"crop editor", crop, {qmtest::Named<QFrame>(crop, "originalArea"), qmtest::Named<QFrame>(crop, "outputPanel")}},
        {"trim editor", trim, {qmtest::Named<QWidget>(trim, "panPreview")}},
        {"file information", form.fileInfoWindow(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDialog* w = c.window;
        w->show();
        QTest::qWait(50);
        // Taken before any resizing: the limits, the maximised comparison and the return to the
        // usual size all rest on these values.
        const QSize normal = w->size();
        QList<QSize> normalPictures;
        for (QWidget* p : c.pictures)
            normalPictures << p->size();

        // The smallest size the window allows.
        const QString name = w->objectName();
        const QSize least = w->minimumSize();
        // A widget without a minimum reports 0 x 0, so this also fails for a window that sets
        // none.
        EXPECT_GT(least.width(), 200);
        EXPECT_GT(least.height(), 150);
        EXPECT_LE(least.width(), normal.width());
        EXPECT_LE(least.height(), normal.height());
        // Qt holds a resize within the minimum size, so asking for 1 x 1 gives the least size.
        w->resize(1, 1);
        QTest::qWait(20);
        EXPECT_EQ(w->size(), least);
        GrabBothSkins(w, name + QStringLiteral("-smallest"));
        QStringList clashes;
        // One set serves all three windows; entries that belong to another window simply never
        // match.
        const QSet<QWidget*> opaque = {qmtest::Named<QFrame>(crop, "originalArea"), qmtest::Named<QFrame>(crop, "outputPanel"), qmtest::Named<QWidget>(trim, "panPreview"), qmtest::Named<QWidget>(trim, "BarArea")};
        CollectClashes(w, opaque, clashes);
        EXPECT_TRUE(clashes.isEmpty()) << clashes.join('\n').toStdString();

        w->showMaximized();
        QTest::qWait(50);
        GrabBothSkins(w, name + QStringLiteral("-maximised"));
        EXPECT_GT(w->width(), normal.width());
        // Emptied so that clashes found at the smallest size aren't reported again as maximised
        // ones.
        clashes.clear();
        CollectClashes(w, opaque, clashes);
        EXPECT_TRUE(clashes.isEmpty()) << clashes.join('\n').toStdString();
        // Areas are compared, so one side may shrink if the other makes up for it: 320x240 is
        // 76800, and 300x300 passes with 90000. File information lists no pictures and skips this
        // loop.
        for (int i = 0; i < c.pictures.size(); ++i)
            EXPECT_GT(c.pictures[i]->width() * c.pictures[i]->height(),
                      normalPictures[i].width() * normalPictures[i].height())
                << c.pictures[i]->objectName().toStdString();
        w->showNormal();
        w->resize(normal);
        QTest::qWait(50);
        GrabBothSkins(w, name);

        // The key goes to the focused control inside the window, as it would from a keyboard, or
        // to the window itself if focus is elsewhere. A control that ignores it lets it travel up
        // to the dialog. sendEvent returns only after handling, so visibility can be checked at
        // once.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(QApplication::focusWidget() && w->isAncestorOf(QApplication::focusWidget())
                                    ? QApplication::focusWidget()
                                    : static_cast<QWidget*>(w),
                                &escape);
        EXPECT_FALSE(w->isVisible());
        // If Escape failed, the window is closed here so it doesn't stay open during the next
        // case.
        if (w->isVisible())
            w->reject();
    }
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}

} // namespace
