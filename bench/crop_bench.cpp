// The crop editor's handle drag on a paused picture: the time one mouse move
// over a corner handle takes on the window's thread (the handle, the edits,
// the output preview's layout), the repaint it asks for left out.
// Usage: crop_bench <program folder (bin/)> <clip> [moves]
// Prints "handle_move_ms median=.. mean=.. max=..".
#include "editing/CropEditor.h"
#include "engine/MediaPlayer.h"
#include "model/Job.h"
#include "model/Workspace.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFrame>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

namespace {

bool WaitUntil(const std::function<bool()>& done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <program folder> <clip> [moves]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const QString clip = QString::fromLocal8Bit(argv[2]);
    const int moves = argc > 3 ? std::max(2, std::atoi(argv[3])) : 400;

    Workspace model;
    model.folders = WorkFolders::forProgram(QString::fromLocal8Bit(argv[1]));
    // Without a grid to pick from, the editor's own open finds no job; the clip is opened below.
    model.reporter.onError = [](const QString& text, const QString& mark) {
        if (mark != QLatin1String("CLM_CropFormShow"))
            std::fprintf(stderr, "%s (%s)\n", qUtf8Printable(text), qUtf8Printable(mark));
    };
    Job job;
    job.source = clip;
    model.jobs.add(job);
    CropEditor editor(model);
    editor.show();
    editor.setJobIndex(0);
    editor.OpenVideo(clip, true);
    if (!WaitUntil([&] { return editor.sourcePlayerState() == psPause && editor.geometry().frameWidth > 0; }, 10000)) {
        std::fprintf(stderr, "the clip did not open\n");
        return 1;
    }
    WaitUntil([] { return false; }, 300);

    // Back and forth over the bottom right corner, 30 pixels each way.
    QWidget* handle = editor.findChild<QFrame*>(QStringLiteral("szRightBottom"));
    std::vector<double> ms;
    ms.reserve(moves);
    Send(handle, QEvent::MouseButtonPress, {4, 4}, Qt::LeftButton);
    QElapsedTimer t;
    for (int i = 0; i < moves; ++i) {
        const int d = (i % 2 == 0) ? -30 : 30;
        t.start();
        Send(handle, QEvent::MouseMove, {4 + d, 4 + d}, Qt::LeftButton);
        ms.push_back(t.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    Send(handle, QEvent::MouseButtonRelease, {4, 4}, Qt::NoButton);

    if (qEnvironmentVariableIsSet("CROP_BENCH_CHECK")) {
        QElapsedTimer c;
        c.start();
        for (int i = 0; i < 50; ++i)
            (void)editor.originalPlayer()->CurrentFrame().size();
        std::printf("current_frame_ms=%.3f width_edit=%d\n", c.nsecsElapsed() / 1e6 / 50, editor.findChild<QSpinBox*>(QStringLiteral("edWidth"))->value());
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
    std::printf("handle_move_ms median=%.3f mean=%.3f max=%.3f (%d moves, %dx%d)\n", sorted[sorted.size() / 2], mean,
                sorted.back(), moves, editor.geometry().frameWidth, editor.geometry().frameHeight);
    editor.originalPlayer()->Stop(true);
    editor.outputPlayer()->Stop(true);
    return 0;
}
