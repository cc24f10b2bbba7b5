/*
 * Gives the preview tests a running main window, a player ready to play and records of what
 * happened. A test adds a job, which also selects it, then acts on the window and waits for the
 * effect. Player positions, file opens and error reports collect in members that are read
 * afterwards. Positions may come from another thread and then arrive only while events are
 * processed, so waiting has to go through WaitUntil() or Spin().
 */
#pragma once
// The converter's main window with jobs put straight into the job list, the
// preview player's SDL copy loaded as adding files does, and bounded waits.

#include "ui/EngineLoading.h"
#include "app/JobListPanel.h"
#include "app/ErrorWindow.h"
#include "engine/MediaPlayer.h"
#include "platform/Mouse.h"
#include "tests/app/AppFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include "jobs/JobGrid.h"
#include <QThread>

#include <functional>

namespace qmpreview {

// Processes events between checks and looks once more after the time is up, so a late success
// still counts. The condition is called again after it has held, so it must have no side effects.
inline bool WaitUntil(const std::function<bool()>& done, int ms = 8000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

// The condition never holds, so the full time passes while events are still handled; a plain sleep
// would hold back queued signals.
inline void Spin(int ms)
{
    WaitUntil([] { return false; }, ms);
}

// 160x120 test picture with a tone.
inline QString AvClip(int seconds)
{
    const QString d = QString::number(seconds);
    return qmtest::Clip(QStringLiteral("preview_av_160x120_%1s.mkv").arg(seconds),
                        {"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=" + d, "-f", "lavfi", "-i",
                         "sine=frequency=440:duration=" + d, "-c:v", "mpeg4", "-q:v", "4", "-g", "5", "-c:a",
                         "mp2", "-shortest"});
}

struct Report {
    QString message, mark;
    int logLinesBefore;
};

class PreviewTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_form = &Start();
        ASSERT_NE(m_form->previewPlayer(), nullptr);
        ASSERT_TRUE(m_form->previewPlayer()->AVLibLoaded()) << m_form->previewPlayer()->LastErrMsg().toStdString();
        // Jobs are put straight into the list here, so the loading that goes with adding files has
        // to be asked for.
        ASSERT_TRUE(EnsurePlayerSDLForAddingFiles(*m_model, *m_form->previewPlayer()));
        // Widgets inside a hidden window never count as visible, and the tests ask for visibility.
        m_form->show();
        WatchPlayer();
    }

    // Each report with the number of events log lines it found.
    void PrepareModel(Workspace& model) override
    {
        model.reporter.onError = [this, &model](const QString& message, const QString& mark) {
            m_reports.push_back({message, mark, static_cast<int>(model.events.lines().size())});
        };
    }

    void TearDown() override
    {
        // This setting lives outside the fixture and would otherwise carry over into the next
        // test.
        SetPrimaryMouseButtonForTesting(std::nullopt);
        AppTest::TearDown();
    }

    void WatchPlayer()
    {
        QObject::connect(m_form->previewPlayer(), &MediaPlayer::OnPosition, &m_ctx, [this](qint64 p) { m_positions << p; });
        // Direct, so an open is counted the moment it is signalled and tests can check m_opens
        // without processing events.
        QObject::connect(m_form->previewPlayer(), &MediaPlayer::OnFileOpen, &m_ctx,
                         [this](qint64, int, int, int*, int*) { ++m_opens; }, Qt::DirectConnection);
    }

    // A job as adding files makes it, selected in the grid.
    void AddJob(const QString& source, const QString& title = QStringLiteral("clip"))
    {
        Job job;
        job.source = source;
        job.destinationTitle = title;
        Jobs().append(job);
        // The append went past the grid, which has to be told before the new row can be selected.
        m_form->model().jobs.changedAll();
        m_form->jobListPanel()->sgList()->setCurrentJob(static_cast<int>(Jobs().size()) - 1);
    }

    // Plays the selected job until its pictures move.
    bool PlayUntilPictures()
    {
        m_form->previewPanel()->playPreview();
        return WaitUntil([this] { return m_form->previewPanel()->playerState() == psPlay && !m_positions.isEmpty() && m_positions.last() > 0; });
    }

    // -1 lies below every real position, so comparisons also work before the first report.
    qint64 LastPosition() const { return m_positions.isEmpty() ? -1 : m_positions.last(); }

    MainWindow* m_form = nullptr;
    QObject m_ctx;
    QList<qint64> m_positions;
    int m_opens = 0;
    std::vector<Report> m_reports;
};

} // namespace qmpreview
