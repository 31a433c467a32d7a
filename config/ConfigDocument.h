#pragma once

#include <QMap>
#include <QString>

// The settings document: section name -> key name -> value text, both levels in ascending
// UTF-16 order, which is also the order of the elements in the saved file.
class ConfigDocument
{
  public:
    // A settings file is a few kilobytes; Load refuses a file larger than this without reading it.
    static constexpr qint64 MaximumFileSize = 16 * 1024 * 1024;

    ConfigDocument() = default;
    ~ConfigDocument();
    ConfigDocument(const ConfigDocument&) = delete;
    ConfigDocument& operator=(const ConfigDocument&) = delete;

    // Reads the file into the document; sections the document already holds are kept as they
    // are. False, with the document unchanged, when the file is not a regular file, cannot be
    // read (a missing one is created empty), does not parse, or is far beyond any settings file in
    // size, depth, attributes or declared entities. The file is never opened for writing.
    bool Load(const QString& pFileName);
    // Replaces the file with the whole document in one step, keeping its owner, group and mode
    // (or, where they cannot be kept, overwriting it in place, but only a file this document was
    // loaded from), and writing through a link to it. False, with the old file or node as it was, when it
    // cannot be written or is not a regular file; pError then says why, in the operator's language.
    bool Save(const QString& pFileName) const;
    bool Save(const QString& pFileName, QString* pError) const;
    bool Clear();

    bool SectionExists(const QString& pSection) const;
    bool KeyExists(const QString& pSection, const QString& pKey) const;
    void AddSection(const QString& pSection);
    bool AddKey(const QString& pSection, const QString& pKey, const QString& pValue);

    QString GetString(const QString& pSection, const QString& pKey, const QString& pDefault) const;
    int GetInt(const QString& pSection, const QString& pKey, int pDefault) const;
    bool GetBool(const QString& pSection, const QString& pKey, bool pDefault) const;

    bool SetString(const QString& pSection, const QString& pKey, const QString& pValue);
    bool SetInt(const QString& pSection, const QString& pKey, int pValue);
    bool SetBool(const QString& pSection, const QString& pKey, bool pValue);

    // The whole content, for tests and tools that compare documents.
    using KeyMap = QMap<QString, QString>;
    using SectionMap = QMap<QString, KeyMap>;
    const SectionMap& Sections() const { return SectionList; }

    // The exact bytes Save writes for this document.
    QByteArray ToXml() const;

  private:
    static bool WriteInPlace(const QString& pFileName, const QByteArray& pBytes, QString* pError);

    SectionMap SectionList;
    // The file the last successful Load read, as its canonical path.
    QString LoadedFile;
};
