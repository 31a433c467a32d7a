#pragma once

#include "export/ExportRequest.h"

#include <QString>

class ConfigDocument;

// Writes the picture or the video of a settings document. The document is borrowed, completed
// in memory the way the panel completes it, and never saved.
namespace ExportJob
{
// Exit code of a finished export: 0 when the file is in place, 1 when writing failed or the
// export was cancelled (see ExportCancel; then nothing was left behind), 2 when the settings name a test mode
// without a picture. pMessage says what was written or what went wrong.
int Run(ConfigDocument* pConfig, const ExportRequest& pRequest, QString* pMessage);
// The file name of frame pIndex of a numbered PNG sequence.
QString SequenceFileName(const QString& pPattern, int pIndex);
} // namespace ExportJob
