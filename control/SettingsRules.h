#pragma once

#include "control/TestArea.h"

#include <QList>
#include <QSize>
#include <QString>

#include <utility>

class ConfigDocument;

// What a stored value means once the panel shows it: the ranges, fallbacks and clamps that the
// pages' widgets would apply, kept apart from any widget so that the panel, the export and the
// remote control read a document the same way. Without a document (nullptr) every reader gives
// the default.
namespace SettingsRules
{
// A value outside pMinimum..pMaximum counts as missing and gives pDefault.
int RangedInt(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey, int pDefault,
              int pMinimum, int pMaximum);
// One colour component on its own into 0 to 255, so that one bad component does not spoil the
// other two.
int ClampedComponent(const ConfigDocument* pConfig, const QString& pSection, const QString& pKey,
                     int pDefault);
// A number typed into the display page's fields: those hold five characters, and a longer
// number keeps its first five.
int FieldNumber(int pValue);
// The gray page's colour: one it cannot show (4, 5, ...) is red.
int GrayColor(int pStored);
// The gradient page's colour: an unknown one is red.
int GradientColor(int pStored);
// The grid's number of colours: an unknown one is one colour.
int GridColorCount(int pStored);
// The grid's line mode: an unknown one is horizontal lines.
int GridMode(int pStored);
// The colour bars' level: 75 % or else 100 %.
int ColorBarLevel(const ConfigDocument* pConfig);
// The phone server's port; a stored number that is no port gives the default, and pBadPort (when
// given) the number that was refused, or -1.
int RemotePort(const ConfigDocument* pConfig, int* pBadPort = nullptr);
// Says once on stderr that a stored port was refused.
void ReportBadPort(int pBadPort);

// The measurement program's protocol: an unknown one is off, so that a file from a later version
// connects nowhere unasked.
int PatternProtocol(const ConfigDocument* pConfig);
// The measurement program's host: a host name or an IP address as --pattern-generator takes it;
// anything else reads as unset, and pBadHost (when given) holds it, or else a null string.
QString PatternHost(const ConfigDocument* pConfig, QString* pBadHost = nullptr);
// The measurement program's port; a number that is no port is 0, the protocol's own, and
// pBadPort (when given) the number that was refused, or -1.
int PatternPort(const ConfigDocument* pConfig, int* pBadPort = nullptr);
// Say on stderr that a stored host or port was refused.
void ReportBadPatternHost(const QString& pBadHost);
void ReportBadPatternPort(int pBadPort);

// The gray test's 10-bit brightness: -1 (follow the 8-bit one) to 1023; anything else is -1.
int GrayBright10(const ConfigDocument* pConfig);
// Bits per colour of the pictures: 10, or else 8.
int BitDepth(const ConfigDocument* pConfig);

// The test area when the wall moves from a screen of pOld pixels to one of pNew: the default area
// is the whole screen, so an area that covered the old screen exactly (origin 0,0, its size)
// covers the new one; any other area, set by hand, stays as it is.
TestArea AreaOnNewScreen(const TestArea& pArea, QSize pOld, QSize pNew);

// The stored test mode; one that only a measurement session shows (the file may have been edited
// by hand) reads as the default, since nothing could show it at the start.
int StoredTestMode(const ConfigDocument* pConfig);

// Whether the panel holds a catalogued setting ("Section/Key"), so that it can be changed from
// outside it: every one but the redraw request and the wall's screen, which the program and the
// screen list set.
bool IsPanelSetting(const QString& pPath);
// Writes checked values ("Section/Key" and text that SettingsTable accepted) into the document
// and completes it: the document then holds what the panel would after the operator had set them.
void Apply(ConfigDocument& pConfig, const QList<std::pair<QString, QString>>& pValues);

// Rewrites the document as the panel would save it after showing it: every setting the panel
// holds is there, each as its page would hold it, and nothing else is. The test mode, the
// language and the aging program are kept as stored, within their own rules.
void Complete(ConfigDocument& pConfig);
} // namespace SettingsRules
