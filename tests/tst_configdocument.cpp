/*
 * Exercises ConfigDocument, a store of sections holding key and value strings, through its file
 * loading, typed access and saving. Tables of rows feed the test bodies: a row names a fixture or
 * a situation, the body builds it in a temporary folder, runs the call and compares the resulting
 * sections, bytes or file status. Documents are compared twice in places, first as readable text
 * and then as maps. The last test needs the superuser and checks that a save, successful or
 * refused, leaves the kind, owner and mode of the target as they were.
 */
#include "config/ConfigDocument.h"
#include "tests/support/ScratchMount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

using namespace Qt::Literals::StringLiterals;

namespace
{
using SectionMap = ConfigDocument::SectionMap;

// Markers for the File column of load(), which builds these situations itself instead of copying a
// fixture. The parentheses keep them apart from the fixture names in the table.
const QString MissingFile = u"(missing)"_s;
const QString Directory = u"(directory)"_s;
const QString Device = u"(device)"_s;

QString FixturePath(const QString& pName)
{
    // The macro has to expand to a string literal, because it is joined to the slash at compile
    // time.
    return QStringLiteral(LUMICHECK_CONFIG_FIXTURES "/") + pName;
}

// A file that cannot be opened gives the same empty array as an empty file, so callers that care
// must check separately that the file exists.
QByteArray ReadBytes(const QString& pPath)
{
    QFile File(pPath);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
}

// A short write counts as failure. The file is closed when File goes out of scope, so a caller can
// read the bytes back at once.
bool WriteBytes(const QString& pPath, const QByteArray& pBytes)
{
    QFile File(pPath);
    return File.open(QIODevice::WriteOnly) && File.write(pBytes) == pBytes.size();
}

// One line per document, so that a failed comparison shows what differs.
QString Describe(const SectionMap& pSections)
{
    // A section GridTest with LineSpace 12 becomes [GridTest]{[LineSpace]=[12]}, and a section
    // without keys becomes [ModuleTest]{}. The brackets make leading and trailing blanks visible
    // in a failure message.
    QStringList Sections;
    for (auto Section = pSections.cbegin(); Section != pSections.cend(); ++Section)
    {
        QStringList Keys;
        for (auto Key = Section->cbegin(); Key != Section->cend(); ++Key)
            Keys << u"[%1]=[%2]"_s.arg(Key.key(), Key.value());
        // Both texts go into one arg call, so a section name or value that itself contains %1 is
        // not substituted a second time.
        Sections << u"[%1]{%2}"_s.arg(Section.key(), Keys.join(u' '));
    }
    return Sections.join(u' ');
}

// The document every file written by the earlier program loads into.
SectionMap WrittenByEarlierProgram()
{
    // Names are case-sensitive: GrayTest and graytest are two sections, and GrayBright and
    // graybright are two keys of the first. ModuleTest has no keys and must still be present after
    // loading.
    return {{u"GlobalSetting"_s,
             {{u"IsAllFlash"_s, u"TRUE"_s}, {u"Language"_s, u"31"_s}, {u"TestMode"_s, u"1"_s}}},
            {u"GrayTest"_s, {{u"GrayBright"_s, u"128"_s}, {u"graybright"_s, u"9"_s}}},
            {u"ModuleTest"_s, {}},
            {u"graytest"_s, {{u"GrayBright"_s, u"7"_s}}}};
}
} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// is not a test of its own; it supplies the rows for the slot with the same name before the
// suffix, so the two must be renamed together.
class TestConfigDocument : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void load_data();
    void load();
    void loadLargeFile_data();
    void loadLargeFile();
    void loadKeepsWhatTheDocumentHolds();
    void typedReads_data();
    void typedReads();
    void writes();
    void writesRefuseEmptyNames();
    void saveWritesExactBytes();
    void saveEmptyDocument();
    void saveAndLoadKeepEveryCharacter();
    void failedSaveLeavesFileAlone_data();
    void failedSaveLeavesFileAlone();
    void saveFaults_data();
    void saveFaults();
};

void TestConfigDocument::load_data()
{
    QTest::addColumn<QString>("File");
    QTest::addColumn<bool>("IsLoaded");
    QTest::addColumn<SectionMap>("Expected");

    // A refused load starts from an empty document here and must leave it empty, so the refused
    // rows share this value.
    const SectionMap Nothing;
    const SectionMap Chinese{{u"灰度测试"_s, {{u"亮度"_s, u"中文 & English"_s}}}};

    QTest::newRow("written by the earlier program")
        << u"qt4_written.xml"_s << true << WrittenByEarlierProgram();
    QTest::newRow("missing file") << MissingFile << false << Nothing;
    QTest::newRow("directory") << Directory << false << Nothing;
    // The device never reports an end of file, so Load has to give up on it rather than read until
    // the data runs out.
    QTest::newRow("endless device") << Device << false << Nothing;
    // An empty file is refused just like a missing one. The two belong together, since loading a
    // missing file leaves an empty one behind.
    QTest::newRow("empty file") << u"empty.xml"_s << false << Nothing;
    QTest::newRow("not XML") << u"not_xml.txt"_s << false << Nothing;
    QTest::newRow("binary") << u"binary.bin"_s << false << Nothing;
    QTest::newRow("truncated") << u"truncated.xml"_s << false << Nothing;
    QTest::newRow("other root and tag names")
        << u"other_root.xml"_s << true << SectionMap{{u"DisplaySetting"_s, {{u"OriginX"_s, u"12"_s}}}};
    QTest::newRow("comments and text")
        << u"comments_and_text.xml"_s << true << SectionMap{{u"GridTest"_s, {{u"LineSpace"_s, u"12"_s}}}};
    QTest::newRow("duplicates: first wins, no merging")
        << u"duplicates.xml"_s << true
        << SectionMap{{u"GrayTest"_s, {{u"GrayBright"_s, u"10"_s}}}, {u"ModuleTest"_s, {}}};
    // Only names and values of length zero are dropped; a single blank is kept both as a name and
    // as a value. A section whose keys are all dropped stays as an empty section.
    QTest::newRow("empty names and values dropped")
        << u"empty_names_and_values.xml"_s << true
        << SectionMap{{u"GrayTest"_s, {{u" "_s, u" "_s}, {u"GrayBright"_s, u"30"_s}}},
                      {u"OnlyEmptyValues"_s, {}}};
    QTest::newRow("extra attributes")
        << u"extra_attributes.xml"_s << true << SectionMap{{u"ModuleTest"_s, {{u"ModuleHeight"_s, u"45"_s}}}};
    QTest::newRow("deeper nesting ignored")
        << u"deep_nesting.xml"_s << true
        << SectionMap{{u"Deep"_s, {{u"Kept"_s, u"6"_s}}}, {u"GrayTest"_s, {{u"GrayBright"_s, u"1"_s}}}};
    QTest::newRow("nesting beyond any settings file") << u"too_deep.xml"_s << false << Nothing;
    QTest::newRow("hundreds of attributes") << u"too_many_attributes.xml"_s << false << Nothing;
    // Nested entities multiply at each level, while the next row repeats one long entity many
    // times. In both, a small file would grow into a huge text if it were expanded.
    QTest::newRow("entity expansion bomb") << u"entity_bomb.xml"_s << false << Nothing;
    QTest::newRow("quadratic entity expansion") << u"entity_quadratic.xml"_s << false << Nothing;
    QTest::newRow("external entity") << u"external_entity.xml"_s << false << Nothing;
    QTest::newRow("attribute defaults from the DTD") << u"attribute_defaults.xml"_s << false << Nothing;
    QTest::newRow("undeclared entity") << u"undeclared_entity.xml"_s << false << Nothing;
    // A subset that declares nothing is no attack, nor is a '[' inside a quoted identifier.
    const SectionMap Bright12{{u"GrayTest"_s, {{u"GrayBright"_s, u"12"_s}}}};
    QTest::newRow("empty document type subset") << u"empty_subset.xml"_s << true << Bright12;
    QTest::newRow("document type subset of white space")
        << u"empty_subset_white_space.xml"_s << true << Bright12;
    QTest::newRow("system identifier with a bracket")
        << u"system_identifier_bracket.xml"_s << true << Bright12;
    // Brackets inside quotes must not end the search for a subset: the real one that follows still
    // has to be found and refused.
    QTest::newRow("quoted brackets, then a subset with an entity")
        << u"quoted_bracket_then_subset.xml"_s << false << Nothing;
    QTest::newRow("element declaration") << u"element_declaration.xml"_s << false << Nothing;
    QTest::newRow("subset holding a comment") << u"subset_comment.xml"_s << false << Nothing;
    // The same text in three encodings, with and without a byte-order mark, must give the same
    // sections.
    QTest::newRow("Chinese") << u"chinese.xml"_s << true << Chinese;
    QTest::newRow("UTF-8 with byte-order mark") << u"utf8_bom.xml"_s << true << Chinese;
    QTest::newRow("UTF-16") << u"utf16.xml"_s << true << Chinese;
    QTest::newRow("bytes that are not UTF-8") << u"not_utf8.xml"_s << false << Nothing;
    // Bytes that are not UTF-8 are accepted here because the file declares its encoding; the row
    // before, without a usable one, is refused.
    QTest::newRow("declared Latin-1")
        << u"latin1_declared.xml"_s << true << SectionMap{{u"GräyTest"_s, {{u"GrayBright"_s, u"²"_s}}}};
    // XML turns a literal tab or line break inside an attribute into a blank, which is why Raw
    // reads as " tab line". The same characters written as references survive, as the value of
    // Escaped shows.
    QTest::newRow("escapes and attribute white space")
        << u"escapes.xml"_s << true
        << SectionMap{
               {u"a<b>&\"'"_s,
                {{u"Escaped"_s, u"\ttab\nline\r"_s}, {u"Hex"_s, u"中😀"_s}, {u"Raw"_s, u" tab line"_s}}}};
}

void TestConfigDocument::load()
{
    QFETCH(QString, File);
    QFETCH(bool, IsLoaded);
    QFETCH(SectionMap, Expected);

    // Load opens the file for writing, so it works on a copy.
    QTemporaryDir Folder;
    // QVERIFY and QCOMPARE return from the function when they fail, so the steps below can rely on
    // what was checked above them.
    QVERIFY(Folder.isValid());
    const QString Path = Folder.filePath(u"SystemConfig.xml"_s);
    QByteArray Original;
    if (File == Directory)
    {
        QVERIFY(QDir(Folder.path()).mkdir(u"SystemConfig.xml"_s));
    }
    else if (File == Device)
    {
        if (!QFileInfo::exists(u"/dev/zero"_s))
            QSKIP("This system has no /dev/zero");
        // The link gives the device the same path as the other cases, so the Load call below needs
        // no special case.
        QVERIFY(QFile::link(u"/dev/zero"_s, Path));
    }
    else if (File != MissingFile)
    {
        // Without this check a mistyped fixture name would read as empty bytes, and a row that
        // expects a refusal would pass for the wrong reason.
        QVERIFY(QFileInfo::exists(FixturePath(u"load/"_s + File)));
        Original = ReadBytes(FixturePath(u"load/"_s + File));
        QVERIFY(WriteBytes(Path, Original));
    }

    ConfigDocument Document;
    QCOMPARE(Document.Load(Path), IsLoaded);
    // The text comparison comes first because its failure message shows the difference; the map
    // comparison after it is the exact one, as it does not depend on how names and values are
    // printed.
    QCOMPARE(Describe(Document.Sections()), Describe(Expected));
    QVERIFY(Document.Sections() == Expected);

    // Loading never changes the file; a missing one is there afterwards, empty.
    if (File == Directory)
    {
        QVERIFY(QFileInfo(Path).isDir());
    }
    else if (File != Device)
    {
        // For a missing file Original is still empty, and ReadBytes also gives empty bytes for a
        // file that is not there. This check is what proves that the file was created.
        QVERIFY(QFileInfo(Path).isFile());
        QCOMPARE(ReadBytes(Path), Original);
    }

    // Whatever was loaded survives a save and a second load unchanged.
    const QString Copy = Folder.filePath(u"Copy.xml"_s);
    // This runs for refused loads too: the document is then empty, and an empty document must also
    // save to a file that loads.
    QVERIFY(Document.Save(Copy));
    ConfigDocument Reloaded;
    QVERIFY(Reloaded.Load(Copy));
    QCOMPARE(Describe(Reloaded.Sections()), Describe(Document.Sections()));
    QVERIFY(Reloaded.Sections() == Document.Sections());
}

void TestConfigDocument::loadLargeFile_data()
{
    QTest::addColumn<QByteArray>("Content");
    QTest::addColumn<bool>("IsLoaded");
    QTest::addColumn<SectionMap>("Expected");

    // Ten megabytes around a real settings file load as the settings file alone; ten megabytes of
    // keys are not a settings file and are refused without building them.
    QByteArray Padded = ReadBytes(FixturePath(u"load/qt4_written.xml"_s));
    // Position just after the opening root tag. The array size of the literal includes its
    // terminating zero, hence the minus one.
    const qsizetype Root = Padded.indexOf("<SystemConfig>") + qsizetype(sizeof("<SystemConfig>") - 1);
    Padded.insert(Root, "<!--" + QByteArray(10 * 1024 * 1024, 'x') + "-->");
    QTest::newRow("10 MB comment") << Padded << true << WrittenByEarlierProgram();

    // One key takes about 30 bytes, so ten megabytes hold more than 300,000 well-formed keys. The
    // refusal is therefore about the amount and not about broken XML.
    QByteArray Keys = "<SystemConfig><Section SectionName=\"GrayTest\">";
    for (int Index = 0; Keys.size() < 10 * 1024 * 1024; ++Index)
        Keys += "<Key Name=\"Key" + QByteArray::number(Index) + "\" Value=\"1\"/>";
    Keys += "</Section></SystemConfig>";
    QTest::newRow("10 MB of keys") << Keys << false << SectionMap();
}

void TestConfigDocument::loadLargeFile()
{
    QFETCH(QByteArray, Content);
    QFETCH(bool, IsLoaded);
    QFETCH(SectionMap, Expected);

    QTemporaryDir Folder;
    const QString Path = Folder.filePath(u"SystemConfig.xml"_s);
    QVERIFY(WriteBytes(Path, Content));
    ConfigDocument Document;
    QCOMPARE(Document.Load(Path), IsLoaded);
    QCOMPARE(Describe(Document.Sections()), Describe(Expected));
}

void TestConfigDocument::loadKeepsWhatTheDocumentHolds()
{
    QTemporaryDir Folder;
    const QString Settings = Folder.filePath(u"SystemConfig.xml"_s);
    const QString Garbage = Folder.filePath(u"Garbage.xml"_s);
    QVERIFY(WriteBytes(Settings, ReadBytes(FixturePath(u"load/qt4_written.xml"_s))));
    // The section is opened but never closed. A Load that stored sections while still parsing
    // would leave "Lost" in the document, and the last comparison would show it.
    QVERIFY(WriteBytes(Garbage, "<SystemConfig><Section SectionName=\"Lost\">"));

    ConfigDocument Document;
    Document.SetInt(u"GrayTest"_s, u"Red"_s, 1);
    SectionMap Expected = WrittenByEarlierProgram();
    // The whole section is replaced in the expectation: the GrayBright and graybright of the file
    // must not join the Red that was set before the load. The differently cased graytest is
    // another section and is added.
    Expected[u"GrayTest"_s] = {{u"Red"_s, u"1"_s}};

    // A section the document already holds is not replaced or merged; the others are added.
    QVERIFY(Document.Load(Settings));
    QCOMPARE(Describe(Document.Sections()), Describe(Expected));
    // A file that does not parse changes nothing.
    QVERIFY(!Document.Load(Garbage));
    QCOMPARE(Describe(Document.Sections()), Describe(Expected));
}

void TestConfigDocument::typedReads_data()
{
    // The value is stored as "GrayTest" / "GrayBright" (none when null) and read from Section / Key.
    QTest::addColumn<QString>("Stored");
    QTest::addColumn<QString>("Section");
    QTest::addColumn<QString>("Key");
    QTest::addColumn<QString>("String");
    QTest::addColumn<int>("Int");
    QTest::addColumn<bool>("BoolWithFalseDefault");
    QTest::addColumn<bool>("BoolWithTrueDefault");

    // String, int and bool defaults are "default", 7, and false or true.
    const QString Gray = u"GrayTest"_s;
    const QString Bright = u"GrayBright"_s;
    // With nothing stored each read gives the default it was passed, which is why the last two
    // columns differ. The same pattern marks a value that cannot be converted in the rows below.
    QTest::newRow("absent") << QString() << Gray << Bright << u"default"_s << 7 << false << true;
    QTest::newRow("number") << u"255"_s << Gray << Bright << u"255"_s << 255 << false << true;
    QTest::newRow("negative") << u"-3"_s << Gray << Bright << u"-3"_s << -3 << false << true;
    // The whole text has to be a number; the leading 12 is not used, and the default 7 comes back.
    QTest::newRow("letters after digits") << u"12abc"_s << Gray << Bright << u"12abc"_s << 7 << false << true;
    // One more than the largest 32-bit int, 2147483647. The number must neither wrap nor be
    // clamped, so the default 7 is returned, while the string read still gives the digits.
    QTest::newRow("beyond int") << u"2147483648"_s << Gray << Bright << u"2147483648"_s << 7 << false << true;
    // A stored empty value counts as present for GetString, which returns it instead of the
    // default. GetInt and GetBool cannot convert it and fall back.
    QTest::newRow("empty value") << u""_s << Gray << Bright << u""_s << 7 << false << true;
    QTest::newRow("TRUE") << u"TRUE"_s << Gray << Bright << u"TRUE"_s << 7 << true << true;
    QTest::newRow("FALSE") << u"FALSE"_s << Gray << Bright << u"FALSE"_s << 7 << false << false;
    // Only the upper-case spellings are read as booleans, so this gives false or true depending on
    // the default.
    QTest::newRow("true in lower case") << u"true"_s << Gray << Bright << u"true"_s << 7 << false << true;
    QTest::newRow("1 is no boolean") << u"1"_s << Gray << Bright << u"1"_s << 1 << false << true;
    QTest::newRow("section name in lower case")
        << u"5"_s << u"graytest"_s << Bright << u"default"_s << 7 << false << true;
    QTest::newRow("empty section name")
        << u"5"_s << QString() << Bright << u"default"_s << 7 << false << true;
    QTest::newRow("empty key name") << u"5"_s << Gray << u""_s << u"default"_s << 7 << false << true;
}

void TestConfigDocument::typedReads()
{
    QFETCH(QString, Stored);
    QFETCH(QString, Section);
    QFETCH(QString, Key);

    ConfigDocument Document;
    // Tested for null and not for empty: the "empty value" row has to be stored, while the
    // "absent" row must store nothing.
    if (!Stored.isNull())
        QVERIFY(Document.SetString(u"GrayTest"_s, u"GrayBright"_s, Stored));
    // Taken after the value is stored, so the final comparison covers the reads alone, including
    // those of unknown or empty names.
    const SectionMap Before = Document.Sections();

    QTEST(Document.GetString(Section, Key, u"default"_s), "String");
    QTEST(Document.GetInt(Section, Key, 7), "Int");
    QTEST(Document.GetBool(Section, Key, false), "BoolWithFalseDefault");
    QTEST(Document.GetBool(Section, Key, true), "BoolWithTrueDefault");
    // Reading never adds what it did not find.
    QVERIFY(Document.Sections() == Before);
}

void TestConfigDocument::writes()
{
    ConfigDocument Document;
    QVERIFY(Document.SetInt(u"GridTest"_s, u"LineSpace"_s, 12));
    QCOMPARE(Document.GetString(u"GridTest"_s, u"LineSpace"_s, QString()), u"12"_s);
    QVERIFY(Document.SetInt(u"GridTest"_s, u"LineSpace"_s, 14));
    QVERIFY(Document.SetInt(u"DisplaySetting"_s, u"OriginX"_s, -3));
    QVERIFY(Document.SetBool(u"ModuleTest"_s, u"IsNumberDisplay"_s, true));
    QVERIFY(Document.SetBool(u"ModuleTest"_s, u"IsVerticalAscent"_s, false));
    // AddKey never overwrites; SetString does, also with an empty value.
    QVERIFY(!Document.AddKey(u"GridTest"_s, u"LineSpace"_s, u"99"_s));
    // The key held TRUE until now. It stays in the section with an empty value, so KeyExists is
    // still true below while the typed reads give their defaults.
    QVERIFY(Document.SetString(u"ModuleTest"_s, u"IsNumberDisplay"_s, QString()));
    // Adding a section that exists must keep its keys: LineSpace is still 14 in the expected map.
    Document.AddSection(u"GridTest"_s);
    Document.AddSection(u"Empty"_s);

    const SectionMap Expected{
        {u"DisplaySetting"_s, {{u"OriginX"_s, u"-3"_s}}},
        {u"Empty"_s, {}},
        {u"GridTest"_s, {{u"LineSpace"_s, u"14"_s}}},
        {u"ModuleTest"_s, {{u"IsNumberDisplay"_s, QString()}, {u"IsVerticalAscent"_s, u"FALSE"_s}}}};
    QCOMPARE(Describe(Document.Sections()), Describe(Expected));
    QVERIFY(Document.KeyExists(u"ModuleTest"_s, u"IsNumberDisplay"_s));
    QCOMPARE(Document.GetInt(u"ModuleTest"_s, u"IsNumberDisplay"_s, 3), 3);
    QCOMPARE(Document.GetBool(u"ModuleTest"_s, u"IsNumberDisplay"_s, false), false);

    QVERIFY(Document.Clear());
    QVERIFY(Document.Sections().isEmpty());
}

void TestConfigDocument::writesRefuseEmptyNames()
{
    ConfigDocument Document;
    QVERIFY(Document.SetInt(u"GrayTest"_s, u"GrayBright"_s, 1));
    const SectionMap Before = Document.Sections();

    // Null and empty strings are different values in Qt, so both are tried as a section name. One
    // usable name does not make up for the other being empty.
    const QList<QPair<QString, QString>> Names{{QString(), u"GrayBright"_s},
                                               {u""_s, u"GrayBright"_s},
                                               {u"GrayTest"_s, QString()},
                                               {QString(), QString()}};
    for (const auto& [Section, Key] : Names)
    {
        // Names the pair in the failure message, since the loop would otherwise report the same
        // line for every pair.
        const QByteArray What = u"section [%1], key [%2]"_s.arg(Section, Key).toUtf8();
        QVERIFY2(!Document.SetString(Section, Key, u"2"_s), What);
        QVERIFY2(!Document.SetInt(Section, Key, 2), What);
        QVERIFY2(!Document.SetBool(Section, Key, true), What);
        QVERIFY2(!Document.AddKey(Section, Key, u"2"_s), What);
        QVERIFY2(!Document.KeyExists(Section, Key), What);
        // Nothing may change for either kind of name here: an empty one is refused, and GrayTest
        // exists already.
        Document.AddSection(Section);
        QVERIFY2(Document.Sections() == Before, What);
    }
    QVERIFY(!Document.SectionExists(QString()));
}

void TestConfigDocument::saveWritesExactBytes()
{
    ConfigDocument Document;
    Document.SetInt(u"ModuleTest"_s, u"ModuleWidth"_s, 40);
    Document.SetBool(u"ModuleTest"_s, u"IsVerticalAscent"_s, false);
    Document.SetBool(u"ModuleTest"_s, u"IsNumberDisplay"_s, true);
    Document.SetInt(u"DisplaySetting"_s, u"OriginX"_s, -3);
    Document.SetInt(u"GrayTest"_s, u"GrayBright"_s, 255);
    Document.SetString(u"GrayTest"_s, u"Dropped"_s, QString());
    Document.AddSection(u"Empty"_s);
    Document.SetString(u"OnlyDropped"_s, u"Key"_s, QString());
    Document.SetString(u"Escaped"_s, u"Text"_s, u"<a & \"b\">\t'c'\n"_s);
    Document.SetString(u"alpha"_s, u"Zeta"_s, u"1"_s);
    Document.SetString(u"alpha"_s, u"Alpha"_s, u"2"_s);
    Document.SetString(u"语言"_s, u"名称"_s, u"中文"_s);

    // The old content is longer than the new, so a save that did not replace it all would show.
    QTemporaryDir Folder;
    const QString Path = Folder.filePath(u"SystemConfig.xml"_s);
    QVERIFY(WriteBytes(Path, QByteArray(4096, '#')));
    QVERIFY(Document.Save(Path));

    const QByteArray Expected = ReadBytes(FixturePath(u"save/expected.xml"_s));
    // Guards against a missing fixture, which ReadBytes would report as empty bytes.
    QVERIFY(!Expected.isEmpty());
    QCOMPARE(ReadBytes(Path), Expected);
    // ToXml and Save must agree byte for byte; saveFaults relies on this when it compares a saved
    // file with ToXml.
    QCOMPARE(Document.ToXml(), Expected);
    // The save went through a temporary file that is gone again.
    QCOMPARE(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"SystemConfig.xml"_s});
}

void TestConfigDocument::saveEmptyDocument()
{
    ConfigDocument Document;
    // Reading an unknown key must not create its section. If it did, GlobalSetting could turn up
    // in the bytes compared below.
    QCOMPARE(Document.GetInt(u"GlobalSetting"_s, u"TestMode"_s, 0), 0);

    QTemporaryDir Folder;
    const QString Path = Folder.filePath(u"SystemConfig.xml"_s);
    QVERIFY(Document.Save(Path));
    QCOMPARE(ReadBytes(Path), QByteArray("<!DOCTYPE SystemConfig>\n<SystemConfig/>\n"));
}

void TestConfigDocument::saveAndLoadKeepEveryCharacter()
{
    // Texts that are easily lost in XML. A parser turns a literal carriage return and line feed
    // into one line feed, and white space in attributes into blanks, so these come back unchanged
    // only if they are written as character references.
    const QStringList Texts{u"<>&\"'"_s,     u" leading and trailing "_s,
                            u"tab\there"_s,  u"line\nbreak"_s,
                            u"return\r\n"_s, u"]]>"_s,
                            u"<!-- -->"_s,   u"&amp;"_s,
                            u"中文设置"_s,   u"😀"_s,
                            u"Ünïcödé"_s,    u"a\u00a0b"_s};
    ConfigDocument Document;
    for (const QString& Text : Texts)
    {
        // The text is used as section name, key name and value, because all three have to be
        // escaped. The next line also collects the values under plain names, Key 0 to Key 11.
        Document.SetString(Text, Text, Text);
        Document.SetString(u"Values"_s, u"Key %1"_s.arg(Texts.indexOf(Text)), Text);
    }

    QTemporaryDir Folder;
    const QString First = Folder.filePath(u"First.xml"_s);
    const QString Second = Folder.filePath(u"Second.xml"_s);
    QVERIFY(Document.Save(First));
    ConfigDocument Reloaded;
    QVERIFY(Reloaded.Load(First));
    QCOMPARE(Describe(Reloaded.Sections()), Describe(Document.Sections()));
    QVERIFY(Reloaded.Sections() == Document.Sections());

    // The same document gives the same bytes every time.
    QVERIFY(Reloaded.Save(Second));
    // The first document was filled by calls and the second by loading, so equal bytes show that
    // the output does not depend on how the content got there.
    QCOMPARE(ReadBytes(Second), ReadBytes(First));
    QVERIFY(Document.Save(Second));
    QCOMPARE(ReadBytes(Second), ReadBytes(First));
}

void TestConfigDocument::failedSaveLeavesFileAlone_data()
{
    QTest::addColumn<QString>("Case");
    QTest::newRow("parent is a regular file") << u"parent"_s;
    QTest::newRow("path is a directory") << u"directory"_s;
    QTest::newRow("empty file name") << u"empty"_s;
}

void TestConfigDocument::failedSaveLeavesFileAlone()
{
    QFETCH(QString, Case);

    // The tests run as root in CI, so permissions cannot make a file unwritable; these paths are
    // unwritable for everybody.
    QTemporaryDir Folder;
    const QString Blocker = Folder.filePath(u"SystemConfig.xml"_s);
    const QByteArray Old = "old settings\n";
    QString Path;
    if (Case == u"parent"_s)
    {
        QVERIFY(WriteBytes(Blocker, Old));
        // A path below a regular file cannot exist, so no file can be created there, not even a
        // temporary one.
        Path = Blocker + u"/SystemConfig.xml"_s;
    }
    else if (Case == u"directory"_s)
    {
        QVERIFY(QDir(Folder.path()).mkdir(u"SystemConfig.xml"_s));
        // The file inside lets the test see whether a failed save touched the content of the
        // directory.
        QVERIFY(WriteBytes(Blocker + u"/inside"_s, Old));
        Path = Blocker;
    }
    else
    {
        // Path stays empty in this case. The old file is there only to show that Save does not
        // fall back to it or leave anything beside it.
        QVERIFY(WriteBytes(Blocker, Old));
    }

    ConfigDocument Document;
    Document.SetInt(u"GrayTest"_s, u"GrayBright"_s, 1);
    QVERIFY(!Document.Save(Path));

    if (Case == u"directory"_s)
    {
        QVERIFY(QFileInfo(Blocker).isDir());
        QCOMPARE(ReadBytes(Blocker + u"/inside"_s), Old);
        QCOMPARE(QDir(Blocker).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{u"inside"_s});
    }
    else
    {
        QCOMPARE(ReadBytes(Blocker), Old);
    }
    QCOMPARE(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"SystemConfig.xml"_s});
}

namespace
{

// Reads the status of what a link points to, or of the link itself when pIsFollowed is false. On
// failure the result is all zero, which matches no file kind, so S_ISREG and S_ISLNK are false for
// it.
struct stat NodeOf(const QString& pPath, bool pIsFollowed = true)
{
    struct stat Status = {};
    const QByteArray Name = QFile::encodeName(pPath);
    if ((pIsFollowed ? ::stat(Name.constData(), &Status) : ::lstat(Name.constData(), &Status)) != 0)
        std::memset(&Status, 0, sizeof Status);
    return Status;
}

QStringList Entries(const QString& pFolder)
{
    // Without the System filter, QDir leaves out FIFOs, sockets and device nodes, and the final
    // comparison in saveFaults would miss them.
    return QDir(pFolder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
}

// The ids are used as plain numbers and need no account on the machine. ThirdUser serves as user
// and as group id and matches neither the owner nor the group of the file, so only the permissions
// for others apply to it.
constexpr uid_t OtherUser = 12345;
constexpr gid_t OtherGroup = 23456;
constexpr uid_t ThirdUser = 65534;
} // namespace

void TestConfigDocument::saveFaults_data()
{
    QTest::addColumn<QString>("Case");
    QTest::addColumn<bool>("IsSaved");
    // Part of the text that Save must report. An empty one means that no error text is expected;
    // the in-place rows do not look at it, because their save runs in another process.
    QTest::addColumn<QString>("Message");

    QTest::newRow("full disk") << u"full"_s << false << u"No space left on device"_s;
    QTest::newRow("link to a device node") << u"device"_s << false << u"It is not a regular file."_s;
    QTest::newRow("FIFO") << u"fifo"_s << false << u"It is not a regular file."_s;
    QTest::newRow("socket") << u"socket"_s << false << u"It is not a regular file."_s;
    QTest::newRow("read-only mount") << u"readonly"_s << false << u"is not writable"_s;
    // Saved by the superuser, the file stays the operator's.
    QTest::newRow("another user's 0600 file") << u"owner"_s << true << QString();
    // A user who may write the file but cannot give a new one away writes it in place.
    QTest::newRow("another user's 0666 file, saved by a third") << u"inplace"_s << true << QString();
    // Only over a file that loaded: anything else that merely looks like a file (a process's view
    // in the kernel, say) is never written in place.
    QTest::newRow("another user's 0666 file that never loaded, saved by a third")
        << u"inplace-unloaded"_s << false << QString();
    QTest::newRow("link to a regular file") << u"link"_s << true << QString();
}

void TestConfigDocument::saveFaults()
{
    QFETCH(QString, Case);
    QFETCH(bool, IsSaved);
    QFETCH(QString, Message);

    if (::geteuid() != 0)
        QSKIP("Mounts, device nodes and other owners need the superuser (as in CI)");
    QTemporaryDir Scratch;
    QVERIFY(Scratch.isValid());
    QString Folder = Scratch.path();
    QString Path = Scratch.filePath(u"SystemConfig.xml"_s);
    const QByteArray Old = "<!DOCTYPE SystemConfig>\n<SystemConfig/>\n";
    ConfigDocument Document;
    for (int Index = 0; Index < 200; ++Index)
        Document.SetInt(u"GrayTest"_s, u"Key%1"_s.arg(Index), Index);
    // The bytes a successful save must produce, taken before any case touches the document.
    const QByteArray New = Document.ToXml();
    // Declared after Scratch and therefore destroyed before it, while the folder that holds the
    // mount point still exists.
    ScratchMount Mount;
    // The names that must be in Folder at the end. Cases that create further files there add them,
    // so anything else is a leftover of the save.
    QStringList Expected{u"SystemConfig.xml"_s};
    struct stat Before = {};

    if (Case == u"full"_s)
    {
        Folder = Scratch.filePath(u"disk"_s);
        Path = Folder + u"/SystemConfig.xml"_s;
        QVERIFY(QDir(Scratch.path()).mkdir(u"disk"_s));
        MOUNT_OR_SKIP(Mount.Tmpfs(Folder, "size=16k"));
        // The old file has to be written before the filler takes the remaining space of the 16 KB
        // disk.
        QVERIFY(WriteBytes(Path, Old));
        // Filled to the last byte by a file that grows until the disk refuses.
        QFile Filler(Folder + u"/filler"_s);
        // Unbuffered, so that the write that no longer fits reports it at once and ends the loop.
        // The limit of 64 blocks is 64 KB, four times the disk, and only keeps the loop finite if
        // the size option had no effect.
        QVERIFY(Filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray Block(1024, 'x');
        for (int Count = 0; Count < 64 && Filler.write(Block) == Block.size(); ++Count)
        {
        }
        Filler.close();
        Expected << u"filler"_s;
    }
    else if (Case == u"device"_s)
    {
        const QString Node = Scratch.filePath(u"null"_s);
        // A node of the test's own, so a save that replaced or changed it would not harm the one
        // the system uses.
        QCOMPARE(::mknod(QFile::encodeName(Node).constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        QVERIFY(QFile::link(Node, Path));
        Expected << u"null"_s;
    }
    else if (Case == u"fifo"_s)
    {
        // Nobody reads from this FIFO, so an ordinary open for writing would wait forever. The
        // test therefore also shows that Save returns.
        QCOMPARE(::mkfifo(QFile::encodeName(Path).constData(), 0644), 0);
    }
    else if (Case == u"socket"_s)
    {
        const int Socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(Socket >= 0);
        sockaddr_un Address = {};
        Address.sun_family = AF_UNIX;
        const QByteArray Name = QFile::encodeName(Path);
        // Strictly less, so that at least one zero byte of the cleared structure remains behind
        // the name as its end.
        QVERIFY(size_t(Name.size()) < sizeof Address.sun_path);
        std::memcpy(Address.sun_path, Name.constData(), size_t(Name.size()));
        // Binding creates the socket's node in the folder, and the node stays after the descriptor
        // is closed. The result is checked only after the close, because a failing QCOMPARE would
        // leave the function with the descriptor open.
        const int Bound = ::bind(Socket, reinterpret_cast<const sockaddr*>(&Address), sizeof Address);
        ::close(Socket);
        QCOMPARE(Bound, 0);
    }
    else if (Case == u"readonly"_s)
    {
        Folder = Scratch.filePath(u"locked"_s);
        Path = Folder + u"/SystemConfig.xml"_s;
        QVERIFY(QDir(Scratch.path()).mkdir(u"locked"_s));
        // Written before the mount is made read-only. Unlike permissions, a read-only mount also
        // stops the superuser.
        QVERIFY(WriteBytes(Path, Old));
        MOUNT_OR_SKIP(Mount.ReadOnly(Folder));
    }
    else if (Case == u"owner"_s || Case.startsWith(u"inplace"_s))
    {
        QVERIFY(WriteBytes(Path, Old));
        const QByteArray Name = QFile::encodeName(Path);
        QCOMPARE(::chown(Name.constData(), OtherUser, OtherGroup), 0);
        // With 0666 the third user may write the file although it belongs to somebody else; with
        // 0600 only its owner and the superuser can.
        QCOMPARE(::chmod(Name.constData(), Case == u"owner"_s ? 0600 : 0666), 0);
        // QTemporaryDir creates a folder that only its owner may enter. Opened up, it lets the
        // third user reach the file and even create new ones beside it, so the save is limited by
        // ownership alone.
        QCOMPARE(::chmod(QFile::encodeName(Folder).constData(), 0777), 0);
        // The loaded file has no sections, so the document keeps its 200 keys and New stays valid.
        // What changes is that this path has now been loaded, the one difference from the
        // "inplace-unloaded" case.
        if (Case == u"inplace"_s)
            QVERIFY(Document.Load(Path));
    }
    else if (Case == u"link"_s)
    {
        QVERIFY(WriteBytes(Scratch.filePath(u"real.xml"_s), Old));
        // The target is relative and is resolved from the folder of the link, so it means the
        // real.xml beside it.
        QVERIFY(QFile::link(u"real.xml"_s, Path));
        Expected << u"real.xml"_s;
    }
    // Links are followed, so for the two link cases this is the status of the target. It has to be
    // read after the owner and mode are set and before the save.
    Before = NodeOf(Path);

    QString Error;
    if (Case.startsWith(u"inplace"_s))
    {
        // Saved by a child process that gave up the superuser's rights for good.
        const pid_t Child = ::fork();
        // The child inherits a copy of the document, including what Load has left in it, so the
        // parent can load as superuser and the child can save as the third user.
        QVERIFY(Child >= 0);
        if (Child == 0)
        {
            // The order matters: once the user id is given up, the process may no longer change
            // its groups. The exit code is 0 for saved, 1 for refused and 2 when the rights could
            // not be dropped, so a failed setup is not mistaken for a refusal. Leaving through
            // _exit skips the destructors, which would otherwise delete the parent's temporary
            // folder.
            const bool IsUser =
                ::setgroups(0, nullptr) == 0 && ::setgid(ThirdUser) == 0 && ::setuid(ThirdUser) == 0;
            ::_exit(IsUser ? (Document.Save(Path) ? 0 : 1) : 2);
        }
        int Status = 0;
        QCOMPARE(::waitpid(Child, &Status, 0), Child);
        // A child killed by a signal has no exit code to compare, so a normal exit is checked
        // first.
        QVERIFY(WIFEXITED(Status));
        QCOMPARE(WEXITSTATUS(Status), IsSaved ? 0 : 1);
    }
    else
    {
        QCOMPARE(Document.Save(Path, &Error), IsSaved);
        QVERIFY2(Message.isEmpty() ? Error.isEmpty() : Error.contains(Message), qPrintable(Error));
    }

    // The node is what it was: the same kind, owner, group and mode, and the same device.
    const struct stat After = NodeOf(Path);
    // The inode is not compared here, since a save may put a new file in place of the old one as
    // long as these attributes carry over.
    QCOMPARE(After.st_mode, Before.st_mode);
    QCOMPARE(After.st_uid, Before.st_uid);
    QCOMPARE(After.st_gid, Before.st_gid);
    QCOMPARE(After.st_rdev, Before.st_rdev);
    // The link itself is examined, not its target: a save that replaced the link with a regular
    // file would otherwise go unnoticed.
    if (Case == u"device"_s || Case == u"link"_s)
        QVERIFY(S_ISLNK(NodeOf(Path, false).st_mode));
    // Only regular files are read back, because reading a FIFO could block. Through a link this
    // reads the target, which must hold the new content.
    if (S_ISREG(After.st_mode))
        QCOMPARE(ReadBytes(Path), IsSaved ? New : Old);
    // Written in place: the very same file.
    if (Case.startsWith(u"inplace"_s))
        QCOMPARE(After.st_ino, Before.st_ino);
    // No temporary file is left behind.
    QStringList Left = Entries(Folder);
    // Expected lists the names in the order they were added, so both lists are sorted the same way
    // before they are compared.
    Left.sort();
    Expected.sort();
    QCOMPARE(Left, Expected);
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestConfigDocument)
#include "tst_configdocument.moc"
