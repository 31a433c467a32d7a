/*
 * Holds the path of the settings file in one static string and wraps a ConfigDocument's loading
 * and saving with the messages for the operator. The lock and ".bad" names are worked out from
 * that string at each call, so SetPath has to come before anything that uses them. Load first
 * reports a file that cannot be kept, then moves an oversized one aside unread, and only then lets
 * the document read it; a refused file is copied before a later save can replace it. Save hands
 * its failure back as text, which SaveAtExit sends to stderr.
 */
#include "config/SettingsFile.h"

#include "config/ConfigDocument.h"

#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace
{
// The text is passed as an argument, not as the format, so a percent sign in a path is printed as
// it stands.
void WriteError(const QString& pLine)
{
    std::fprintf(stderr, "lumicheck: %s\n", qUtf8Printable(pLine));
    std::fflush(stderr);
}
} // namespace

QString& SettingsFile::StoredPath()
{
    // Made at the first call, and returned by reference so that SetPath can write through it.
    static QString Stored = QStringLiteral("SystemConfig.xml");
    return Stored;
}

QString SettingsFile::Path()
{
    return StoredPath();
}

void SettingsFile::SetPath(const QString& pPath)
{
    // An empty path is ignored and the earlier one stays in force, so Path() does not become empty
    // through this call.
    if (!pPath.isEmpty())
        StoredPath() = pPath;
}

QString SettingsFile::LockPath()
{
    return Path() + QStringLiteral(".lock");
}

QString SettingsFile::BadCopyPath()
{
    return Path() + QStringLiteral(".bad");
}

bool SettingsFile::IsOversized(const QString& pPath)
{
    const QFileInfo Info(pPath);
    // The limit itself is still allowed: only a file at least one byte larger counts as oversized.
    return Info.isFile() && Info.size() > ConfigDocument::MaximumFileSize;
}

bool SettingsFile::SetAside(const QString& pPath, QString* pError)
{
    // A rename and nothing else: QFile::rename copies the bytes when a rename fails, and a copy of
    // a file of gigabytes holds up the start for seconds and fills the disk a second time.
    std::error_code Error;
    std::filesystem::rename(std::filesystem::path(pPath.toStdU16String()),
                            std::filesystem::path((pPath + QStringLiteral(".bad")).toStdU16String()), Error);
    if (Error && pError != nullptr)
        *pError = QString::fromLocal8Bit(Error.message().c_str());
    return !Error;
}

bool SettingsFile::Load(ConfigDocument* pConfig)
{
    if (pConfig == nullptr)
        return false;
    const QString FilePath = Path();
    const QFileInfo Info(FilePath);
    // Noted before anything is moved or read; a missing file, as on a first start, gets no message
    // and no copy.
    const bool Existed = Info.exists();
    if (Existed && !Info.isFile())
        WriteError(QStringLiteral("\"%1\" is not a regular file; the settings are neither read from it "
                                  "nor kept in it.")
                       .arg(FilePath));
    else if (Existed && !Info.isWritable())
        WriteError(QStringLiteral("\"%1\" cannot be written; its settings are shown, but changes to them "
                                  "will not be kept.")
                       .arg(FilePath));

    // Far beyond any settings file: it is refused unread, and set aside rather than copied.
    if (IsOversized(FilePath))
    {
        QString Reason;
        if (SetAside(FilePath, &Reason))
            WriteError(QStringLiteral("\"%1\" is too large to be a settings file (over %2 MiB); it is kept "
                                      "as \"%3\", and the settings of this run replace it.")
                           .arg(FilePath)
                           .arg(ConfigDocument::MaximumFileSize / (1024 * 1024))
                           .arg(BadCopyPath()));
        else
            WriteError(QStringLiteral("\"%1\" is too large to be a settings file (over %2 MiB), and it could "
                                      "not be renamed to \"%3\": %4")
                           .arg(FilePath)
                           .arg(ConfigDocument::MaximumFileSize / (1024 * 1024))
                           .arg(BadCopyPath(), Reason));
        // Returned whether the rename worked or not; pConfig has not been touched.
        return false;
    }
    if (pConfig->Load(FilePath))
        return true;
    // A file that did not load is replaced at the first save; whatever the operator had in it
    // is kept beside it first. An empty file has nothing to keep.
    if (Existed && Info.isFile() && Info.size() > 0)
    {
        // QFile::copy does not overwrite an existing file, so the copy of an earlier refusal has
        // to go first.
        QFile::remove(BadCopyPath());
        QFile Refused(FilePath);
        if (Refused.copy(BadCopyPath()))
            WriteError(QStringLiteral("\"%1\" could not be read; it is kept as \"%2\", and the settings of "
                                      "this run replace it.")
                           .arg(FilePath, BadCopyPath()));
        else
            WriteError(QStringLiteral("\"%1\" could not be read, and no copy of it could be made as "
                                      "\"%2\": %3")
                           .arg(FilePath, BadCopyPath(), Refused.errorString()));
    }
    return false;
}

bool SettingsFile::Save(const ConfigDocument* pConfig, QString* pMessage)
{
    // A null document fails without setting pMessage.
    if (pConfig == nullptr)
        return false;
    QString Reason;
    if (pConfig->Save(Path(), &Reason))
        return true;
    if (pMessage != nullptr)
        *pMessage = tr("The settings could not be saved to \"%1\".\n%2").arg(Path(), Reason);
    return false;
}

bool SettingsFile::SaveAtExit(const ConfigDocument* pConfig)
{
    QString Message;
    if (Save(pConfig, &Message))
        return true;
    // Save puts a line break before the reason; here it becomes a space, so the report stays on
    // one line.
    WriteError(Message.replace(u'\n', u' '));
    return false;
}
