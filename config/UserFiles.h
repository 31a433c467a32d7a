#pragma once

#include <QCoreApplication>
#include <QString>

// The places of the user who runs the program. The settings folder is written at every start and
// every end: if anyone else may change it, they may plant a link there that makes this program
// overwrite one of the user's own files with settings, or hand it settings of their choosing. So,
// as ssh does with its folder, the folder and its file are used only when they are the user's
// alone. The systems that know no owners in this sense accept everything.
class UserFiles
{
    Q_DECLARE_TR_FUNCTIONS(UserFiles)

  public:
    // The home folder: HOME, and where that is unset or empty the user database's entry, never
    // the root folder that the toolkit falls back to.
    static QString Home();
    // The folder that --settings-home keeps the settings in: $XDG_CONFIG_HOME/lumicheck (by
    // default ~/.config/lumicheck), and on Windows %APPDATA%\Lumicheck.
    static QString SettingsFolder();

    enum class Kind
    {
        Folder,
        File
    };
    // Empty when nothing is at pPath, or when it belongs to the user (or the superuser) and nobody
    // else may write it. Otherwise the sentence for the operator: what is wrong with pPath and
    // what to do. A file must be a file of its own, not a link, whose target anybody could pick.
    static QString Problem(const QString& pPath, Kind pKind);
};
