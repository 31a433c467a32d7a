#include "config/Language.h"

#include <QMetaEnum>
#include <QTest>

// The settings file keeps the language numbers of an older Qt (25 Chinese, 31 English); Qt 6
// numbers its languages differently, and gives 25 and 31 to two other languages.
class TestLanguage : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void everyLanguage_data();
    void everyLanguage();
    void systemLanguage();
};

void TestLanguage::everyLanguage_data()
{
    QTest::addColumn<int>("Language");
    const QMetaEnum Languages = QMetaEnum::fromType<QLocale::Language>();
    for (int Index = 0; Index < Languages.keyCount(); ++Index)
        QTest::newRow(Languages.key(Index)) << Languages.value(Index);
}

void TestLanguage::everyLanguage()
{
    QFETCH(int, Language);
    const int Stored = LanguageSetting::FromLocale(static_cast<QLocale::Language>(Language));
    if (Language == QLocale::Chinese)
        QCOMPARE(Stored, LanguageSetting::Chinese);
    else if (Language == QLocale::English)
        QCOMPARE(Stored, LanguageSetting::English);
    else
        QVERIFY2(Stored != 25 && Stored != 31, QByteArray::number(Stored));
}

void TestLanguage::systemLanguage()
{
    QCOMPARE(LanguageSetting::Chinese, 25);
    QCOMPARE(LanguageSetting::English, 31);
    QCOMPARE(LanguageSetting::System(), LanguageSetting::FromLocale(QLocale::system().language()));
}

QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
