// The English and Chinese interface: both catalogues, the texts of the control panel in each
// language, the switch between them and what it stores.
#include "config/ConfigDocument.h"
#include "config/SettingsCatalogue.h"
#include "settings/SettingWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

namespace
{
// The panel's texts are compared character for character, so quotes, spaces and letter case in
// these constants matter. Rule ends with the closing bracket of the tag, OpenRule stops just
// before it; which of the two a label uses is part of what is checked.
const QString Rule = QStringLiteral("<hr align='left' width='450' color='#FFFFFF' SIZE='1'>");
const QString OpenRule = QStringLiteral("<hr align='left' width='450' color='#FFFFFF' SIZE='1'");
const QString ChineseLogo =
    QStringLiteral("<a href ='http://www.example.com'><img src=:/image/chinese_logo.png/></a>");
const QString EnglishLogo =
    QStringLiteral("<a href ='http://www.example.com'><img src=:/image/english_logo.png/></a>");

// Takes the name already translated, so the same markup serves both languages and the two headings
// differ only between the bold tags.
QString Heading(const QString& pName)
{
    return QStringLiteral("<font size = '10' color='#FFFFFF'><b>") + pName + QStringLiteral("</b></font>");
}

const QString EnglishAbout = QStringLiteral(
    "<font size = '10' color='#FFFFFF'><b>Lumicheck</b></font>"
    "<font color='#EBEBEB'><p>This is a free software which could help you test,location and debug<p>the LED "
    "screen. "
    "You can contact us if you have any questions of <p>suggestions:<p>Velmora Co. ,Ltd.<p>Web: "
    "<a href = 'http://www.example.com'>http://www.example.com</a>"
    "<hr align='left' width='450' color='#FFFFFF' SIZE='1'><p>System Shortcut Key:<p>F1-F9: Switch display "
    "screen<p>ESC: Exit software</font>");
const QString ChineseAbout =
    QStringLiteral("<font size = '10' color='#FFFFFF'><b>Lumicheck</b></font>"
                   "<font color='#EBEBEB'><p>这是一款能帮您轻松进行LED显示屏测试，定位，排错的免费软件。"
                   "<p>在本软件使用过程中有任何疑问或建议，都可与本公司联系：<p>Velmora<p>网址："
                   "<a href = 'http://www.example.com'>http://www.example.com</a>"
                   "<hr align='left' width='450' color='#FFFFFF' SIZE='1'><p>系统快捷<p>F1～F9：切换显示屏"
                   "<p>ESC：退出软件</font>");

// The text a part of the panel shows: "" is the window title, "Name:i" item i of a list.
QString TextOf(const QWidget& pPanel, const QString& pName)
{
    if (pName.isEmpty())
        return pPanel.windowTitle();
    // For "GridModeCombo:3", section 0 gives the list's name and section 1 the item index 3. The
    // list has to exist, and its item is read without being selected.
    if (pName.contains(QLatin1Char(':')))
        return pPanel.findChild<QComboBox*>(pName.section(':', 0, 0))
            ->itemText(pName.section(':', 1).toInt());
    if (const auto* Label = pPanel.findChild<QLabel*>(pName))
        return Label->text();
    if (const auto* Button = pPanel.findChild<QAbstractButton*>(pName))
        return Button->text();
    // A missing label or button yields a text no row expects, so the comparison fails and its
    // message shows the name.
    return QStringLiteral("no widget ") + pName;
}

// Works the panel through its list, as a user would: index 0 is Chinese and 1 is English.
// QComboBox signals a change of index only when it differs from the current one, so selecting the
// language already shown triggers nothing.
void SelectLanguage(SettingWindow& pPanel, int pIndex)
{
    pPanel.findChild<QComboBox*>("LanguageCombo")->setCurrentIndex(pIndex);
}

// Counts how often the panel sets its window title, that is how often it retranslates: the title
// has no catalogue entry, so its lookup always reaches this translator, installed before the
// panel's own.
class TitleCounter : public QTranslator
{
  public:
    QString translate(const char* pContext, const char* pSourceText, const char*, int) const override
    {
        // Wrapped in QByteArray to compare the characters; == on the raw pointers would compare
        // addresses.
        if (QByteArray(pContext) == "SettingWindow" && QByteArray(pSourceText) == "Lumicheck")
            ++Count;
        // A null string means not found, so the search goes on to the other translators and the
        // panel's texts stay as they would be without the counter.
        return QString();
    }
    // A QTranslator with no file loaded reports itself as empty; this one answers without a file,
    // so it has to say otherwise to be treated as a working translator.
    bool isEmpty() const override { return false; }

    mutable int Count = 0;
};

// A panel whose catalogues are missing after its construction.
class MissingCatalogues : public SettingWindow
{
  public:
    using SettingWindow::SettingWindow;

  protected:
    // While the SettingWindow constructor runs, a virtual call still resolves to SettingWindow's
    // own version, so the load at start is not affected. Once the object is complete, calls reach
    // this override and the next switch finds no file.
    QString CatalogueFile(int) const override { return QStringLiteral(":/language/missing.qm"); }
};
} // namespace

// Qt Test runs a slot once per row of the function with the same name plus _data. The tests that
// build a panel set the stored language first, so the starting language does not depend on the
// order of the slots.
class LocalisationTest : public QObject
{
    Q_OBJECT

  private Q_SLOTS:
    void Catalogues_data();
    void Catalogues();
    void Texts_data();
    void Texts();
    void SwitchStoresLanguage();
    void StartsInStoredLanguage_data();
    void StartsInStoredLanguage();
    void GridModeSurvives();
    void FailedLoad();
};

// A null Chinese text marks an entry that both catalogues must lack; Catalogues() derives the
// English expectation from it, so no English column is needed.
void LocalisationTest::Catalogues_data()
{
    QTest::addColumn<QString>("Context");
    QTest::addColumn<QString>("Source");
    QTest::addColumn<QString>("Chinese");

    // The display window's action texts.
    const QList<QPair<QString, QString>> Actions = {{"Main", "主界面"},
                                                    {"Gray Test", "灰度测试"},
                                                    {"Gradient Test", "渐进测试"},
                                                    {"Grid Test", "网格测试"},
                                                    {"Point Test", "象素点测试"},
                                                    {"Module Test", "模块测试"},
                                                    {"Display Setting", "显示设置"},
                                                    {"Display Window", "显示窗口"},
                                                    {"Hide Window", "隐藏窗口"},
                                                    {"Exit", "退出系统"}};
    for (const auto& Action : Actions)
        QTest::addRow("TestWindow %s", qPrintable(Action.first))
            << "TestWindow" << Action.first << Action.second;
    // An entry nothing asks for, carried along in both catalogues.
    QTest::newRow("logo anchor")
        << "SettingWindow"
        << "<a href ='http://www.example.com'><img src=./resource/logo_eng_3.png/></a>"
        << "<a href ='http://www.example.com'><img src=./resource/logo_chs_3.png/></a>";
    // The title is the same in both languages because neither catalogue has it.
    QTest::newRow("title") << "SettingWindow"
                           << "Lumicheck" << QString();
    QTest::newRow("title as action") << "TestWindow"
                                     << "Lumicheck" << QString();
    // Texts of the panel are not in the actions' context, and the other way round.
    QTest::newRow("Red as action") << "TestWindow"
                                   << "Red" << QString();
    QTest::newRow("Display Window in panel") << "SettingWindow"
                                             << "Display Window" << QString();
}

void LocalisationTest::Catalogues()
{
    QFETCH(QString, Context);
    QFETCH(QString, Source);
    QFETCH(QString, Chinese);

    const QByteArray ContextBytes = Context.toUtf8();
    const QByteArray SourceBytes = Source.toUtf8();
    // The translators are asked directly and not installed, so a missing entry shows as a null
    // string; tr() would fall back to the source text and hide it.
    QTranslator EnglishCatalogue;
    // Checked before the lookups: a translator with nothing loaded finds nothing, and the rows for
    // absent texts would then pass for the wrong reason.
    QVERIFY(EnglishCatalogue.load(QStringLiteral(":/language/english.qm")));
    QTranslator ChineseCatalogue;
    QVERIFY(ChineseCatalogue.load(QStringLiteral(":/language/chinese.qm")));
    // The English catalogue maps a known text to itself. In the context TestWindow, "Exit" has a
    // Chinese text, so English must give "Exit"; "Red" has none there, so both lookups must come
    // back empty.
    QCOMPARE(EnglishCatalogue.translate(ContextBytes, SourceBytes), Chinese.isNull() ? QString() : Source);
    QCOMPARE(ChineseCatalogue.translate(ContextBytes, SourceBytes), Chinese);
}

void LocalisationTest::Texts_data()
{
    QTest::addColumn<QString>("Widget");
    QTest::addColumn<QString>("English");
    QTest::addColumn<QString>("Chinese");

    // Widget name or list item, then its English and its Chinese text. Some rows hold the same
    // text twice, such as the title, the language names and the bare rules; they check that a
    // switch leaves those alone.
    const QList<std::tuple<QString, QString, QString>> Rows = {
        {"", "Lumicheck", "Lumicheck"},
        {"MainButton", "Main", "主界面"},
        {"GrayTestButton", "Gray Test", "灰度测试"},
        {"GradientTestButton", "Gradient Test", "渐进测试"},
        {"GridTestButton", "Grid Test", "网格测试"},
        {"PointTestButton", "Point Test", "象素点测试"},
        {"ModuleTestButton", "Module Test", "模块测试"},
        {"DisplaySettingButton", "Display Setting", "显示设置"},
        {"ExitButton", "Exit", "退出系统"},
        {"HideButton", "Hide Window", "隐藏窗口"},
        {"MainTextLabel", EnglishAbout, ChineseAbout},
        {"GrayRedRadio", "Red", "红色"},
        {"GrayGreenRadio", "Green", "绿色"},
        {"GrayBlueRadio", "Blue", "蓝色"},
        {"GrayWhiteRadio", "White", "白色"},
        {"GrayCustomRadio", "Custom", "自定义"},
        {"GrayBrightLabel", "Bright:", "亮度："},
        {"GraySelectColorButton", "Select Color", "选择颜色"},
        {"GrayAutoTestStartButton", "Start Auto Test", "开始自动测试"},
        {"GrayAutoTestEndButton", "End Auto Test", "停止自动测试"},
        {"GrayTitleLabel", Heading("Gray Test"), Heading("灰度测试")},
        {"GrayFooterLabel",
         Rule + "<font color='#EBEBEB'><p>System Shortcut Key:<p>Up/Down: Bright Adjust</font>",
         Rule + "<font color='#EBEBEB'><p>系统快捷键<p>上/下键: 调整亮度</font>"},
        {"GradientTitleLabel", Heading("Gradient Test"), Heading("渐进测试")},
        {"GradientFooterLabel", Rule, Rule},
        {"GradientRedRadio", "Red", "红色"},
        {"GradientGreenRadio", "Green", "绿色"},
        {"GradientBlueRadio", "Blue", "蓝色"},
        {"GradientWhiteRadio", "White", "白色"},
        {"GradientRedGreenRadio", "RedGreen", "红绿"},
        {"GradientRedGreenBlueRadio", "RedGreenBlue", "红绿蓝"},
        {"GridTitleLabel", Heading("Grid Test"), Heading("网格测试")},
        {"GridFooterLabel", Rule, Rule},
        {"GridModeCombo:0", "Horizontal Line", "水平线"},
        {"GridModeCombo:1", "Vertical Line", "垂直线"},
        {"GridModeCombo:2", "Right Slanting", "右斜线"},
        {"GridModeCombo:3", "Left Slanting", "左斜线"},
        {"GridModeCombo:4", "Grid Line", "网格线"},
        {"GridModeCombo:5", "Slanting Grid", "斜网格线"},
        {"GridModeLabel", "Grid Mode:", "网格模式："},
        {"LineSpaceLabel", "Line Space:", "线间隔："},
        {"OneColorRadio", "One Color", "单色"},
        {"TwoColorRadio", "Two Color", "双色"},
        {"ThreeColorRadio", "Three Color", "三色"},
        {"FirstColorButton", "First Color", "第一色"},
        {"SecondColorButton", "Second Color", "第二色"},
        {"ThirdColorButton", "Third Color", "第三色"},
        {"PointTextLabel", Heading("Point Test") + OpenRule, Heading("点测试") + OpenRule},
        {"ModuleTitleLabel", Heading("Module Test"), Heading("模块测试")},
        {"ModuleFooterLabel", OpenRule, OpenRule},
        {"ModuleWidthLabel", "Width:", "宽度："},
        {"ModuleHeightLabel", "Height:", "高度："},
        {"NumberDisplayCheck", "Display Number", "显示数字"},
        {"HorizontalAscentCheck", "Horizontal Ascent", "水平升序"},
        {"VerticalAscentCheck", "Vertical Ascent", "垂直升序"},
        {"ModuleColorLabel", "Color:", "颜色："},
        {"ModuleSelectColorButton", "Select Color", "选择颜色"},
        {"OriginXLabel", "X:", "横坐标："},
        {"OriginYLabel", "Y:", "纵坐标："},
        {"AreaHeightLabel", "Height:", "高度："},
        {"AreaWidthLabel", "Width:", "宽度："},
        {"LanguageLabel", "Select Language:", "选择语言"},
        {"DisplayTitleLabel", Heading("Display Setting"), Heading("显示设置")},
        {"DisplayFooterLabel", OpenRule, OpenRule},
        {"LanguageCombo:0", "Chinese", "Chinese"},
        {"LanguageCombo:1", "English", "English"},
        {"LogoLabel", EnglishLogo, ChineseLogo},
    };
    for (const auto& [Widget, English, Chinese] : Rows)
        QTest::newRow(Widget.isEmpty() ? "window title" : qPrintable(Widget)) << Widget << English << Chinese;
}

void LocalisationTest::Texts()
{
    QFETCH(QString, Widget);
    QFETCH(QString, English);
    QFETCH(QString, Chinese);

    ConfigDocument Config;
    // Stored before the panel is built, because the panel takes its starting language from the
    // document during construction.
    Config.SetInt(Sections::GlobalSetting, Keys::Language, 31);
    SettingWindow Panel(&Config, nullptr);
    QCOMPARE(TextOf(Panel, Widget), English);
    SelectLanguage(Panel, 0);
    QCOMPARE(TextOf(Panel, Widget), Chinese);
    // Going back to English catches a text that is renewed in just one direction.
    SelectLanguage(Panel, 1);
    QCOMPARE(TextOf(Panel, Widget), English);
}

void LocalisationTest::SwitchStoresLanguage()
{
    ConfigDocument Config;
    Config.SetInt(Sections::GlobalSetting, Keys::Language, 31);
    // On the heap so that the panel can be destroyed in the middle of the test, before the last
    // look at Config.
    auto* Panel = new SettingWindow(&Config, nullptr);
    TitleCounter Counter;
    // Installed after the panel is built, so the retranslation at start is not counted and the
    // first switch brings the count to 1.
    QCoreApplication::installTranslator(&Counter);

    SelectLanguage(*Panel, 0);
    QCOMPARE(Panel->GetLanguage(), 25);
    QCOMPARE(Counter.Count, 1);
    Panel->TestSettingChangeEvent();
    QCOMPARE(Config.GetInt(Sections::GlobalSetting, Keys::Language, 0), 25);

    SelectLanguage(*Panel, 1);
    QCOMPARE(Panel->GetLanguage(), 31);
    QCOMPARE(Counter.Count, 2);
    // TestSettingChangeEvent() is not called after the switch to English, so 31 must be in the
    // document once the panel is destroyed.
    delete Panel;
    QCOMPARE(Config.GetInt(Sections::GlobalSetting, Keys::Language, 0), 31);
    QCoreApplication::removeTranslator(&Counter);
}

void LocalisationTest::StartsInStoredLanguage_data()
{
    QTest::addColumn<int>("Stored");
    QTest::addColumn<int>("Index");
    QTest::addColumn<QString>("MainText");
    QTest::addColumn<QString>("Logo");

    QTest::newRow("Chinese") << 25 << 0 << "主界面" << ChineseLogo;
    QTest::newRow("English") << 31 << 1 << "Main" << EnglishLogo;
    // Any other language shows English but is stored as it was.
    QTest::newRow("third language") << 42 << 1 << "Main" << EnglishLogo;
}

void LocalisationTest::StartsInStoredLanguage()
{
    QFETCH(int, Stored);
    QFETCH(int, Index);
    QFETCH(QString, MainText);
    QFETCH(QString, Logo);

    ConfigDocument Config;
    Config.SetInt(Sections::GlobalSetting, Keys::Language, Stored);
    TitleCounter Counter;
    // In place before the constructor runs, so that the retranslation at start is counted.
    QCoreApplication::installTranslator(&Counter);
    {
        // The inner scope destroys the panel while the counter is still alive and installed.
        SettingWindow Panel(&Config, nullptr);
        // Retranslated once: the list's change while loading does not switch the language again.
        QCOMPARE(Counter.Count, 1);
        QCOMPARE(Panel.findChild<QComboBox*>("LanguageCombo")->currentIndex(), Index);
        QCOMPARE(TextOf(Panel, "MainButton"), MainText);
        QCOMPARE(TextOf(Panel, "LogoLabel"), Logo);
        QCOMPARE(TextOf(Panel, ""), QStringLiteral("Lumicheck"));
        // For 42 the list stands at 1, English, yet the panel's language and the stored value stay
        // 42: the fallback affects the display, not the setting.
        QCOMPARE(Panel.GetLanguage(), Stored);
        QCOMPARE(Config.GetInt(Sections::GlobalSetting, Keys::Language, 0), Stored);
    }
    QCoreApplication::removeTranslator(&Counter);
}

// Changing the language has to renew the six texts of the mode list without disturbing the
// selection; refilling a QComboBox can move its current index and, through that, the stored mode.
void LocalisationTest::GridModeSurvives()
{
    ConfigDocument Config;
    Config.SetInt(Sections::GlobalSetting, Keys::Language, 25);
    Config.SetInt(Sections::GridTest, Keys::GridMode, 4);
    SettingWindow Panel(&Config, nullptr);
    auto* Modes = Panel.findChild<QComboBox*>("GridModeCombo");
    QCOMPARE(Modes->currentIndex(), 4);
    QCOMPARE(Modes->currentText(), QStringLiteral("网格线"));

    for (int Language : {1, 0, 1})
    {
        SelectLanguage(Panel, Language);
        // Six items show that the texts were replaced and not added to; index 4 and the stored 4
        // show that the selection did not end up on another mode.
        QCOMPARE(Modes->count(), 6);
        QCOMPARE(Modes->currentIndex(), 4);
        QCOMPARE(Config.GetInt(Sections::GridTest, Keys::GridMode, -1), 4);
    }
    QCOMPARE(Modes->currentText(), QStringLiteral("Grid Line"));
}

void LocalisationTest::FailedLoad()
{
    ConfigDocument Config;
    Config.SetInt(Sections::GlobalSetting, Keys::Language, 31);
    MissingCatalogues Panel(&Config, nullptr);
    QCOMPARE(TextOf(Panel, "MainButton"), QStringLiteral("Main"));

    QString BoxTitle;
    QString BoxText;
    QTimer Closer;
    Closer.setInterval(10);
    // The message box runs its own event loop, so SelectLanguage() does not return until the box
    // is closed. The timer fires inside that loop, reads the box and closes it, and the local
    // variables captured by reference are still alive then.
    connect(&Closer, &QTimer::timeout, this, [&] {
        // The cast gives null while no modal widget is open or when it is not a message box; the
        // timer then tries again 10 ms later.
        auto* Box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (Box == nullptr)
            return;
        Closer.stop();
        BoxTitle = Box->windowTitle();
        BoxText = Box->text();
        Box->accept();
    });
    // Has to start before the switch, which blocks as long as the box is open.
    Closer.start();
    SelectLanguage(Panel, 0);

    // If no box had appeared, both strings would still be empty and fail here.
    QCOMPARE(BoxTitle, QStringLiteral("Language Loading Error"));
    QCOMPARE(BoxText, QStringLiteral("Can not load language file..."));
    // The texts stay; the chosen language is kept for the next start.
    QCOMPARE(TextOf(Panel, "MainButton"), QStringLiteral("Main"));
    QCOMPARE(TextOf(Panel, "GrayRedRadio"), QStringLiteral("Red"));
    QCOMPARE(Panel.GetLanguage(), 25);
}

QTEST_MAIN(LocalisationTest)
#include "tst_localisation.moc"
