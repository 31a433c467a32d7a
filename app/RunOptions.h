#pragma once

#include "config/SettingsOverrides.h"
#include "export/ExportRequest.h"
#include "measure/PatternSource.h"

#include <QString>
#include <QStringList>

#include <optional>

class QCommandLineParser;

// The options that shape one run: which settings file, the first picture, settings for this run
// only, and export to a file instead of a window. The command line registers them with its
// parser and reads them back here, in two steps: what decides how the application starts (the
// export and its size) is read before the application exists; the settings, which are checked
// against the settings table and so need the screen, after it does. Every message names the
// option and the values it takes; a run with a bad option ends with exit code 2.
class RunOptions
{
  public:
    static constexpr int BadOptionExitCode = 2;
    // The picture size limits of --size, on either side. Video encoders work in blocks of 16
    // pixels: below that H.264 fails and FFV1 writes files that decode wrong.
    static constexpr int MaximumSide = 16384;
    static constexpr int MinimumVideoSide = 16;

    // Empty when an export of pKind can be made at pSize, otherwise the accepted sizes.
    static QString SizeProblem(ExportRequest::Kind pKind, QSize pSize);

    static void AddTo(QCommandLineParser& pParser);
    // Everything that needs no application: the file names, sizes, rates and the pattern name.
    bool ReadEarly(const QCommandLineParser& pParser, QString* pError);
    // Checks the --set values that ReadEarly kept; needs the application.
    bool ReadSettings(QString* pError);
    // With --export and no --size: the size of the screen the export stands for.
    void SetExportSizeIfUnset(QSize pSize);

    // Empty: the default "SystemConfig.xml" in the working directory, or with --settings-home the
    // one in the program's configuration folder.
    QString GetConfigFile() const { return ConfigFile; }
    // --settings-home without --config: the settings live in SettingsHome::Folder().
    bool IsSettingsHome() const { return IsInSettingsHome; }
    const SettingsOverrides& GetOverrides() const { return Overrides; }
    const std::optional<ExportRequest>& GetExport() const { return Export; }
    // The measurement program of this run (--pattern-generator), never stored.
    const std::optional<PatternSource>& GetPatternSource() const { return Source; }
    // True when this run brings settings of its own, which must not reach the file unasked.
    bool IsRunOnly() const { return !Overrides.IsEmpty(); }

    // The patterns --pattern takes, in test-mode order.
    static QStringList PatternNames();

  private:
    QString ConfigFile;
    bool IsInSettingsHome = false;
    QStringList Assignments;
    SettingsOverrides Overrides;
    std::optional<ExportRequest> Export;
    std::optional<PatternSource> Source;
};
