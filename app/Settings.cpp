#include "app/Settings.h"
#include "app/JobListPanel.h"
#include "app/OutputPanel.h"

#include "platform/Common.h"
#include "app/MainWindow.h"
#include "app/MainWindowFileAdding.h"
#include "jobs/JobGrid.h"
#include "convert/ProgressWindow.h"
#include "model/Catalog.h"
#include "model/Workspace.h"
#include "model/SettingsKey.h"
#include "model/OutputNames.h"
#include "platform/Registry.h"

#include <QCoreApplication>

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>

const QString kRegistryKeyPath = kSettingsKeyPath;

void LoadSettings(Workspace& model, MainWindow* form)
{
    model.settingsKeyPath = kRegistryKeyPath;
    QStringList& saved = model.catalog.choices().savedFormatSettings;
    while (saved.size() < sfsCount)
        saved << QString();
    // Reading has begun: closing may store the settings from now on.
    if (form)
        form->m_settingsLoaded = true;
    // A store that cannot be read safely is told of and the defaults stay.
    const QString unreadable = Registry::SetAsideUnreadableStore();
    if (!unreadable.isEmpty())
        model.logAction(unreadable);
    Registry reg;
    if (!reg.OpenKey(model.settingsKeyPath, false))
        return; // first run
    // Reading stops at a value of the wrong type; the key closes either way.
    struct Closer {
        Registry& r;
        ~Closer()
        {
            try {
                r.CloseKey();
            } catch (...) {
            }
        }
    } closer{reg};

    // Values still unread when reading stops are kept as they are by SaveSettings;
    // each name leaves the list as its reading begins, so a damaged value is
    // written over (repaired) while the ones after it are left alone.
    QStringList unread{QStringLiteral("OutputPath"), QStringLiteral("OpenVideoDialogPath"),
                       QStringLiteral("ScreenShotsPath")};
    unread << Catalog::choiceValueNames();
    unread << QStringLiteral("gridcolumnwidths") << QStringLiteral("filesatonce") << QStringLiteral("lowpriority")
           << QStringLiteral("outputnamepattern");
    if (form)
        form->m_unreadSettings = unread;
    auto exists = [&](const QString& name) {
        if (form)
            form->m_unreadSettings.removeAll(name);
        return reg.ValueExists(name);
    };
    if (exists(QStringLiteral("OutputPath"))) {
        const QString v = reg.ReadString(QStringLiteral("OutputPath"));
        if (form)
            form->outputPanel()->edDestinationFolder()->setText(v);
    }
    if (exists(QStringLiteral("OpenVideoDialogPath"))) {
        const QString v = reg.ReadString(QStringLiteral("OpenVideoDialogPath"));
        if (form)
            form->fileAdding()->openDialog().initialDir = !v.isEmpty() && QFileInfo(v).isDir() ? v : QString();
    }
    if (exists(QStringLiteral("ScreenShotsPath")))
        model.snapshotFolder = reg.ReadString(QStringLiteral("ScreenShotsPath"));
    // What is read before a value of another type stops the reading stays read.
    model.catalog.readChoices(reg, [form](const QString& name) {
        if (form)
            form->m_unreadSettings.removeAll(name);
    });
    if (exists(QStringLiteral("gridcolumnwidths")) && form) {
        // Widths the user gave the grid's columns; a damaged list keeps the defaults.
        const QStringList parts = reg.ReadString(QStringLiteral("gridcolumnwidths")).split(QLatin1Char(','));
        QList<int> widths;
        for (const QString& p : parts) {
            bool ok = false;
            const int w = p.trimmed().toInt(&ok);
            if (!ok || w < 24 || w > 4000)
                break;
            widths << w;
        }
        form->jobListPanel()->sgList()->setOwnColumnWidths(widths);
    }
    // The main window's "Files at once", 0 for Automatic.
    if (exists(QStringLiteral("filesatonce"))) {
        const int count = reg.ReadInteger(QStringLiteral("filesatonce"));
        if (form)
            form->outputPanel()->setFilesAtOnce(count);
    }
    // The progress window's "Run at low priority", 1 or 0.
    if (exists(QStringLiteral("lowpriority"))) {
        const int low = reg.ReadInteger(QStringLiteral("lowpriority"));
        if (form && form->progressWindow())
            form->progressWindow()->setLowPriorityChecked(low != 0);
    }
    // The output names' pattern; a damaged one (another type, an unknown field) names as before.
    if (exists(QStringLiteral("outputnamepattern")) && form) {
        QString pattern;
        try {
            pattern = reg.ReadString(QStringLiteral("outputnamepattern"));
        } catch (const QmError&) {
        }
        if (pattern.isEmpty() || !OutputNamePatternProblem(pattern).isEmpty())
            pattern = kDefaultOutputNamePattern;
        form->outputPanel()->edOutputNames()->setText(pattern);
    }
}

void SaveSettings(Workspace& model, MainWindow* form)
{
    // Without a loaded key path (start-up ended early) the values still go to
    // their own key rather than to the top of the store.
    if (model.settingsKeyPath.isEmpty())
        model.settingsKeyPath = kRegistryKeyPath;
    Registry reg;
    try {
        if (reg.OpenKey(model.settingsKeyPath, true)) {
            if (!form)
                throw QmError(QCoreApplication::translate("Settings", "The main window does not exist"));
            // Nothing is stored over a value that was never read.
            auto kept = [form](const QString& name) { return form->m_unreadSettings.contains(name); };
            auto writeString = [&](const QString& name, const QString& value) {
                if (!kept(name))
                    reg.WriteString(name, value);
            };
            auto writeInteger = [&](const QString& name, int value) {
                if (!kept(name))
                    reg.WriteInteger(name, value);
            };
            writeString(QStringLiteral("OutputPath"), form->outputPanel()->edDestinationFolder()->text());
            if (!form->fileAdding()->openDialog().files.isEmpty())
                writeString(QStringLiteral("OpenVideoDialogPath"),
                                QFileInfo(form->fileAdding()->openDialog().files.first()).absolutePath());
            writeString(QStringLiteral("ScreenShotsPath"), model.snapshotFolder);
            QStringList widths;
            for (int w : form->jobListPanel()->sgList()->ownColumnWidths())
                widths << QString::number(w);
            if (!widths.isEmpty())
                writeString(QStringLiteral("gridcolumnwidths"), widths.join(QLatin1Char(',')));
            writeInteger(QStringLiteral("filesatonce"), form->outputPanel()->filesAtOnce());
            if (form->progressWindow())
                writeInteger(QStringLiteral("lowpriority"), form->progressWindow()->lowPriority() ? 1 : 0);
            // A pattern being typed wrong keeps the last one remembered.
            if (OutputNamePatternProblem(form->outputPanel()->edOutputNames()->text()).isEmpty())
                writeString(QStringLiteral("outputnamepattern"), form->outputPanel()->edOutputNames()->text());
            for (const auto& [name, value] : model.catalog.choiceIntegers())
                writeInteger(name, value);
            for (const auto& [name, value] : model.catalog.choiceTitles())
                writeString(name, value);
            for (const auto& [name, value] : model.catalog.choiceTexts())
                writeString(name, value);
        }
        reg.CloseKey();
    } catch (const std::exception&) {
        // What was written before the failure stays written.
        try {
            reg.CloseKey();
        } catch (...) {
        }
        model.reportError(QCoreApplication::translate("Settings", "Error writing data to Registry"),
                          QStringLiteral("CLM_RegDataWrite"));
    }
}
