// The trim editor on the real windows with a generated clip.
#include "tests/app/AppFixture.h"
#include "app/JobListPanel.h"

#include "platform/Common.h"
#include "editing/TrimEditor.h"
#include "engine/MediaPlayer.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include "jobs/JobGrid.h"
#include <QTest>
#include <QApplication>

#include <functional>
#include "tests/support/NamedChild.h"

namespace {

QString Clip3s()
{
    return qmtest::Clip("trim_3s.mp4", {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=3", "-f", "lavfi",
                                        "-i", "sine=duration=3", "-c:v", "libx264", "-c:a", "aac", "-shortest"});
}

// Lets events run between the looks at done, so the player and the window can move on. done is
// asked once more at the end, so a condition that turns true during the last wait still counts.
bool WaitFor(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(10);
    return done();
}

// Opens the trim editor through the main window and lets a test act on it: RunEditor leaves a
// function in m_fake->onModal, which gets the dialog and returns its result.
class TrimTest : public AppTest {
protected:
    // Runs the editor on job 0; `drive` acts on the shown window.
    int RunEditor(MainWindow& form, const std::function<void(TrimEditor&)>& drive)
    {
        form.fileAdding()->addFiles({Clip3s()});
        WaitForAdding(form);
        EXPECT_EQ(Jobs().size(), 1);
        form.jobListPanel()->sgList()->setCurrentJob(0);
        // Stays -1 if no dialog reaches the hook; a QDialog itself ends with 0 for rejected or 1
        // for accepted.
        int result = -1;
        m_fake->onModal = [&](QDialog* d) {
            auto* clip = qobject_cast<TrimEditor*>(d);
            EXPECT_NE(clip, nullptr);
            clip->show();
            drive(*clip);
            // A drive that leaves the window open ends as cancelled.
            if (clip->isVisible())
                clip->reject();
            result = clip->result();
            return result;
        };
        form.openTrimEditor();
        return result;
    }
};

} // namespace

TEST_F(TrimTest, NeverTrimmedJobShowsTheWholeFileAndResetOkStoresIt)
{
    MainWindow& form = Start();
    RunEditor(form, [&](TrimEditor& f) {
        // The bar begins 10 pixels in, so the marks for the whole file stand at 10 and W + 10.
        const int W = f.BarWidth();
        EXPECT_GE(W, TrimEditor::kMinBarWidth);
        // Times are in microseconds. The clip may come out a little under 3 s, so 2.9 s is the
        // floor.
        EXPECT_GT(f.state().duration, 2'900'000);
        EXPECT_EQ(qmtest::Named<QLabel>(f, "imgTrimLeft")->x(), 10);
        EXPECT_EQ(qmtest::Named<QLabel>(f, "imgTrimRight")->x(), W + 10);
        EXPECT_EQ(qmtest::Named<QLineEdit>(f, "TimeStart")->text(), "00:00:00");
        EXPECT_EQ(qmtest::Named<QLineEdit>(f, "TimeEnd")->text(), FormatDuration(f.state().duration));
        EXPECT_EQ(qmtest::Named<QLabel>(f, "imgTrimLeft")->y(), qmtest::Named<QSlider>(f, "positionBar")->geometry().bottom() + 1);
        // With QM_GRAB_DIR set, a picture of the window is saved. Moving the start for it does not
        // upset the checks at the end, because resetTrim comes after.
        if (!qEnvironmentVariableIsEmpty("QM_GRAB_DIR")) {
            WaitFor([&] { return f.state().position > 500'000; });
            f.setStartHere();
            f.grab().save(qEnvironmentVariable("QM_GRAB_DIR") + "/trim-editor.png");
        }
        f.resetTrim(); // Reset
        f.acceptTrim(); // OK
    });
    ASSERT_EQ(Jobs().size(), 1);
    const Job& job = Jobs()[0];
    EXPECT_EQ(job.timeStart, 0);
    EXPECT_EQ(job.timeEnd, form.trimEditor()->state().duration);
    EXPECT_EQ(job.trimmedLength, form.trimEditor()->state().duration);
}

TEST_F(TrimTest, TypedTimesAndTheEmptyRange)
{
    MainWindow& form = Start();
    RunEditor(form, [&](TrimEditor& f) {
        // A typed start after the end: the end follows, the marks end 11 apart.
        qmtest::Named<QLineEdit>(f, "TimeEnd")->setText("00:00:01");
        // setText only fills the field; the apply call is what takes the time. The end goes to 1 s
        // first so that a start of 2 s lies behind it.
        f.applyTypedEnd();
        qmtest::Named<QLineEdit>(f, "TimeStart")->setText("00:00:02");
        f.applyTypedStart();
        EXPECT_EQ(f.state().trimStart, 2'000'000);
        EXPECT_EQ(f.state().trimEnd, 2'000'000);
        EXPECT_EQ(qmtest::Named<QLabel>(f, "imgTrimRight")->x() - qmtest::Named<QLabel>(f, "imgTrimLeft")->x(), 11);
        // 01:30:00 is wider than 32 bits; a length that is only an estimate takes it.
        Jobs()[0].lengthEstimated = true;
        // 5400 s times 1'000'000 is 5'400'000'000, past the 4'294'967'295 an unsigned 32-bit
        // number can hold. Without the estimate flag the time would be refused as past the end of
        // the 3 s clip.
        qmtest::Named<QLineEdit>(f, "TimeEnd")->setText("01:30:00");
        f.applyTypedEnd();
        EXPECT_EQ(f.state().trimEnd, 5'400'000'000LL);
        // Minutes of 60 are no time: the reason beside the fields, nothing changes.
        qmtest::Named<QLineEdit>(f, "TimeStart")->setText("12:60:00");
        f.applyTypedStart();
        EXPECT_TRUE(qmtest::Named<QLabel>(f, "lblTimeProblem")->isVisible());
        EXPECT_EQ(qmtest::Named<QLabel>(f, "lblTimeProblem")->text(), "Start time: '12:60:00' is not a valid time. Type hh:mm:ss.");
        EXPECT_EQ(f.state().trimStart, 2'000'000);
        f.cancelTrim(); // Cancel stores nothing
    });
    EXPECT_TRUE(m_fake->messages.isEmpty());
    EXPECT_EQ(Jobs()[0].timeStart, 0);
    EXPECT_EQ(Jobs()[0].trimmedLength, Jobs()[0].timeEnd);
}

// Times past the end of a 3 s clip are refused as typed, the reason beside
// the fields, so that none reaches the run; a time within the file clears it.
TEST_F(TrimTest, TypedTimesPastTheEndAreRefusedWithTheReason)
{
    MainWindow& form = Start();
    RunEditor(form, [&](TrimEditor& f) {
        f.stopPreview();
        // A failed ASSERT leaves only this lambda; RunEditor then closes the window and the checks
        // after it still run.
        ASSERT_GT(f.state().duration, 2'900'000);
        const QString end = FormatDuration(f.state().duration);
        // The rows run in order on one window. The four refused ones come first, and the two taken
        // ones leave 1 s to 2 s for the checks after the loop.
        const struct {
            const char* name;
            QLineEdit* edit;
            const char* typed;
            const char* says; // empty: taken
        } cases[] = {
            {"end of 9 s", qmtest::Named<QLineEdit>(f, "TimeEnd"), "00:00:09", "End time: 00:00:09 is past the end of the file"},
            {"a mistyped end", qmtest::Named<QLineEdit>(f, "TimeEnd"), "01:02:25", "End time: 01:02:25 is past the end of the file"},
            {"start of 5 s", qmtest::Named<QLineEdit>(f, "TimeStart"), "00:00:05", "Start time: 00:00:05 is at or past the end of the file"},
            {"start at the end", qmtest::Named<QLineEdit>(f, "TimeStart"), "00:00:03", "Start time: 00:00:03 is at or past the end of the file"},
            {"end within the file", qmtest::Named<QLineEdit>(f, "TimeEnd"), "00:00:02", ""},
            {"start within the file", qmtest::Named<QLineEdit>(f, "TimeStart"), "00:00:01", ""},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::int64_t start = f.state().trimStart, endBefore = f.state().trimEnd;
            c.edit->setFocus();
            c.edit->selectAll();
            // Only digits are typed, as the field supplies the colons: 00:00:09 goes in as 000009.
            QTest::keyClicks(c.edit, QString::fromLatin1(c.typed).remove(':'));
            QTest::keyClick(c.edit, Qt::Key_Return);
            // The first taken row follows a refused one, so this also checks that the old reason
            // goes away.
            if (QString(c.says).isEmpty()) {
                EXPECT_FALSE(qmtest::Named<QLabel>(f, "lblTimeProblem")->isVisible());
                continue;
            }
            EXPECT_TRUE(qmtest::Named<QLabel>(f, "lblTimeProblem")->isVisible());
            EXPECT_EQ(qmtest::Named<QLabel>(f, "lblTimeProblem")->text(), QString(c.says) + " (" + end + "). Type a time within it.");
            EXPECT_EQ(f.state().trimStart, start);
            EXPECT_EQ(f.state().trimEnd, endBefore);
        }
        EXPECT_EQ(f.state().trimStart, 1'000'000);
        EXPECT_EQ(f.state().trimEnd, 2'000'000);
        // The end refused here must not reach the job: the checks below expect 2 s with or without
        // the picture.
        if (!qEnvironmentVariableIsEmpty("QM_GRAB_DIR")) {
            qmtest::Named<QLineEdit>(f, "TimeEnd")->setText("00:00:09");
            f.applyTypedEnd();
            QApplication::processEvents();
            f.grab().save(qEnvironmentVariable("QM_GRAB_DIR") + "/trim-editor-refused.png");
        }
        f.acceptTrim();
    });
    EXPECT_TRUE(m_fake->messages.isEmpty());
    EXPECT_EQ(Jobs()[0].timeStart, 1'000'000);
    EXPECT_EQ(Jobs()[0].timeEnd, 2'000'000);
}

TEST_F(TrimTest, DraggingAMarkStopsShortOfTheEndsAndTheOtherMarkThenFollowsThePlayer)
{
    MainWindow& form = Start();
    const double before = 0;
    RunEditor(form, [&](TrimEditor& f) {
        const int W = f.BarWidth();
        ASSERT_TRUE(WaitFor([&] { return f.state().position > 0; }));
        // true means the left mark. The second number is the pointer's x inside the mark, grabbed
        // at 6, so the mark moves by that x minus 6.
        f.pressMark(true, 6);
        f.dragMark(true, 6 - 50); // left of the bar: refused
        EXPECT_EQ(qmtest::Named<QLabel>(f, "imgTrimLeft")->x(), 10);
        // 10 + W is the place of the right mark. A refused move leaves the mark where it was
        // instead of taking it to the nearest allowed place.
        f.dragMark(true, 6 + W); // onto the right mark: refused
        EXPECT_EQ(qmtest::Named<QLabel>(f, "imgTrimLeft")->x(), 10);
        f.dragMark(true, 6 + W - 1); // one short of the right mark's place
        EXPECT_EQ(qmtest::Named<QLabel>(f, "imgTrimLeft")->x(), W + 9);
        // The x counts from the mark, which has moved along to W + 9. With W = 500 it goes 349 to
        // the left, from 509 to 160.
        f.dragMark(true, 6 - (W + 9 - 160)); // back to 160
        EXPECT_EQ(qmtest::Named<QLabel>(f, "imgTrimLeft")->x(), 160);
        f.releaseMark(true);
        const std::int64_t underMark = trim::MarkToTime(160, f.state().duration, W);
        // The start is not final at the release: it is settled once this flag drops, so the time
        // checks wait for it.
        ASSERT_TRUE(WaitFor([&] { return !f.state().startFollowsOnce; }));
        // The player may land beside the exact time; 0.2 s is five frames at 25 a second.
        EXPECT_NEAR(double(f.state().trimStart), double(underMark), 200'000.0);
        EXPECT_EQ(qmtest::Named<QLineEdit>(f, "TimeStart")->text(), FormatDuration(f.state().trimStart));
        EXPECT_GE(qmtest::Named<QFrame>(f, "TrimmedTimeLine")->width(), 0);

        f.pressMark(false, 6);
        f.dragMark(false, 6 + 5); // past the end of the bar: refused
        EXPECT_EQ(qmtest::Named<QLabel>(f, "imgTrimRight")->x(), W + 10);
        // From W + 10 this move leads to 160, where the left mark now stands.
        f.dragMark(false, 6 - (W + 10 - 160)); // onto the left mark: refused
        EXPECT_EQ(qmtest::Named<QLabel>(f, "imgTrimRight")->x(), W + 10);
        f.releaseMark(false);
        f.acceptTrim();
    });
    EXPECT_GT(Jobs()[0].timeStart, before);
    EXPECT_EQ(Jobs()[0].trimmedLength, Jobs()[0].timeEnd - Jobs()[0].timeStart);
}

TEST_F(TrimTest, PlayTrimmedLoopsBackToTheStart)
{
    MainWindow& form = Start();
    RunEditor(form, [&](TrimEditor& f) {
        f.stopPreview();
        qmtest::Named<QLineEdit>(f, "TimeStart")->setText("00:00:01");
        f.applyTypedStart();
        qmtest::Named<QLineEdit>(f, "TimeEnd")->setText("00:00:02");
        f.applyTypedEnd();
        QList<qint64> seen;
        QObject::connect(f.player(), &MediaPlayer::OnPosition, &f, [&](qint64 p) { seen << p; });
        f.playTrimmed();
        ASSERT_TRUE(f.state().playTrimmed);
        // Reaching the end time jumps back to the start time.
        const bool looped = WaitFor(
            [&] {
                // Looks for a neighbouring pair that falls from 2 s or more to under 1.5 s, such
                // as 2'000'000 then 1'040'000. The limit lies above the start of 1 s because the
                // first position reported after the jump may already be past it. Fewer than two
                // positions give false.
                for (int i = 1; i < seen.size(); ++i)
                    if (seen[i - 1] >= 2'000'000 && seen[i] < 1'500'000)
                        return true;
                return false;
            },
            8000);
        EXPECT_TRUE(looped);
        // The jump back must not end the looping by itself.
        EXPECT_TRUE(f.state().playTrimmed);
        f.playPreview(); // Play ends the loop
        EXPECT_FALSE(f.state().playTrimmed);
    });
}

// Typing into the time fields: Enter takes the time (and keeps the window
// open), a tens digit of minutes or seconds above 5 is refused as it is typed,
// hours run to 99, and the field shows the longest time whole.
TEST_F(TrimTest, TypedTimeFieldsTakeEnterAndOnlyValidTimes)
{
    MainWindow& form = Start();
    RunEditor(form, [&](TrimEditor& f) {
        f.stopPreview();
        // The typing itself, whatever the file's length: only an estimate here.
        Jobs()[0].lengthEstimated = true;
        // One typed entry. field points to the State member that Enter must set; null marks an
        // unfinished entry, for which Enter is not pressed.
        struct Case {
            const char* name;
            QLineEdit* edit;
            const char* keys;
            const char* shown;
            std::int64_t TrimEditor::State::*field;
            std::int64_t expected;
        };
        // In 0070 the 7 is dropped and the next 0 takes its place, giving 00:0. 99:59:59 is
        // 359'999 s, so 359'999'000'000 microseconds.
        const Case cases[] = {
            {"start", qmtest::Named<QLineEdit>(f, "TimeStart"), "000001", "00:00:01", &TrimEditor::State::trimStart, 1'000'000},
            {"end", qmtest::Named<QLineEdit>(f, "TimeEnd"), "000002", "00:00:02", &TrimEditor::State::trimEnd, 2'000'000},
            {"minutes' tens of 7 refused", qmtest::Named<QLineEdit>(f, "TimeStart"), "0070", "00:0", nullptr, 0},
            {"seconds' tens of 9 refused", qmtest::Named<QLineEdit>(f, "TimeEnd"), "00009", "00:00:", nullptr, 0},
            {"99 hours", qmtest::Named<QLineEdit>(f, "TimeEnd"), "995959", "99:59:59", &TrimEditor::State::trimEnd, 359'999'000'000LL},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            c.edit->setFocus();
            c.edit->selectAll();
            QTest::keyClicks(c.edit, QString::fromLatin1(c.keys));
            // Only the beginning is compared, since the field may show something in the places not
            // yet filled.
            EXPECT_TRUE(c.edit->text().startsWith(QString::fromLatin1(c.shown))) << c.edit->text().toStdString();
            if (!c.field)
                continue;
            QTest::keyClick(c.edit, Qt::Key_Return);
            // In a QDialog Enter can press the default button, which could close the window here.
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.state().*c.field, c.expected);
        }
        EXPECT_TRUE(ErrorBoxes().isEmpty());
        // One digit more than the longest time, 99:59:59, leaves some room for the field's frame.
        for (QLineEdit* e : {qmtest::Named<QLineEdit>(f, "TimeStart"), qmtest::Named<QLineEdit>(f, "TimeEnd")})
            EXPECT_GT(e->width(), e->fontMetrics().horizontalAdvance(QStringLiteral("100:00:00")));
        f.cancelTrim();
    });
}
