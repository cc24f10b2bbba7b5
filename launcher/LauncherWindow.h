#pragma once
// The launcher's one window, "Welcome!": offers the suite's two converters and
// starts the chosen one beside the launcher, handing it the launcher's own file
// name so that the converter can switch back.

#include <QDialog>
#include <QLabel>
#include <QString>

class QMessageBox;
class QRadioButton;
class QFrame;
class QGroupBox;
class QPushButton;

// A picture that reports clicks (the icons above the two choices).
class ClickImage : public QLabel {
    Q_OBJECT
public:
    explicit ClickImage(QWidget* parent = nullptr);
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

// The launcher's own caption: its icon and title on the skin's dark bar, no
// buttons; dragging it moves the window.
class LauncherCaption : public QWidget {
    Q_OBJECT
public:
    explicit LauncherCaption(QWidget* window);
    void setTitle(const QString& title);
protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
private:
    QLabel* m_title = nullptr; // object name "CaptionTitle"
    QWidget* m_window;
    bool m_dragging = false;
    QPoint m_dragOffset;
};

struct ConverterChoice {
    QString title;
    QString exeFile;
    QString iconFile;
};

// The suite's converters, in the order the window shows them.
extern const ConverterChoice ConverterChoices[2];

// The data folder beside the launcher that holds its pictures.
inline constexpr const char* kAmbervaneDataFolder = "ambervane-data";

class LauncherWindow : public QDialog {
    Q_OBJECT
public:
    // programFolder: where the launcher, the converters and "ambervane-data" lie;
    // ownFileName: the launcher's file name, handed to the converter.
    // Empty texts mean the running program's own folder and file name.
    explicit LauncherWindow(const QString& programFolder = QString(), const QString& ownFileName = QString(),
                    QWidget* parent = nullptr);

    QString ProgramFolder() const { return m_programFolder; }
    QString OwnFileName() const { return m_ownFileName; }
    // The text of the warning shown when the chosen converter is missing.
    static QString NotFoundText(const QString& exeFile);
    // True when the converter is present beside the launcher as a program file.
    bool IsInstalled(const ConverterChoice& choice) const;
    // Shows a message box centred over this window (over the screen before it shows).
    void ShowCentred(QMessageBox& box);

    void chooseFirstConverter();
    void chooseSecondConverter();
    void startChosenConverter();
    void closeLauncher();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The controls, reached from outside by their object names (the same as here).
    LauncherCaption* m_captionBar = nullptr;
    QWidget* m_clientArea = nullptr; // 419 x 221, below the caption
    QFrame* m_logoPanel = nullptr;
    QLabel* m_logoImage = nullptr;
    QGroupBox* m_converterGroup = nullptr;
    ClickImage* m_firstConverterIcon = nullptr;
    QRadioButton* m_firstConverterChoice = nullptr;
    ClickImage* m_secondConverterIcon = nullptr;
    QRadioButton* m_secondConverterChoice = nullptr;
    QPushButton* m_closeButton = nullptr;
    QPushButton* m_okButton = nullptr;

    // Tab order and names for screen readers; runs last in the constructor.
    void SetUpKeyboardAndNames();
    void loadContents();
    QString m_programFolder;
    QString m_ownFileName;
};
