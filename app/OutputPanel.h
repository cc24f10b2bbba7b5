#pragma once
// The card under the grid beside the preview: the profile field and its
// Settings... button, "Apply to all" and "All sound tracks", the output folder
// and names, "Merge to one file" and "Files at once". Start, though it stands
// at the head of the command column, is the panel's: it converts what the
// panel describes. The main window binds the controls to its commands.

#include "catalog/CatalogTypes.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Catalog;

class OutputPanel : public QWidget {
    Q_OBJECT
public:
    // Start is made a child of `commandColumn`, where it stands.
    OutputPanel(QWidget* parent, QWidget* commandColumn);

    QPushButton* StartButton() const { return m_startButton; }
    QLabel* lblProfileCaption() const { return m_lblProfileCaption; }
    QLabel* imgProfileField() const { return m_imgProfileField; }  // field background, holds the three below
    QLabel* imgProfileIcon() const { return m_imgProfileIcon; }    // the current profile's icon
    QLabel* lblProfile() const { return m_lblProfile; }            // the current format's title
    QLabel* imgProfileButton() const { return m_imgProfileButton; } // drop-down arrow
    const QPixmap& profileFieldPicture() const { return m_profileFieldPicture; }
    const QPixmap& profileFieldHotPicture() const { return m_profileFieldHotPicture; }
    const QPixmap& profileArrowPicture() const { return m_profileArrowPicture; }
    const QPixmap& profileArrowHotPicture() const { return m_profileArrowHotPicture; }
    QPushButton* SettingsButton() const { return m_settingsButton; }
    QLabel* lblOutputCaption() const { return m_lblOutputCaption; }
    QLineEdit* edDestinationFolder() const { return m_edDestinationFolder; }
    QPushButton* FindTargetButton() const { return m_findTargetButton; }
    QLabel* lblOutputNames() const { return m_lblOutputNames; }
    QLineEdit* edOutputNames() const { return m_edOutputNames; } // remembered as outputnamepattern
    QLabel* lblOutputNamesProblem() const { return m_lblOutputNamesProblem; } // hidden while the pattern is usable
    QCheckBox* chApplyToAll() const { return m_chApplyToAll; }
    QCheckBox* chMerge() const { return m_chMerge; }
    QLabel* lblFilesAtOnce() const { return m_lblFilesAtOnce; }
    QComboBox* cbFilesAtOnce() const { return m_cbFilesAtOnce; } // remembered as filesatonce
    QCheckBox* chAllSoundTracks() const { return m_chAllSoundTracks; }

    // The files a run converts at the same time: 0 automatic, else the count chosen.
    int filesAtOnce() const;
    void setFilesAtOnce(int count);
    // The field's look while the pointer is over the arrow or the rest of it.
    void highlightProfileButton();
    void unhighlightProfileButton();
    void highlightProfileField();
    void unhighlightProfileField();
    // The catalogue's current profile and format in the profile field.
    void showProfile(const Catalog& catalog, const QList<ProfileIcon>& icons);
    // The profile field as a Tab stop with its focus mark; names for screen readers.
    void setUpKeyboardAndNames();

signals:
    // A click on the profile field, or one of its keys while it has the focus.
    void profileFieldOpened();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* m_startButton;
    QLabel* m_lblProfileCaption;
    QLabel* m_imgProfileField;
    QLabel* m_imgProfileIcon;
    QLabel* m_lblProfile;
    QLabel* m_imgProfileButton;
    QPixmap m_profileFieldPicture;
    QPixmap m_profileFieldHotPicture;
    QPixmap m_profileArrowPicture;
    QPixmap m_profileArrowHotPicture;
    QPushButton* m_settingsButton;
    QLabel* m_lblOutputCaption;
    QLineEdit* m_edDestinationFolder;
    QPushButton* m_findTargetButton;
    QLabel* m_lblOutputNames;
    QLineEdit* m_edOutputNames;
    QLabel* m_lblOutputNamesProblem;
    QCheckBox* m_chApplyToAll;
    QCheckBox* m_chMerge;
    QLabel* m_lblFilesAtOnce;
    QComboBox* m_cbFilesAtOnce;
    QCheckBox* m_chAllSoundTracks;
    QWidget* m_profileFieldRing = nullptr; // the profile field's focus mark
};
