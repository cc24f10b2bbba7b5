#pragma once
// The catalogue of profiles and formats: reading "Profiles.dat", the scrambled
// "Formats.dat" and the icon pictures into a workspace, and linking the
// formats into the profiles. The readers are plain functions so that they run
// without any window.

#include "catalog/CatalogTypes.h"
#include "model/Catalog.h"
#include "model/Workspace.h"

#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;

// --- Start-up steps over a workspace -----------------------------------------

// Appends the "*.bmp" pictures of the folder to `icons`, in name order. Every
// readable picture is loaded; unreadable ones are named afterwards in a
// QmError (the creation step shows it).
void LoadProfileIcons(const QString& iconFolder, QList<ProfileIcon>& icons);
// The workspace's catalogue from its profiles folder; reports "Error loading profiles".
void LoadProfiles(Workspace& model);
// Reports "Error loading formats".
void LoadFormats(Workspace& model);
// Fills format entry `index` from one format line (checked index).
void ParseFormatLine(Workspace& model, const QString& line, int index);
// Copies the formats into the profiles; reports "Error initialising profiles".
// `currentChosen` runs when the recent choice becomes the current one (the
// main window shows it in its profile field).
void LinkFormatsToProfiles(Workspace& model, const std::function<void()>& currentChosen = {});
// Lists the user's presets as "My presets" after the catalogue; a damaged
// preset file is set aside with a message.
void LoadUserPresets(Workspace& model, QWidget* parent);

// Index of the first icon whose ID equals `iconId` under the given case rule;
// 0 when none does; -1 when there are no icons.
int ProfileIconIndex(const QList<ProfileIcon>& icons, const QString& iconId, Qt::CaseSensitivity cs);

// An icon as the profile field and the chooser show it: its plain background
// (the corners' colour) transparent, scaled down to fit `box` when larger.
QPixmap FieldPicture(const QPixmap& picture, const QSize& box);
// The same for any label pair (the main window's field, or a test's).
void ShowProfileOn(const Catalog& catalog, const QList<ProfileIcon>& icons, QLabel* lblProfile,
                   QLabel* imgProfileIcon, int profileInd, int formatInd);
