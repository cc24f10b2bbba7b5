#pragma once
// The About window, the maker's web addresses it and the Help menu open, and
// where "Switch Converter" finds the launcher.

#include <QDialog>
#include <QLabel>
#include <QString>

class Workspace;
class QFrame;
class QPushButton;
class SkinFrame;

// The maker's web pages; settings of the build (see app/CMakeLists.txt).
extern const QString OnlineGuideAddress;
extern const QString SupportPageAddress;
extern const QString HomePageAddress;

// The launcher that "Switch Converter" starts: only the file-name part of the
// converter's first argument, in the program's own folder, so an argument can
// never point outside it. Empty when the argument names no file.
QString SwitchTargetPath(const QString& programFolder, const QString& firstArgument);

// An underlined label that opens its web address in the browser when clicked.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget* parent = nullptr);
    void SetAddress(const QString& address);
    QString Address() const { return m_address; }
signals:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
private:
    QString m_address;
};

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(Workspace& model, QWidget* parent = nullptr);

    void closeAbout();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadContents();
    void onShown();
    Workspace& m_model;
    // Each widget's object name is its member's name (the frame's is "SkinFrame"):
    // tests find them by it.
    SkinFrame* m_skinFrame = nullptr;
    QFrame* m_logoPanel = nullptr;
    QLabel* m_logoImage = nullptr;
    QLabel* m_versionLabel = nullptr; // version
    QLabel* m_homePageLabel = nullptr;  // "Home page:"
    LinkLabel* m_homePageLink = nullptr;
    QLabel* m_supportLabel = nullptr;  // "Support:"
    LinkLabel* m_supportLink = nullptr;
    QLabel* m_copyrightLabel = nullptr;  // the maker's notice line
    QFrame* m_noticePanel = nullptr;
    QLabel* m_noticeLabel = nullptr; // legal notice
    QPushButton* m_previewButton = nullptr;
};

