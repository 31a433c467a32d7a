#include "export/ExportPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>

ExportPlatform::ExportPlatform() = default;

ExportPlatform::~ExportPlatform() = default;

bool ExportPlatform::UseOffscreenScreen(QSize pSize, QString* pError)
{
    // One screen at 96 dpi and a pixel ratio of 1: a picture pixel is a file pixel.
    const QJsonObject Screen{{QStringLiteral("name"), QStringLiteral("export")},
                             {QStringLiteral("x"), 0},
                             {QStringLiteral("y"), 0},
                             {QStringLiteral("width"), pSize.width()},
                             {QStringLiteral("height"), pSize.height()},
                             {QStringLiteral("logicalDpi"), 96},
                             {QStringLiteral("logicalBaseDpi"), 96},
                             {QStringLiteral("dpr"), 1}};
    const QJsonObject Description{{QStringLiteral("screens"), QJsonArray{Screen}}};

    auto File =
        std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/lumicheck-screen-XXXXXX.json"));
    const QByteArray Content = QJsonDocument(Description).toJson(QJsonDocument::Compact);
    if (!File->open() || File->write(Content) != Content.size() || !File->flush())
    {
        *pError = QStringLiteral("cannot write a temporary file in %1: %2")
                      .arg(QDir::tempPath(), File->errorString());
        return false;
    }
    // The platform's argument list is split at colons, so a folder with one in its name cannot be
    // named there; the platform then starts with its built-in screen and the export says so.
    QString Path = File->fileName();
#ifdef Q_OS_WIN
    // Every full path has one after its drive letter: the platform gets the bare name, and the
    // program stands in the file's folder while the platform starts.
    Folder = QFileInfo(Path).absolutePath();
    Path = QFileInfo(Path).fileName();
#endif
    const QString Platform = QStringLiteral("offscreen:configfile=") + Path;
#ifdef Q_OS_WIN
    // The offscreen platform reads fonts with FreeType from a folder, by default one beside Qt
    // that a Windows installation does not have; the module numbers and labels need the system's.
    if (!qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
    {
        const QString Windows = qEnvironmentVariable("WINDIR", QStringLiteral("C:\\Windows"));
        qputenv("QT_QPA_FONTDIR", QDir::toNativeSeparators(Windows + QStringLiteral("/Fonts")).toLocal8Bit());
    }
#endif
    qputenv("QT_QPA_PLATFORM", Platform.toLocal8Bit());
    ScreenFile = std::move(File);
    return true;
}
