#include "config/ConfigDocument.h"

#include "config/FileOwnership.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <optional>

namespace
{
const QString TrueText = QStringLiteral("TRUE");
const QString FalseText = QStringLiteral("FALSE");
const QString SectionNameAttribute = QStringLiteral("SectionName");
const QString NameAttribute = QStringLiteral("Name");
const QString ValueAttribute = QStringLiteral("Value");

// A settings file is a few kilobytes: some forty elements, three levels deep. The XML reader and
// the DOM have costs that grow much faster than the file: the reader compares every attribute of
// a tag with all the others, the DOM slows down with the square of the nesting depth and takes a
// few kilobytes for every node, and entities expand without a bound on the total. So a file far
// outside these limits is refused before it is parsed; a person editing the file by hand never
// comes near them. The largest file is ConfigDocument::MaximumFileSize.
constexpr int MaximumAttributes = 256;
constexpr int MaximumDepth = 64;
constexpr int MaximumNodes = 65536;

// The encoding named by an XML declaration at the very start of the bytes, or nothing.
QByteArray DeclaredEncoding(const QByteArray& pBytes)
{
    static const QRegularExpression Declaration(
        QStringLiteral(R"(^<\?xml\s[^>]*?\bencoding\s*=\s*["']([A-Za-z][A-Za-z0-9._\-]*)["'])"));
    const QRegularExpressionMatch Match = Declaration.match(QString::fromLatin1(pBytes.left(1024)));
    return Match.hasMatch() ? Match.captured(1).toLatin1() : QByteArray();
}

// The file as text, decoded the way an XML reader decodes it: a byte-order mark, or the width of
// the leading '<', says UTF-8, UTF-16 or UTF-32; otherwise the encoding named in the XML
// declaration, else UTF-8. Nothing when the bytes are not valid in that encoding. The parser is
// given this text, so the limits are checked on exactly what it parses, whatever the file claims
// to be.
std::optional<QString> DecodedText(const QByteArray& pBytes)
{
    const std::optional<QStringConverter::Encoding> Unicode = QStringConverter::encodingForData(pBytes, u'<');
    const QByteArray Declared = Unicode ? QByteArray() : DeclaredEncoding(pBytes);
    QStringDecoder Decoder = Declared.isEmpty() ? QStringDecoder(Unicode.value_or(QStringConverter::Utf8))
                                                : QStringDecoder(Declared.constData());
    if (!Decoder.isValid())
        return std::nullopt;
    QString Text = Decoder(pBytes);
    if (Decoder.hasError())
        return std::nullopt;
    return Text;
}

// Whether the document type declaration has an internal subset with anything in it, looked for
// where one can be: in the prolog, after the XML declaration, comments, processing instructions
// and white space. Found here because the reader parses every declaration of a subset, however
// many, before it reports the document type. An empty subset, "[]" or "[ ]", declares nothing and
// is valid XML, and a '[' inside a quoted identifier opens no subset.
bool HasInternalSubset(QStringView pText)
{
    qsizetype Index = 0;
    while (Index < pText.size())
    {
        const QStringView Rest = pText.mid(Index);
        if (Rest.front().isSpace())
        {
            ++Index;
            continue;
        }
        const bool IsInstruction = Rest.startsWith(u"<?");
        if (IsInstruction || Rest.startsWith(u"<!--"))
        {
            const qsizetype End = IsInstruction ? Rest.indexOf(u"?>", 2) : Rest.indexOf(u"-->", 4);
            if (End < 0)
                return false;
            Index += End + (IsInstruction ? 2 : 3);
            continue;
        }
        if (!Rest.startsWith(u"<!DOCTYPE"))
            return false;
        QChar Quote;
        for (qsizetype Position = 0; Position < Rest.size(); ++Position)
        {
            const QChar Character = Rest[Position];
            if (!Quote.isNull())
            {
                if (Character == Quote)
                    Quote = QChar();
            }
            else if (Character == u'"' || Character == u'\'')
            {
                Quote = Character;
            }
            else if (Character == u'[')
            {
                const QStringView Subset = Rest.mid(Position + 1);
                const qsizetype Close = Subset.indexOf(u']');
                return Close < 0 || !Subset.left(Close).trimmed().isEmpty();
            }
            else if (Character == u'>')
            {
                return false;
            }
        }
        return false;
    }
    return false;
}

// Counts the attributes of every start tag before the reader sees them. A start tag runs from '<'
// and a name to the first '>' outside quotes, and no attribute value holds a '<', so each '='
// outside quotes in that stretch is one attribute. Text that only looks like a tag (inside a
// comment, say) is counted as well, which can only refuse more, never less.
bool HasFewAttributes(QStringView pText)
{
    bool IsInTag = false;
    QChar Quote;
    int Attributes = 0;
    for (qsizetype Index = 0; Index < pText.size(); ++Index)
    {
        const QChar Character = pText[Index];
        if (Character == u'<')
        {
            const QChar Next = Index + 1 < pText.size() ? pText[Index + 1] : QChar();
            IsInTag = Next != u'!' && Next != u'?' && Next != u'/';
            Quote = QChar();
            Attributes = 0;
            continue;
        }
        if (!IsInTag)
            continue;
        if (!Quote.isNull())
        {
            if (Character == Quote)
                Quote = QChar();
        }
        else if (Character == u'"' || Character == u'\'')
        {
            Quote = Character;
        }
        else if (Character == u'>')
        {
            IsInTag = false;
        }
        else if (Character == u'=' && ++Attributes > MaximumAttributes)
        {
            return false;
        }
    }
    return true;
}

// Reads the text once with the reader the DOM itself uses and says whether the DOM may build it:
// well-formed, no internal document type subset, not too deep and not too many nodes. An internal
// subset is refused whatever it declares: ours never has one, and entity declarations in it are
// the one way a small file makes the parser build a huge one.
bool IsSafeToBuild(const QString& pText)
{
    QXmlStreamReader Reader(pText);
    Reader.setNamespaceProcessing(false);
    int Depth = 0;
    qint64 Nodes = 0;
    while (!Reader.atEnd())
    {
        switch (Reader.readNext())
        {
        case QXmlStreamReader::DTD:
            if (HasInternalSubset(Reader.text()) || !Reader.entityDeclarations().isEmpty() ||
                !Reader.notationDeclarations().isEmpty())
                return false;
            break;
        case QXmlStreamReader::StartElement:
            if (++Depth > MaximumDepth)
                return false;
            Nodes += 1 + Reader.attributes().size();
            break;
        case QXmlStreamReader::EndElement:
            --Depth;
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::ProcessingInstruction:
            ++Nodes;
            break;
        default:
            break;
        }
        if (Nodes > MaximumNodes)
            return false;
    }
    return !Reader.hasError();
}
} // namespace

ConfigDocument::~ConfigDocument()
{
    Clear();
}

bool ConfigDocument::Load(const QString& pFileName)
{
    if (pFileName.isEmpty())
        return false;

    // Only a regular file is read: a device or a pipe can go on without end, and opening a pipe
    // waits for a writer. Asked before opening for that reason.
    const QFileInfo Info(pFileName);
    if (Info.exists() && !Info.isFile())
        return false;

    // Read only, so that a file the program may not write still shows its settings. A missing
    // file is created empty, without ever truncating one that appeared meanwhile.
    QFile File(pFileName);
    if (!Info.exists() && File.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        File.close();
    if (!File.open(QIODevice::ReadOnly))
        return false;
    if (File.isSequential() || File.size() > MaximumFileSize)
        return false;
    const QByteArray Bytes = File.readAll();
    File.close();
    if (Bytes.size() > MaximumFileSize)
        return false;
    const std::optional<QString> Text = DecodedText(Bytes);
    QDomDocument Document;
    if (!Text || HasInternalSubset(*Text) || !HasFewAttributes(*Text) || !IsSafeToBuild(*Text) ||
        !Document.setContent(*Text, false))
        return false;

    SectionMap Loaded = SectionList;
    for (QDomNode SectionNode = Document.documentElement().firstChild(); !SectionNode.isNull();
         SectionNode = SectionNode.nextSibling())
    {
        const QDomElement SectionElement = SectionNode.toElement();
        const QString SectionName = SectionElement.attribute(SectionNameAttribute);
        if (SectionName.isEmpty() || Loaded.contains(SectionName))
            continue;

        KeyMap Keys;
        for (QDomNode KeyNode = SectionElement.firstChild(); !KeyNode.isNull();
             KeyNode = KeyNode.nextSibling())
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
    LoadedFile = QFileInfo(pFileName).canonicalFilePath();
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
    return Save(pFileName, nullptr);
}

bool ConfigDocument::Save(const QString& pFileName, QString* pError) const
{
    const auto Fail = [pError](const QString& pReason) {
        if (pError != nullptr)
            *pError = pReason;
        return false;
    };
    if (pFileName.isEmpty())
        return Fail(QCoreApplication::translate("ConfigDocument", "No file name is given."));

    // A device, a pipe or a socket is never replaced by a file: a link to /dev/null is how an
    // operator says that nothing is to be kept.
    const QFileInfo Info(pFileName);
    if (Info.exists() && !Info.isFile())
        return Fail(QCoreApplication::translate("ConfigDocument", "It is not a regular file."));
    // A link stays a link: the file it names is the one replaced.
    const QString Target = Info.exists() ? Info.canonicalFilePath() : pFileName;
    const QByteArray Bytes = ToXml();

    // Written to a temporary file and renamed over the old one, so that a crash or a power cut
    // in the middle of the save leaves the previous settings whole.
    QSaveFile File(Target);
    File.setDirectWriteFallback(false);
    if (!File.open(QIODevice::WriteOnly))
    {
        // The folder admits no new file, but the file itself may be writable: losing the
        // operator's changes would be worse than the small window of an overwrite. Only over a
        // file that loaded, though: anything else that merely looks like a file (the kernel's
        // views of a process, say) may be something that must never receive settings.
        if (Info.exists() && Info.isWritable() && Target == LoadedFile)
            return WriteInPlace(Target, Bytes, pError);
        return Fail(File.errorString());
    }
    // The new file would belong to whoever runs the program: one run with sudo would otherwise
    // take the operator's own file away from them.
    if (Info.exists() && !FileOwnership::Keep(File.handle(), Target))
    {
        File.cancelWriting();
        File.commit();
        if (Target != LoadedFile)
            return Fail(QCoreApplication::translate(
                "ConfigDocument", "Its owner cannot be kept, and it did not load as settings."));
        return WriteInPlace(Target, Bytes, pError);
    }
    // The bytes only reach the disk at the flush; a full disk shows there, and commit would
    // otherwise rename the short file over the good one.
    if (File.write(Bytes) != Bytes.size() || !File.flush() || File.error() != QFileDevice::NoError)
    {
        const QString Reason = File.errorString();
        File.cancelWriting();
        File.commit();
        return Fail(Reason);
    }
    if (!File.commit())
        return Fail(File.errorString());
    return true;
}

bool ConfigDocument::WriteInPlace(const QString& pFileName, const QByteArray& pBytes, QString* pError)
{
    QFile File(pFileName);
    if (!File.open(QIODevice::ReadWrite))
    {
        if (pError != nullptr)
            *pError = File.errorString();
        return false;
    }
    // Not truncated first: the old bytes are overwritten, and put back when the new ones do not fit.
    const QByteArray Old = File.readAll();
    if (File.seek(0) && File.write(pBytes) == pBytes.size() && File.flush() && File.resize(pBytes.size()) &&
        File.error() == QFileDevice::NoError)
        return true;
    if (pError != nullptr)
        *pError = File.errorString();
    File.unsetError();
    if (File.seek(0) && File.write(Old) == Old.size() && File.flush())
        File.resize(Old.size());
    return false;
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
