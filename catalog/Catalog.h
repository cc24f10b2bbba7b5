#pragma once
// The catalogue of profiles and formats: reading "Profiles.dat", the scrambled
// "Formats.dat" and the icon pictures into the module arrays, and linking the
// formats into the profiles. The readers are plain functions so that they run
// without any window.

#include "catalog/CatalogTypes.h"
#include "model/Catalog.h"

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;

// Folder holding Profiles.dat, Formats.dat, gs.bmp and Icons/: by default
// "quorrel-profiles" beside the executable. Tests point it elsewhere.
QString CatalogFolder();
void SetCatalogFolder(const QString& folder);

// --- Start-up steps over the module state ----------------------------------

// Fills ProfileIcons from the "*.bmp" files of the folder, in name order.
// Every readable picture is loaded; unreadable ones are named afterwards in a
// QmError (the creation step shows it).
void LoadProfileIcons(const QString& iconFolder);
// Fills ProfileCatalog and ProfileChooserHeight; reports "Error loading profiles".
void LoadProfiles();
// Fills FormatCatalog and sizes FormatAssigned; reports "Error loading formats".
void LoadFormats();
// Fills FormatCatalog entry `index` from one format line (checked index).
void ParseFormatLine(const QString& line, int index);
// Copies the formats into the profiles; reports "Error initialising profiles".
// `currentChosen` runs when the recent choice becomes the current one (the
// main window shows it in its profile field).
void LinkFormatsToProfiles(const std::function<void()>& currentChosen = {});

// Index of the first ProfileIcons entry whose ID equals `iconId` under the
// given case rule; 0 when none does; -1 when there are no icons.
int ProfileIconIndex(const QString& iconId, Qt::CaseSensitivity cs);

// An icon as the profile field and the chooser show it: its plain background
// (the corners' colour) transparent, scaled down to fit `box` when larger.
QPixmap FieldPicture(const QPixmap& picture, const QSize& box);
// The same for any label pair (the main window's field, or a test's).
void ShowProfileOn(QLabel* lblProfile, QLabel* imgProfileIcon, int profileInd, int formatInd);
