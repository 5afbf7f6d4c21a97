#pragma once

#include <QString>
#include <QStringList>

/// Earlier versions kept the user's data in `<data home>/domivo`, which is also where an install into `~/.local` puts
/// the application's own files. The data now has a folder of its own; this moves it there, once: only while that
/// folder does not exist yet. Only the named files move, with the copies that were set aside of them, and only regular
/// files: the rest is the user's or the installed application's.
///
/// Gives the folder that holds the data now: the new one once every file is across, else the former one, where this
/// run reads and writes it, so that nothing is lost, until a later start moves it.
QString moveFormerData(const QString& former, const QString& current, const QStringList& names);
