<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>ConfigDocument</name>
    <message>
        <source>It is not a regular file.</source>
        <translation>它不是普通文件。</translation>
    </message>
    <message>
        <source>No file name is given.</source>
        <translation>没有给出文件名。</translation>
    </message>
    <message>
        <source>Its owner cannot be kept, and it did not load as settings.</source>
        <translation>无法保留它的所有者，而且它没有作为设置加载。</translation>
    </message>
</context>
<context>
    <name>ScreenScale</name>
    <message>
        <source>Scaling set outside Lumicheck is ignored: %1.</source>
        <translation>Lumicheck 之外设置的缩放已被忽略：%1。</translation>
    </message>
    <message>
        <source>Screen %1 is scaled by %2: pattern pixels are not LED pixels. Set this screen&apos;s scale to 100 %.</source>
        <translation>屏幕 %1 的缩放为 %2：图案像素不是 LED 像素。请把这个屏幕的缩放设为 100 %。</translation>
    </message>
</context>
<context>
    <name>SettingWindow</name>
    <message>
        <source>This build of Lumicheck has no remote control.</source>
        <translation>此版本的 Lumicheck 不含远程控制。</translation>
    </message>
    <message>
        <source>Remote Control</source>
        <translation>远程控制</translation>
    </message>
    <message>
        <source>Display Setting</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出系统</translation>
    </message>
    <message>
        <source>Gradient Test</source>
        <translation>渐进测试</translation>
    </message>
    <message>
        <source>Gray Test</source>
        <translation>灰度测试</translation>
    </message>
    <message>
        <source>Grid Test</source>
        <translation>网格测试</translation>
    </message>
    <message>
        <source>Hide Window</source>
        <translation>隐藏窗口</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>主界面</translation>
    </message>
    <message>
        <source>Module Test</source>
        <translation>模块测试</translation>
    </message>
    <message>
        <source>Point Test</source>
        <translation>象素点测试</translation>
    </message>
    <message>
        <source>&lt;a href ='http://www.example.com'&gt;&lt;img src=./resource/logo_eng_3.png/&gt;&lt;/a&gt;</source>
        <translation>&lt;a href ='http://www.example.com'&gt;&lt;img src=./resource/logo_chs_3.png/&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Pattern Test</source>
        <translation>图案测试</translation>
    </message>
    <message>
        <source>Aging Test</source>
        <translation>老化测试</translation>
    </message>
    <message>
        <source>Wall Layout</source>
        <translation>屏体布局</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
</context>
<context>
    <name>MainPicturePage</name>
    <message>
        <source>&lt;font size = '10' color='#FFFFFF'&gt;&lt;b&gt;Lumicheck&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font size = '10' color='#FFFFFF'&gt;&lt;b&gt;Lumicheck&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font color='#EBEBEB'&gt;&lt;p&gt;This is a free software which could help you test,location and debug&lt;p&gt;the LED screen. You can contact us if you have any questions of &lt;p&gt;suggestions:&lt;p&gt;Velmora Co. ,Ltd.&lt;p&gt;Web: &lt;a href = 'http://www.example.com'&gt;http://www.example.com&lt;/a&gt;&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;&lt;p&gt;System Shortcut Key:&lt;p&gt;F1-F9: Switch display screen&lt;p&gt;ESC: Exit software&lt;/font&gt;</source>
        <translation>&lt;font color='#EBEBEB'&gt;&lt;p&gt;这是一款能帮您轻松进行LED显示屏测试，定位，排错的免费软件。&lt;p&gt;在本软件使用过程中有任何疑问或建议，都可与本公司联系：&lt;p&gt;Velmora&lt;p&gt;网址：&lt;a href = 'http://www.example.com'&gt;http://www.example.com&lt;/a&gt;&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;&lt;p&gt;系统快捷&lt;p&gt;F1～F9：切换显示屏&lt;p&gt;ESC：退出软件&lt;/font&gt;</translation>
    </message>
</context>
<context>
    <name>GrayTestPage</name>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Bright:</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>选择颜色</translation>
    </message>
    <message>
        <source>Start Auto Test</source>
        <translation>开始自动测试</translation>
    </message>
    <message>
        <source>End Auto Test</source>
        <translation>停止自动测试</translation>
    </message>
    <message>
        <source>Gray Test</source>
        <translation>灰度测试</translation>
    </message>
    <message>
        <source>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;&lt;font color='#EBEBEB'&gt;&lt;p&gt;System Shortcut Key:&lt;p&gt;Up/Down: Bright Adjust&lt;/font&gt;</source>
        <translation>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;&lt;font color='#EBEBEB'&gt;&lt;p&gt;系统快捷键&lt;p&gt;上/下键: 调整亮度&lt;/font&gt;</translation>
    </message>
    <message>
        <source>10-bit level:</source>
        <translation>10位电平：</translation>
    </message>
</context>
<context>
    <name>GradientTestPage</name>
    <message>
        <source>Gradient Test</source>
        <translation>渐进测试</translation>
    </message>
    <message>
        <source>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;</source>
        <translation>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>RedGreen</source>
        <translation>红绿</translation>
    </message>
    <message>
        <source>RedGreenBlue</source>
        <translation>红绿蓝</translation>
    </message>
</context>
<context>
    <name>GridTestPage</name>
    <message>
        <source>Grid Test</source>
        <translation>网格测试</translation>
    </message>
    <message>
        <source>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;</source>
        <translation>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;</translation>
    </message>
    <message>
        <source>Horizontal Line</source>
        <translation>水平线</translation>
    </message>
    <message>
        <source>Vertical Line</source>
        <translation>垂直线</translation>
    </message>
    <message>
        <source>Right Slanting</source>
        <translation>右斜线</translation>
    </message>
    <message>
        <source>Left Slanting</source>
        <translation>左斜线</translation>
    </message>
    <message>
        <source>Grid Line</source>
        <translation>网格线</translation>
    </message>
    <message>
        <source>Slanting Grid</source>
        <translation>斜网格线</translation>
    </message>
    <message>
        <source>Grid Mode:</source>
        <translation>网格模式：</translation>
    </message>
    <message>
        <source>Line Space:</source>
        <translation>线间隔：</translation>
    </message>
    <message>
        <source>One Color</source>
        <translation>单色</translation>
    </message>
    <message>
        <source>Two Color</source>
        <translation>双色</translation>
    </message>
    <message>
        <source>Three Color</source>
        <translation>三色</translation>
    </message>
    <message>
        <source>First Color</source>
        <translation>第一色</translation>
    </message>
    <message>
        <source>Second Color</source>
        <translation>第二色</translation>
    </message>
    <message>
        <source>Third Color</source>
        <translation>第三色</translation>
    </message>
</context>
<context>
    <name>PointTestPage</name>
    <message>
        <source>&lt;font size = '10' color='#FFFFFF'&gt;&lt;b&gt;Point Test&lt;/b&gt;&lt;/font&gt;&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'</source>
        <translation>&lt;font size = '10' color='#FFFFFF'&gt;&lt;b&gt;点测试&lt;/b&gt;&lt;/font&gt;&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'</translation>
    </message>
</context>
<context>
    <name>ModuleTestPage</name>
    <message>
        <source>Module Test</source>
        <translation>模块测试</translation>
    </message>
    <message>
        <source>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'</source>
        <translation>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Display Number</source>
        <translation>显示数字</translation>
    </message>
    <message>
        <source>Horizontal Ascent</source>
        <translation>水平升序</translation>
    </message>
    <message>
        <source>Vertical Ascent</source>
        <translation>垂直升序</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>颜色：</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>选择颜色</translation>
    </message>
</context>
<context>
    <name>DisplaySettingPage</name>
    <message>
        <source>X:</source>
        <translation>横坐标：</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>纵坐标：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Select Language:</source>
        <translation>选择语言</translation>
    </message>
    <message>
        <source>Bits per colour:</source>
        <translation>每色位数：</translation>
    </message>
    <message>
        <source>Screen %1 shows 8 bits per colour: 10-bit levels are rounded.</source>
        <translation>屏幕 %1 每种颜色只显示 8 位：10 位灰阶被四舍五入。</translation>
    </message>
    <message>
        <source>Display Setting</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <source>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'</source>
        <translation>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>The settings could not be saved to &quot;%1&quot;.
%2</source>
        <translation>设置无法保存到“%1”。
%2</translation>
    </message>
</context>
<context>
    <name>TestWindow</name>
    <message>
        <source>Display Setting</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <source>Display Window</source>
        <translation>显示窗口</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>退出系统</translation>
    </message>
    <message>
        <source>Gradient Test</source>
        <translation>渐进测试</translation>
    </message>
    <message>
        <source>Gray Test</source>
        <translation>灰度测试</translation>
    </message>
    <message>
        <source>Grid Test</source>
        <translation>网格测试</translation>
    </message>
    <message>
        <source>Hide Window</source>
        <translation>隐藏窗口</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>主界面</translation>
    </message>
    <message>
        <source>Module Test</source>
        <translation>模块测试</translation>
    </message>
    <message>
        <source>Point Test</source>
        <translation>象素点测试</translation>
    </message>
    <message>
        <source>Settings Not Saved</source>
        <translation>设置未保存</translation>
    </message>
    <message>
        <source>Start Aging</source>
        <translation>开始老化</translation>
    </message>
    <message>
        <source>Stop Aging</source>
        <translation>停止老化</translation>
    </message>
</context>
<context>
    <name>PatternPage</name>
    <message>
        <source>Pattern Test</source>
        <translation>图案测试</translation>
    </message>
    <message>
        <source>Moving Line</source>
        <translation>移动线</translation>
    </message>
    <message>
        <source>Checkerboard</source>
        <translation>棋盘格</translation>
    </message>
    <message>
        <source>Color Bars</source>
        <translation>彩条</translation>
    </message>
    <message>
        <source>Low Gray</source>
        <translation>低灰</translation>
    </message>
    <message>
        <source>Border and Size</source>
        <translation>边框与尺寸</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>选择颜色</translation>
    </message>
    <message>
        <source>Cell Size:</source>
        <translation>格子大小：</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>幅度：</translation>
    </message>
    <message>
        <source>Steps:</source>
        <translation>级数：</translation>
    </message>
    <message>
        <source>Moving Down</source>
        <translation>向下移动</translation>
    </message>
    <message>
        <source>Moving Right</source>
        <translation>向右移动</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>%1 px/frame, %2 px/s at %3 Hz</source>
        <translation>%1 像素/帧，%2 像素/秒（%3 Hz）</translation>
    </message>
    <message>
        <source>HDR Steps</source>
        <translation>HDR 亮度阶</translation>
    </message>
    <message>
        <source>Nits:</source>
        <translation>尼特：</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>窗口：</translation>
    </message>
    <message>
        <source>Narrow Range</source>
        <translation>窄范围</translation>
    </message>
    <message>
        <source>Code: %1 (10-bit)</source>
        <translation>码值：%1（10 位）</translation>
    </message>
</context>
<context>
    <name>AgingPage</name>
    <message>
        <source>Aging Test</source>
        <translation>老化测试</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>纯色</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>选择颜色</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <translation>秒数：</translation>
    </message>
    <message>
        <source>Add Step</source>
        <translation>添加步骤</translation>
    </message>
    <message>
        <source>Remove Step</source>
        <translation>删除步骤</translation>
    </message>
    <message>
        <source>Start Aging</source>
        <translation>开始老化</translation>
    </message>
    <message>
        <source>Stop Aging</source>
        <translation>停止老化</translation>
    </message>
    <message>
        <source>Not running</source>
        <translation>未运行</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 秒</translation>
    </message>
    <message>
        <source>Step %1 of %2, %3 left, %4 elapsed</source>
        <translation>第 %1/%2 步，剩余 %3，已运行 %4</translation>
    </message>
</context>
<context>
    <name>WallLayoutPage</name>
    <message>
        <source>Column by Column</source>
        <translation>逐列</translation>
    </message>
    <message>
        <source>Column-Row</source>
        <translation>列-行</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Data Path:</source>
        <translation>数据走线：</translation>
    </message>
    <message>
        <source>Modules per Port:</source>
        <translation>每网口模组数：</translation>
    </message>
    <message>
        <source>Numbering:</source>
        <translation>编号方式：</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关</translation>
    </message>
    <message>
        <source>Orientation Mark</source>
        <translation>方向标记</translation>
    </message>
    <message>
        <source>Row by Row</source>
        <translation>逐行</translation>
    </message>
    <message>
        <source>Sequential</source>
        <translation>顺序编号</translation>
    </message>
    <message>
        <source>Serpentine</source>
        <translation>蛇形</translation>
    </message>
    <message>
        <source>Show Data Path</source>
        <translation>显示走线</translation>
    </message>
    <message>
        <source>Size Preset:</source>
        <translation>尺寸预设：</translation>
    </message>
    <message>
        <source>The path starts at the corner set by Horizontal Ascent and Vertical Ascent.</source>
        <translation>走线从水平升序和垂直升序所定的角开始。</translation>
    </message>
    <message>
        <source>Wall Layout</source>
        <translation>屏体布局</translation>
    </message>
</context>
<context>
    <name>ScreenList</name>
    <message>
        <source>(primary)</source>
        <translation>（主屏幕）</translation>
    </message>
</context>
<context>
    <name>ScreenSelector</name>
    <message>
        <source>Output Screen:</source>
        <translation>输出屏幕：</translation>
    </message>
    <message>
        <source>%1  (not connected)</source>
        <translation>%1  （未连接）</translation>
    </message>
</context>
<context>
    <name>WindowPlacement</name>
    <message>
        <source>Screen %1 is not connected; the pattern is on %2 until it is back.</source>
        <translation>屏幕 %1 未连接；测试画面暂时显示在 %2 上，直到它重新连接。</translation>
    </message>
</context>
<context>
    <name>RemotePanel</name>
    <message>
        <source>Remote Control</source>
        <translation>远程控制</translation>
    </message>
    <message>
        <source>Remote control from a phone</source>
        <translation>用手机远程控制</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>Show on the wall</source>
        <translation>在屏幕上显示</translation>
    </message>
    <message>
        <source>The server could not start: %1</source>
        <translation>服务器无法启动：%1</translation>
    </message>
    <message>
        <source>Off. Anyone on the same network who can read the pairing code can control the wall.</source>
        <translation>已关闭。同一网络中能看到配对码的任何人都可以控制屏幕。</translation>
    </message>
    <message>
        <source>Open on the phone:</source>
        <translation>在手机上打开：</translation>
    </message>
    <message>
        <source>Pairing code: %1</source>
        <translation>配对码：%1</translation>
    </message>
</context>
<context>
    <name>ConnectionNotice</name>
    <message>
        <source>Pairing code: %1</source>
        <translation>配对码：%1</translation>
    </message>
</context>
<context>
    <name>MeasurementPage</name>
    <message>
        <source>Measurement</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>协议：</translation>
    </message>
    <message>
        <source>Web display</source>
        <translation>网页显示</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>主机：</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>端口：</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>状态：</translation>
    </message>
    <message>
        <source>Last patch:</source>
        <translation>最近色块：</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>正在连接 %1 ...</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>已连接 %1</translation>
    </message>
    <message>
        <source>Lost %1, connecting again</source>
        <translation>与 %1 的连接已断开，正在重新连接</translation>
    </message>
    <message>
        <source>Give the host of the measurement program</source>
        <translation>请填写测量软件所在的主机</translation>
    </message>
</context>
<context>
    <name>MeasurementLink</name>
    <message>
        <source>Measuring: waiting for the first patch</source>
        <translation>正在测量：等待第一个色块</translation>
    </message>
</context>
</TS>
