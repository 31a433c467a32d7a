#pragma once

#include <QString>
#include <QStringList>

// Where the settings live when the program is started from the desktop's menu. The menu starts it
// in the home folder, where the settings file, its lock and the copy of a refused file would lie
// among the operator's own files; with --settings-home they live in the program's own folder in
// the configuration home instead: $XDG_CONFIG_HOME/lumicheck, by default ~/.config/lumicheck.
class SettingsHome
{
  public:
    // The folder, whether it exists or not. An empty or relative XDG_CONFIG_HOME counts as unset,
    // as the XDG base directory rules say. The home folder is UserFiles::Home().
    static QString Folder();
    // The settings file in Folder().
    static QString FilePath();
    // Where an earlier start from the menu, before the folder was used, left the settings.
    static QString LeftInHome();

    // Empty when the folder and its settings file are missing or the user's alone (see
    // UserFiles::Problem); otherwise why they must not be used and what to do, naming the first
    // that is wrong.
    static QString Refusal();

    // Makes the folder when it is missing and, when it holds no settings yet, copies those an
    // earlier start left in the home folder; that file stays where it is. Each line in pNotes is
    // something the operator should be told. Returns FilePath(), or, when Refusal() says the
    // folder or its file must not be used, an empty string with the reason in pRefusal, having
    // written nothing in the folder.
    static QString Prepare(QStringList* pNotes, QString* pRefusal = nullptr);
    // The file Prepare() would give, for a run that reads the settings and makes nothing: the
    // folder's settings, else those left in the home folder.
    static QString ReadOnlyPath();
};
