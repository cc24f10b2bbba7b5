#pragma once
// The main window's file and folder dialogs: their settings stay between
// showings, as a dialog component's do.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QWidget;

// The add-files dialog.
struct OpenDialog {
    QString title = QCoreApplication::translate("MainWindow", "Open file");
    QString initialDir;
    QString filter;       // "title|patterns|title|patterns..."
    int filterIndex = 0;  // the entry selected at first: "All Supported Formats"
    QStringList files;    // the files the dialog returned last; empty until it returned some
    // Shows the dialog (several existing files may be chosen); true when the
    // user confirmed, with Files holding the choice.
    bool Execute(QWidget* parent);
};

// The folder dialog.
struct FolderDialog {
    QString title = QCoreApplication::translate("MainWindow", "Select folder");
    QString directory;
    // True when the user chose a folder, then in Directory.
    bool Execute(QWidget* parent);
};
