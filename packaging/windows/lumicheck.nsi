; The Windows installer of Lumicheck, made by scripts/windows.sh with
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder of the portable zip> -DOUTFILE=<setup.exe> lumicheck.nsi
; It installs the portable folder into Program Files, adds a Start menu entry that keeps the
; settings in %APPDATA%\Lumicheck (--settings-home), and an uninstaller that removes exactly the
; files it installed: settings are the user's and stay.
Unicode true
; A 64-bit installer: the program is 64-bit, and a 32-bit one would see the 32-bit Program Files.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"

!define NAME "Lumicheck"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Lumicheck"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${NAME}"
InstallDirRegKey HKLM "Software\${NAME}" "InstallDir"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${NAME} ${VERSION} setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "The Lumicheck developers; Qt is (C) The Qt Company Ltd. and others, LGPL-3.0"

!define MUI_ICON "${STAGE}/lumicheck.ico"
!define MUI_UNICON "${STAGE}/lumicheck.ico"
!insertmacro MUI_PAGE_LICENSE "${STAGE}/LICENSES.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\lumicheck.exe"
!define MUI_FINISHPAGE_RUN_PARAMETERS "--settings-home"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "SimpChinese"

Function .onInit
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Lumicheck"
    SetShellVarContext all
    ; The files of the portable folder, listed by scripts/windows.sh.
    !include "${STAGE}.install.nsh"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateDirectory "$SMPROGRAMS\${NAME}"
    ; Started from the Start menu, the settings live in the user's %APPDATA%\Lumicheck.
    CreateShortcut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\lumicheck.exe" "--settings-home" \
        "$INSTDIR\lumicheck.exe" 0 SW_SHOWNORMAL "" "Pixel-exact test patterns for LED video walls"
    WriteRegStr HKLM "Software\${NAME}" "InstallDir" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Lumicheck developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lumicheck.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
    RMDir "$SMPROGRAMS\${NAME}"
    !include "${STAGE}.uninstall.nsh"
    Delete "$INSTDIR\uninstall.exe"
    ; Only once empty: whatever else is in the folder is not ours to remove.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
    DeleteRegKey HKLM "Software\${NAME}"
SectionEnd
