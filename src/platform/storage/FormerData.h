#pragma once

#include <QString>

/// Earlier versions kept the user's data in `<data home>/domivo`, which is also where an install into `~/.local` puts
/// the application's own files. The data now has a folder of its own; this moves it there, once: only while that
/// folder does not exist yet. Only files move: the folders beside them are the installed application's.
void moveFormerData(const QString& former, const QString& current);
