// The job list outlives the program: every way the user edits it is saved at
// once, and the next start (a fresh Workspace and window over the same data
// folder) shows the same list.

#include "AppFixture.h"
#include "app/JobListPanel.h"
#include "app/OutputPanel.h"
#include "app/MainMenus.h"

#include "catalog/ProfileChooser.h"
#include "editing/CropEditor.h"
#include "editing/TrimEditor.h"
#include "engine/FileNames.h"
#include "model/JobListFile.h"
#include "tests/model/SameJob.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include "jobs/JobGrid.h"

#include <cstdio>
#include <functional>
#include "tests/support/NamedChild.h"

namespace {

// These tests edit the job list through the window's own panels and editors, then check that the
// file on disk matches the model after each step. ExpectSavedAsShown() turns the event loop, waits
// for the writes and loads the file again. Restart() then brings up a new window over the same
// data folder, whose jobs are compared with a copy taken before. The other test removes a source
// and cuts the list file short between starts, and checks what is dropped, logged and kept.
QString AvClip() { return SmallAvClip(QStringLiteral("joblist_av_160x120_1s.mp4")); }

class JobListRestoreTest : public ReportingAppTest {
protected:
    void TearDown() override
    {
        ReportingAppTest::TearDown();
        // The temporary folder cannot remove a name it cannot decode.
        if (!m_rawPath.isEmpty())
            std::remove(FileNameBytes(m_rawPath).constData());
    }

    // A copy of the clip under a name that is not UTF-8, as old archives have.
    QString RawNamedCopy()
    {
        // The byte EA opens a three-byte UTF-8 sequence, but a plain "t" follows it, so the name
        // cannot be decoded as UTF-8. The escape ends at "t" because that is not a hex digit.
        const QString path = FileNameFromBytes(QFile::encodeName(m_tmp.path()) + "/vieux f\xEAte.mp4");
        m_rawPath = path;
        QFile in(AvClip());
        EXPECT_TRUE(in.open(QIODevice::ReadOnly));
        // C stdio takes the name as raw bytes, so the file on disk gets exactly this name without
        // passing through Qt's own encoding.
        FILE* out = std::fopen(FileNameBytes(path).constData(), "wb");
        EXPECT_NE(out, nullptr);
        if (out) {
            const QByteArray bytes = in.readAll();
            std::fwrite(bytes.constData(), 1, bytes.size(), out);
            std::fclose(out);
        }
        return path;
    }

    // What the data folder holds equals what the window shows, once the loop turned.
    void ExpectSavedAsShown(const char* after)
    {
        SCOPED_TRACE(after);
        QCoreApplication::processEvents();
        ASSERT_NE(Main().jobListKeeper(), nullptr);
        Main().jobListKeeper()->waitForWrites();
        EXPECT_FALSE(Main().jobListKeeper()->pending());
        JobList saved;
        ASSERT_EQ(JobListFile::load(Main().jobListKeeper()->path(), saved).status, JobListFile::Status::Loaded);
        EXPECT_EQ(saved.mergeToOneFile(), Main().outputPanel()->chMerge()->isChecked());
        // Checked before the loop, which reads both lists with the same index.
        ASSERT_EQ(saved.count(), m_model->jobs.count());
        for (int i = 0; i < saved.count(); ++i) {
            SCOPED_TRACE(i);
            ExpectSameJob(saved.at(i), m_model->jobs.at(i));
        }
    }

    // Set by RawNamedCopy() and empty in a test that made no such file; TearDown() uses it to
    // decide whether there is something to remove.
    QString m_rawPath;

    // Runs `command` with `drive` acting as the user of the modal dialog it opens. The handler is
    // installed only for that call. A dialog still visible after `drive`, for instance because an
    // ASSERT inside it returned early, is rejected, and the caller gets the dialog's result as it
    // would from exec().
    void RunModal(const std::function<void(QDialog*)>& drive, const std::function<void()>& command)
    {
        m_fake->onModal = [drive](QDialog* d) {
            d->show();
            drive(d);
            if (d->isVisible())
                d->reject();
            return d->result();
        };
        command();
        m_fake->onModal = nullptr;
    }
};

} // namespace

// One list goes through adding, trimming, cropping, renaming, moving, format choice and merging,
// with the saved file checked after each. The steps build on each other: later ones rely on the
// current row and values left by earlier ones.
TEST_F(JobListRestoreTest, EveryEditIsSavedAndTheNextStartShowsTheSameList)
{
    MainWindow& form = Start();
    const QString raw = RawNamedCopy();
    // A second format is needed because format index 1 is chosen further down.
    ASSERT_GE(Profiles().value(0).formats.size(), 2);

    form.fileAdding()->addFiles({AvClip(), raw});
    WaitForAdding(form);
    ASSERT_EQ(Jobs().size(), 2);
    ExpectSavedAsShown("adding");

    // Row 1 is the file with the undecodable name, so the edits that follow also test that such a
    // job is saved and loaded.
    form.jobListPanel()->sgList()->setCurrentJob(1);
    RunModal(
        [](QDialog* d) {
            auto* trim = qobject_cast<TrimEditor*>(d);
            ASSERT_NE(trim, nullptr);
            trim->SetTrimStart(200000);
            trim->SetTrimEnd(700000);
            trim->acceptTrim();
        },
        [&] { form.openTrimEditor(); });
    EXPECT_EQ(Jobs()[1].timeStart, 200000);
    ExpectSavedAsShown("trimming");

    // The crop editor runs its own modal loop: shown as the Edit command shows it.
    CropEditor& crop = *form.cropEditor();
    crop.show();
    qmtest::Named<QSpinBox>(crop, "edLeft")->setValue(16);
    // Index 3 of the box is the 16:9 choice, as the check of aspectRatio below confirms.
    qmtest::Named<QComboBox>(crop, "cmbAspectRatio")->setCurrentIndex(3);
    qmtest::Named<QSlider>(crop, "tbBrightness")->setValue(40);
    qmtest::Named<QSlider>(crop, "tbContrast")->setValue(-25);
    crop.acceptCrop();
    EXPECT_EQ(Jobs()[1].brightness, 40);
    EXPECT_EQ(Jobs()[1].aspectRatio, AspectChoice::Ratio16x9);
    ExpectSavedAsShown("cropping");

    // The title is edited in three steps: open the field, put in the text, and commit it. The job
    // is checked after the commit.
    form.jobListPanel()->renameJob();
    form.jobListPanel()->edDestinationTitle()->setText(QStringLiteral("renamed"));
    form.jobListPanel()->finishTitleEdit();
    EXPECT_EQ(Jobs()[1].destinationTitle, QStringLiteral("renamed"));
    ExpectSavedAsShown("renaming");

    // The current job moves from row 1 to row 0, so from here the edited job is Jobs()[0].
    form.jobListPanel()->moveJobUp();
    EXPECT_EQ(Jobs()[0].destinationTitle, QStringLiteral("renamed"));
    ExpectSavedAsShown("moving");

    // The profile chooser for the one selected job, then "Apply to all".
    form.outputPanel()->chApplyToAll()->click();
    ASSERT_FALSE(form.outputPanel()->chApplyToAll()->isChecked());
    form.jobListPanel()->sgList()->setCurrentJob(0);
    // "Apply to all" is off, so only the selected job takes format 1 and the other stays at 0.
    // Switching it on again below brings the other to 1 as well.
    form.profileChooser()->highlightFormat(0, 1);
    form.profileChooser()->chooseHighlightedFormat();
    EXPECT_EQ(Jobs()[0].formatInd, 1);
    EXPECT_EQ(Jobs()[1].formatInd, 0);
    ExpectSavedAsShown("choosing a format");
    form.outputPanel()->chApplyToAll()->click();
    EXPECT_EQ(Jobs()[1].formatInd, 1);
    ExpectSavedAsShown("applying to all");

    // Merging is a setting of the whole list and not of a job, so it is compared apart from the
    // jobs.
    form.outputPanel()->chMerge()->click();
    ExpectSavedAsShown("merging");

    // A copy, because after the restart Jobs() gives the list of the new start.
    const QList<Job> before = Jobs();
    form.close();
    MainWindow& again = Restart();
    ASSERT_EQ(Jobs().size(), before.size());
    for (int i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectSameJob(Jobs()[i], before[i]);
    }
    EXPECT_TRUE(again.outputPanel()->chMerge()->isChecked());
    EXPECT_EQ(again.jobListPanel()->sgList()->model()->rowCount(), 2);
    EXPECT_EQ(again.jobListPanel()->CurrentJobIndex(), 0);
    EXPECT_TRUE(again.outputPanel()->StartButton()->isEnabled());
    EXPECT_TRUE(again.menus()->clearAllAction()->isEnabled());
    EXPECT_TRUE(again.jobListPanel()->GettingStartedPanel()->isHidden());
    // Exactly one line, so a list restored twice would fail here too.
    EXPECT_TRUE(EventsLog().filter(QStringLiteral("Job list restored: 2 jobs")).size() == 1)
        << EventsLog().join('\n').toStdString();
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();

    // With QM_GRAB_DIR set, a picture of the restored window is saved there; otherwise this step
    // is skipped.
    if (const QString dir = qEnvironmentVariable("QM_GRAB_DIR"); !dir.isEmpty()) {
        again.show();
        QCoreApplication::processEvents();
        again.grab().save(dir + QStringLiteral("/main-restored.png"));
    }

    // "New list" clears on purpose, and the next start begins empty.
    again.menus()->newListAction()->trigger();
    EXPECT_TRUE(Jobs().isEmpty());
    EXPECT_FALSE(again.jobListPanel()->ListMenu()->listClearAllAction()->isEnabled());
    // Gives the emptied list its turn of the event loop to be saved before the next start reads
    // it.
    QCoreApplication::processEvents();
    MainWindow& third = Restart();
    EXPECT_TRUE(Jobs().isEmpty());
    EXPECT_EQ(third.jobListPanel()->sgList()->model()->rowCount(), 0);
    EXPECT_FALSE(third.menus()->clearAllAction()->isEnabled());
}

// Two starts over a changed disk: first a listed source is missing, then the list file itself is
// cut short.
TEST_F(JobListRestoreTest, ASourceGoneBetweenRunsIsDroppedAndADamagedListStartsEmpty)
{
    const QString doomed = m_tmp.filePath(QStringLiteral("doomed.mp4"));
    ASSERT_TRUE(QFile::copy(AvClip(), doomed));
    MainWindow& form = Start();
    form.fileAdding()->addFiles({doomed, AvClip()});
    WaitForAdding(form);
    ASSERT_EQ(Jobs().size(), 2);
    form.close();
    // Removed after the window closed, so the saved list still names the file and the next start
    // has to notice.
    ASSERT_TRUE(QFile::remove(doomed));

    Restart();
    ASSERT_EQ(Jobs().size(), 1);
    EXPECT_EQ(Jobs()[0].source, AvClip());
    EXPECT_EQ(EventsLog().filter(QStringLiteral("Job dropped from the list: ") + doomed).size(), 1)
        << EventsLog().join('\n').toStdString();
    // The window is closed before the file is cut, so that the damage comes after its last edits.
    Main().close();

    // Cut short as by a power cut in the middle of a write by other means.
    const QString path = m_model->folders.jobListFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    // A third of the bytes is kept, rounded down: 1000 bytes would become 333. The check at the
    // end uses the same division.
    file.resize(whole.size() / 3);
    file.close();

    Restart();
    EXPECT_TRUE(Jobs().isEmpty());
    EXPECT_EQ(Main().jobListPanel()->sgList()->model()->rowCount(), 0);
    EXPECT_EQ(EventsLog().filter(QStringLiteral("is damaged")).size(), 1) << EventsLog().join('\n').toStdString();
    QFile kept(path + QStringLiteral(".damaged"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // The damaged file is kept beside the list with its bytes unchanged, although the program
    // starts with an empty list.
    EXPECT_EQ(kept.readAll(), whole.left(whole.size() / 3));
    EXPECT_TRUE(m_reports.isEmpty()) << m_reports.join('\n').toStdString();
}
