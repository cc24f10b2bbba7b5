#pragma once
// File > Open list... and Save list as...: the job list written to a file of
// the user's, or read from one in place of the list (not while files are added).

#include <QObject>
#include <QString>

class MainWindow;

class ListFileCommands : public QObject {
    Q_OBJECT
public:
    explicit ListFileCommands(MainWindow& window);

    void openList();
    void saveListAs();
    // The list file at `path` in place of the list; false (and told) when it cannot be read.
    bool openListFile(const QString& path);
    bool saveListFile(const QString& path);

private:
    MainWindow& m_window;
};
