#pragma once

#include <QByteArray>
#include <QList>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

// What the code under test says on stderr while this lives: the operator reads those lines, so
// tests count them. The lines go to a scratch file in place of the terminal and back at the end.
class ErrorCapture
{
  public:
    ErrorCapture()
    {
        std::fflush(stderr);
        Saved = ::dup(STDERR_FILENO);
        Target = std::tmpfile();
        if (Target != nullptr)
            ::dup2(::fileno(Target), STDERR_FILENO);
    }
    ~ErrorCapture()
    {
        std::fflush(stderr);
        ::dup2(Saved, STDERR_FILENO);
        ::close(Saved);
        if (Target != nullptr)
            std::fclose(Target);
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // The lines said so far that hold pText.
    QList<QByteArray> Lines(const QByteArray& pText) const
    {
        std::fflush(stderr);
        QList<QByteArray> Found;
        struct stat Status = {};
        if (Target == nullptr || ::fstat(::fileno(Target), &Status) != 0)
            return Found;
        QByteArray Text(static_cast<qsizetype>(Status.st_size), '\0');
        const ssize_t Read = ::pread(::fileno(Target), Text.data(), static_cast<size_t>(Text.size()), 0);
        Text.truncate(Read < 0 ? 0 : static_cast<qsizetype>(Read));
        for (const QByteArray& Line : Text.split('\n'))
        {
            if (Line.contains(pText))
                Found.append(Line);
        }
        return Found;
    }

  private:
    int Saved = -1;
    std::FILE* Target = nullptr;
};
