// Feeds arbitrary bytes to the settings document as its file, saves what it loaded and loads that
// again. Whatever the input, nothing may crash or hang, the document may hold no empty name or
// value, and the saved file must load back into the same document and save to the same bytes.

#include "config/ConfigDocument.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace
{
// One folder for the whole run; its two files are rewritten for every input.
const QTemporaryDir& Folder()
{
    static const QTemporaryDir Dir;
    if (!Dir.isValid())
        std::abort();
    return Dir;
}

bool HoldsEmptyText(const ConfigDocument& pDocument)
{
    const ConfigDocument::SectionMap& Sections = pDocument.Sections();
    for (auto Section = Sections.cbegin(); Section != Sections.cend(); ++Section)
    {
        if (Section.key().isEmpty())
            return true;
        for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
        {
            if (Key.key().isEmpty() || Key.value().isEmpty())
                return true;
        }
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t pSize)
{
    const QString Input = Folder().filePath(QStringLiteral("Input.xml"));
    const QString Output = Folder().filePath(QStringLiteral("Output.xml"));

    QFile File(Input);
    if (!File.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        File.write(reinterpret_cast<const char*>(pData), qint64(pSize)) != qint64(pSize))
        std::abort();
    File.close();

    ConfigDocument First;
    First.Load(Input);
    if (HoldsEmptyText(First))
        std::abort();
    if (!First.Save(Output))
        std::abort();

    ConfigDocument Second;
    if (!Second.Load(Output))
        std::abort();
    if (Second.Sections() != First.Sections())
        std::abort();
    if (Second.ToXml() != First.ToXml())
        std::abort();
    return 0;
}
