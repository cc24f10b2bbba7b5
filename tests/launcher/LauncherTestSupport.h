#pragma once
// Helpers for the suite tests: a temporary suite folder with stand-in programs
// that record their arguments, and an answerer for modal message boxes.

#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <optional>

namespace suitetest {

// Copies the argument-recording stand-in into folder under name, executable.
bool PlaceStandIn(const QString& folder, const QString& name);

// Copies the shipped launcher pictures into folder/ambervane-data.
bool PlaceSuiteArt(const QString& folder);

// The arguments the stand-in at folder/name recorded, waiting at most timeoutMs
// for it to run; nothing when it never ran.
std::optional<QStringList> RecordedArgs(const QString& folder, const QString& name, int timeoutMs = 10000);

// Answers the next modal message box that opens within its lifetime: records
// its text and presses its OK button.
class MessageBoxAnswerer : public QObject {
public:
    MessageBoxAnswerer();
    int Count() const { return m_texts.size(); }
    QStringList Texts() const { return m_texts; }
    QString Title() const { return m_title; }
    // Where the last box stood on the screen.
    QRect Geometry() const { return m_geometry; }

private:
    void Poll();
    QTimer m_timer;
    QStringList m_texts;
    QString m_title;
    QRect m_geometry;
};

} // namespace suitetest
