#pragma once
// The converter started in its private world with a few jobs, the chooser's
// delay on a hand-driven clock, and error reports caught instead of shown.

#include "tests/app/AppFixture.h"

#include "app/ErrorForm.h"
#include "catalog/ProForm.h"
#include "catalog/SettingsForm.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableWidget>

struct TCaughtReport {
    QString Message;
    QString Mark;
};

class ChooserTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        SetReportErrorHandler([this](const QString& message, const QString& mark) { Reports.append({message, mark}); });
        Start();
        MainForm->show();
        Reports.clear(); // start-up's own reports are not the chooser's
    }

    void TearDown() override
    {
        for (const TCaughtReport& r : Reports)
            std::printf("report: %s (%s)\n", qPrintable(r.Message), qPrintable(r.Mark));
        SetReportErrorHandler({});
        AppTest::TearDown();
    }

    // Restarts as a new run would, keeping the settings store.
    void Restart()
    {
        MainForm->close();
        DestroyAllWindows();
        ResetModuleState();
        ProgramFolder = qmtest::BinDir() + QLatin1Char('/');
        Start();
        MainForm->show();
        Reports.clear();
    }

    // Jobs of ten seconds on the current pair, the first one selected.
    void AddJobs(int count)
    {
        for (int i = 0; i < count; ++i) {
            TVideoFile job;
            job.Source = QStringLiteral("/videos/clip%1.avi").arg(i);
            job.SourceTitleExt = QStringLiteral("clip%1.avi").arg(i);
            job.DestinationTitle = QStringLiteral("clip%1").arg(i);
            job.TrimmedLength = 10'000'000;
            job.ProfileInd = CurrentProfileInd;
            job.FormatInd = CurrentFormatInd;
            VideoFiles.append(job);
        }
        MainForm->sgList->setRowCount(static_cast<int>(VideoFiles.size()) + 1);
        SelectJob(0);
    }

    void SelectJob(int index) { MainForm->sgList->setCurrentCell(index + 1, 0); }

    static void SendMouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button = Qt::NoButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)), button, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    // Presses the profile field as the user does.
    void OpenChooser() { SendMouse(MainForm->lblProfile, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton); }

    static QPoint RowPoint(TDrawGrid* grid, int row)
    {
        return grid->CellRect(row).center();
    }
    void HoverProfile(int row) { SendMouse(proform->sgProfiles->viewport(), QEvent::MouseMove, RowPoint(proform->sgProfiles, row)); }
    void HoverFormat(int row) { SendMouse(proform->sgFormats->viewport(), QEvent::MouseMove, RowPoint(proform->sgFormats, row)); }
    void ClickFormat(int row)
    {
        QWidget* vp = proform->sgFormats->viewport();
        HoverFormat(row);
        SendMouse(vp, QEvent::MouseButtonPress, RowPoint(proform->sgFormats, row), Qt::LeftButton);
        SendMouse(vp, QEvent::MouseButtonRelease, RowPoint(proform->sgFormats, row), Qt::LeftButton);
    }

    // One painted row of a list.
    static QImage RowImage(TDrawGrid* grid, int row)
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

    int FormatCount(int profile) const { return static_cast<int>(ProfileCatalog.at(profile).Formats.size()); }

    TManualDelayClock Clock;
    QList<TCaughtReport> Reports;
};
