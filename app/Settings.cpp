#include "app/Settings.h"

#include "app/Common.h"
#include "app/MainForm.h"
#include "app/ModuleState.h"
#include "app/Reporting.h"
#include "platform/Registry.h"

#include <QFileInfo>
#include <QLineEdit>

const QString kRegistryKeyPath = QStringLiteral("Software\\Tarnwell\\Tarnwell Quorrel");

namespace {
// The nine remembered format values, in the order of SavedFormatSettings.
const char* const kFormatValues[] = {"videocodecname", "videobitrate", "framerate",  "videowidth", "videoheight",
                                     "audiocodecname", "audiobitrate", "samplerate", "channels"};
constexpr int kFormatValueCount = 9;

QString Name(const char* n) { return QString::fromLatin1(n); }

void EnsureNineTexts()
{
    while (SavedFormatSettings.size() < kFormatValueCount)
        SavedFormatSettings << QString();
}
} // namespace

void LoadSettings()
{
    RegistryKeyPath = kRegistryKeyPath;
    EnsureNineTexts();
    TRegistry reg;
    if (!reg.OpenKey(RegistryKeyPath, false))
        return; // first run
    // Reading stops at a value of the wrong type; the key closes either way.
    struct Closer {
        TRegistry& r;
        ~Closer()
        {
            try {
                r.CloseKey();
            } catch (...) {
            }
        }
    } closer{reg};

    TMainForm* form = MainForm;
    if (reg.ValueExists(QStringLiteral("OutputPath"))) {
        const QString v = reg.ReadString(QStringLiteral("OutputPath"));
        if (form)
            form->edDestinationFolder->setText(v);
    }
    if (reg.ValueExists(QStringLiteral("OpenVideoDialogPath"))) {
        const QString v = reg.ReadString(QStringLiteral("OpenVideoDialogPath"));
        if (form)
            form->dlgopen.InitialDir = !v.isEmpty() && QFileInfo(v).isDir() ? v : QString();
    }
    if (reg.ValueExists(QStringLiteral("ScreenShotsPath")))
        ScreenShotsFolder = reg.ReadString(QStringLiteral("ScreenShotsPath"));
    if (reg.ValueExists(QStringLiteral("recentformatind")))
        RecentFormatInd = reg.ReadInteger(QStringLiteral("recentformatind"));
    if (reg.ValueExists(QStringLiteral("recentprofileind")))
        RecentProfileInd = reg.ReadInteger(QStringLiteral("recentprofileind"));
    if (reg.ValueExists(QStringLiteral("lasteditedformatind")))
        LastEditedFormatInd = reg.ReadInteger(QStringLiteral("lasteditedformatind"));
    if (reg.ValueExists(QStringLiteral("lasteditedprofileind")))
        LastEditedProfileInd = reg.ReadInteger(QStringLiteral("lasteditedprofileind"));
    for (int i = 0; i < kFormatValueCount; ++i)
        if (reg.ValueExists(Name(kFormatValues[i])))
            SavedFormatSettings[i] = reg.ReadString(Name(kFormatValues[i]));
}

void SaveSettings()
{
    // Without a loaded key path (start-up ended early) the values still go to
    // their own key rather than to the top of the store.
    if (RegistryKeyPath.isEmpty())
        RegistryKeyPath = kRegistryKeyPath;
    TRegistry reg;
    try {
        if (reg.OpenKey(RegistryKeyPath, true)) {
            TMainForm* form = MainForm;
            if (!form)
                throw QmError(QStringLiteral("The main window does not exist"));
            reg.WriteString(QStringLiteral("OutputPath"), form->edDestinationFolder->text());
            if (!form->dlgopen.Files.isEmpty())
                reg.WriteString(QStringLiteral("OpenVideoDialogPath"),
                                QFileInfo(form->dlgopen.Files.first()).absolutePath());
            reg.WriteString(QStringLiteral("ScreenShotsPath"), ScreenShotsFolder);
            reg.WriteInteger(QStringLiteral("recentformatind"), RecentFormatInd);
            reg.WriteInteger(QStringLiteral("recentprofileind"), RecentProfileInd);
            if (LastEditedFormatInd >= 0 && LastEditedProfileInd >= 0) {
                reg.WriteInteger(QStringLiteral("lasteditedformatind"), LastEditedFormatInd);
                reg.WriteInteger(QStringLiteral("lasteditedprofileind"), LastEditedProfileInd);
                const TFormat& f = FormatOf(LastEditedProfileInd, LastEditedFormatInd);
                const QString values[kFormatValueCount] = {f.VideoCodecName, f.VideoBitRate,   f.FrameRate,
                                                           f.Width,          f.Height,         f.AudioCodecName,
                                                           f.AudioBitRate,   f.SampleRate,     f.Channel};
                for (int i = 0; i < kFormatValueCount; ++i)
                    reg.WriteString(Name(kFormatValues[i]), values[i]);
            }
        }
        reg.CloseKey();
    } catch (const std::exception&) {
        // What was written before the failure stays written.
        try {
            reg.CloseKey();
        } catch (...) {
        }
        ReportError(QStringLiteral("Error writing data to Registry"), QStringLiteral("CLM_RegDataWrite"));
    }
}
