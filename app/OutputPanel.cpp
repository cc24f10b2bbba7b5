/*
 * Builds the card that describes a conversion and keeps its small behaviours: hover pictures, the
 * live check of the name pattern and the number of files converted at once. The constructor
 * creates the controls and lays them out; the main window then reaches them through the accessors,
 * so little state lives here beyond the widgets themselves. Mouse input on the profile field comes
 * through eventFilter and keyboard input through the watcher made in setUpKeyboardAndNames, and
 * both end in the profileFieldOpened signal. showProfile fills the field from the catalogue's
 * current choice.
 */
#include "app/OutputPanel.h"

#include "app/PanelParts.h"
#include "catalog/Catalog.h"
#include "model/OutputNames.h"
#include "platform/Shell.h"
#include "ui/KeysAndNames.h"
#include "ui/Skin.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

// Creates the controls in their starting state and then adds them to the card row by row. A value
// set before its signal is connected does not run the handler, so the order of set-up and connect
// matters when a line is moved.
OutputPanel::OutputPanel(QWidget* parent, QWidget* commandColumn) : QWidget(parent)
{
    // Its parent is the command column, so it is destroyed with that column and not with this
    // panel; m_startButton is a plain pointer and does not own it.
    m_startButton = BigButton(commandColumn, "StartButton", tr("Start"), Glyph::Start, Qt::white);

    setObjectName(QStringLiteral("BottomPanel"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(SkinStyleSheet(Skin::Dialogs));
    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(14, 12, 14, 12);
    card->setSpacing(5);
    m_lblProfileCaption = Named(new QLabel(tr("Profile:"), this), "lblProfileCaption");
    m_lblOutputCaption = Named(new QLabel(tr("Output:"), this), "lblOutputCaption");
    for (QLabel* l : {m_lblProfileCaption, m_lblOutputCaption})
        l->setProperty("fieldCaption", true);

    const int fieldW = 284, fieldH = 26;
    m_profileFieldPicture = ProfileFieldPicture(fieldW, fieldH, false);
    m_profileFieldHotPicture = ProfileFieldPicture(fieldW, fieldH, true);
    m_profileArrowPicture = ProfileArrowPicture(16, fieldH, false);
    m_profileArrowHotPicture = ProfileArrowPicture(16, fieldH, true);
    m_imgProfileField = Named(new QLabel(this), "imgProfileField");
    m_imgProfileField->setFixedSize(fieldW, fieldH);
    m_imgProfileField->setPixmap(m_profileFieldPicture);
    m_imgProfileField->setCursor(Qt::PointingHandCursor);
    m_imgProfileIcon = Named(new QLabel(m_imgProfileField), "imgProfileIcon");
    // Centres the 19 pixel icon in the 26 pixel field: (26 - 19) / 2 gives 3 in whole numbers.
    m_imgProfileIcon->setGeometry(6, (fieldH - 19) / 2, 16, 19);
    m_imgProfileIcon->setAlignment(Qt::AlignCenter);
    // Replaced by the current format's title as soon as the catalogue is read.
    m_lblProfile = Named(new QLabel(QStringLiteral("Some profile"), m_imgProfileField), "lblProfile");
    // The title starts at x 28 and is 284 - 28 - 22 = 234 pixels wide, so it ends at 262, just
    // before the arrow that starts at 284 - 20 = 264.
    m_lblProfile->setGeometry(28, 0, fieldW - 28 - 22, fieldH);
    m_lblProfile->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_imgProfileButton = Named(new QLabel(m_imgProfileField), "imgProfileButton");
    m_imgProfileButton->setGeometry(fieldW - 20, 0, 16, fieldH);
    m_imgProfileButton->setPixmap(m_profileArrowPicture);
    for (QLabel* l : {m_imgProfileField, m_imgProfileIcon, m_lblProfile, m_imgProfileButton}) {
        l->setAttribute(Qt::WA_Hover, true);
        l->installEventFilter(this);
    }

    m_settingsButton = new QPushButton(tr("Settings..."), this);
    m_settingsButton->setObjectName(QStringLiteral("SettingsButton"));
    m_settingsButton->setIcon(GlyphIcon(Glyph::Settings, kPanelInk, 14));
    m_edDestinationFolder = new QLineEdit(this);
    m_edDestinationFolder->setObjectName(QStringLiteral("edDestinationFolder"));
    m_edDestinationFolder->setMinimumHeight(26);
    // A long path shows its beginning, not its cut-off tail, until the user edits it.
    connect(m_edDestinationFolder, &QLineEdit::textChanged, m_edDestinationFolder, [this] {
        // Moving the cursor to 0 scrolls the text back to its start. With the focus this is
        // skipped, or every typed letter would send the cursor to the front.
        if (!m_edDestinationFolder->hasFocus())
            m_edDestinationFolder->setCursorPosition(0);
    });
    m_findTargetButton = new QPushButton(tr("Find target"), this);
    m_findTargetButton->setObjectName(QStringLiteral("FindTargetButton"));
    m_findTargetButton->setIcon(GlyphIcon(Glyph::Folder, kPanelInk, 14));
    // Only an existing folder is opened; any other text opens nothing.
    connect(m_findTargetButton, &QPushButton::clicked, this, [this] { ShellOpenFolder(m_edDestinationFolder->text()); });
    // At least as wide as each other in English, and wide enough for the
    // caption in any language: the skin's own minimum must not cut it.
    for (QPushButton* b : {m_settingsButton, m_findTargetButton}) {
        b->setMinimumWidth(112);
        WatchEvents(b, [b](QEvent* e) {
            // These events can change the button's size hint, so the width is measured again: a
            // hint of 140 gives 140, a hint of 90 stays at 112.
            if (e->type() == QEvent::Polish || e->type() == QEvent::FontChange || e->type() == QEvent::LanguageChange)
                b->setMinimumWidth(std::max(112, b->sizeHint().width()));
            return false;
        });
    }
    m_lblOutputNames = Named(new QLabel(tr("Output names:"), this), "lblOutputNames");
    m_edOutputNames = new QLineEdit(kDefaultOutputNamePattern, this);
    m_edOutputNames->setObjectName(QStringLiteral("edOutputNames"));
    m_edOutputNames->setMinimumHeight(26);
    m_edOutputNames->setToolTip(tr(
        "How each output file is named: {name} (the job's Destination File), {profile}, {format}, "
        "{width}x{height} (the output picture's size; nothing for sound), {date} (the day of the run) and "
        "{n} (the job's place in the run). Outputs named alike are numbered \"NAME (2)\"."));
    m_lblOutputNames->setToolTip(m_edOutputNames->toolTip());
    m_lblOutputNamesProblem = Named(new QLabel(this), "lblOutputNamesProblem");
    m_lblOutputNamesProblem->setTextFormat(Qt::PlainText);
    m_lblOutputNamesProblem->setWordWrap(true);
    m_lblOutputNamesProblem->setStyleSheet(QStringLiteral("QLabel { color: #b03020; }"));
    m_lblOutputNamesProblem->hide();
    // Runs for typed text and for text set by code alike. An empty problem means the pattern is
    // usable and hides the label; the default pattern was set before this connection, so it does
    // not pass through here.
    connect(m_edOutputNames, &QLineEdit::textChanged, m_lblOutputNamesProblem, [this](const QString& pattern) {
        const QString problem = OutputNamePatternProblem(pattern);
        m_lblOutputNamesProblem->setText(problem);
        m_lblOutputNamesProblem->setVisible(!problem.isEmpty());
    });
    m_chApplyToAll = new QCheckBox(tr("Apply to all"), this);
    m_chApplyToAll->setObjectName(QStringLiteral("chApplyToAll"));
    m_chApplyToAll->setChecked(true);
    m_chMerge = new QCheckBox(tr("Merge to one file"), this);
    m_chMerge->setObjectName(QStringLiteral("chMerge"));
    m_chMerge->setChecked(false);
    m_lblFilesAtOnce = Named(new QLabel(tr("Files at once:"), this), "lblFilesAtOnce");
    m_cbFilesAtOnce = new QComboBox(this);
    m_cbFilesAtOnce->setObjectName(QStringLiteral("cbFilesAtOnce"));
    // The item data is the value filesAtOnce returns, with 0 for Automatic. This has to stay the
    // first item, because setFilesAtOnce falls back to index 0.
    m_cbFilesAtOnce->addItem(tr("Automatic"), 0);
    // Up to one per core, and 2 even on one core (for trying it out).
    const int most = std::clamp(QThread::idealThreadCount(), 2, 16);
    for (int n = 1; n <= most; ++n)
        m_cbFilesAtOnce->addItem(QString::number(n), n);
    m_cbFilesAtOnce->setToolTip(
        tr("How many files convert at the same time. Automatic: one per core for sound and for video "
           "encoders that use one core; files for x264, x265, VP8, VP9 or AV1 one at a time unless "
           "cores are idle. A merge is always one file. Applies from the next conversion."));
    m_lblFilesAtOnce->setToolTip(m_cbFilesAtOnce->toolTip());

    card->addWidget(m_lblProfileCaption);
    auto* profileRow = new QHBoxLayout;
    profileRow->setSpacing(8);
    profileRow->addWidget(m_imgProfileField, 1);
    profileRow->addStretch(0);
    profileRow->addWidget(m_settingsButton);
    card->addLayout(profileRow);
    // Beside "Apply to all": the current job's sound choice as its format's
    // container allows (the STREAMS list picks the track).
    m_chAllSoundTracks = new QCheckBox(tr("All sound tracks"), this);
    m_chAllSoundTracks->setObjectName(QStringLiteral("chAllSoundTracks"));
    // Stays off until MainWindow::ShowJobStreams finds at least two sound tracks and a format that
    // carries several.
    m_chAllSoundTracks->setEnabled(false);
    auto* choiceRow = new QHBoxLayout;
    choiceRow->addWidget(m_chApplyToAll);
    choiceRow->addStretch(1);
    choiceRow->addWidget(m_chAllSoundTracks);
    card->addLayout(choiceRow);
    card->addSpacing(8);
    card->addWidget(m_lblOutputCaption);
    auto* outputRow = new QHBoxLayout;
    outputRow->setSpacing(8);
    outputRow->addWidget(m_edDestinationFolder, 1);
    outputRow->addWidget(m_findTargetButton);
    card->addLayout(outputRow);
    auto* namesRow = new QHBoxLayout;
    namesRow->setSpacing(8);
    namesRow->addWidget(m_lblOutputNames);
    namesRow->addWidget(m_edOutputNames, 1);
    card->addLayout(namesRow);
    card->addWidget(m_lblOutputNamesProblem);
    auto* runRow = new QHBoxLayout;
    runRow->setSpacing(8);
    runRow->addWidget(m_chMerge);
    runRow->addStretch(1);
    runRow->addWidget(m_lblFilesAtOnce);
    runRow->addWidget(m_cbFilesAtOnce);
    card->addLayout(runRow);
    card->addStretch(1);

    // Settings... needs a job; the job list enables it.
    m_settingsButton->setEnabled(false);
}

int OutputPanel::filesAtOnce() const { return m_cbFilesAtOnce->currentData().toInt(); }

// A saved 12 on a machine that offers 1 to 4 is not found, findData returns -1 and item 0 is
// selected; a saved 3 is found and kept.
void OutputPanel::setFilesAtOnce(int count)
{
    // A count this machine does not offer (settings from a larger one) falls back to Automatic.
    const int index = m_cbFilesAtOnce->findData(count);
    m_cbFilesAtOnce->setCurrentIndex(index >= 0 ? index : 0);
}

// Over the arrow both parts turn hot; over the rest of the field highlightProfileField changes the
// background alone.
void OutputPanel::highlightProfileButton()
{
    m_imgProfileButton->setPixmap(m_profileArrowHotPicture);
    m_imgProfileField->setPixmap(m_profileFieldHotPicture);
}

void OutputPanel::unhighlightProfileButton()
{
    m_imgProfileButton->setPixmap(m_profileArrowPicture);
    m_imgProfileField->setPixmap(m_profileFieldPicture);
}

void OutputPanel::highlightProfileField() { m_imgProfileField->setPixmap(m_profileFieldHotPicture); }

void OutputPanel::unhighlightProfileField() { m_imgProfileField->setPixmap(m_profileFieldPicture); }

// Turns mouse events of the field and its three labels into the open signal and the hover
// pictures. Qt sends the Leave of the old widget before the Enter of the new one, so going from
// the arrow to the title first resets both pictures and then makes the field hot again.
bool OutputPanel::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (watched == m_imgProfileField || watched == m_lblProfile || watched == m_imgProfileIcon ||
        watched == m_imgProfileButton) {
        if (t == QEvent::MouseButtonPress) {
            emit profileFieldOpened();
            // Consuming the press stops it from passing on from an inner label to the field, whose
            // own filter would emit the signal a second time.
            return true;
        }
        if (t == QEvent::Enter) {
            if (watched == m_imgProfileButton)
                highlightProfileButton();
            else
                highlightProfileField();
        } else if (t == QEvent::Leave) {
            if (watched == m_imgProfileButton || watched == m_imgProfileIcon)
                unhighlightProfileButton();
            else
                unhighlightProfileField();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Call it once, after construction: each call makes another ring and installs another watcher on
// the field.
void OutputPanel::setUpKeyboardAndNames()
{
    // The profile field: a Tab stop that Return, Enter, Space, F4 or Alt+Down opens.
    ActAsControl(m_imgProfileField, QAccessible::ComboBox);
    m_profileFieldRing = new QWidget(m_imgProfileField);
    m_profileFieldRing->setObjectName(QStringLiteral("ProfileFieldRing"));
    // The ring covers the whole field, so it has to let the mouse through to the labels beneath
    // it.
    m_profileFieldRing->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_profileFieldRing->setAttribute(Qt::WA_StyledBackground);
    m_profileFieldRing->setStyleSheet(
        QStringLiteral("#ProfileFieldRing { background: transparent; border: 2px solid #1a4fc4; border-radius: 4px; }"));
    m_profileFieldRing->setGeometry(m_imgProfileField->rect());
    m_profileFieldRing->hide();
    WatchEvents(m_imgProfileField, [this](QEvent* e) {
        auto opens = [](const QKeyEvent* k) {
            // With Ctrl (Ctrl+Return starts) or another modifier the key is not the field's.
            const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
            // Down opens the field only together with Alt. Since the keypad flag was removed,
            // Enter on the number pad counts as unmodified and opens it, while Ctrl+Return does
            // not.
            if (k->key() == Qt::Key_Down)
                return mods == Qt::AltModifier;
            return mods == Qt::NoModifier && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter ||
                                              k->key() == Qt::Key_Space || k->key() == Qt::Key_F4);
        };
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            m_profileFieldRing->setVisible(e->type() == QEvent::FocusIn);
            m_profileFieldRing->raise();
        } else if (e->type() == QEvent::ShortcutOverride && opens(static_cast<QKeyEvent*>(e))) {
            // Qt sends ShortcutOverride before it tries shortcuts. Accepting it makes the key
            // arrive as a normal KeyPress, and that branch emits the signal, so one press opens
            // the chooser once.
            e->accept(); // Space opens the field, it does not play the preview
            return true;
        } else if (e->type() == QEvent::KeyPress && opens(static_cast<QKeyEvent*>(e))) {
            emit profileFieldOpened();
            return true;
        }
        return false;
    });

    NameForReaders(m_imgProfileField, tr("Profile"));
    m_imgProfileField->setAccessibleDescription(tr("Return, Space or F4 lists the profiles"));
    NameForReaders(m_edDestinationFolder, tr("Output folder"));
    NameForReaders(m_edOutputNames, tr("Output names"));
    NameForReaders(m_cbFilesAtOnce, tr("Files at once"));
    m_lblProfileCaption->setBuddy(m_imgProfileField);
    m_lblOutputCaption->setBuddy(m_edDestinationFolder);
    m_lblOutputNames->setBuddy(m_edOutputNames);
    m_lblFilesAtOnce->setBuddy(m_cbFilesAtOnce);
}

void OutputPanel::showProfile(const Catalog& catalog, const QList<ProfileIcon>& icons)
{
    // Only the title and icon labels are filled. Nothing here watches the catalogue, so the caller
    // has to repeat the call when the current choice changes.
    const CatalogChoices& c = catalog.choices();
    ShowProfileOn(catalog, icons, m_lblProfile, m_imgProfileIcon, c.currentProfile, c.currentFormat);
}
