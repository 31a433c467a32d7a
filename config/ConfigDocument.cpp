#include "config/ConfigDocument.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

namespace
{
const QString TrueText = QStringLiteral("TRUE");
const QString FalseText = QStringLiteral("FALSE");
const QString SectionNameAttribute = QStringLiteral("SectionName");
const QString NameAttribute = QStringLiteral("Name");
const QString ValueAttribute = QStringLiteral("Value");
} // namespace

ConfigDocument::~ConfigDocument()
{
    Clear();
}

bool ConfigDocument::Load(const QString& pFileName)
{
    if (pFileName.isEmpty())
        return false;

    // Opened for writing as well: a missing file is created empty, and a file we could not
    // write back at exit is not read either, so what the operator changes is never lost silently.
    QFile File(pFileName);
    if (!File.open(QIODevice::ReadWrite))
        return false;

    QDomDocument Document;
    if (!Document.setContent(&File, false))
    {
        File.close();
        return false;
    }
    File.close();

    SectionMap Loaded = SectionList;
    for (QDomNode SectionNode = Document.documentElement().firstChild(); !SectionNode.isNull();
         SectionNode = SectionNode.nextSibling())
    {
        const QDomElement SectionElement = SectionNode.toElement();
        const QString SectionName = SectionElement.attribute(SectionNameAttribute);
        if (SectionName.isEmpty() || Loaded.contains(SectionName))
            continue;

        KeyMap Keys;
        for (QDomNode KeyNode = SectionElement.firstChild(); !KeyNode.isNull(); KeyNode = KeyNode.nextSibling())
        {
            const QDomElement KeyElement = KeyNode.toElement();
            const QString Name = KeyElement.attribute(NameAttribute);
            const QString Value = KeyElement.attribute(ValueAttribute);
            if (!Name.isEmpty() && !Value.isEmpty() && !Keys.contains(Name))
                Keys.insert(Name, Value);
        }
        Loaded.insert(SectionName, Keys);
    }
    SectionList = Loaded;
    return true;
}

QByteArray ConfigDocument::ToXml() const
{
    // Written by hand rather than through the DOM so that the same document always gives the
    // same bytes; the stream writer still does all the escaping.
    QByteArray Bytes;
    QXmlStreamWriter Writer(&Bytes);
    Writer.setAutoFormatting(false);
    Writer.writeDTD(QStringLiteral("<!DOCTYPE SystemConfig>"));
    Writer.writeCharacters(QStringLiteral("\n"));
    if (SectionList.isEmpty())
    {
        Writer.writeEmptyElement(QStringLiteral("SystemConfig"));
    }
    else
    {
        Writer.writeStartElement(QStringLiteral("SystemConfig"));
        for (auto Section = SectionList.cbegin(); Section != SectionList.cend(); ++Section)
        {
            bool HasKeys = false;
            for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
                HasKeys = HasKeys || (!Key.key().isEmpty() && !Key.value().isEmpty());

            Writer.writeCharacters(QStringLiteral("\n     "));
            if (!HasKeys)
            {
                Writer.writeEmptyElement(QStringLiteral("Section"));
                Writer.writeAttribute(SectionNameAttribute, Section.key());
                continue;
            }
            Writer.writeStartElement(QStringLiteral("Section"));
            Writer.writeAttribute(SectionNameAttribute, Section.key());
            for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
            {
                if (Key.key().isEmpty() || Key.value().isEmpty())
                    continue;
                Writer.writeCharacters(QStringLiteral("\n          "));
                Writer.writeEmptyElement(QStringLiteral("Key"));
                Writer.writeAttribute(NameAttribute, Key.key());
                Writer.writeAttribute(ValueAttribute, Key.value());
            }
            Writer.writeCharacters(QStringLiteral("\n     "));
            Writer.writeEndElement();
        }
        Writer.writeCharacters(QStringLiteral("\n"));
        Writer.writeEndElement();
    }
    Writer.writeCharacters(QStringLiteral("\n"));
    return Bytes;
}

bool ConfigDocument::Save(const QString& pFileName) const
{
    if (pFileName.isEmpty())
        return false;

    // Written to a temporary file and renamed over the old one, so that a crash or a power cut
    // in the middle of the save leaves the previous settings whole.
    QSaveFile File(pFileName);
    if (!File.open(QIODevice::WriteOnly))
        return false;
    const QByteArray Bytes = ToXml();
    if (File.write(Bytes) != Bytes.size())
    {
        File.cancelWriting();
        return false;
    }
    return File.commit();
}

bool ConfigDocument::Clear()
{
    SectionList.clear();
    return true;
}

bool ConfigDocument::SectionExists(const QString& pSection) const
{
    return !pSection.isEmpty() && SectionList.contains(pSection);
}

bool ConfigDocument::KeyExists(const QString& pSection, const QString& pKey) const
{
    if (pSection.isEmpty() || pKey.isEmpty())
        return false;
    const auto Section = SectionList.constFind(pSection);
    return Section != SectionList.cend() && Section->contains(pKey);
}

void ConfigDocument::AddSection(const QString& pSection)
{
    if (!pSection.isEmpty() && !SectionList.contains(pSection))
        SectionList.insert(pSection, KeyMap());
}

bool ConfigDocument::AddKey(const QString& pSection, const QString& pKey, const QString& pValue)
{
    if (pSection.isEmpty() || pKey.isEmpty() || KeyExists(pSection, pKey))
        return false;
    SectionList[pSection].insert(pKey, pValue);
    return true;
}

QString ConfigDocument::GetString(const QString& pSection, const QString& pKey, const QString& pDefault) const
{
    if (!KeyExists(pSection, pKey))
        return pDefault;
    return SectionList.constFind(pSection)->value(pKey);
}

int ConfigDocument::GetInt(const QString& pSection, const QString& pKey, int pDefault) const
{
    if (pSection.isEmpty() || pKey.isEmpty())
        return pDefault;
    bool IsNumber = false;
    const int Value = GetString(pSection, pKey, QString::number(pDefault)).toInt(&IsNumber, 10);
    return IsNumber ? Value : pDefault;
}

bool ConfigDocument::GetBool(const QString& pSection, const QString& pKey, bool pDefault) const
{
    if (pSection.isEmpty() || pKey.isEmpty())
        return pDefault;
    const QString Text = GetString(pSection, pKey, pDefault ? TrueText : FalseText);
    if (Text == TrueText)
        return true;
    if (Text == FalseText)
        return false;
    return pDefault;
}

bool ConfigDocument::SetString(const QString& pSection, const QString& pKey, const QString& pValue)
{
    if (pSection.isEmpty() || pKey.isEmpty())
        return false;
    if (KeyExists(pSection, pKey))
    {
        SectionList[pSection][pKey] = pValue;
        return true;
    }
    AddKey(pSection, pKey, pValue);
    return true;
}

bool ConfigDocument::SetInt(const QString& pSection, const QString& pKey, int pValue)
{
    if (pSection.isEmpty() || pKey.isEmpty())
        return false;
    return SetString(pSection, pKey, QString::number(pValue));
}

bool ConfigDocument::SetBool(const QString& pSection, const QString& pKey, bool pValue)
{
    if (pSection.isEmpty() || pKey.isEmpty())
        return false;
    return SetString(pSection, pKey, pValue ? TrueText : FalseText);
}
