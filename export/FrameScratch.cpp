/*
 * Names the temporary frame folders of an export and clears out abandoned ones. Template writes
 * host and process number into the name; RemoveLeftovers reads them back and deletes a folder only
 * if both show that its maker is gone.
 */
#include "export/FrameScratch.h"

#include "export/RunningProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>

namespace
{
// The pattern in RemoveLeftovers spells this prefix out again, so change both together.
const QString Prefix = QStringLiteral(".lumicheck-frames-");
} // namespace

QString FrameScratch::Host()
{
    // A name goes into a file name as it is, other than what a file name cannot hold or what would
    // make the process number ambiguous.
    QString Name = QSysInfo::machineHostName();
    // The hyphen is replaced too, as it separates the name's parts: wall-3 becomes wall_3.
    static const QRegularExpression Unsafe(QStringLiteral("[^A-Za-z0-9._]"));
    Name.replace(Unsafe, QStringLiteral("_"));
    // The pattern in RemoveLeftovers needs at least one character here.
    return Name.isEmpty() ? QStringLiteral("_") : Name;
}

QString FrameScratch::Template(const QString& pFolder)
{
    return pFolder + QLatin1Char('/') + Prefix + Host() + QLatin1Char('-') +
           QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX");
}

int FrameScratch::RemoveLeftovers(const QString& pFolder)
{
    static const QRegularExpression Name(
        QStringLiteral("^\\.lumicheck-frames-([A-Za-z0-9._]+)-([1-9][0-9]{0,9})-[A-Za-z0-9]{6}$"));
    const QString Here = Host();
    const QDir Folder(pFolder);
    int Removed = 0;
    for (const QFileInfo& Entry :
         Folder.entryInfoList({Prefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
    {
        const QRegularExpressionMatch Match = Name.match(Entry.fileName());
        if (!Match.hasMatch() || Entry.isSymLink() || Match.captured(1) != Here)
            continue;
        const qint64 Owner = Match.captured(2).toLongLong();
        // This process may still be using a folder of its own.
        if (Owner == QCoreApplication::applicationPid() || RunningProcess::Exists(Owner))
            continue;
        // A folder that could only be partly deleted isn't counted.
        if (QDir(Entry.filePath()).removeRecursively())
            ++Removed;
    }
    return Removed;
}
