#pragma once
// The converter started in its private world with a few jobs, the chooser's
// delay on a hand-driven clock, and error reports caught instead of shown.

#include "tests/app/AppFixture.h"
#include "app/JobListPanel.h"
#include "app/OutputPanel.h"
#include "tests/support/NamedChild.h"

#include "app/ErrorWindow.h"
#include "catalog/ProfileChooser.h"
#include "catalog/FormatSettingsWindow.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include "jobs/JobGrid.h"

struct CaughtReport {
    QString message;
    QString mark;
};

class ChooserTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        Start().show();
        m_reports.clear(); // start-up's own reports are not the chooser's
    }

    void PrepareModel(Workspace& model) override
    {
        model.reporter.onError = [this](const QString& message, const QString& mark) { m_reports.append({message, mark}); };
    }

    void TearDown() override
    {
        for (const CaughtReport& r : m_reports)
            std::printf("report: %s (%s)\n", qPrintable(r.message), qPrintable(r.mark));
        AppTest::TearDown();
    }

    // Restarts as a new run would, keeping the settings store.
    void RestartShown()
    {
        Main().close();
        Restart().show();
        m_reports.clear();
    }

    ProfileChooser& Chooser() { return *m_window->profileChooser(); }
    PaintedGrid* ProfileList() { return qmtest::Child<PaintedGrid>(Chooser(), "sgProfiles"); }
    PaintedGrid* FormatList() { return qmtest::Child<PaintedGrid>(Chooser(), "sgFormats"); }

    // Jobs of ten seconds on the current pair, the first one selected.
    void AddJobs(int count)
    {
        for (int i = 0; i < count; ++i) {
            Job job;
            job.source = QStringLiteral("/videos/clip%1.avi").arg(i);
            job.sourceTitleExt = QStringLiteral("clip%1.avi").arg(i);
            job.destinationTitle = QStringLiteral("clip%1").arg(i);
            job.trimmedLength = 10'000'000;
            job.profileInd = Choices().currentProfile;
            job.formatInd = Choices().currentFormat;
            Jobs().append(job);
        }
        Main().model().jobs.changedAll();
        SelectJob(0);
    }

    void SelectJob(int index) { Main().jobListPanel()->sgList()->setCurrentJob(index); }

    static void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::NoButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Presses the profile field as the user does.
    void OpenChooser() { SendMouse(Main().outputPanel()->lblProfile(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton); }

    static QPoint RowPoint(PaintedGrid* grid, int row)
    {
        return grid->CellRect(row).center();
    }
    void HoverProfile(int row)
    {
        SendMouse(ProfileList()->viewport(), QEvent::MouseMove, RowPoint(ProfileList(), row));
    }
    void HoverFormat(int row)
    {
        SendMouse(FormatList()->viewport(), QEvent::MouseMove, RowPoint(FormatList(), row));
    }
    void ClickFormat(int row)
    {
        QWidget* vp = FormatList()->viewport();
        HoverFormat(row);
        SendMouse(vp, QEvent::MouseButtonPress, RowPoint(FormatList(), row), Qt::LeftButton);
        SendMouse(vp, QEvent::MouseButtonRelease, RowPoint(FormatList(), row), Qt::LeftButton);
    }

    // One painted row of a list.
    static QImage RowImage(PaintedGrid* grid, int row)
    {
        return grid->viewport()->grab(grid->CellRect(row)).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Saves a picture for a person to look at when QM_GRAB_DIR names a folder.
    static void SaveGrab(const QImage& image, const QString& name)
    {
        const QString dir = qEnvironmentVariable("QM_GRAB_DIR");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            image.save(dir + QLatin1Char('/') + name);
    }

    int FormatCount(int profile) const
    {
        return static_cast<int>(m_model->catalog.profiles().at(profile).formats.size());
    }

    ManualDelayClock m_clock;
    QList<CaughtReport> m_reports;
};
