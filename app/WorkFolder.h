#pragma once
#include <QString>

// The folder for the program's scratch files ("temp.html", the update answer): the executable's
// folder when the program may write there, else a private folder of the user's, created with
// owner-only access.
QString chooseWorkFolder(const QString& programFolder);

// True when a file can be created in `folder`.
bool canCreateFilesIn(const QString& folder);
