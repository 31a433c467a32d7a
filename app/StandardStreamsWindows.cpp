#include "app/StandardStreams.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace
{
bool IsUsable(HANDLE pHandle)
{
    // A handle that a console, pipe or file stands behind; a program started from Explorer has
    // none, or handles that lead nowhere.
    return pHandle != nullptr && pHandle != INVALID_HANDLE_VALUE &&
           ::GetFileType(pHandle) != FILE_TYPE_UNKNOWN;
}

// Binds the C stream to the standard handle it should write to, where the runtime did not already.
void Bind(FILE* pStream, DWORD pWhich)
{
    const int Descriptor = ::_fileno(pStream);
    if (Descriptor >= 0 && ::_get_osfhandle(Descriptor) != -1)
        return;
    HANDLE Handle = ::GetStdHandle(pWhich);
    const int Opened = ::_open_osfhandle(reinterpret_cast<intptr_t>(Handle), _O_TEXT);
    if (Opened < 0)
        return;
    if (std::freopen("NUL", "w", pStream) == nullptr)
        return;
    ::_dup2(Opened, ::_fileno(pStream));
    std::setvbuf(pStream, nullptr, pStream == stderr ? _IONBF : _IOLBF, 0);
}
} // namespace

StandardStreams::StandardStreams()
{
    const bool IsOutput = IsUsable(::GetStdHandle(STD_OUTPUT_HANDLE));
    const bool IsError = IsUsable(::GetStdHandle(STD_ERROR_HANDLE));
    if (IsOutput)
        Bind(stdout, STD_OUTPUT_HANDLE);
    if (IsError)
        Bind(stderr, STD_ERROR_HANDLE);
    if (IsOutput && IsError)
        return;
    // Started from a command prompt: its console, for what has nowhere else to go.
    if (::AttachConsole(ATTACH_PARENT_PROCESS))
    {
        if (!IsOutput)
            std::freopen("CONOUT$", "w", stdout);
        if (!IsError)
            std::freopen("CONOUT$", "w", stderr);
        return;
    }
    if (!IsOutput)
        std::freopen("NUL", "w", stdout);
    if (!IsError)
    {
        // Nobody reads stderr: it is kept, and a failed start shows it.
        HeldFile = QDir::toNativeSeparators(QDir::tempPath() +
                                            QStringLiteral("/lumicheck-%1.log").arg(::GetCurrentProcessId()));
        if (::_wfreopen(reinterpret_cast<const wchar_t*>(HeldFile.utf16()), L"w+", stderr) == nullptr)
            HeldFile.clear();
    }
}

StandardStreams::~StandardStreams()
{
    if (HeldFile.isEmpty())
        return;
    std::fclose(stderr);
    QFile::remove(HeldFile);
}

int StandardStreams::Finish(int pExitCode)
{
    if (pExitCode == 0 || HeldFile.isEmpty())
        return pExitCode;
    std::fflush(stderr);
    QFile Held(HeldFile);
    QString Text;
    if (Held.open(QIODevice::ReadOnly))
        Text = QString::fromLocal8Bit(Held.readAll()).trimmed();
    if (Text.isEmpty())
        return pExitCode;
    ::MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(Text.utf16()), L"Lumicheck",
                  MB_OK | MB_ICONERROR);
    return pExitCode;
}
