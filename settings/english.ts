<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>ConfigDocument</name>
    <message>
        <source>It is not a regular file.</source>
        <translation>It is not a regular file.</translation>
    </message>
    <message>
        <source>No file name is given.</source>
        <translation>No file name is given.</translation>
    </message>
    <message>
        <source>Its owner cannot be kept, and it did not load as settings.</source>
        <translation>Its owner cannot be kept, and it did not load as settings.</translation>
    </message>
</context>
<context>
    <name>ScreenScale</name>
    <message>
        <source>Scaling set outside Lumicheck is ignored: %1.</source>
        <translation>Scaling set outside Lumicheck is ignored: %1.</translation>
    </message>
    <message>
        <source>Screen %1 is scaled by %2: pattern pixels are not LED pixels. Set this screen&apos;s scale to 100 %.</source>
        <translation>Screen %1 is scaled by %2: pattern pixels are not LED pixels. Set this screen&apos;s scale to 100 %.</translation>
    </message>
</context>
<context>
    <name>SettingWindow</name>
    <message>
        <source>This build of Lumicheck has no remote control.</source>
        <translation>This build of Lumicheck has no remote control.</translation>
    </message>
    <message>
        <source>Remote Control</source>
        <translation>Remote Control</translation>
    </message>
    <message>
        <source>Display Setting</source>
        <translation>Display Setting</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Gradient Test</source>
        <translation>Gradient Test</translation>
    </message>
    <message>
        <source>Gray Test</source>
        <translation>Gray Test</translation>
    </message>
    <message>
        <source>Grid Test</source>
        <translation>Grid Test</translation>
    </message>
    <message>
        <source>Hide Window</source>
        <translation>Hide Window</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Module Test</source>
        <translation>Module Test</translation>
    </message>
    <message>
        <source>Point Test</source>
        <translation>Point Test</translation>
    </message>
    <message>
        <source>&lt;a href ='http://www.example.com'&gt;&lt;img src=./resource/logo_eng_3.png/&gt;&lt;/a&gt;</source>
        <translation>&lt;a href ='http://www.example.com'&gt;&lt;img src=./resource/logo_eng_3.png/&gt;&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Pattern Test</source>
        <translation>Pattern Test</translation>
    </message>
    <message>
        <source>Aging Test</source>
        <translation>Aging Test</translation>
    </message>
    <message>
        <source>Wall Layout</source>
        <translation>Wall Layout</translation>
    </message>
    <message>
        <source>Measurement</source>
        <translation>Measurement</translation>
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
        <translation>&lt;font color='#EBEBEB'&gt;&lt;p&gt;This is a free software which could help you test,location and debug&lt;p&gt;the LED screen. You can contact us if you have any questions of &lt;p&gt;suggestions:&lt;p&gt;Velmora Co. ,Ltd.&lt;p&gt;Web: &lt;a href = 'http://www.example.com'&gt;http://www.example.com&lt;/a&gt;&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;&lt;p&gt;System Shortcut Key:&lt;p&gt;F1-F9: Switch display screen&lt;p&gt;ESC: Exit software&lt;/font&gt;</translation>
    </message>
</context>
<context>
    <name>GrayTestPage</name>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Bright:</source>
        <translation>Bright:</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Select Color</translation>
    </message>
    <message>
        <source>Start Auto Test</source>
        <translation>Start Auto Test</translation>
    </message>
    <message>
        <source>End Auto Test</source>
        <translation>End Auto Test</translation>
    </message>
    <message>
        <source>Gray Test</source>
        <translation>Gray Test</translation>
    </message>
    <message>
        <source>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;&lt;font color='#EBEBEB'&gt;&lt;p&gt;System Shortcut Key:&lt;p&gt;Up/Down: Bright Adjust&lt;/font&gt;</source>
        <translation>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;&lt;font color='#EBEBEB'&gt;&lt;p&gt;System Shortcut Key:&lt;p&gt;Up/Down: Bright Adjust&lt;/font&gt;</translation>
    </message>
    <message>
        <source>10-bit level:</source>
        <translation>10-bit level:</translation>
    </message>
</context>
<context>
    <name>GradientTestPage</name>
    <message>
        <source>Gradient Test</source>
        <translation>Gradient Test</translation>
    </message>
    <message>
        <source>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;</source>
        <translation>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>RedGreen</source>
        <translation>RedGreen</translation>
    </message>
    <message>
        <source>RedGreenBlue</source>
        <translation>RedGreenBlue</translation>
    </message>
</context>
<context>
    <name>GridTestPage</name>
    <message>
        <source>Grid Test</source>
        <translation>Grid Test</translation>
    </message>
    <message>
        <source>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;</source>
        <translation>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'&gt;</translation>
    </message>
    <message>
        <source>Horizontal Line</source>
        <translation>Horizontal Line</translation>
    </message>
    <message>
        <source>Vertical Line</source>
        <translation>Vertical Line</translation>
    </message>
    <message>
        <source>Right Slanting</source>
        <translation>Right Slanting</translation>
    </message>
    <message>
        <source>Left Slanting</source>
        <translation>Left Slanting</translation>
    </message>
    <message>
        <source>Grid Line</source>
        <translation>Grid Line</translation>
    </message>
    <message>
        <source>Slanting Grid</source>
        <translation>Slanting Grid</translation>
    </message>
    <message>
        <source>Grid Mode:</source>
        <translation>Grid Mode:</translation>
    </message>
    <message>
        <source>Line Space:</source>
        <translation>Line Space:</translation>
    </message>
    <message>
        <source>One Color</source>
        <translation>One Color</translation>
    </message>
    <message>
        <source>Two Color</source>
        <translation>Two Color</translation>
    </message>
    <message>
        <source>Three Color</source>
        <translation>Three Color</translation>
    </message>
    <message>
        <source>First Color</source>
        <translation>First Color</translation>
    </message>
    <message>
        <source>Second Color</source>
        <translation>Second Color</translation>
    </message>
    <message>
        <source>Third Color</source>
        <translation>Third Color</translation>
    </message>
</context>
<context>
    <name>PointTestPage</name>
    <message>
        <source>&lt;font size = '10' color='#FFFFFF'&gt;&lt;b&gt;Point Test&lt;/b&gt;&lt;/font&gt;&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'</source>
        <translation>&lt;font size = '10' color='#FFFFFF'&gt;&lt;b&gt;Point Test&lt;/b&gt;&lt;/font&gt;&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'</translation>
    </message>
</context>
<context>
    <name>ModuleTestPage</name>
    <message>
        <source>Module Test</source>
        <translation>Module Test</translation>
    </message>
    <message>
        <source>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'</source>
        <translation>&lt;hr align='left' width='450' color='#FFFFFF' SIZE='1'</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Display Number</source>
        <translation>Display Number</translation>
    </message>
    <message>
        <source>Horizontal Ascent</source>
        <translation>Horizontal Ascent</translation>
    </message>
    <message>
        <source>Vertical Ascent</source>
        <translation>Vertical Ascent</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Select Color</translation>
    </message>
</context>
<context>
    <name>DisplaySettingPage</name>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Select Language:</source>
        <translation>Select Language:</translation>
    </message>
    <message>
        <source>Bits per colour:</source>
        <translation>Bits per colour:</translation>
    </message>
    <message>
        <source>Screen %1 shows 8 bits per colour: 10-bit levels are rounded.</source>
        <translation>Screen %1 shows 8 bits per colour: 10-bit levels are rounded.</translation>
    </message>
    <message>
        <source>Display Setting</source>
        <translation>Display Setting</translation>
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
        <translation>The settings could not be saved to &quot;%1&quot;.
%2</translation>
    </message>
</context>
<context>
    <name>TestWindow</name>
    <message>
        <source>Display Setting</source>
        <translation>Display Setting</translation>
    </message>
    <message>
        <source>Display Window</source>
        <translation>Display Window</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Gradient Test</source>
        <translation>Gradient Test</translation>
    </message>
    <message>
        <source>Gray Test</source>
        <translation>Gray Test</translation>
    </message>
    <message>
        <source>Grid Test</source>
        <translation>Grid Test</translation>
    </message>
    <message>
        <source>Hide Window</source>
        <translation>Hide Window</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>Module Test</source>
        <translation>Module Test</translation>
    </message>
    <message>
        <source>Point Test</source>
        <translation>Point Test</translation>
    </message>
    <message>
        <source>Settings Not Saved</source>
        <translation>Settings Not Saved</translation>
    </message>
    <message>
        <source>Start Aging</source>
        <translation>Start Aging</translation>
    </message>
    <message>
        <source>Stop Aging</source>
        <translation>Stop Aging</translation>
    </message>
</context>
<context>
    <name>PatternPage</name>
    <message>
        <source>Pattern Test</source>
        <translation>Pattern Test</translation>
    </message>
    <message>
        <source>Moving Line</source>
        <translation>Moving Line</translation>
    </message>
    <message>
        <source>Checkerboard</source>
        <translation>Checkerboard</translation>
    </message>
    <message>
        <source>Color Bars</source>
        <translation>Color Bars</translation>
    </message>
    <message>
        <source>Low Gray</source>
        <translation>Low Gray</translation>
    </message>
    <message>
        <source>Border and Size</source>
        <translation>Border and Size</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Speed:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Select Color</translation>
    </message>
    <message>
        <source>Cell Size:</source>
        <translation>Cell Size:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Steps:</source>
        <translation>Steps:</translation>
    </message>
    <message>
        <source>Moving Down</source>
        <translation>Moving Down</translation>
    </message>
    <message>
        <source>Moving Right</source>
        <translation>Moving Right</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>White</source>
        <translation>White</translation>
    </message>
    <message>
        <source>%1 px/frame, %2 px/s at %3 Hz</source>
        <translation>%1 px/frame, %2 px/s at %3 Hz</translation>
    </message>
    <message>
        <source>HDR Steps</source>
        <translation>HDR Steps</translation>
    </message>
    <message>
        <source>Nits:</source>
        <translation>Nits:</translation>
    </message>
    <message>
        <source>Window:</source>
        <translation>Window:</translation>
    </message>
    <message>
        <source>Narrow Range</source>
        <translation>Narrow Range</translation>
    </message>
    <message>
        <source>Code: %1 (10-bit)</source>
        <translation>Code: %1 (10-bit)</translation>
    </message>
</context>
<context>
    <name>AgingPage</name>
    <message>
        <source>Aging Test</source>
        <translation>Aging Test</translation>
    </message>
    <message>
        <source>Solid Color</source>
        <translation>Solid Color</translation>
    </message>
    <message>
        <source>Select Color</source>
        <translation>Select Color</translation>
    </message>
    <message>
        <source>Seconds:</source>
        <translation>Seconds:</translation>
    </message>
    <message>
        <source>Add Step</source>
        <translation>Add Step</translation>
    </message>
    <message>
        <source>Remove Step</source>
        <translation>Remove Step</translation>
    </message>
    <message>
        <source>Start Aging</source>
        <translation>Start Aging</translation>
    </message>
    <message>
        <source>Stop Aging</source>
        <translation>Stop Aging</translation>
    </message>
    <message>
        <source>Not running</source>
        <translation>Not running</translation>
    </message>
    <message>
        <source>%1 s</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>Step %1 of %2, %3 left, %4 elapsed</source>
        <translation>Step %1 of %2, %3 left, %4 elapsed</translation>
    </message>
</context>
<context>
    <name>WallLayoutPage</name>
    <message>
        <source>Column by Column</source>
        <translation>Column by Column</translation>
    </message>
    <message>
        <source>Column-Row</source>
        <translation>Column-Row</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>Data Path:</source>
        <translation>Data Path:</translation>
    </message>
    <message>
        <source>Modules per Port:</source>
        <translation>Modules per Port:</translation>
    </message>
    <message>
        <source>Numbering:</source>
        <translation>Numbering:</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Orientation Mark</source>
        <translation>Orientation Mark</translation>
    </message>
    <message>
        <source>Row by Row</source>
        <translation>Row by Row</translation>
    </message>
    <message>
        <source>Sequential</source>
        <translation>Sequential</translation>
    </message>
    <message>
        <source>Serpentine</source>
        <translation>Serpentine</translation>
    </message>
    <message>
        <source>Show Data Path</source>
        <translation>Show Data Path</translation>
    </message>
    <message>
        <source>Size Preset:</source>
        <translation>Size Preset:</translation>
    </message>
    <message>
        <source>The path starts at the corner set by Horizontal Ascent and Vertical Ascent.</source>
        <translation>The path starts at the corner set by Horizontal Ascent and Vertical Ascent.</translation>
    </message>
    <message>
        <source>Wall Layout</source>
        <translation>Wall Layout</translation>
    </message>
</context>
<context>
    <name>ScreenList</name>
    <message>
        <source>(primary)</source>
        <translation>(primary)</translation>
    </message>
</context>
<context>
    <name>ScreenSelector</name>
    <message>
        <source>Output Screen:</source>
        <translation>Output Screen:</translation>
    </message>
    <message>
        <source>%1  (not connected)</source>
        <translation>%1  (not connected)</translation>
    </message>
</context>
<context>
    <name>WindowPlacement</name>
    <message>
        <source>Screen %1 is not connected; the pattern is on %2 until it is back.</source>
        <translation>Screen %1 is not connected; the pattern is on %2 until it is back.</translation>
    </message>
</context>
<context>
    <name>RemotePanel</name>
    <message>
        <source>Remote Control</source>
        <translation>Remote Control</translation>
    </message>
    <message>
        <source>Remote control from a phone</source>
        <translation>Remote control from a phone</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Show on the wall</source>
        <translation>Show on the wall</translation>
    </message>
    <message>
        <source>The server could not start: %1</source>
        <translation>The server could not start: %1</translation>
    </message>
    <message>
        <source>Off. Anyone on the same network who can read the pairing code can control the wall.</source>
        <translation>Off. Anyone on the same network who can read the pairing code can control the wall.</translation>
    </message>
    <message>
        <source>Open on the phone:</source>
        <translation>Open on the phone:</translation>
    </message>
    <message>
        <source>Pairing code: %1</source>
        <translation>Pairing code: %1</translation>
    </message>
</context>
<context>
    <name>ConnectionNotice</name>
    <message>
        <source>Pairing code: %1</source>
        <translation>Pairing code: %1</translation>
    </message>
</context>
<context>
    <name>MeasurementPage</name>
    <message>
        <source>Measurement</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protocol:</translation>
    </message>
    <message>
        <source>Web display</source>
        <translation>Web display</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>State:</source>
        <translation>State:</translation>
    </message>
    <message>
        <source>Last patch:</source>
        <translation>Last patch:</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>Connecting to %1 ...</source>
        <translation>Connecting to %1 ...</translation>
    </message>
    <message>
        <source>Connected to %1</source>
        <translation>Connected to %1</translation>
    </message>
    <message>
        <source>Lost %1, connecting again</source>
        <translation>Lost %1, connecting again</translation>
    </message>
    <message>
        <source>Give the host of the measurement program</source>
        <translation>Give the host of the measurement program</translation>
    </message>
</context>
<context>
    <name>MeasurementLink</name>
    <message>
        <source>Measuring: waiting for the first patch</source>
        <translation>Measuring: waiting for the first patch</translation>
    </message>
</context>
</TS>
