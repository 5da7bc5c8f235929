#pragma once
// Where the profile file lives: named on the command line, else beside the
// executable (a portable install), else in the user's configuration folder.

#include <QString>

// Same folder, the executable's last extension replaced by ".ini".
QString profilePathBesideExecutable(const QString& executablePath);

QString resolveProfilePath(const QString& commandLineProfile, const QString& executablePath);
