#pragma once

#include <QMap>
#include <QString>

// The settings document: section name -> key name -> value text, both levels in ascending
// UTF-16 order, which is also the order of the elements in the saved file.
class ConfigDocument
{
  public:
    ConfigDocument() = default;
    ~ConfigDocument();
    ConfigDocument(const ConfigDocument&) = delete;
    ConfigDocument& operator=(const ConfigDocument&) = delete;

    bool Load(const QString& pFileName);
    bool Save(const QString& pFileName) const;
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
    SectionMap SectionList;
};
