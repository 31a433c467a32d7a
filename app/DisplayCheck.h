#pragma once

#include <QString>
#include <QStringList>

// Whether the window system the toolkit is about to start on can be reached. Asked before the
// application object exists: when its platform cannot connect, the toolkit ends the process with
// a core dump, which tells someone at an ssh prompt nothing about what to do.
namespace DisplayCheck
{
struct Finding
{
    bool IsReachable = true;
    // What was looked at, each as a short phrase ("DISPLAY is not set"), for the message.
    QStringList Looked;
};

// pArguments are the program's raw arguments, whose -platform and -display the toolkit honours
// as it honours QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY.
Finding Find(const QStringList& pArguments);

// The sentence for the operator when nothing can be reached.
QString Message(const Finding& pFinding);
} // namespace DisplayCheck
