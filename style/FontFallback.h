#pragma once

// The panel's Chinese texts need a font with their glyphs wherever the desktop's own font has none.
// Linux's font configuration finds one by itself; on Windows the toolkit is told: Microsoft YaHei,
// then SimSun, then any installed font that covers Simplified Chinese, so that no character shows
// as an empty box. Call once the application object exists; calling again does nothing new.
namespace FontFallback
{
void AddChinese();
}
